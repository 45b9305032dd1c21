#pragma once

#include <QString>

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// The lighting preset buttons of the colour panel: artificial light (F7), cloudy (F8), sunny (F9). At
// most one is down; they may all be up.
inline const QString kArtificial = QStringLiteral("speedbuttonKUNSTLICHT");
inline const QString kCloudy = QStringLiteral("speedbuttonBEWOELKT");
inline const QString kSunny = QStringLiteral("speedbuttonSONNIG");

// A preset's button is down.
bool presetShown(const planner::Planner& p);
void releasePresetButtons(planner::Planner& p);

// Applies the preset whose button is down under the cover panel. Artificial light: night pictures,
// the working lights with a scene ambient of 0.5 and the spot picture "emitterSPOT". Daylight: day
// pictures, the soft shadow of the sun, wall glow and scene ambient of the preset, the sun-spot
// picture; without a window item in the plan there is no daylight: a message, and the plain 3D view.
// Both end with the floor and front reflections. The click handler of all three buttons (a click on a
// pressed button applies its preset again).
void CREATESHADOWS(planner::Planner& p);

// The keys F7, F8 and F9: into the 3D view if the plan is shown, then that preset's button pressed.
void presetKey(planner::Planner& p, const QString& button);

// Applies the preset again if one is shown (after the viewer changed its size).
void reapplyPreset(planner::Planner& p);

} // namespace duxo::views
