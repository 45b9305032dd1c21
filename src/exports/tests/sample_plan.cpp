/*
 * Helpers for the export tests: one QGuiApplication per test program, a sample kitchen planned and
 * saved in a temporary folder, the plan tool and pdftotext run with their output captured, and a
 * file read whole. SamplePlan makes the application through a function-local static at its first
 * construction, so it exists before the planner is started.
 */
#include "sample_plan.h"

#include "app/sample_kitchen.h"
#include "catalogue/database.h"
#include "catalogue/datasets.h"
#include "planner/state.h"
#include "plans/plan_files.h"
#include "plans/position_list.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include <gtest/gtest.h>

namespace duxo::exports::test {

void ensureApplication()
{
    if (QGuiApplication::instance())
        return;
    // Static because a Qt application keeps using argc and argv after construction, so they must
    // outlive this call.
    static int argc = 1;
    static char name[] = "exports_test";
    static char* argv[] = {name, nullptr};
    // Deliberately never deleted: the application lives until the program ends.
    new QGuiApplication(argc, argv);
}

namespace {

struct Application {
    Application() { ensureApplication(); }
};

} // namespace

SamplePlan::SamplePlan()
{
    // Made once, at the first SamplePlan, and before planner.start below.
    static Application application;
    const QString catalogue = folder.filePath(QLatin1StringView(catalogue::Database::kFileName));
    EXPECT_TRUE(QFile::copy(QDir::current().filePath(QLatin1StringView(catalogue::Database::kFileName)), catalogue));
    // Makes the copy readable and writable by its owner, whatever permissions the source file had.
    QFile::setPermissions(catalogue, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(planner.start(QStringLiteral("D"), catalogue)) << messages.join(u'\n').toStdString();
    planner::Planner& p = planner.p;
    articles = app::placeSampleKitchen(p);
    file = folder.filePath(QStringLiteral("KUECHE.HMZ"));
    EXPECT_TRUE(plans::GENERIEREKOPF(p));
    // The head record made by GENERIEREKOPF and the position table are written under the name held
    // in `file`.
    EXPECT_FALSE(plans::writePlanFiles(file, p.data->tableKOPF.dump(), p.data->tablePOS.dump()));
}

ToolRun duxoPlan(const QStringList& arguments, const QStringList& environment)
{
    QProcess tool;
    if (!environment.isEmpty())
        tool.setEnvironment(environment);
    tool.start(QStringLiteral(DUXO_PLAN_TOOL), arguments);
    EXPECT_TRUE(tool.waitForFinished(120000)) << tool.errorString().toStdString();
    // A tool that crashed or was killed reports -1, since its exit code means nothing then.
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1, tool.readAllStandardOutput(),
            QString::fromUtf8(tool.readAllStandardError())};
}

QString pdfText(const QString& file)
{
    QProcess pdftotext;
    // "-" sends the text to standard output; -layout keeps the page columns in place.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace duxo::exports::test
