/*
 * Handles the window's key presses in two passes: anyFocus takes the keys that work whatever has
 * the focus, then viewerFocus adds the keys that work only while the viewer holds it. Shift alone
 * sets the planner's `shifted` flag, which the step and select commands read so that they copy
 * first, and any key release clears it.
 */
#include "keys.h"

#include "commands.h"
#include "selection.h"

#include "engine/nodes.h"
#include "planner/long_job.h"
#include "planner/state.h"
#include "views/cameras.h"
#include "views/fullscreen.h"
#include "views/presets.h"
#include "views/view_modes.h"

namespace duxo::interaction {

using engine::Node;

namespace {

// Shift alone; the Shift key's own press may or may not carry the modifier.
bool shiftAlone(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is dropped, so Shift with a keypad key still counts as Shift alone; Shift
    // with Ctrl does not.
    Qt::KeyboardModifiers held = modifiers;
    held.setFlag(Qt::KeypadModifier, false);
    // Pressing Shift itself may report no modifier yet, so Key_Shift with nothing held also
    // counts.
    return held == Qt::ShiftModifier || (key == Qt::Key_Shift && held == Qt::NoModifier);
}

void anyFocus(planner::Planner& p, int key, Qt::KeyboardModifiers modifiers)
{
    // Escape leaves fullscreen only while the fullscreen button is down; otherwise it does nothing
    // here.
    if (key == Qt::Key_Escape && p.controls.isDown(QStringLiteral("speedbuttonVOLLBILD")))
        views::speedbuttonVOLLBILDEXITClick(p);
    if (shiftAlone(key, modifiers))
        p.shifted = true;
    switch (key) {
    case Qt::Key_F2:
        views::speedbuttonPLANENClick(p);
        break;
    case Qt::Key_F3:
        // F3 and the three lighting presets run as long jobs, while F2 switches to the plan
        // directly.
        planner::runAsLongJob(p, views::speedbutton3DClick);
        break;
    case Qt::Key_F7:
        planner::runAsLongJob(p, [](planner::Planner& q) { views::presetKey(q, views::kArtificial); });
        break;
    case Qt::Key_F8:
        planner::runAsLongJob(p, [](planner::Planner& q) { views::presetKey(q, views::kCloudy); });
        break;
    case Qt::Key_F9:
        planner::runAsLongJob(p, [](planner::Planner& q) { views::presetKey(q, views::kSunny); });
        break;
    case Qt::Key_F12:
        // The sun is toggled only in the plan view; elsewhere F12 does nothing.
        if (planningButtonDown(p))
            p.nodes.sphereSONNE->setVisible(!p.nodes.sphereSONNE->isVisible());
        break;
    default:
        break;
    }
}

void showHidden(Node& container)
{
    for (const auto& child : container.children())
        child->setVisible(true);
}

void viewerFocus(planner::Planner& p, int key, Qt::KeyboardModifiers modifiers)
{
    // Digits pressed on the keypad carry the keypad flag and are ignored for the camera keys.
    const bool mainRow = !modifiers.testFlag(Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
        if (mainRow && !planningButtonDown(p))
            views::cameraKey(p, key - Qt::Key_0);
        break;
    // The arrows move the selection as the step buttons of the view's panel do (Shift copies first).
    case Qt::Key_Left:
        planningButtonDown(p) ? button25LINKSClick(p) : button3DLINKSClick(p);
        break;
    case Qt::Key_Right:
        planningButtonDown(p) ? button25RECHTSClick(p) : button3DRECHTSClick(p);
        break;
    case Qt::Key_Up:
        planningButtonDown(p) ? button25backClick(p) : button3DupClick(p);
        break;
    case Qt::Key_Down:
        planningButtonDown(p) ? button25vorClick(p) : button3DdownClick(p);
        break;
    case Qt::Key_Delete:
        // The command runs once when there is a current article, and again in the plan when the
        // group has members, even if there is no current article.
        if (p.currentArticle())
            buttonPAPIERKORBClick(p);
        if (p.nodes.freeformGROUP->childCount() > 0 && planningButtonDown(p))
            buttonPAPIERKORBClick(p);
        break;
    case Qt::Key_R:
        buttonDREHLINKSClick(p);
        break;
    case Qt::Key_T:
        buttonDREHRECHTSClick(p);
        break;
    case Qt::Key_O:
        // O acts only in the plan view: it turns clockwise, flips the wall-unit checkbox and then
        // applies the new state.
        if (planningButtonDown(p)) {
            buttonDREHRECHTSClick(p);
            const QString option = QStringLiteral("optionHIDEOBERSCHRAENKE");
            p.controls.setChecked(option, !p.controls.isChecked(option));
            views::optionHIDEOBERSCHRAENKEClick(p);
        }
        break;
    case Qt::Key_H:
        if (Node* article = p.currentArticle())
            article->setVisible(false);
        // The viewer renders even when there is no current article to hide.
        p.ui.render();
        break;
    case Qt::Key_U:
        // Every child of the two article containers is shown again, and the three overlays are
        // hidden.
        showHidden(*p.nodes.freeformARTIKEL);
        showHidden(*p.nodes.freeformSELFILUM);
        for (Node* overlay : {static_cast<Node*>(p.nodes.hudSOFTSHADOW), static_cast<Node*>(p.nodes.hudBODENREF),
                              static_cast<Node*>(p.nodes.hudFRONTREF)})
            overlay->setVisible(false);
        break;
    default:
        break;
    }
}

} // namespace

void FormKeyDown(planner::Planner& p, int key, Qt::KeyboardModifiers modifiers, const QString& focusedControl)
{
    // anyFocus runs first, so the function keys and Escape also work while the viewer has the
    // focus.
    anyFocus(p, key, modifiers);
    if (focusedControl == u"viewer3D")
        viewerFocus(p, key, modifiers);
}

void FormKeyUp(planner::Planner& p)
{
    // Any key release ends copying, not only the release of Shift.
    p.shifted = false;
}

} // namespace duxo::interaction
