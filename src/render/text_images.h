#pragma once

#include "engine/textnodes.h"

#include <QImage>
#include <QRgb>
#include <QString>

#include <map>
#include <tuple>

namespace duxo::render {

// Pictures of texts, drawn with QPainter in the style's font and colour on a transparent
// ground, one pixel per pixel of the font. The same text in the same font and colour is drawn
// once; pictures not asked for during many frames are forgotten.
class TextImages {
public:
    // A null picture for an empty text.
    QImage image(const QString& text, const engine::TextStyle& style);
    // Starts the next frame; forgets what the last frames did not use.
    void nextFrame();
    int count() const { return int(m_entries.size()); }

private:
    using Key = std::tuple<QString, QString, int, QRgb, int>;
    struct Entry {
        QImage image;
        int lastFrame = 0;
    };
    std::map<Key, Entry> m_entries;
    int m_frame = 0;
};

// Where a picture of size w × h lies relative to its anchor for the alignment, in a frame whose y
// axis points up: the offset of its lower left corner.
QPointF alignedCorner(const QSizeF& size, Qt::Alignment alignment);

} // namespace duxo::render
