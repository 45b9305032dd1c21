#pragma once

#include <QImage>
#include <QString>

namespace duxo::planner {

enum class Answer { Yes, No, Cancel };

// What the logic needs of the window it runs in: modal messages and questions, file dialogs,
// redraws and the beep. The Qt window implements it; tests answer from a script.
class UiPort {
public:
    virtual ~UiPort() = default;

    virtual void message(const QString& text) = 0;
    // Yes/No, or Yes/No/Cancel when withCancel is set.
    virtual Answer question(const QString& text, bool withCancel = false) = 0;
    // Empty when the user cancels.
    virtual QString openFileName(const QString& title, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& filter, const QString& suggestion) = 0;
    // Draw the viewer now.
    virtual void render() = 0;
    virtual void beep(int frequencyHz, int durationMs) = 0;
    // Lets pending user-interface messages run between the steps of long work.
    virtual void processEvents() {}
    // Start-up progress, 0..100.
    virtual void progress(int percent) { (void)percent; }
    // Paints the window's controls now (a cover panel just shown), without letting user input run.
    virtual void repaint() {}
    // Paints that one control now (a progress bar), without letting user input run.
    virtual void repaintControl(const QString& control)
    {
        (void)control;
        repaint();
    }
    // Fullscreen: the main window without border over the whole screen with the viewer filling it, or
    // back to its border with the viewer at its former place and size. The new size applies before this
    // returns.
    virtual void setFullscreen(bool on) { (void)on; }
    // A picture of the whole visible screen as it is now; null where the platform cannot take one.
    virtual QImage grabScreen() { return {}; }
    // Draws the viewer now, as render() does, and gives the frame as a picture of the viewer's size;
    // null where there is no viewer.
    virtual QImage snapshot() { return {}; }
    // Gives the keyboard focus to the named control ("viewer3D").
    virtual void focus(const QString& control) { (void)control; }
    // Shows the print preview window `formPREVIEW` maximised and returns at once (it is not modal); its
    // activation lays out the pages from the planner's current data.
    virtual void showPrintPreview() {}
};

} // namespace duxo::planner
