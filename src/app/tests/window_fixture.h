#pragma once

#include "planner/state.h"
#include "planner/testing/scripted_ui.h"
#include "ui/main_window.h"

#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>

namespace duxo::app::test {

// The QApplication of a test program, made on first use.
void ensureApplication();
// Copies the sample catalogue of the working folder into `folder`, writable as the planner needs it.
void copyCatalogue(const QTemporaryDir& folder);

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// Makes the application before the members that need it.
struct ApplicationGuard {
    ApplicationGuard() { ensureApplication(); }
};

// The planner put together in its main window and started on a copy of the sample catalogue of the
// working folder (start-up empties the catalogue's working tables, so every session gets its own),
// with messages and questions answered by a script.
struct WindowSession : ApplicationGuard {
    WindowSession(const QString& sprache, const QString& sortiment);

    // The widget or menu action bound to a control.
    QObject* control(const QString& name);
    template <typename T>
    T* widget(const QString& name)
    {
        return qobject_cast<T*>(window.binder().widget(name));
    }
    // Shows the window at a fixed size and lets it lay out.
    void show();
    // Makes the window the application's active one, so that it has a focus widget. Test programs share
    // one X server, where a window shown by another program takes the activation away.
    void activate();
    // Clicks the line edit bound to `field` as a user does, selects what it holds and types `text` over it.
    void typeInto(const char* field, const QString& text);

    // The viewer pixel over the floor point (plan X, plan Y) in the current camera.
    QPoint viewerPixel(float planX, float planY) const;
    // Presses the selector's cell of `row`, drags it over the viewer to `to` (viewer pixels) and lets go,
    // as a user drops an article into the plan.
    void dropCell(int row, QPoint to);
    // A move of the pointer over the viewer.
    void moveInViewer(QPoint to, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Presses the viewer at `from`, moves in `steps` even steps to `to` with the button held,
    // rests there and lets go.
    void dragInViewer(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int steps = 8);

    QTemporaryDir copy;
    planner::testing::ScriptedUi ui;
    planner::Planner p{ui};
    duxo::ui::MainWindow window{p};
    bool started = false;
};

} // namespace duxo::app::test
