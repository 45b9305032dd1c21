/*
 * Wires the planner's modules into the main window. It installs the start-up routine, lets the
 * fittings and the views attach to the planner, and binds the named handler tables of the views,
 * the interaction, the plans and the fittings to the window's handlers. It also binds the two
 * photo commands, the viewer's pointer, wheel and key hooks, and a painter run over each frame.
 * Every installed lambda holds the planner, and some the window, by reference, so both must
 * outlive the hooks installed on the window.
 */
#include "assembly.h"

#include "exports/export_commands.h"
#include "fittings/attach.h"
#include "fittings/front_pass.h"
#include "fittings/handles.h"
#include "fittings/plinth_worktop.h"
#include "interaction/interaction.h"
#include "interaction/keys.h"
#include "interaction/pointer.h"
#include "planner/state.h"
#include "plans/plan_files.h"
#include "printing/print_command.h"
#include "render/viewer_widget.h"
#include "scene/material_library.h"
#include "startup.h"
#include "ui/check_panel.h"
#include "ui/main_window.h"
#include "ui/photo_dialog.h"
#include "views/plan_dimensions.h"
#include "views/views.h"

#include <QPainter>

#include <memory>

namespace duxo::app {

namespace {

// Each entry needs a Latin-1 `name` and a `run` callable taking the planner; `run` is copied into
// the installed lambda, so the list itself need not outlive the call.
template <typename Handler>
void bind(ui::Handlers& handlers, planner::Planner& p, std::span<const Handler> list)
{
    for (const Handler& h : list)
        handlers.install(QString::fromLatin1(h.name), [&p, run = h.run] { run(p); });
}

// Each hook turns Qt's event data into the interaction call; `shiftState` folds the held buttons
// and the keyboard modifiers into the one state argument the interaction routines take.
void bindPointerAndKeys(ui::MainWindow& window, planner::Planner& p)
{
    using interaction::shiftState;
    ui::InputHooks& input = window.inputHooks();
    input.viewer3DMouseDown = [&p](QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                                   Qt::KeyboardModifiers modifiers) {
        interaction::viewer3DMouseDown(p, button, shiftState(held, modifiers), at.x(), at.y());
    };
    input.viewer3DMouseMove = [&p](QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
        interaction::viewer3DMouseMove(p, shiftState(held, modifiers), at.x(), at.y());
    };
    input.viewer3DMouseUp = [&p](QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                                 Qt::KeyboardModifiers modifiers) {
        interaction::viewer3DMouseUp(p, button, shiftState(held, modifiers), at.x(), at.y());
    };
    input.MouseWheel = [&p](int delta, const QString& focused) { interaction::MouseWheelHandler(p, delta, focused); };
    input.FormKeyDown = [&p](int key, Qt::KeyboardModifiers modifiers, const QString& focused) {
        interaction::FormKeyDown(p, key, modifiers, focused);
    };
    // Key and modifiers are dropped: the interaction's key-up routine takes only the planner.
    input.FormKeyUp = [&p](int, Qt::KeyboardModifiers) { interaction::FormKeyUp(p); };
}

// Over the frame: the dimension chains when shown, and the rubber band of a group selection, its
// outline in blue and the group-centre mark in its middle.
void drawOverFrame(render::ViewerWidget& viewer, planner::Planner& p)
{
    // The callback is mutable so that `mark` can be filled on first use; the reader sits behind a
    // shared pointer, so any copies of the callback share one reader.
    viewer.setAfterFrame([&p, mark = QImage(), reader = std::make_shared<views::PlanReader>()](QPainter& painter) mutable {
        // The dimensions are painted first, so the rubber band and its mark lie over them.
        views::paintPlanDimensions(painter, p, *reader);
        const std::optional<interaction::RubberBand> band = interaction::viewer3DAfterRender(p);
        if (!band)
            return;
        painter.setPen(QPen(Qt::blue, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(band->outline);
        // Read once, the first time a band is drawn: the catalogue is open by then.
        if (mark.isNull())
            mark = scene::texturePicture(p, QStringLiteral("groupcenter"));
        // If the picture cannot be read, `mark` stays null and the read is tried again on the next
        // band drawn.
        if (!mark.isNull())
            painter.drawImage(QRect(band->icon, QSize(16, 16)), mark);
    });
}

// The plan commands of the menu with the exports, the print button and the fittings' buttons and boxes.
void bindPlansAndFittings(ui::Handlers& handlers, planner::Planner& p)
{
    struct Entry {
        const char* name;
        void (*run)(planner::Planner&);
    };
    // Static table of names and plain function pointers; captureless lambdas convert to the
    // pointer type.
    static const Entry entries[] = {
        {"neu2Click", [](planner::Planner& q) { plans::neu2Click(q); }},
        {"oeffnenClick", plans::oeffnenClick},
        {"SpeichernClick", [](planner::Planner& q) { plans::SpeichernClick(q); }},
        {"speedbuttonDRUCKENClick", printing::speedbuttonDRUCKENClick},
        {"PDFExport1Click", exports::PDFExport1Click},
        {"Artikelliste1Click", exports::Artikelliste1Click},
        {"Modell3D1Click", exports::Modell3D1Click},
        {"DXFExport1Click", exports::DXFExport1Click},
        {"buttonFRONT1Click", fittings::buttonFRONT1Click},
        {"buttonFRONT2Click", fittings::buttonFRONT2Click},
        {"buttonANSCHLAGClick", fittings::buttonANSCHLAGClick},
        {"cbSOCKELClick", fittings::cbSOCKELClick},
        {"cbAPLClick", fittings::cbAPLClick},
    };
    bind(handlers, p, std::span<const Entry>(entries));
}

} // namespace

void assemble(ui::MainWindow& window)
{
    planner::Planner& p = window.planner();
    // The start-up is stored, not run: the window calls it later with language, range and folder.
    window.setStartUp([](planner::Planner& planner, const QString& sprache, const QString& sortiment,
                         const QString& directory) { return FormCreate(planner, sprache, sortiment, directory); });
    fittings::attach(p);
    views::attach(p);
    // Fittings and views attach before any handler is bound, so the planner is prepared before a
    // control can fire.
    bind(window.handlers(), p, views::handlers());
    bind(window.handlers(), p, interaction::handlers());
    bindPlansAndFittings(window.handlers(), p);
    for (const char* photo : {"speedbuttonFOTOClick", "Foto1Click"})
        window.handlers().install(QString::fromLatin1(photo), [&window, &p] { ui::showPhotoDialog(p, &window); });
    bindPointerAndKeys(window, p);
    drawOverFrame(*window.viewer(), p);
    ui::installCheckPanel(window);
}

} // namespace duxo::app
