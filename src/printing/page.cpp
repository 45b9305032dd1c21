#include "page.h"

#include <algorithm>

namespace duxo::printing {

namespace {

// Hundredths of a millimetre per inch, and the screen pixels per inch pictures are measured in.
constexpr double kUnitsPerInch = 2540.0;
constexpr double kPixelsPerInch = 96.0;

} // namespace

QSizeF naturalSize(QSize pixels)
{
    return QSizeF(pixels) * (kUnitsPerInch / kPixelsPerInch);
}

QRectF fitPicture(QSize pixels, const Box& box)
{
    const QRectF area = box.rect();
    const QSizeF natural = naturalSize(pixels);
    if (natural.isEmpty())
        return {};
    const double scale = std::min({1.0, area.width() / natural.width(), area.height() / natural.height()});
    QRectF placed(QPointF(), natural * scale);
    placed.moveCenter(area.center());
    return placed;
}

QRectF PictureItem::placed() const
{
    return fitPicture(picture.size(), box);
}

} // namespace duxo::printing
