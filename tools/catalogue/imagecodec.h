#pragma once

#include <QByteArray>
#include <QImage>

namespace duxo::tools {

// Baseline JPEG through libjpeg-turbo; same pixels give the same bytes.
QByteArray encodeJpeg(const QImage& image, int quality = 85);

// Uncompressed 24-bit Windows bitmap (the cursor images).
QByteArray encodeBmp(const QImage& image);

} // namespace duxo::tools
