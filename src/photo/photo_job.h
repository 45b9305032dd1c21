#pragma once

#include "kitchen_scene.h"
#include "tracer.h"

#include <QImage>
#include <QString>

#include <optional>

namespace duxo::photo {

// The largest picture: 4K UHD.
inline constexpr int kMaxWidth = 3840;
inline constexpr int kMaxHeight = 2160;
inline constexpr int kMinSide = 16;
// What light a bounce may bring to a pixel at most (RenderSettings::clampLuminance) for the kitchen's
// lamps and sun.
inline constexpr float kClampLuminance = 5.0f;

// The finished photo of what the tracer gathered so far: denoised, exposed and developed.
QImage developPhoto(const Tracer& tracer);
// A quick look at the picture while it refines: exposed, not denoised.
QImage previewPhoto(const Tracer& tracer);

// Writes the picture as JPEG or PNG, as the file's suffix says (".jpg", ".jpeg", ".png", any case);
// the previous file stays unless every byte was written. Nothing when it worked, else what went wrong.
std::optional<planner::TextPair> savePhoto(const QImage& image, const QString& file);

// The suffix the file name needs for the format: the name as it is when it ends in a suffix of that
// format, else with ".jpg" or ".png" added.
QString withPhotoSuffix(const QString& file, bool png);

} // namespace duxo::photo
