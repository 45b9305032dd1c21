#include "menus.h"

#include "control_binder.h"
#include "handlers.h"
#include "icons.h"

#include <QMenu>
#include <QMenuBar>

#include <optional>

namespace duxo::ui {

namespace {

struct Item {
    const char* name;
    QKeySequence shortcut;
    std::optional<Icon> picture;
};

void addMenu(QMenuBar& bar, ControlBinder& binder, Handlers& handlers, const char* name,
             std::initializer_list<std::optional<Item>> items)
{
    QMenu* menu = bar.addMenu(QString());
    binder.bind(menu->menuAction(), QString::fromLatin1(name));
    for (const std::optional<Item>& item : items) {
        if (!item) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString());
        action->setShortcut(item->shortcut);
        if (item->picture)
            action->setIcon(icon(*item->picture));
        const QString control = QString::fromLatin1(item->name);
        binder.bind(action, control);
        QObject::connect(action, &QAction::triggered, action,
                         [&handlers, control] { handlers.run(control + QStringLiteral("Click")); });
    }
}

} // namespace

void buildMainMenu(QMenuBar& bar, ControlBinder& binder, Handlers& handlers)
{
    addMenu(bar, binder, handlers, "Planung1",
            {Item{"neu2", QKeySequence(Qt::CTRL | Qt::Key_N), Icon::NewPlan},
             Item{"oeffnen", QKeySequence(Qt::CTRL | Qt::Key_O), Icon::OpenPlan},
             Item{"Speichern", QKeySequence(Qt::CTRL | Qt::Key_S), Icon::SavePlan}, std::nullopt,
             Item{"PDFExport1", QKeySequence(), std::nullopt}, Item{"Artikelliste1", QKeySequence(), std::nullopt},
             Item{"Modell3D1", QKeySequence(), std::nullopt}, std::nullopt,
             Item{"Beenden1", QKeySequence(), Icon::Exit}});
    addMenu(bar, binder, handlers, "Optionen1",
            {Item{"optionOBJEKTEIGENSCHAFTEN", QKeySequence(Qt::Key_F4), Icon::Properties},
             Item{"PassendeUmfeldfarbenzurFront1", QKeySequence(Qt::Key_F5), std::nullopt},
             Item{"Kameraszurcksetzen1", QKeySequence(Qt::Key_F11), Icon::ResetCameras}});
    addMenu(bar, binder, handlers, "Hilfe1",
            {Item{"OfflineHilfe1", QKeySequence(), Icon::HelpDocument},
             Item{"MausKommandos1", QKeySequence(), Icon::Mouse},
             Item{"TastaturKommandos1", QKeySequence(), Icon::Keyboard}});
}

} // namespace duxo::ui
