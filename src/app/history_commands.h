#pragma once

#include "history/autosave.h"
#include "history/history.h"

#include <QObject>
#include <QTimer>

namespace duxo::ui {
class MainWindow;
}

namespace duxo::app {

// Undo, redo and autosave bound to the main window. Whatever the user did is recorded once it has run to
// its end and no mouse button is held any more, so a drag from press to release is one step and never
// recorded half-way. "Bearbeiten" offers "Rückgängig: <Aktion>" (Ctrl+Z) and "Wiederholen: <Aktion>"
// (Ctrl+Y, Ctrl+Shift+Z), the tool bar the same with hints. A changed plan is kept in this planner's
// recovery pair until it is saved, replaced or the planner ends cleanly.
class HistoryCommands : public QObject {
    Q_OBJECT
public:
    explicit HistoryCommands(ui::MainWindow& window, const QString& recoveryRoot = history::recoveryRoot());
    ~HistoryCommands() override;

    // After the start-up: the plan on screen is the first state, and a plan a planner left without ending
    // cleanly is offered for recovery (only when the catalogue is open).
    void start();

    history::History& history() { return m_history; }
    history::Autosave& autosave() { return m_autosave; }

private:
    void acted(const QString& what);
    // Records what is pending now, unless a mouse button is still held (then a little later).
    void recordPending();
    void undo();
    void redo();
    void showState();

    ui::MainWindow& m_window;
    planner::Planner& m_p;
    QString m_root;
    history::History m_history;
    history::Autosave m_autosave;
    QTimer m_record;
    history::Gesture m_pending = history::Gesture::Command;
    // The newest step was typed into the field `m_panelField` of the properties panel, which still has
    // the keyboard.
    bool m_panelStep = false;
    QString m_panelField;
};

} // namespace duxo::app
