#pragma once

#include <QImage>
#include <QString>

#include <array>

namespace duxo::views {

// The picture tools behind the soft shadow and the reflection overlays. They work on 24-bit pictures
// (QImage::Format_RGB888), byte by byte, so that every colour channel is treated alike. Large pictures
// are worked on by all cores, in bands of rows.

// Gaussian blur of a 24-bit picture in place, one horizontal and one vertical pass with a kernel cut
// where its tail falls below 1/510 of the value range; pixels beyond the edges repeat the edge pixels,
// and each pass truncates its sums to bytes. A picture of another format is left as it is: false, with
// `error` (when given) set to "GBlur only works for 24-bit bitmaps".
bool GBlur(QImage& theBitmap, double radius, QString* error = nullptr);

// Blends `picture` into `base` where the mask is light: a base byte whose mask byte m is above 1
// becomes a × (1 − m/255) + m/255 × the picture's byte, rounded to the nearest integer, with a the grey
// level of the base pixel before it is blended (the mean of its three bytes); bytes under a mask of 0
// or 1 stay. A black base thus takes m/255 of the picture. All three are made 24-bit first. Pictures of
// different sizes are blended where they overlap.
void AMaskCombine(QImage& base, QImage& picture, QImage& BMPMaske);

// Mirrors a picture left to right in place; it is made 24-bit first.
void SPIEGELNH(QImage& Bitmap);

namespace internal {

// The largest kernel half-width.
inline constexpr int kMaxKernelSize = 100;

// A Gaussian kernel: weights for −Size … Size, stored from index kMaxKernelSize − Size on, in single
// precision as the blur reads them.
struct TKernel {
    int Size = 1;
    std::array<float, 2 * kMaxKernelSize + 1> Weights{};
    float weight(int n) const { return Weights[size_t(n + kMaxKernelSize)]; }
};

// The kernel of the radius, trimmed for values up to MaxData in steps of DataGranularity.
void MakeGaussianKernel(TKernel& K, double radius, double MaxData, double DataGranularity);

} // namespace internal

} // namespace duxo::views
