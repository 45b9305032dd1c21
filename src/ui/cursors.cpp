/*
 * Turns catalogue bitmaps into cursors: create looks up each of the three idents in the THUMB
 * dataset, decodes its THUMB blob, converts it with cursorImage and stores the cursor under its
 * slot. slot returns the stored cursor or the arrow for an empty slot.
 */
#include "cursors.h"

#include "catalogue/blobs.h"
#include "catalogue/datasets.h"
#include "planner/state.h"

#include <QPixmap>

namespace duxo::ui {

namespace {

// A stroke is a pixel with a grey value below 128: 127 counts, 128 does not.
bool isStroke(QRgb pixel)
{
    return qGray(pixel) < 128;
}

} // namespace

// Dark pixels become opaque black, and light pixels with a stroke among their 8 neighbours become
// opaque white; all others stay transparent.
QImage Cursors::cursorImage(const QImage& bitmap)
{
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
    QImage image(source.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (isStroke(source.pixel(x, y))) {
                image.setPixel(x, y, qRgba(0, 0, 0, 255));
                continue;
            }
            // The rim: a light pixel next to a stroke.
            bool nearStroke = false;
            for (int dy = -1; dy <= 1 && !nearStroke; ++dy)
                for (int dx = -1; dx <= 1 && !nearStroke; ++dx)
                    nearStroke = source.valid(x + dx, y + dy) && isStroke(source.pixel(x + dx, y + dy));
            if (nearStroke)
                image.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
    }
    return image;
}

void Cursors::create(planner::Planner& p)
{
    // Without catalogue data no cursor is built, so every slot gives the arrow.
    if (!p.data)
        return;
    catalogue::Dataset& thumbs = p.data->queryTHUMB;
    const std::pair<const char*, int> named[] = {{"crPAN", kPan}, {"crORBIT", kOrbit}, {"crPAN3D", kPan3D}};
    for (const auto& [ident, number] : named) {
        if (!thumbs.locate(QStringLiteral("IDENT"), QString::fromLatin1(ident)))
            continue;
        const catalogue::ImageResult bitmap = catalogue::LADEBMPFROMADOBLOB(thumbs, QStringLiteral("THUMB"));
        if (!bitmap.ok() || bitmap.image.isNull())
            continue;
        // A later create overwrites the slot's cursor.
        m_cursors[number] = QCursor(QPixmap::fromImage(cursorImage(bitmap.image)), 1, 1);
    }
}

QCursor Cursors::slot(int number) const
{
    const auto it = m_cursors.find(number);
    return it == m_cursors.end() ? QCursor(Qt::ArrowCursor) : it->second;
}

} // namespace duxo::ui
