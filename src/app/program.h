#pragma once

#include "app/command_line.h"

#include <QTranslator>

#include <memory>

namespace duxo::planner {
class Planner;
}

namespace duxo::ui {
class MainWindow;
class QtUiPort;
class SplashWindow;
} // namespace duxo::ui

namespace duxo::app {

class HistoryCommands;

// One run of the planner's windows: the start window asks for what the command line leaves open, then
// the main window is built on the catalogue (--catalogue, else HMZ.VCD in the data folders) and runs
// until it is closed, which quits the application. Needs the application.
class Program {
public:
    explicit Program(const StartOptions& options);
    ~Program();

    // Shows the start window, or, with language and range given, the main window at once. False when
    // the main window's start-up failed: its message has said why, and the run is over.
    bool start();

    ui::SplashWindow* splash() const { return m_splash.get(); }
    ui::MainWindow* window() const { return m_window.get(); }

private:
    bool launch(const QString& sprache, const QString& sortiment);

    StartOptions m_options;
    QString m_catalogue;
    std::unique_ptr<ui::QtUiPort> m_ui;
    std::unique_ptr<planner::Planner> m_planner;
    std::unique_ptr<ui::MainWindow> m_window;
    std::unique_ptr<ui::SplashWindow> m_splash;
    // Before the window goes, so that a clean end removes the recovery pair.
    std::unique_ptr<HistoryCommands> m_history;
    // Qt's own buttons and dialogs ("Ja", "Abbrechen") speak the chosen language too, where the system
    // has Qt's translations.
    QTranslator m_qtTexts;
};

} // namespace duxo::app
