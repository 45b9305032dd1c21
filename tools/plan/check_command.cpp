/*
 * Runs the planning check from the command line. It reads the plan files, starts a planner without
 * a window on the catalogue, opens the plan in it and writes the findings the planner's list would
 * show to stdout, as lines or as JSON. The exit code tells whether the plan is clean, has findings
 * or could not be read. Planner messages go to stderr with the "duxo-plan:" prefix.
 */
#include "check_command.h"

#include "app/headless.h"
#include "checks/checker.h"
#include "plans/plan_files.h"

#include <QFileInfo>

#include <cstdio>
#include <variant>

namespace duxo::tools {

namespace {

constexpr int kClean = 0;
constexpr int kFindings = 1;
constexpr int kUnreadable = 2;

// The text is written as UTF-8 bytes as given, with no newline added.
void write(std::FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
}

} // namespace

int checkPlan(const QString& headerFile, bool german, bool json, const QString& catalogueFile)
{
    const auto report = [](const QString& message) { write(stderr, QStringLiteral("duxo-plan: %1\n").arg(message)); };
    // Everything wrong with the files is said before a planner starts.
    const auto read = plans::readPlanFiles(headerFile);
    if (const auto* error = std::get_if<planner::TextPair>(&read)) {
        report(german ? error->de : error->en);
        return kUnreadable;
    }
    app::HeadlessPlanner planner(report);
    // A failed start has already reported its reason through the callback.
    if (!planner.start(german ? QStringLiteral("D") : QStringLiteral("E"), catalogueFile))
        return kUnreadable;
    plans::openPlan(planner.p, QFileInfo(headerFile).absoluteFilePath());
    // An opened plan is no longer the new one; a plan the planner refused leaves it.
    if (planner.p.newPlan)
        return kUnreadable;
    checks::Checker checker(planner.p);
    const checks::Plan plan = checker.plan();
    // Only the shown findings set the exit code, so a plan whose findings are all dismissed
    // returns kClean.
    const std::vector<checks::Finding> shown = checks::shownFindings(checker.findings(plan), plan, planner.p.dismissedFindings);
    write(stdout, json ? checks::findingsAsJson(shown, plan, german) : checks::findingsAsLines(shown, plan, german));
    return shown.empty() ? kClean : kFindings;
}

} // namespace duxo::tools
