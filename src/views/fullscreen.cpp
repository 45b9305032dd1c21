/*
 * Handles the three fullscreen buttons by showing and hiding named controls through p.controls.
 * Entering and leaving each end by stopping the shadow timer and reapplying the preset. The panel
 * of buttons is shown only while fullscreen is on, and it is hidden for the moment the screen is
 * grabbed for saving.
 */
#include "fullscreen.h"

#include "photo_mode.h"
#include "presets.h"
#include "view_modes.h"

#include "planner/state.h"
#include "planner/texts.h"
#include "scene/article_ops.h"

namespace duxo::views {

namespace {

const QString kViewer = QStringLiteral("panelVIEWER3D");
const QString kButtons = QStringLiteral("panelVOLLBILDBUTTONS");

// Each pair holds a German and an English text; planner::text chooses one of the two.
const planner::TextPair kNotSaved{QStringLiteral("Vollbild konnte nicht gespeichert werden"),
                                  QStringLiteral("Fullscreen could not be saved")};
const planner::TextPair kSaveTitle{QStringLiteral("Vollbild speichern"), QStringLiteral("Save fullscreen")};
// The filter takes the form description|pattern.
const planner::TextPair kFilter{QStringLiteral("JPG-Bilder|*.JPG"), QStringLiteral("JPEG pictures|*.JPG")};
constexpr int kJpegQuality = 90;

void showAll(planner::Planner& p, std::initializer_list<const char*> controls, bool shown)
{
    for (const char* name : controls)
        p.controls.setVisible(QLatin1StringView(name), shown);
}

void showMenus(planner::Planner& p, bool shown)
{
    showAll(p, {"Planung1", "Bearbeiten1", "Optionen1", "Hilfe1"}, shown);
}

void showMatchCode(planner::Planner& p, bool shown)
{
    showAll(p, {"labelMATCHCODE", "editMATCHCODE"}, shown);
}

} // namespace

// The viewer stays hidden while the window switches and the surrounding panels and menus are
// hidden, and it is shown only afterwards. Photo mode starts first when the current camera is
// p.nodes.camAUF.
void speedbuttonVOLLBILDClick(planner::Planner& p)
{
    pressViewButton(p, QStringLiteral("speedbuttonVOLLBILD"));
    p.controls.setVisible(kViewer, false);
    p.ui.setFullscreen(true);
    if (p.currentCamera == p.nodes.camAUF)
        PHOTOMODUS(p);

    scene::DEMARKIEREN(p);
    showMatchCode(p, false);
    showAll(p, {"panelAUF", "panel3D", "selector", "tvPLANEN", "tv3D", "panelABSTANDOBEN", "panelABSTANDLINKS"}, false);
    showMenus(p, false);

    p.controls.setVisible(kViewer, true);
    p.controls.setVisible(kButtons, true);
    planner::run(p.routines.stopTimerSHADOWS);
    reapplyPreset(p);
}

// Leaving always ends in the 3D view: its button is pressed and its click handler run, and the
// match code appears last.
void speedbuttonVOLLBILDEXITClick(planner::Planner& p)
{
    p.ui.setFullscreen(false);
    p.controls.setVisible(QStringLiteral("panelOBJEKTEIGENSCHAFTEN"), false);
    showAll(p, {"panel3D", "selector"}, true);
    showMenus(p, true);
    p.controls.setVisible(kViewer, true);
    p.controls.setVisible(kButtons, false);
    pressViewButton(p, QStringLiteral("speedbutton3D"));
    speedbutton3DClick(p);
    planner::run(p.routines.stopTimerSHADOWS);
    p.controls.setVisible(QStringLiteral("tv3D"), true);
    p.ui.repaint();
    reapplyPreset(p);
    showMatchCode(p, true);
}

void speedbuttonVOLLBILDSPEICHERNClick(planner::Planner& p)
{
    // The buttons are hidden and the UI repainted before the grab so that they are not in the
    // picture.
    p.controls.setVisible(kButtons, false);
    p.ui.repaint();
    const QImage screen = p.ui.grabScreen();
    // The dialog gives a bare name the suffix and asks before it overwrites a file.
    const QString file = p.ui.saveFileName(planner::text(p, kSaveTitle), planner::text(p, kFilter),
                                           QStringLiteral("PLAN1.JPG"));
    // An empty name means the dialog was cancelled: nothing is saved and no message is shown.
    if (!file.isEmpty()) {
        const bool saved = screen.save(file, "JPG", kJpegQuality);
        p.ui.message(planner::text(p, saved ? planner::texts::fullscreenSaved : kNotSaved));
    }
    // The buttons come back whether the picture was saved, the save failed, or the dialog was
    // cancelled.
    p.controls.setVisible(kButtons, true);
}

} // namespace duxo::views
