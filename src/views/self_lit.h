#pragma once

#include <QImage>

#include <vector>

namespace duxo::engine {
class Node;
}

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// Window items (names containing "xxF") and door items ("xxT"). While the 3D view is up they hang
// under `freeformSELFILUM`, outside the room group, so that they are lit on their own and the mirrors
// do not reflect them.
bool isWindow(const engine::Node& node);
bool isWindowOrDoor(const engine::Node& node);

// Moves the window and door items among the children of `from` to the end of `to`, walking from the
// last child to the first.
void moveWindowsAndDoors(engine::Node& from, engine::Node& to);

// The window items under `freeformSELFILUM`, in child order.
std::vector<engine::Node*> selfLitWindows(planner::Planner& p);

// The pane of a window item, the part that shows the outside view: its fifth child. Null for an item
// with fewer children. The pane's tag tells whether its picture is shown mirrored left to right (1) or
// as loaded (0).
engine::Node* windowPane(engine::Node& window);

// A picture mirrored left to right.
QImage mirroredPicture(const QImage& picture);

// Gives the pane of every window item under `freeformSELFILUM` its outside picture: the own texture of
// the window's parts-list record, with "NACHT" appended by night, mirrored where the pane's tag asks.
void loadPanePictures(planner::Planner& p, bool night);
// The ceiling material `matDECKE` by night (`aktDECKE` + "NACHT") or by day (`aktDECKE`).
void loadCeiling(planner::Planner& p, bool night);

} // namespace duxo::views
