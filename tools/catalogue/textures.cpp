/*
 * Draws the catalogue's pictures with QPainter and per-pixel noise: surface textures chosen by a
 * recipe of the form kind:colour, a fixed set of named textures, a garden view for windows, plan
 * symbols, cursors, a logo and colour swatches. Noise is a wrapping lattice of random values, and
 * Fbm is a weighted sum of Noise octaves; both feed paintNoise, which evaluates a pixel function
 * at every pixel centre. shade scales a colour's channels and is how each generator varies its
 * base colour. Random values are seeded through seedOf from the ident rather than the recipe.
 */
#include "textures.h"

#include "random.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <vector>

namespace duxo::tools {

namespace {

// Tileable value noise: a lattice of random values, smoothly interpolated and wrapped.
class Noise {
public:
    // The lattice holds cells × cells values, filled row by row from the seeded Random. cells must
    // be positive, since value() takes indices modulo it.
    Noise(std::uint64_t seed, int cells) : m_cells(cells), m_values(size_t(cells * cells))
    {
        Random r(seed);
        for (double& v : m_values)
            v = r.uniform();
    }
    // Bilinear blend of the four lattice values around (u·cells, v·cells), with both fractions
    // eased by smooth. For 4 cells and u = 0.3: x = 1.2, x0 = 1, and the fraction 0.2 eases to
    // 0.04 × 2.6 = 0.104. Coordinates outside [0, 1) also work because value() wraps them.
    double at(double u, double v) const // u, v in [0, 1) wrap around
    {
        const double x = u * m_cells, y = v * m_cells;
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const double fx = smooth(x - x0), fy = smooth(y - y0);
        // On the last column x0 + 1 equals cells and wraps to column 0, which is what lets the
        // picture tile.
        const double a = value(x0, y0), b = value(x0 + 1, y0), c = value(x0, y0 + 1), d = value(x0 + 1, y0 + 1);
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
    }

private:
    // 3t² − 2t³ is 0 at 0, 1 at 1 and flat at both ends, so the blend has no kinks at cell
    // borders.
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double value(int x, int y) const
    {
        // The double modulo wraps negative indices as well: x = −1 with 4 cells gives ((−1 % 4) +
        // 4) % 4 = 3.
        x = ((x % m_cells) + m_cells) % m_cells;
        y = ((y % m_cells) + m_cells) % m_cells;
        return m_values[size_t(y * m_cells + x)];
    }
    int m_cells;
    std::vector<double> m_values;
};

// Sum of Noise octaves, each with twice the cells of the one before and half its weight.
class Fbm {
public:
    Fbm(std::uint64_t seed, int octaves, int baseCells)
    {
        for (int o = 0; o < octaves; ++o)
            m_octaves.emplace_back(seed + std::uint64_t(o) * 7919, baseCells << o);
    }
    double at(double u, double v) const
    {
        double sum = 0, amp = 0.5, norm = 0;
        for (const Noise& n : m_octaves) {
            sum += amp * n.at(u, v);
            norm += amp;
            amp *= 0.5;
        }
        // Dividing by the summed weights keeps the result in [0, 1]. With four octaves the weights
        // add to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375.
        return sum / norm;
    }

private:
    std::vector<Noise> m_octaves;
};

// Each RGB channel is multiplied by f, rounded and clamped to 0–255, so f above 1 brightens until
// it saturates: red 200 with f = 1.3 gives 260, kept at 255. The result is opaque.
QRgb shade(const QColor& c, double f)
{
    auto ch = [f](int v) { return std::clamp(int(std::lround(v * f)), 0, 255); };
    return qRgb(ch(c.red()), ch(c.green()), ch(c.blue()));
}

// Noise-driven picture: f(u, v, noise) returns the pixel.
template <typename F>
QImage paintNoise(int size, F&& pixel)
{
    // Samples at pixel centres, (x + 0.5) / size, so u and v stay strictly inside (0, 1).
    QImage img(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = pixel((x + 0.5) / size, (y + 0.5) / size);
    }
    return img;
}

// Rings are a sine across u whose count is set by rings. A coarse warp noise bends them and a fine
// noise adds grain, so the factor passed to shade runs from about 0.78 to 1.02.
QImage woodGrain(const QColor& c, std::uint64_t seed, int size, double rings)
{
    Noise warp(seed, 4), fine(seed + 1, 64);
    return paintNoise(size, [&](double u, double v) {
        // One unit of w is one full sine period, so scaling the warp by 2.5 moves a ring by up to
        // two and a half ring widths.
        const double w = warp.at(u * 0.5, v) * 2.5;
        const double ring = 0.5 + 0.5 * std::sin((u * rings + w) * 6.2831853);
        const double f = 0.82 + 0.16 * ring + 0.08 * (fine.at(u * 4, v * 0.25) - 0.5);
        return shade(c, f);
    });
}

// Fbm brightness around the base colour, with contrast setting the spread: contrast 0.35 gives
// factors from 0.825 to 1.175. With flecks, size × 3 small discs are scattered. They are dark
// (0.45 to 0.95) when k < 0.5 and bright (1.45 to 1.65) otherwise.
QImage speckled(const QColor& c, std::uint64_t seed, int size, double contrast, int cells, bool flecks)
{
    Random r(seed);
    const Fbm noise(seed, 4, cells);
    QImage img = paintNoise(size, [&](double u, double v) {
        const double n = noise.at(u, v);
        return shade(c, 1.0 + contrast * (n - 0.5));
    });
    if (flecks) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < size * 3; ++i) {
            const double k = r.uniform();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(shade(c, k < 0.5 ? 0.45 + k : 1.25 + k * 0.4)));
            const double s = r.range(0.6, 2.2);
            p.drawEllipse(QPointF(r.uniform() * size, r.uniform() * size), s, s);
        }
    }
    return img;
}

// Veins follow a sine along u·2 + v, displaced by Fbm. The 0.25 power lifts most of |sin| toward
// 1, so only thin dark lines stay near its zeros: |sin| = 0.01 becomes about 0.32 and 0.5 about
// 0.84, giving shade factors of 0.81 and 0.96.
QImage marble(const QColor& c, std::uint64_t seed, int size)
{
    const Fbm noise(seed, 5, 3);
    return paintNoise(size, [&](double u, double v) {
        const double n = noise.at(u, v);
        const double vein = std::pow(std::abs(std::sin((u * 2 + v + n * 4) * 3.14159)), 0.25);
        return shade(c, 0.72 + 0.28 * vein);
    });
}

// Fills the picture with the joint colour, then paints nx × ny cells. Each cell is inset by half
// the joint width on every side, so neighbours leave a full jointWidth gap. Each cell's brightness
// varies by up to ±variation/2, drawn from the seeded Random in row order.
QImage gridOf(const QColor& c, const QColor& joint, int size, int nx, int ny, double jointWidth, std::uint64_t seed,
              double variation, bool offsetRows)
{
    Random r(seed);
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(joint);
    QPainter p(&img);
    const double cw = double(size) / nx, ch = double(size) / ny;
    for (int j = 0; j < ny; ++j)
        for (int i = -1; i < nx; ++i) {
            const double off = offsetRows && (j % 2) ? cw / 2 : 0;
            const QRectF cell(i * cw + off + jointWidth / 2, j * ch + jointWidth / 2, cw - jointWidth, ch - jointWidth);
            p.fillRect(cell, QColor(shade(c, 1.0 + variation * (r.uniform() - 0.5))));
        }
    return img;
}

// Four columns of boards, each board cut from one shared wood-grain picture. Each column is
// shifted down by its own random offset so board ends do not line up, and j runs from −1 to
// lengths so the shifted column is covered from top to bottom.
QImage parquet(const QColor& c, std::uint64_t seed, int size)
{
    QImage grain = woodGrain(c, seed, size, 18);
    QImage img(size, size, QImage::Format_RGB32);
    Random r(seed);
    QPainter p(&img);
    const int boards = 4, lengths = 2;
    const double bw = double(size) / boards, bl = double(size) / lengths;
    for (int i = 0; i < boards; ++i) {
        const double off = r.uniform() * bl;
        for (int j = -1; j <= lengths; ++j) {
            const QRectF target(i * bw, j * bl + off, bw, bl);
            const double f = 0.88 + 0.24 * r.uniform();
            // A full-height strip one board wide is cut at a random x and scaled to the board
            // length, one pixel longer than the truncated length.
            QImage board = grain.copy(QRect(int(r.uniform() * (size - bw)), 0, int(bw), size))
                               .scaled(int(bw), int(bl) + 1);
            p.drawImage(target.topLeft(), board);
            // Tints the board: f above 1 lays white over it and f below 1 lays black, at alpha |f
            // − 1| × 255. For f from 0.88 to 1.12 the alpha is at most 30.
            p.fillRect(target, QColor(f > 1 ? 255 : 0, f > 1 ? 255 : 0, f > 1 ? 255 : 0, int(std::abs(f - 1) * 255)));
            p.setPen(QColor(shade(c, 0.45)));
            p.drawRect(target);
        }
    }
    return img;
}

QImage lacquer(const QColor& c, int size)
{
    QImage img(size, size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, size * 0.3, size);
    g.setColorAt(0, QColor(shade(c, 1.06)));
    g.setColorAt(0.55, c);
    g.setColorAt(1, QColor(shade(c, 0.93)));
    p.fillRect(img.rect(), g);
    return img;
}

// Lacquer with a narrow white band across the diagonal, peaking at alpha 60 at 45 % and clear
// outside 35–55 %.
QImage glassSurface(const QColor& c, int size)
{
    QImage img = lacquer(c, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0.35, QColor(255, 255, 255, 0));
    g.setColorAt(0.45, QColor(255, 255, 255, 60));
    g.setColorAt(0.55, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), g);
    return img;
}

// u × 0.02 crosses about 5 of the 256 lattice cells while v crosses all 256. Brightness therefore
// changes fast down the picture and slowly across it, giving horizontal streaks. brush sets the
// streak strength, and 0.08 × (1 − v) brightens toward the top.
QImage metal(const QColor& c, std::uint64_t seed, int size, double brush)
{
    Noise n(seed, 256);
    return paintNoise(size, [&](double u, double v) {
        const double streak = n.at(u * 0.02, v);
        return shade(c, 0.92 + brush * (streak - 0.5) + 0.08 * (1 - v));
    });
}

// Two by two frames, each with a lighter inner panel. For size 256 the step is 128, each frame is
// 96 pixels square at inset 16, and the panel is inset a further 10.
QImage coffer(const QColor& c, int size)
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(c);
    QPainter p(&img);
    const int n = 2, step = size / n;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const QRect outer(i * step + step / 8, j * step + step / 8, step * 3 / 4, step * 3 / 4);
            p.fillRect(outer, QColor(shade(c, 0.88)));
            p.fillRect(outer.adjusted(step / 12, step / 12, -step / 12, -step / 12), QColor(shade(c, 0.96)));
        }
    return img;
}

// Darker stripes every size / 8 pixels, each size / 24 wide. size must be at least 8 so the step
// is positive and the loop advances.
QImage stripes(const QColor& c, int size)
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(c);
    QPainter p(&img);
    for (int x = 0; x < size; x += size / 8)
        p.fillRect(QRect(x, 0, size / 24, size), QColor(shade(c, 0.88)));
    return img;
}

// A 4 × 4 light grid with seed 1 and 1-pixel joints; every square where i + j is odd is then
// painted near-black inside its joints.
QImage chess(const QColor& c, int size)
{
    QImage img = gridOf(c, QColor(shade(c, 0.8)), size, 4, 4, 1, 1, 0.02, false);
    QPainter p(&img);
    const int s = size / 4;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if ((i + j) % 2)
                p.fillRect(QRect(i * s + 1, j * s + 1, s - 1, s - 1), QColor(40, 40, 42));
    return img;
}

// Centre colour at the middle, edge colour at 70 % of the radius, black at the rim. The corners
// beyond the circle stay black because the gradient pads with its last stop.
QImage radialSpot(int size, const QColor& centre, const QColor& edge)
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    QRadialGradient g(size / 2.0, size / 2.0, size / 2.0);
    g.setColorAt(0, centre);
    g.setColorAt(0.7, edge);
    g.setColorAt(1, Qt::black);
    p.fillRect(img.rect(), g);
    return img;
}

// A soft environment picture that reads as a room reflected in a glossy surface.
QImage reflectionMap(int size, double brightness, double blur, std::uint64_t seed)
{
    Noise n(seed, 6);
    return paintNoise(size, [&](double u, double v) {
        const double sky = 1.0 - v;
        // The rectangle adds up to 0.5 to f, and blur reduces it: blur 1 keeps 0.4 of it.
        const double window = (u > 0.3 && u < 0.55 && v > 0.2 && v < 0.55) ? 1.0 - blur * 0.6 : 0.0;
        const double f = brightness * (0.25 + 0.45 * sky + 0.5 * window + 0.15 * n.at(u, v));
        const int g = std::clamp(int(f * 255), 0, 255);
        // Blue is raised by 8 for a slightly cool tint.
        return qRgb(g, g, std::min(255, g + 8));
    });
}

} // namespace

// Everything after the first colon is parsed as a QColor name such as #a08060. A missing or
// unparsable colour falls back to grey 200, 200, 200.
QColor recipeColour(const QString& recipe)
{
    const QColor c(recipe.section(QLatin1Char(':'), 1));
    return c.isValid() ? c : QColor(200, 200, 200);
}

// Chooses a generator by the kind before the first colon. Any kind not listed, an empty recipe
// included, falls through to a faint speckle.
QImage surfaceTexture(const QString& recipe, const QString& ident, int size)
{
    const QString kind = recipe.section(QLatin1Char(':'), 0, 0);
    const QColor c = recipeColour(recipe);
    const std::uint64_t seed = seedOf(ident.toUtf8().constData());
    if (kind == QLatin1String("wood"))
        return woodGrain(c, seed, size, 9);
    if (kind == QLatin1String("stone"))
        return speckled(c, seed, size, 0.35, 6, false);
    if (kind == QLatin1String("granite"))
        return speckled(c, seed, size, 0.15, 16, true);
    if (kind == QLatin1String("marble"))
        return marble(c, seed, size);
    if (kind == QLatin1String("concrete"))
        return speckled(c, seed, size, 0.22, 8, false);
    if (kind == QLatin1String("structure") || kind == QLatin1String("plaster"))
        return speckled(c, seed, size, kind == QLatin1String("plaster") ? 0.06 : 0.12, 32, false);
    if (kind == QLatin1String("lacquer"))
        return lacquer(c, size);
    if (kind == QLatin1String("glass"))
        return glassSurface(c, size);
    if (kind == QLatin1String("metal"))
        return metal(c, seed, size, 0.2);
    if (kind == QLatin1String("parquet"))
        return parquet(c, seed, size);
    if (kind == QLatin1String("floortiles"))
        return gridOf(c, QColor(shade(c, 0.7)), size, 2, 2, 3, seed, 0.08, false);
    if (kind == QLatin1String("tiles"))
        return gridOf(c, QColor(shade(c, 0.75)), size, 6, 6, 3, seed, 0.08, false);
    if (kind == QLatin1String("metro"))
        return gridOf(c, QColor(shade(c, 0.72)), size, 4, 8, 3, seed, 0.05, true);
    if (kind == QLatin1String("mosaic"))
        return gridOf(c, QColor(shade(c, 0.7)), size, 16, 16, 2, seed, 0.25, false);
    if (kind == QLatin1String("brick"))
        return gridOf(c, QColor(210, 205, 195), size, 4, 12, 4, seed, 0.25, true);
    if (kind == QLatin1String("stonewall"))
        return gridOf(c, QColor(shade(c, 0.6)), size, 5, 8, 5, seed, 0.35, true);
    if (kind == QLatin1String("stripes"))
        return stripes(c, size);
    if (kind == QLatin1String("chess"))
        return chess(c, size);
    if (kind == QLatin1String("coffer"))
        return coffer(c, size);
    return speckled(c, seed, size, 0.03, 16, false); // plain: a hint of texture reads better than flat
}

// Each name listed has a branch in fixedTexture; a name added here without one would get a null
// image there.
QStringList fixedTextureIdents()
{
    return {QStringLiteral("RASTER"), QStringLiteral("EDELSTAHL"), QStringLiteral("EDELSTAHLREF"),
            QStringLiteral("EDELSTAHLWEICH"), QStringLiteral("M795"), QStringLiteral("M796"),
            QStringLiteral("EDELSTAHLREFWEICH"), QStringLiteral("ALU"), QStringLiteral("CHROMREF"),
            QStringLiteral("SCHWARZCHROMREF"), QStringLiteral("FRONTREF"), QStringLiteral("FRONTREFDUNKEL"),
            QStringLiteral("GLASREF"), QStringLiteral("GLASREFHIGH"), QStringLiteral("CameraReset"),
            QStringLiteral("emitterSPOT"), QStringLiteral("emitterCAM3D"), QStringLiteral("emitterSUNSPOT"),
            QStringLiteral("FRAGEZEICHEN"), QStringLiteral("DUXOLOGOSOLO"), QStringLiteral("groupcenter")};
}

QImage fixedTexture(const QString& ident)
{
    const std::uint64_t seed = seedOf(ident.toUtf8().constData());
    // A 256-pixel grid with lines every 32 pixels and darker lines on the top row and left column
    // only. When tiled, this gives one darker line in each direction every 256 pixels.
    if (ident == QLatin1String("RASTER")) {
        QImage img(256, 256, QImage::Format_RGB32);
        img.fill(QColor(236, 236, 232));
        QPainter p(&img);
        p.setPen(QColor(200, 200, 196));
        for (int i = 0; i < 256; i += 32) {
            p.drawLine(i, 0, i, 255);
            p.drawLine(0, i, 255, i);
        }
        p.setPen(QColor(160, 160, 156));
        p.drawLine(0, 0, 255, 0);
        p.drawLine(0, 0, 0, 255);
        return img;
    }
    if (ident == QLatin1String("EDELSTAHL"))
        return metal(QColor(190, 193, 196), seed, 256, 0.25);
    if (ident == QLatin1String("EDELSTAHLWEICH"))
        return metal(QColor(175, 178, 180), seed, 256, 0.1);
    if (ident == QLatin1String("M795"))
        return metal(QColor(140, 104, 62), seed, 256, 0.15);
    if (ident == QLatin1String("M796"))
        return metal(QColor(92, 94, 96), seed, 256, 0.15);
    if (ident == QLatin1String("ALU"))
        return metal(QColor(200, 202, 204), seed, 256, 0.3);
    if (ident == QLatin1String("EDELSTAHLREF") || ident == QLatin1String("CHROMREF"))
        return reflectionMap(256, 1.0, 0.0, seed);
    if (ident == QLatin1String("EDELSTAHLREFWEICH"))
        return reflectionMap(256, 0.8, 1.0, seed);
    if (ident == QLatin1String("SCHWARZCHROMREF") || ident == QLatin1String("FRONTREFDUNKEL"))
        return reflectionMap(256, 0.45, 0.5, seed);
    if (ident == QLatin1String("FRONTREF") || ident == QLatin1String("GLASREF"))
        return reflectionMap(256, 0.8, 0.3, seed);
    if (ident == QLatin1String("GLASREFHIGH"))
        return reflectionMap(256, 1.0, 0.0, seed + 1);
    if (ident == QLatin1String("CameraReset")) {
        QImage img(128, 128, QImage::Format_RGB32);
        img.fill(QColor(60, 120, 190));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 10));
        // Angles are in sixteenths of a degree: the arc starts at 30° and spans 300°, leaving a
        // 60° gap.
        p.drawArc(QRect(24, 24, 80, 80), 30 * 16, 300 * 16);
        return img;
    }
    // Light spots are added onto the lit room, so they stay faint.
    if (ident == QLatin1String("emitterSPOT"))
        return radialSpot(256, QColor(64, 57, 44), QColor(18, 16, 12));
    if (ident == QLatin1String("emitterCAM3D"))
        return radialSpot(256, QColor(36, 36, 36), QColor(10, 10, 10));
    if (ident == QLatin1String("emitterSUNSPOT"))
        return radialSpot(256, QColor(72, 70, 62), QColor(26, 25, 22));
    if (ident == QLatin1String("FRAGEZEICHEN"))
        return questionMark(256);
    if (ident == QLatin1String("DUXOLOGOSOLO"))
        return logoPicture();
    if (ident == QLatin1String("groupcenter"))
        return groupCentreIcon();
    return {};
}

// Paints a 512 × 512 view in layers from back to front: sky, then stars and moon by night or
// clouds by day, hills, lawn, seven trees, and a house whose windows glow by night. variant seeds
// the Random and shifts the phase of the hill outline.
QImage windowView(int variant, bool night)
{
    const int w = 512, h = 512;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h * 0.6);
    sky.setColorAt(0, night ? QColor(8, 12, 35) : QColor(110, 165, 225));
    sky.setColorAt(1, night ? QColor(30, 35, 70) : QColor(205, 228, 245));
    p.fillRect(img.rect(), sky);
    Random r(seedOf("window", std::uint64_t(variant)));
    if (night) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 80; ++i) {
            p.setBrush(QColor(255, 255, 230, int(r.range(80, 255))));
            p.drawEllipse(QPointF(r.uniform() * w, r.uniform() * h * 0.5), 1.2, 1.2);
        }
        p.setBrush(QColor(245, 245, 220));
        p.drawEllipse(QPointF(w * 0.78, h * 0.15), 18, 18);
    } else {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 6; ++i) {
            p.setBrush(QColor(255, 255, 255, 170));
            const QPointF c(r.uniform() * w, r.range(0.05, 0.3) * h);
            for (int k = 0; k < 4; ++k)
                p.drawEllipse(c + QPointF(k * 22 - 30, (k % 2) * 8), 30, 18);
        }
    }
    // hills, trees and a house: the garden behind the kitchen
    QPainterPath hills;
    hills.moveTo(0, h * 0.6);
    for (int x = 0; x <= w; x += 16)
        hills.lineTo(x, h * (0.55 + 0.05 * std::sin(x * 0.013 + variant)));
    hills.lineTo(w, h);
    hills.lineTo(0, h);
    p.setBrush(night ? QColor(15, 30, 20) : QColor(95, 150, 70));
    p.drawPath(hills);
    p.fillRect(QRectF(0, h * 0.72, w, h * 0.28), night ? QColor(12, 24, 14) : QColor(120, 175, 85));
    for (int i = 0; i < 7; ++i) {
        const double x = r.uniform() * w, s = r.range(30, 60);
        p.setBrush(night ? QColor(20, 18, 15) : QColor(100, 70, 45));
        p.drawRect(QRectF(x - 4, h * 0.62, 8, s));
        p.setBrush(night ? QColor(10, 30, 15) : QColor(55, 115, 50));
        p.drawEllipse(QPointF(x, h * 0.6), s * 0.6, s * 0.75);
    }
    const QRectF house(w * 0.55, h * 0.45, 110, 80);
    p.setBrush(night ? QColor(45, 40, 40) : QColor(230, 220, 200));
    p.drawRect(house);
    // The roof overhangs the walls by 10 pixels on each side, with its ridge 45 pixels above the
    // wall top.
    QPolygonF roof({house.topLeft() + QPointF(-10, 0), house.topRight() + QPointF(10, 0),
                    QPointF(house.center().x(), house.top() - 45)});
    p.setBrush(night ? QColor(50, 25, 20) : QColor(170, 70, 50));
    p.drawPolygon(roof);
    p.setBrush(night ? QColor(255, 210, 120) : QColor(90, 120, 150));
    p.drawRect(QRectF(house.left() + 18, house.top() + 22, 24, 24));
    p.drawRect(QRectF(house.right() - 42, house.top() + 22, 24, 24));
    return img;
}

// Draws a 128-pixel plan symbol: a fill colour chosen by kind (a light default for UNTER and any
// unlisted kind), a 4-pixel frame, then marks for the kind.
QImage planSymbolPicture(const QString& kind)
{
    const int s = 128;
    QImage img(s, s, QImage::Format_RGB32);
    QColor fill(235, 235, 230), line(70, 70, 70);
    if (kind == QLatin1String("OBER"))
        fill = QColor(215, 225, 240);
    else if (kind == QLatin1String("HOCH"))
        fill = QColor(225, 220, 205);
    else if (kind == QLatin1String("GERAET"))
        fill = QColor(215, 215, 215);
    else if (kind == QLatin1String("FENSTER"))
        fill = QColor(190, 220, 245);
    else if (kind == QLatin1String("TUER"))
        fill = QColor(225, 205, 175);
    else if (kind == QLatin1String("RAUM"))
        fill = QColor(180, 180, 175);
    else if (kind == QLatin1String("DEKO"))
        fill = QColor(215, 235, 210);
    else if (kind == QLatin1String("SPUELE") || kind == QLatin1String("HAUBE"))
        fill = QColor(225, 228, 232);
    img.fill(fill);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(line, 4));
    p.drawRect(QRectF(2, 2, s - 4, s - 4));
    p.setPen(QPen(line, 2));
    // v runs from the back (top of the picture) to the front (bottom)
    if (kind == QLatin1String("UNTER") || kind == QLatin1String("OBER"))
        p.drawLine(QPointF(2, s - 14), QPointF(s - 2, s - 14));
    if (kind == QLatin1String("OBER") || kind == QLatin1String("HOCH")) {
        p.drawLine(QPointF(2, 2), QPointF(s - 2, s - 2));
        p.drawLine(QPointF(s - 2, 2), QPointF(2, s - 2));
    }
    if (kind == QLatin1String("SPUELE")) {
        p.drawRoundedRect(QRectF(18, 22, s - 36, s - 46), 12, 12);
        p.drawEllipse(QPointF(s / 2.0, s / 2.0), 6, 6);
    }
    if (kind == QLatin1String("GERAET") || kind == QLatin1String("HAUBE")) {
        for (const QPointF c : {QPointF(s * 0.3, s * 0.3), QPointF(s * 0.7, s * 0.3), QPointF(s * 0.3, s * 0.7),
                                QPointF(s * 0.7, s * 0.7)})
            p.drawEllipse(c, s * 0.14, s * 0.14);
    }
    if (kind == QLatin1String("TUER"))
        p.drawArc(QRectF(-s + 4, 4, 2 * s - 8, 2 * s - 8), 0, 90 * 16);
    if (kind == QLatin1String("FENSTER"))
        p.drawLine(QPointF(s / 2.0, 2), QPointF(s / 2.0, s - 2));
    if (kind == QLatin1String("DEKO"))
        p.drawEllipse(QPointF(s / 2.0, s / 2.0), s * 0.3, s * 0.3);
    return img;
}

QImage questionMark(int size)
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(QColor(250, 240, 200));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 60, 40), size / 24));
    p.drawRect(QRectF(size * 0.04, size * 0.04, size * 0.92, size * 0.92));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(size * 3 / 4);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return img;
}

QImage cursorPicture(const QString& ident)
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 2));
    // crORBIT gets a ring with an arrow tip. Every other ident gets a four-way arrow cross, and
    // crPAN3D also gets a centre square.
    if (ident == QLatin1String("crORBIT")) {
        p.drawEllipse(QRect(6, 10, 20, 12));
        p.drawLine(24, 10, 28, 14);
        p.drawLine(24, 10, 20, 8);
    } else {
        p.drawLine(16, 3, 16, 29);
        p.drawLine(3, 16, 29, 16);
        // Each pair is a tip and a direction: b = 1 points the head lines down from the top tip,
        // and b = −1 points them up from the bottom tip.
        for (const auto& [a, b] : {std::pair{QPoint(16, 3), 1}, {QPoint(16, 29), -1}}) {
            p.drawLine(a, a + QPoint(-4, 4 * b));
            p.drawLine(a, a + QPoint(4, 4 * b));
        }
        p.drawLine(3, 16, 7, 12);
        p.drawLine(3, 16, 7, 20);
        p.drawLine(29, 16, 25, 12);
        p.drawLine(29, 16, 25, 20);
        if (ident == QLatin1String("crPAN3D"))
            p.drawRect(QRect(12, 12, 8, 8));
    }
    p.drawPoint(1, 1);
    return img;
}

QImage logoPicture()
{
    // A 512 × 192 white picture with a red rounded square holding a white letter, and a word in
    // dark grey to its right.
    QImage img(512, 192, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(180, 30, 40));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(20, 36, 120, 120), 18, 18);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(84);
    p.setFont(f);
    p.drawText(QRectF(20, 36, 120, 120), Qt::AlignCenter, QStringLiteral("D"));
    p.setPen(QColor(40, 40, 45));
    f.setPixelSize(96);
    p.setFont(f);
    p.drawText(QRectF(160, 30, 340, 130), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("DUXO"));
    return img;
}

QImage groupCentreIcon()
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 200), 2));
    p.drawEllipse(QRectF(2, 2, 12, 12));
    p.drawLine(8, 0, 8, 16);
    p.drawLine(0, 8, 16, 8);
    return img;
}

// Draws only the top-left quarter of the texture, stretched into the frame with a 3-pixel margin,
// so the pattern shows at twice the scale of a whole-texture draw. For example, a 256 texture in a
// 64 × 40 swatch maps 128 × 128 source pixels onto 58 × 34.
QImage colourSwatch(const QImage& texture, int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(246, 246, 244));
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect inner(3, 3, width - 6, height - 6);
    p.drawImage(inner, texture, QRect(0, 0, texture.width() / 2, texture.height() / 2));
    p.setPen(QColor(120, 120, 120));
    // An outline drawn around a QRect covers one pixel past its width and height, so shrinking it
    // by one keeps the frame on the inner area.
    p.drawRect(inner.adjusted(0, 0, -1, -1));
    return img;
}

} // namespace duxo::tools
