#pragma once

#include "planner/uiport.h"

namespace duxo::planner {
class Planner;
}

#include <QPointer>
#include <QWidget>

#include <functional>

namespace duxo::ui {

class MainWindow;

// The planner's messages, questions and file dialogs as Qt dialogs over the main window, the viewer's
// redraw, the window's repaint, fullscreen and focus, the screen picture, the print preview, the system
// beep and the start-up progress.
class QtUiPort : public planner::UiPort {
public:
    // The window the dialogs belong to and the window commands go to; none before it exists.
    void setWindow(MainWindow* window);
    void setProgress(std::function<void(int)> progress) { m_progress = std::move(progress); }

    void message(const QString& text) override;
    planner::Answer question(const QString& text, bool withCancel = false) override;
    QString openFileName(const QString& title, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& filter, const QString& suggestion) override;
    void render() override;
    void beep(int frequencyHz, int durationMs) override;
    void processEvents() override;
    void progress(int percent) override;
    void repaint() override;
    void repaintControl(const QString& control) override;
    void setFullscreen(bool on) override;
    QImage grabScreen() override;
    QImage snapshot() override;
    void focus(const QString& control) override;
    void showPrintPreview() override;

    // A message of the planner as a dialog shows it: its carriage returns are line breaks.
    static QString displayText(const QString& text);
    // A file filter of the planner ("JPG-Bilder|*.JPG", pairs of description and patterns separated
    // by "|", patterns by ";") as Qt's dialogs take it ("JPG-Bilder (*.JPG)").
    static QString dialogFilter(const QString& filter);
    // The suffix a save dialog gives a bare name: that of the filter's first pattern ("JPG" for
    // "JPG-Bilder|*.JPG"), none for a wildcard.
    static QString defaultSuffix(const QString& filter);
    // The title of message and question boxes: the program's name in the language of `p`, or the
    // application's name before there is a planner.
    static QString boxTitle(const planner::Planner* p);

private:
    QString title() const;

    QPointer<MainWindow> m_window;
    std::function<void(int)> m_progress;
};

} // namespace duxo::ui
