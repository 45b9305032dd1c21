/*
 * Helpers for tests that run the planner as a separate process. runProgram runs a program to its
 * end with extra environment entries and collects its exit code and output. windowNames finds a
 * process's X windows by asking xwininfo for the window tree and xprop for each window's process
 * id. RunningPlanner starts the planner with its own data folder, polls windowNames until a
 * matching window appears and kills the process when it goes. PlanFolder fills a temporary folder
 * with a catalogue copy, a three-cabinet plan and the same plan without its position file.
 */
#include "program_fixture.h"

#include "catalogue/database.h"
#include "plans/plan_files.h"
#include "plans/tests/plan_files_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace duxo::app::test {

ProgramRun runProgram(const QString& program, const QStringList& arguments, const QStringList& environment)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString() << ": " << process.errorString().toStdString();
    // A crash gives -1 in place of an exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()), QString::fromLocal8Bit(process.readAllStandardError())};
}

namespace {

QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Empty when the tool does not finish within 10 seconds.
    return process.waitForFinished(10000) ? QString::fromLocal8Bit(process.readAllStandardOutput()) : QString();
}

} // namespace

QStringList windowNames(qint64 pid)
{
    QStringList names;
    const QString pidProperty = QStringLiteral("_NET_WM_PID(CARDINAL) = %1").arg(pid);
    for (const QString& line : output(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")}).split(u'\n')) {
        // A tree line holds the window id, then the quoted name followed by `": (`, as in
        // `0x1a00003 "Title": (...)`, which gives id "0x1a00003" and name "Title". Lines with no
        // quoted name are skipped.
        const qsizetype from = line.indexOf(u'"');
        const qsizetype to = line.indexOf(QStringLiteral("\": ("), from + 1);
        if (from < 0 || to <= from)
            continue;
        const QString id = line.left(from).trimmed();
        // One xprop call per named window, comparing its whole output line with the expected
        // property line.
        if (output(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_PID")}).trimmed() == pidProperty)
            names << line.mid(from + 1, to - from - 1);
    }
    return names;
}

RunningPlanner::RunningPlanner(const QString& program, const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The windows need the X server of the test, not the offscreen platform.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // A data folder of its own: a crash copy that another planner on this machine left behind would
    // otherwise greet the program with the recovery question instead of its window.
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dataHome.path());
    m_process.setProcessEnvironment(env);
    m_process.start(program, arguments);
    EXPECT_TRUE(m_process.waitForStarted(10000)) << m_process.errorString().toStdString();
}

RunningPlanner::~RunningPlanner()
{
    m_process.kill();
    // Waits after the kill so the process has ended before QProcess is destroyed.
    m_process.waitForFinished(10000);
}

bool RunningPlanner::waitForWindow(const QString& part, std::chrono::milliseconds timeout)
{
    return waitFor([&part](const QString& name) { return name.contains(part); }, timeout);
}

bool RunningPlanner::waitForWindowNamed(const QString& name, std::chrono::milliseconds timeout)
{
    return waitFor([&name](const QString& shown) { return shown == name; }, timeout);
}

bool RunningPlanner::waitFor(const std::function<bool(const QString&)>& matches, std::chrono::milliseconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    // Polls every 200 ms and gives up early, returning false, once the process has ended.
    while (clock.elapsed() < timeout.count() && running()) {
        for (const QString& name : windowNames(m_process.processId())) {
            if (matches(name))
                return true;
        }
        QThread::msleep(200);
    }
    return false;
}

PlanFolder::PlanFolder()
{
    const QString name = QString::fromLatin1(catalogue::Database::kFileName);
    catalogue = folder.filePath(name);
    EXPECT_TRUE(QFile::copy(QDir::current().filePath(name), catalogue));
    // Makes the copy writable by its owner, whatever the source's permissions.
    QFile::setPermissions(catalogue, QFile::ReadOwner | QFile::WriteOwner);

    using namespace plans::test;
    catalogue::PlainTable pos = positionTable();
    addPosition(pos, "ARTIKEL_U6065R_1001", "U6065R", 60, 65, 92, 0, 0);
    addPosition(pos, "ARTIKEL_U6065L_1002", "U6065L", 60, 65, 92, 60, 0, QStringLiteral("2"));
    addPosition(pos, "ARTIKEL_H6073L_1003", "H6073L", 60, 35, 73, 0, 0);
    plan = folder.filePath(QStringLiteral("KITCHEN.HMZ"));
    EXPECT_FALSE(plans::writePlanFiles(plan, headerTable(), pos));
    brokenPlan = folder.filePath(QStringLiteral("BROKEN.HMZ"));
    EXPECT_FALSE(plans::writePlanFiles(brokenPlan, headerTable(), pos));
    // The header file stays, so the pair looks like a plan but has no positions to read.
    QFile::remove(plans::positionFileName(brokenPlan));
}

} // namespace duxo::app::test
