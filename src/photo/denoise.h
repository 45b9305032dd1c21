#pragma once

#include "tracer.h"

#include <QImage>

#include <vector>

namespace duxo::photo {

// Smooths the noise of a rendered picture without blurring what the guides show: the radiance is
// divided by the albedo first (so textures never enter the filter and come back sharp), then an
// edge-avoiding à-trous wavelet filter averages each pixel with neighbours that face the same way
// (normal), lie on the same surface (depth against its local slope) and do not differ by more than
// their noise explains (luminance against the variance, which each level carries along).
std::vector<Vec3> denoise(int width, int height, const std::vector<Vec3>& radiance, const Guides& guides, int levels = 6);

// The exposure that brings the picture's average brightness (the mean of its logarithms) to a
// photographer's middle grey.
float autoExposure(const std::vector<Vec3>& radiance);
// Radiance to an sRGB picture: exposure, a filmic curve that rolls highlights off, gamma.
QImage toImage(int width, int height, const std::vector<Vec3>& radiance, float exposure);

} // namespace duxo::photo
