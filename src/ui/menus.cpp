/*
 * Builds the main menu bar from fixed tables of entries. Each menu is bound through its menu
 * action under the menu's name. Each entry becomes a QAction that is bound to the control of the
 * same name and runs the handler "<name>Click" when triggered. An empty entry in a table becomes a
 * separator.
 */
#include "menus.h"

#include "control_binder.h"
#include "handlers.h"
#include "icons.h"

#include <QMenu>
#include <QMenuBar>

#include <optional>

namespace duxo::ui {

namespace {

// One entry of a menu table; `name` is both the control it is bound to and the prefix of the
// handler it runs.
struct Item {
    const char* name;
    QList<QKeySequence> shortcuts;
    // Empty for entries shown without a picture.
    std::optional<Icon> picture;
    // Shows the `checked` state of its control.
    bool checkable = false;
};

// Appends one menu to the bar, so the order of the calls in buildMainMenu is the order of the
// menus. Entries are added in the order of `items`.
void addMenu(QMenuBar& bar, ControlBinder& binder, Handlers& handlers, const char* name,
             std::initializer_list<std::optional<Item>> items)
{
    // Created without a title, and its actions likewise; each is then bound by name through the
    // binder.
    QMenu* menu = bar.addMenu(QString());
    binder.bind(menu->menuAction(), QString::fromLatin1(name));
    for (const std::optional<Item>& item : items) {
        if (!item) {
            menu->addSeparator();
            continue;
        }
        // Shortcuts and the checkable flag are set before binding, so the binder receives a fully
        // configured action.
        QAction* action = menu->addAction(QString());
        action->setShortcuts(item->shortcuts);
        action->setCheckable(item->checkable);
        if (item->picture)
            action->setIcon(icon(*item->picture));
        // Copied into the lambda so that each action runs the handler of its own name.
        const QString control = QString::fromLatin1(item->name);
        binder.bind(action, control);
        // The handlers are captured by reference, so the Handlers object must outlive these
        // actions. Using the action as the context ends the connection when the action is deleted.
        QObject::connect(action, &QAction::triggered, action,
                         [&handlers, control] { handlers.run(control + QStringLiteral("Click")); });
    }
}

} // namespace

// Four menus: plan, edit, options and help. An empty entry (std::nullopt) inside a list marks a
// separator.
void buildMainMenu(QMenuBar& bar, ControlBinder& binder, Handlers& handlers)
{
    addMenu(bar, binder, handlers, "Planung1",
            {Item{"neu2", {QKeySequence(Qt::CTRL | Qt::Key_N)}, Icon::NewPlan},
             Item{"oeffnen", {QKeySequence(Qt::CTRL | Qt::Key_O)}, Icon::OpenPlan},
             Item{"Speichern", {QKeySequence(Qt::CTRL | Qt::Key_S)}, Icon::SavePlan}, std::nullopt,
             Item{"PDFExport1", {}, std::nullopt}, Item{"Artikelliste1", {}, std::nullopt},
             Item{"Modell3D1", {}, std::nullopt}, Item{"DXFExport1", {}, std::nullopt}, std::nullopt,
             Item{"Foto1", {}, Icon::Screenshot}, std::nullopt,
             Item{"Beenden1", {}, Icon::Exit}});
    addMenu(bar, binder, handlers, "Bearbeiten1",
            {Item{"Rueckgaengig1", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, Icon::Undo},
             Item{"Wiederholen1", {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                  Icon::Redo}});
    addMenu(bar, binder, handlers, "Optionen1",
            {Item{"optionOBJEKTEIGENSCHAFTEN", {QKeySequence(Qt::Key_F4)}, Icon::Properties},
             Item{"PassendeUmfeldfarbenzurFront1", {QKeySequence(Qt::Key_F5)}, std::nullopt},
             Item{"Bemassung1", {QKeySequence(Qt::Key_F6)}, std::nullopt, true},
             Item{"Kameraszurcksetzen1", {QKeySequence(Qt::Key_F11)}, Icon::ResetCameras},
             Item{"Planungspruefung1", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}, std::nullopt}});
    addMenu(bar, binder, handlers, "Hilfe1",
            {Item{"OfflineHilfe1", {}, Icon::HelpDocument},
             Item{"MausKommandos1", {}, Icon::Mouse},
             Item{"TastaturKommandos1", {}, Icon::Keyboard}});
}

} // namespace duxo::ui
