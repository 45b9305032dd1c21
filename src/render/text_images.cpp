/*
 * Draws texts into images and keeps each one keyed by text, font family, pixel size, colour and
 * horizontal alignment, so a label shown every frame is drawn once. image() finds or draws the
 * picture and stamps it with the current frame number. nextFrame() advances that number and drops
 * entries not stamped for more than kFramesKept frames, so it belongs once per frame.
 * alignedCorner places a picture against its anchor in a frame whose y axis points up.
 */
#include "text_images.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace duxo::render {

namespace {

// Frames a text picture survives without being drawn: long enough for a switch between the two
// views and back, short enough that edited labels do not pile up.
constexpr int kFramesKept = 120;

QImage drawText(const QString& text, const engine::TextStyle& style)
{
    QFont font = style.fontFamily.isEmpty() ? QGuiApplication::font() : QFont(style.fontFamily);
    // A zero or negative size is raised to 1 pixel.
    font.setPixelSize(std::max(1, style.pixelSize));
    // Vertical alignment is left to alignedCorner, so the text is always drawn from the top of its
    // picture.
    const int flags = int(style.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    // The huge rectangle keeps the measure from clipping; lines break only where the text has line
    // breaks.
    const QRect bounds = QFontMetrics(font).boundingRect(QRect(0, 0, 100000, 100000), flags, text);
    // A text that measures nothing gives a null image, which the cache then keeps like any other.
    if (bounds.isEmpty())
        return {};
    QImage image(bounds.width(), bounds.height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    const QVector4D& c = style.colour;
    painter.setPen(QColor::fromRgbF(c.x(), c.y(), c.z(), c.w()));
    painter.drawText(image.rect(), flags, text);
    painter.end();
    // The blending of text quads expects straight alpha.
    return image.convertToFormat(QImage::Format_RGBA8888);
}

} // namespace

QImage TextImages::image(const QString& text, const engine::TextStyle& style)
{
    if (text.isEmpty())
        return {};
    const QVector4D& c = style.colour;
    // Floats become 8-bit channels, so colours that round alike share one entry.
    const QRgb colour = QColor::fromRgbF(c.x(), c.y(), c.z(), c.w()).rgba();
    const Key key{text, style.fontFamily, style.pixelSize, colour, int(style.alignment & Qt::AlignHorizontal_Mask)};
    auto [it, added] = m_entries.try_emplace(key);
    if (added)
        it->second.image = drawText(text, style);
    it->second.lastFrame = m_frame;
    return it->second.image;
}

void TextImages::nextFrame()
{
    ++m_frame;
    // For example, at frame 200 an entry last used at frame 79 is 121 frames old and goes; one
    // used at frame 80 stays.
    std::erase_if(m_entries, [this](const auto& item) { return m_frame - item.second.lastFrame > kFramesKept; });
}

QPointF alignedCorner(const QSizeF& size, Qt::Alignment alignment)
{
    // Top is the default: the lower left corner at -h, so the picture hangs below its anchor. A 60
    // × 20 picture centred both ways gives (-30, -10).
    double x = 0.0, y = -size.height();
    if (alignment & Qt::AlignHCenter)
        x = -size.width() / 2;
    else if (alignment & Qt::AlignRight)
        x = -size.width();
    if (alignment & Qt::AlignVCenter)
        y = -size.height() / 2;
    else if (alignment & Qt::AlignBottom)
        y = 0.0;
    return {x, y};
}

} // namespace duxo::render
