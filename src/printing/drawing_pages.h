#pragma once

#include "page.h"

#include "views/dimensions.h"

#include <QImage>

#include <vector>

namespace duxo::planner {
class Planner;
}

namespace duxo::printing {

// The scales a drawing is printed at, the largest that fits first; 1:100 only for rooms too large
// for 1:50 on the sheet.
inline constexpr int kDrawingScales[] = {20, 25, 50, 100};
// Where drawings go on a page: the picture box less a strip at its bottom for the scale and scale bar.
inline const QRectF kDrawingArea{1000, 3000, 27700, 16000};
inline constexpr double kScaleBarTop = 19300;

// The picture of the planning view notes where the room lies in it, so that the printed plan can be
// put at a scale: the room's inner corners in picture pixels, as the image text of this key.
inline const QString kRoomPlaceKey = QStringLiteral("duxo.room");
void noteRoomPlace(const planner::Planner& p, QImage& picture);

// Page units per centimetre of the room at 1:`scale` (a page unit is a hundredth of a millimetre).
inline double unitsPerCm(int scale)
{
    return 1000.0 / scale;
}

// The plan page's body: the planning view's picture with the room at a stated scale, the walls, and the
// plan's dimension chains as lines and texts, with the scale and a scale bar. A picture that does not
// say where the room lies in it is laid out as before, fitted to the box, without chains.
void addScaledPlan(planner::Planner& p, Page& page, const QImage& picture, const views::RoomPlan& room);

// One page per wall with articles along it: the wall seen from the room with its articles, windows and
// doors, the width and height chains, its name and the scale. Each begins as `header`.
std::vector<Page> elevationPages(planner::Planner& p, const Page& header, const views::RoomPlan& room);

} // namespace duxo::printing
