#pragma once

#include "shift_state.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

namespace duxo::planner {
class Planner;
}

namespace duxo::interaction {

// The pointer in the viewer `viewer3D`, in its pixels (origin top left). The state lives in the
// planner's flags: `mausdown` (a press in the plan or on the selector whose release has not come),
// `dragstart` (a thumbnail pressed and not dropped yet), `groupstart` (a rubber band is drawn),
// `sonnemarkiert` (the sun is dragged), `cam3DBEWEGT` (the 3D camera moved during this press) and
// `clickPixel` (the pointer has not left the press by more than kClickSlack pixels). The current camera
// decides which view's logic runs.

// Pixels, along either axis, that the pointer may shake during a click without starting a drag.
inline constexpr int kClickSlack = 2;

// A button pressed: in the plan it selects the article under the pointer (copying it first while
// `shifted` is set), starts a rubber band on empty floor or grabs the sun; in 3D it deselects.
void viewer3DMouseDown(planner::Planner& p, Qt::MouseButton button, ShiftState shift, int x, int y);
// The pointer moved: in the plan it draws the rubber band, pans, drags the current article, drags the
// sun or drops the pressed catalogue article; in 3D it orbits, pans or lifts the camera.
void viewer3DMouseMove(planner::Planner& p, ShiftState shift, int x, int y);
// A button released: in the plan the article snaps and its record is written, an article dragged far
// beyond the right or back wall is deleted; in 3D a click without a camera move selects an article.
void viewer3DMouseUp(planner::Planner& p, Qt::MouseButton button, ShiftState shift, int x, int y);
// The pointer entered the viewer: it takes the keyboard focus, which ends applying the properties panel.
void viewer3DMouseEnter(planner::Planner& p);

// Return or the context-menu key on a thumbnail of the selector, for planning without a mouse: an
// article is placed in the middle of the planning view as a drop there places it (the planning view
// comes up first) and becomes the current article; a colour, surface or handle is chosen as a click
// chooses it.
void selectorKeyPlace(planner::Planner& p);

// What the window draws over a frame while a rubber band is drawn: its outline in blue and the
// group-centre icon (JPGImage) with its top-left corner at `icon`.
struct RubberBand {
    QRect outline;
    QPoint icon;
};
// After each frame: while a rubber band is drawn in the plan without a current article, measures it on
// the floor (its centre in `groupcenterX`, `groupcenterY`, width and depth in `hudtextX`, `hudtextY`)
// and tells what to draw; nothing otherwise.
std::optional<RubberBand> viewer3DAfterRender(planner::Planner& p);

// A wheel turn of `delta` (120 a notch, positive away from the user) while `activeControl` has the
// focus: the selector steps through its records, the plan zooms between 0.28 and 3.02, the 3D camera
// moves toward or away from its pivot. Returns the delta left for the window's own handling (0 when
// the selector used it).
int MouseWheelHandler(planner::Planner& p, int delta, const QString& activeControl);

} // namespace duxo::interaction
