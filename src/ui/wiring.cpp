/*
 * Registers in the window's Handlers the named handlers for the catalogue trees and search, the
 * room panel, the properties switch, exit and help. Each is a lambda that forwards to a browse,
 * scene, planner or help function with the window's Planner. The lambdas hold the Planner, the
 * Handlers and the window by reference, so they are usable only while the MainWindow lives.
 */
#include "wiring.h"

#include "help_commands.h"
#include "main_window.h"

#include "browse/browser.h"
#include "browse/dispatch.h"
#include "planner/state.h"
#include "scene/room.h"

#include <QDesktopServices>

namespace duxo::ui {

void installWindowHandlers(MainWindow& window)
{
    planner::Planner& p = window.planner();
    Handlers& h = window.handlers();
    // The names are Latin-1 literals in the "<control><event>" form that the widget factory builds
    // for its signals.
    const auto on = [&h](const char* name, std::function<void()> handler) {
        h.install(QString::fromLatin1(name), std::move(handler));
    };

    on("tvPLANENClick", [&p] { browse::tvPLANENClick(p); });
    on("tv3DClick", [&p] { browse::tv3DClick(p); });
    on("selectorMouseDown", [&p] { browse::selectorMouseDown(p); });
    on("selectorMouseUp", [&p] { browse::selectorMouseUp(p); });
    on("selectorClick", [&p] { browse::selectorClick(p); });
    on("editMATCHCODEChange", [&p] { browse::editMATCHCODEChange(p); });
    on("editMATCHCODEEnter", [&p] { browse::editMATCHCODEEnter(p); });

    on("buttonGENERIERERAUMClick", [&p] { scene::buttonGENERIERERAUMClick(p); });
    on("buttonABBRECHENClick", [&p] { scene::buttonABBRECHENClick(p); });
    on("speedbuttonPLANENClick", [&p] { planner::run(p.routines.speedbuttonPLANENClick); });
    // The properties panel takes the selector's place and gives it back.
    on("optionOBJEKTEIGENSCHAFTENClick", [&p] {
        // The new state is the opposite of the panel's current visibility, and the selector always
        // gets the reverse, so after each click exactly one of the two is visible.
        const bool shown = !p.controls.isVisible(QStringLiteral("panelOBJEKTEIGENSCHAFTEN"));
        p.controls.setVisible(QStringLiteral("panelOBJEKTEIGENSCHAFTEN"), shown);
        p.controls.setVisible(QStringLiteral("selector"), !shown);
    });

    on("Beenden1Click", [&window] { window.close(); });
    // The help command is handed QDesktopServices::openUrl as its means of opening a URL.
    on("OfflineHilfe1Click", [&p] { OfflineHilfe1Click(p, &QDesktopServices::openUrl); });
    on("MausKommandos1Click", [&p] { MausKommandos1Click(p); });
    on("TastaturKommandos1Click", [&p] { TastaturKommandos1Click(p); });
}

} // namespace duxo::ui
