#include "builtin_pictures.h"

#include <algorithm>
#include <cmath>

namespace duxo::scene::builtin {

namespace {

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
    const double r = std::hypot(x + 0.5 - half, y + 0.5 - half) / half;
    return std::clamp(1.0 - r, 0.0, 1.0);
}

int level(double value)
{
    return std::clamp(int(std::lround(value * 255.0)), 0, 255);
}

} // namespace

QImage grid()
{
    static const QImage image = make(100, QImage::Format_RGB32, [](int x, int y) {
        const bool line = x == 0 || y == 0 || x == 99 || y == 99;
        return line ? qRgb(90, 90, 90) : qRgb(245, 245, 245);
    });
    return image;
}

QImage lightSpot()
{
    static const QImage image = make(575, QImage::Format_RGB32, [](int x, int y) {
        const int v = level(std::pow(radialFalloff(x, y, 575), 1.5));
        return qRgb(v, v, v);
    });
    return image;
}

QImage window()
{
    // Sky over a horizon, behind a frame with a cross bar.
    static const QImage image = make(256, QImage::Format_RGB32, [](int x, int y) {
        const bool frame = x < 10 || y < 10 || x >= 246 || y >= 246 || std::abs(x - 128) < 4 || std::abs(y - 128) < 4;
        if (frame)
            return qRgb(250, 250, 250);
        if (y > 170)
            return qRgb(110, 140, 90);
        return qRgb(150 + y / 4, 190 + y / 8, 250);
    });
    return image;
}

QImage hud()
{
    static const QImage image = make(512, QImage::Format_ARGB32, [](int x, int y) {
        return qRgba(255, 255, 255, level(radialFalloff(x, y, 512)));
    });
    return image;
}

QImage endlessFloor()
{
    static const QImage image = make(256, QImage::Format_RGB32, [](int x, int y) {
        const int v = ((x / 32 + y / 32) % 2) ? 120 : 135;
        return qRgb(v, v, v);
    });
    return image;
}

QImage shelf()
{
    // Light wood: grain lines running along x.
    static const QImage image = make(256, QImage::Format_RGB32, [](int x, int y) {
        const double grain = 0.5 + 0.5 * std::sin(y * 0.35 + 3.0 * std::sin(x * 0.02));
        return qRgb(200 + int(30 * grain), 170 + int(25 * grain), 120 + int(20 * grain));
    });
    return image;
}

QImage black()
{
    static const QImage image = make(64, QImage::Format_RGB32, [](int, int) { return qRgb(0, 0, 0); });
    return image;
}

QImage floorReflection()
{
    static const QImage image = make(509, QImage::Format_RGB32, [](int x, int y) {
        const int v = level(0.25 + 0.5 * radialFalloff(x, y, 509));
        return qRgb(v, v, v);
    });
    return image;
}

QImage blank()
{
    static const QImage image = make(1, QImage::Format_ARGB32, [](int, int) { return qRgba(0, 0, 0, 0); });
    return image;
}

} // namespace duxo::scene::builtin
