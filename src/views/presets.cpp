/*
 * Applies the three lighting presets of the colour panel under the cover panel. CREATESHADOWS
 * clears what a previous preset left (soft shadow overlay, hard shadows, the sun) and then runs
 * artificialLight or daylight, chosen by which button is down. Each branch raises the cover's
 * progress as it loads pane and ceiling pictures, lights and the spot picture, then makes the
 * floor and front reflections and ends with AUFDECK. The pressed button in `p.controls` is the
 * only record of the chosen preset: presetKey sets it before applying, and presetShown and
 * reapplyPreset read it back.
 */
#include "presets.h"

#include "cover.h"
#include "lighting.h"
#include "photo_mode.h"
#include "self_lit.h"
#include "view_modes.h"

#include "engine/nodes.h"
#include "planner/state.h"
#include "planner/texts.h"
#include "scene/article_ops.h"

#include <algorithm>
#include <array>

namespace duxo::views {

namespace {

// The buttons scanned by presetShown and released by releasePresetButtons; their order matters to
// neither.
const std::array<QString, 3> kPresetButtons{kArtificial, kCloudy, kSunny};

// What tells the two daylight presets apart.
struct Daylight {
    float maskDarkening; // of the sun's shadows in the soft shadow picture
    double blurRadius;   // of that picture
    float wallEmission;
    float ambient;
};
// Cloudy spreads a lighter shadow over a wide blur (7.0) and gives more wall glow and ambient;
// sunny keeps a darker shadow nearly sharp (blur 1.2).
constexpr Daylight kCloudyDay{0.28f, 7.0, 0.15f, 0.8f};
constexpr Daylight kSunnyDay{0.34f, 1.2, 0.1f, 0.75f};

QColor grey(float level)
{
    return QColor::fromRgbF(level, level, level);
}

// The floor pass comes first because the front pass hides and reshows the floor overlay and ends
// by rendering the finished view.
void reflections(planner::Planner& p, int floorProgress, int frontProgress)
{
    coverProgress(p, floorProgress);
    planner::run(p.routines.CREATEBODENREF);
    coverProgress(p, frontProgress);
    planner::run(p.routines.CREATEFRONTREF);
}

void artificialLight(planner::Planner& p)
{
    coverProgress(p, 30);
    loadPanePictures(p, true);
    coverProgress(p, 50);
    loadCeiling(p, true);
    roomLighting(p);
    p.sceneAmbient = grey(0.5f);
    setCameraEmitterFieldOfView(p, 40.0f);
    loadEmitterPicture(p, *p.nodes.emitterSPOT, QStringLiteral("emitterSPOT"));
    p.nodes.emitterSPOT->setVisible(true);
    // Artificial light has no soft shadow picture, so its reflections start later in the progress,
    // at 60 and 80.
    reflections(p, 60, 80);
    AUFDECK(p);
}

// The soft shadow overlay is shown only once it has a picture: without one it would darken the view.
void showSoftShadow(planner::Planner& p)
{
    engine::HudSpriteNode& overlay = *p.nodes.hudSOFTSHADOW;
    overlay.setVisible(!overlay.material().own.texture.image.isNull());
}

void daylight(planner::Planner& p, const Daylight& day)
{
    planner::FixedNodes& n = p.nodes;
    coverProgress(p, 20);
    // Without a window under `freeformSELFILUM` there is no daylight: the sun is set over the
    // room's middle at its old height (a 500 × 400 room gives x 250, z 200), a message is shown,
    // and the view falls back to photo mode.
    if (selfLitWindows(p).empty()) {
        const QVector3D sun = n.sphereSONNE->position();
        n.sphereSONNE->setPosition({p.aktRAUMBREITE / 2.0f, sun.y(), p.aktRAUMTIEFE / 2.0f});
        p.ui.message(planner::text(p, planner::texts::noDaylightWithoutWindow));
        PHOTOMODUS(p);
        AUFDECK(p);
        return;
    }
    coverProgress(p, 30);
    loadPanePictures(p, false);
    coverProgress(p, 40);
    loadCeiling(p, false);

    // The soft shadow is a picture of the sun's shadows alone.
    n.lightSONNE->setDiffuse({0.4f, 0.4f, 0.4f, 1.0f});
    n.lightSONNE->setShining(true);
    castShadowsOf(p, {n.lightSONNE});
    // The preset's darkening and hard shadows hold only while the soft shadow picture is taken;
    // the working darkening is restored straight after it.
    setShadowDarkening(p, day.maskDarkening);
    setHardShadows(p, true);
    setCameraEmitterFieldOfView(p, 60.0f);
    planner::run(p.routines.CREATESOFTSHADOW, day.blurRadius);
    setShadowDarkening(p, kWorkingDarkening);
    coverProgress(p, 50);

    setWallEmission(p, day.wallEmission);
    p.sceneAmbient = grey(day.ambient);
    loadEmitterPicture(p, *n.emitterSPOT, QStringLiteral("emitterSUNSPOT"));
    coverProgress(p, 60);

    // The sun's shadows now live only in the overlay, so the working lights cast shadows again and
    // the sun stops shining.
    castShadowsOf(p, {n.lightSPOTRAUM, n.lightSPOTCAM});
    n.emitterSPOT->setVisible(true);
    n.lightSONNE->setShining(false);
    p.ui.repaint();
    n.freeformSELFILUM->setVisible(true);
    // Called after CREATESOFTSHADOW, so the overlay has its picture by now.
    showSoftShadow(p);
    reflections(p, 80, 90);
    coverProgress(p, 95);
    AUFDECK(p);
}

} // namespace

bool presetShown(const planner::Planner& p)
{
    return std::any_of(kPresetButtons.begin(), kPresetButtons.end(),
                       [&p](const QString& button) { return p.controls.isDown(button); });
}

void releasePresetButtons(planner::Planner& p)
{
    for (const QString& button : kPresetButtons)
        p.controls.setDown(button, false);
}

void CREATESHADOWS(planner::Planner& p)
{
    ABDECK(p);
    scene::DEMARKIEREN(p);
    hideReflections(p);
    // No frame here: under the cover it would not be seen, and each picture below draws its own.
    coverProgress(p, 10);
    // These resets give both presets the same starting state, whatever preset was shown before.
    p.nodes.hudSOFTSHADOW->setVisible(false);
    setHardShadows(p, false);
    p.nodes.lightSONNE->setShining(false);

    // With every button up this takes the else branch, so the cloudy values are used.
    if (p.controls.isDown(kArtificial))
        artificialLight(p);
    else
        daylight(p, p.controls.isDown(kSunny) ? kSunnyDay : kCloudyDay);
}

void presetKey(planner::Planner& p, const QString& button)
{
    // From the planning camera the 3D view is built first; releasing every button before pressing
    // one keeps at most one down.
    if (p.currentCamera == p.nodes.camAUF)
        speedbutton3DClick(p);
    pressViewButton(p, QStringLiteral("speedbutton3D"));
    releasePresetButtons(p);
    p.controls.setDown(button, true);
    CREATESHADOWS(p);
}

void reapplyPreset(planner::Planner& p)
{
    // Does nothing when every preset button is up.
    if (presetShown(p))
        CREATESHADOWS(p);
}

} // namespace duxo::views
