#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace duxo::ui {

// The planner's own pictograms, drawn as vectors so they stay sharp at any size and on any screen.
enum class Icon {
    Planning, View3D, Fullscreen, FullscreenExit, Screenshot, Print, System,
    Spotlights, Cloudy, Sunny,
    MoveBack, MoveForward, MoveLeft, MoveRight, RotateLeft, RotateRight, Delete,
    MoveUp3D, MoveDown3D, MoveLeft3D, MoveRight3D, Front1, Front2, Hinge,
    NewPlan, OpenPlan, SavePlan, Exit, Properties, ResetCameras, HelpDocument, Mouse, Keyboard,
    Undo, Redo,
};

QIcon icon(Icon kind);
// One picture of the icon, `size` pixels square, in `colour` (the accent parts keep their colour).
QPixmap iconPixmap(Icon kind, int size, const QColor& colour);

} // namespace duxo::ui
