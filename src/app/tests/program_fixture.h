#pragma once

// The planner program run as a user runs it: a child process with arguments, its windows seen through
// the X server's window tree.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>

namespace duxo::app::test {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs `program` to its end; `environment` entries (NAME=value) are set on top of the inherited ones.
ProgramRun runProgram(const QString& program, const QStringList& arguments, const QStringList& environment = {});

// The names of the X server's windows that the process `pid` shows (xwininfo and xprop).
QStringList windowNames(qint64 pid);

// A planner started in a child process; it is ended when this goes.
class RunningPlanner {
public:
    RunningPlanner(const QString& program, const QStringList& arguments);
    ~RunningPlanner();

    // Waits until a window of the program whose name contains `part` is there; false after `timeout`.
    bool waitForWindow(const QString& part, std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // The same for a window whose name is exactly `name`, such as a message box over the main window.
    bool waitForWindowNamed(const QString& name, std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Whether the program is still running.
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    bool waitFor(const std::function<bool(const QString&)>& matches, std::chrono::milliseconds timeout);

    QTemporaryDir m_dataHome;
    QProcess m_process;
};

// A copy of the sample catalogue of the working folder and a small plan saved against it
// (KITCHEN.HMZ with three cabinets), plus a plan pair whose position file is missing.
struct PlanFolder {
    PlanFolder();

    QTemporaryDir folder;
    QString catalogue;
    QString plan;
    QString brokenPlan;
};

} // namespace duxo::app::test
