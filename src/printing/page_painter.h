#pragma once

#include "page.h"

#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace duxo::printing {

// Paints `page` with its sheet covering `paper` (device coordinates of the painter).
void paintPage(QPainter& painter, const Page& page, const QRectF& paper);
// Where a device's sheet lies in its painter's coordinates: the whole device, or for a paged device
// (printer, PDF) the sheet of its page layout, whose margins lie outside the painted area.
QRectF sheetRect(const QPaintDevice& device);
// Paints `page` on the sheet of the painter's device.
void paintPage(QPainter& painter, const Page& page);

// Prints the pages on a paged device set to A4 landscape, one sheet each. False when the device
// cannot be painted on or refuses a new page.
bool printPages(QPagedPaintDevice& device, const std::vector<Page>& pages);

} // namespace duxo::printing
