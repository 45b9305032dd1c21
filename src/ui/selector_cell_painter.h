#pragma once

#include <QRect>

class QPainter;

namespace duxo::browse {
struct SelectorCell;
}

namespace duxo::ui {

// Paints one selector cell into `cell` (198 × 93): the background (lighter for the current record,
// grey for an item in use or the current article), the thumbnail, the article number, the
// description beside the thumbnail or under it, the "extra deep" note and the "NEW" badge.
void paintSelectorCell(QPainter& painter, const QRect& cell, const browse::SelectorCell& content);

} // namespace duxo::ui
