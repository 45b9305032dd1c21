#pragma once

#include <QImage>

// The pictures the window design carries for materials whose texture does not come from the catalogue,
// or that show something before the catalogue's texture is loaded. Drawn by the build (builtin_drawings.h),
// embedded in the program and shared.
namespace duxo::scene::builtin {

QImage grid();            // 100 × 100: one grid cell of 1 m
QImage lightSpot();       // 575 × 575
QImage window();          // 256 × 256
QImage hud();             // 512 × 512
QImage endlessFloor();    // 256 × 256
QImage shelf();           // 256 × 256
QImage black();           // 64 × 64
QImage floorReflection(); // 509 × 509
// An RGBA picture that shows nothing until the catalogue's texture replaces it.
QImage blank();

} // namespace duxo::scene::builtin
