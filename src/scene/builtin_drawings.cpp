/*
 * Draws the built-in pictures pixel by pixel and converts them to and from the raw form the build
 * embeds. Each drawing function gives make a pixel function that fills a square image, and
 * kDrawings pairs each with its resource name for drawings(). encodeRaw writes a four-word header
 * followed by the image bytes; decodeRaw checks that header against the byte count and wraps the
 * bytes, copying only when they are misaligned.
 */
#include "builtin_drawings.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace duxo::scene::builtin {

namespace {

// Writes each pixel as a QRgb, so only 32-bit formats fit; every pixel is written, so the
// uninitialised image buffer is fully covered.
template <typename PixelAt>
QImage make(int size, QImage::Format format, PixelAt pixelAt)
{
    QImage image(size, size, format);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = pixelAt(x, y);
    }
    return image;
}

// 1 in the centre of a size × size picture, falling to 0 at the inscribed circle's rim.
double radialFalloff(int x, int y, int size)
{
    const double half = size / 2.0;
    // Distance of the pixel centre (hence +0.5) from the picture centre, in half-sizes. Example:
    // size 575, pixel (287, 287) has its centre at 287.5, so r = 0 and the value is 1.
    const double r = std::hypot(x + 0.5 - half, y + 0.5 - half) / half;
    return std::clamp(1.0 - r, 0.0, 1.0);
}

int level(double value)
{
    // Maps 0..1 to 0..255, clamping values outside that range.
    return std::clamp(int(std::lround(value * 255.0)), 0, 255);
}

QImage grid()
{
    return make(100, QImage::Format_RGB32, [](int x, int y) {
        // A one-pixel border on all four edges, so tiled cells show a grid line at each edge.
        const bool line = x == 0 || y == 0 || x == 99 || y == 99;
        return line ? qRgb(90, 90, 90) : qRgb(245, 245, 245);
    });
}

QImage lightSpot()
{
    return make(575, QImage::Format_RGB32, [](int x, int y) {
        // Raising the falloff to 1.5 darkens the picture away from the centre faster than a linear
        // falloff would.
        const int v = level(std::pow(radialFalloff(x, y, 575), 1.5));
        return qRgb(v, v, v);
    });
}

QImage window()
{
    // Sky over a horizon, behind a frame with a cross bar.
    return make(256, QImage::Format_RGB32, [](int x, int y) {
        // A 10-pixel border plus a cross bar 7 pixels wide (125 to 131) on each axis.
        const bool frame = x < 10 || y < 10 || x >= 246 || y >= 246 || std::abs(x - 128) < 4 || std::abs(y - 128) < 4;
        if (frame)
            return qRgb(250, 250, 250);
        if (y > 170)
            return qRgb(110, 140, 90);
        // The sky brightens towards the horizon: red rises from 150 at the top to 192 at row 170.
        return qRgb(150 + y / 4, 190 + y / 8, 250);
    });
}

QImage hud()
{
    return make(512, QImage::Format_ARGB32,
                [](int x, int y) { return qRgba(255, 255, 255, level(radialFalloff(x, y, 512))); });
}

QImage endlessFloor()
{
    return make(256, QImage::Format_RGB32, [](int x, int y) {
        // A checkerboard of 32-pixel squares, 8 × 8 of them, in two close greys.
        const int v = ((x / 32 + y / 32) % 2) ? 120 : 135;
        return qRgb(v, v, v);
    });
}

QImage shelf()
{
    // Light wood: grain lines running along x.
    return make(256, QImage::Format_RGB32, [](int x, int y) {
        const double grain = 0.5 + 0.5 * std::sin(y * 0.35 + 3.0 * std::sin(x * 0.02));
        return qRgb(200 + int(30 * grain), 170 + int(25 * grain), 120 + int(20 * grain));
    });
}

QImage black()
{
    return make(64, QImage::Format_RGB32, [](int, int) { return qRgb(0, 0, 0); });
}

QImage floorReflection()
{
    return make(509, QImage::Format_RGB32, [](int x, int y) {
        const int v = level(0.25 + 0.5 * radialFalloff(x, y, 509));
        return qRgb(v, v, v);
    });
}

QImage blank()
{
    return make(1, QImage::Format_ARGB32, [](int, int) { return qRgba(0, 0, 0, 0); });
}

constexpr Drawing kDrawings[] = {
    {"grid", grid},         {"lightspot", lightSpot}, {"window", window},
    {"hud", hud},           {"endlessfloor", endlessFloor}, {"shelf", shelf},
    {"black", black},       {"floorreflection", floorReflection}, {"blank", blank},
};

constexpr qsizetype kHeaderSize = 4 * sizeof(qint32);

} // namespace

std::span<const Drawing> drawings()
{
    return kDrawings;
}

QByteArray encodeRaw(const QImage& image)
{
    // Native byte order via the raw words; decodeRaw reads them back with memcpy in the same
    // order.
    const qint32 header[4] = {image.width(), image.height(), qint32(image.format()), qint32(image.bytesPerLine())};
    QByteArray bytes(reinterpret_cast<const char*>(header), kHeaderSize);
    bytes.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return bytes;
}

QImage decodeRaw(const uchar* bytes, qsizetype size)
{
    if (!bytes || size < kHeaderSize)
        return {};
    qint32 header[4];
    std::memcpy(header, bytes, kHeaderSize);
    const auto [width, height, format, bytesPerLine] = header;
    // The line count times bytes per line must equal exactly the bytes after the header, so
    // truncated or padded data gives a null image.
    if (width <= 0 || height <= 0 || format <= QImage::Format_Invalid || format >= QImage::NImageFormats
        || bytesPerLine <= 0 || qint64(bytesPerLine) * height != size - kHeaderSize)
        return {};
    // This QImage constructor uses the buffer read-only and does not copy it, which is why the
    // bytes must outlive the result.
    const QImage over(bytes + kHeaderSize, width, height, bytesPerLine, QImage::Format(format));
    if (over.isNull())
        return {};
    // QImage reads its lines in whole pixels.
    return quintptr(bytes + kHeaderSize) % alignof(QRgb) == 0 ? over : over.copy();
}

} // namespace duxo::scene::builtin
