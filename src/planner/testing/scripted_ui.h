#pragma once

#include "planner/uiport.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace duxo::planner::testing {

// A UiPort for tests: records every message and question and answers from a script
// (Yes when the script is empty; file dialogs give the queued names, empty when none).
class ScriptedUi : public UiPort {
public:
    QStringList messages;
    QStringList questions;
    std::deque<Answer> answers;
    std::deque<QString> fileNames;
    int renders = 0;
    int beeps = 0;
    int lastProgress = -1;
    int repaints = 0;
    bool fullscreen = false;
    // What grabScreen gives.
    QImage screen;
    // What snapshot gives (a null picture when unset), and how often it was asked.
    std::function<QImage()> snapshotSource;
    int snapshots = 0;
    // The control that was given the focus last.
    QString focused;
    // How often the print preview was shown.
    int printPreviews = 0;
    // Every file dialog shown: its title and its filter, as "title | filter".
    QStringList fileDialogs;

    void message(const QString& text) override { messages << text; }
    Answer question(const QString& text, bool) override
    {
        questions << text;
        if (answers.empty())
            return Answer::Yes;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    QString openFileName(const QString& title, const QString& filter) override
    {
        fileDialogs << title + QStringLiteral(" | ") + filter;
        return nextFile();
    }
    QString saveFileName(const QString& title, const QString& filter, const QString&) override
    {
        fileDialogs << title + QStringLiteral(" | ") + filter;
        return nextFile();
    }
    void render() override { ++renders; }
    void beep(int, int) override { ++beeps; }
    void progress(int percent) override { lastProgress = percent; }
    void repaint() override { ++repaints; }
    void setFullscreen(bool on) override { fullscreen = on; }
    QImage grabScreen() override { return screen; }
    QImage snapshot() override
    {
        ++snapshots;
        return snapshotSource ? snapshotSource() : QImage();
    }
    void focus(const QString& control) override { focused = control; }
    void showPrintPreview() override { ++printPreviews; }

private:
    QString nextFile()
    {
        if (fileNames.empty())
            return {};
        QString f = fileNames.front();
        fileNames.pop_front();
        return f;
    }
};

} // namespace duxo::planner::testing
