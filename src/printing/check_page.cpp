/*
 * Builds the pages of the planning check. The checker's findings for the current plan are filtered
 * against the user's dismissed ones. Each shown finding becomes numbered lines, word-wrapped with
 * an indent. The lines are then cut into page-sized runs, each on a copy of the header page under
 * the same heading.
 */
#include "check_page.h"

#include "pages.h"

#include "checks/checker.h"
#include "planner/state.h"

#include <QStringList>

namespace duxo::printing {

namespace {

constexpr int kLeft = 1000;
constexpr int kTop = 3000;
constexpr int kHeadingFontSize = 12;
constexpr int kHeadingHeight = 700;
constexpr int kLineHeight = 380;
constexpr int kBottom = 20000;
// What fits on a line at the body's size between the margins.
constexpr int kCharactersPerLine = 150;

// Words are added until the next one would pass kCharactersPerLine. Continuation lines start with
// the indent. A single word longer than the limit stays whole on its own line. Runs of spaces
// collapse.
QStringList wrapped(const QString& text, const QString& indent)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > kCharactersPerLine) {
            lines << line;
            line = indent;
        }
        // No space is put between the indent and the first word of a continuation line.
        line += (line.isEmpty() || line == indent ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

void addCheckPages(planner::Planner& p, const Page& header, std::vector<Page>& pages)
{
    checks::Checker checker(p);
    const checks::Plan plan = checker.plan();
    const std::vector<checks::Finding> all = checker.findings(plan);
    const std::vector<checks::Finding> shown = checks::shownFindings(all, plan, p.dismissedFindings);

    QStringList lines;
    if (shown.empty())
        lines << p.tr(QStringLiteral("Keine Hinweise."), QStringLiteral("No findings."));
    int number = 0;
    for (const checks::Finding& f : shown) {
        // number is incremented before use, so the first finding is "1.".
        const QString head = QStringLiteral("%1. [%2] Pos. %3: ").arg(++number).arg(f.rule, checks::positionsText(f, plan));
        lines << wrapped(head + p.tr(f.text.de, f.text.en), QStringLiteral("      "));
    }
    // The count is printed only when some findings were hidden, after a blank line.
    if (const std::size_t dismissed = all.size() - shown.size(); dismissed > 0)
        lines << QString() << p.tr(QStringLiteral("Ausgeblendete Hinweise: %1"), QStringLiteral("Dismissed findings: %1")).arg(dismissed);

    const QString heading = p.tr(QStringLiteral("Planungsprüfung"), QStringLiteral("Planning check"));
    // (20000 − 3000 − 700) / 380 gives 42 lines per page, by integer division.
    const int perPage = (kBottom - kTop - kHeadingHeight) / kLineHeight;
    // The first == 0 condition makes the loop run at least once, so the heading is always printed
    // on a page.
    for (qsizetype first = 0; first == 0 || first < lines.size(); first += perPage) {
        Page page = header;
        page.text({kLeft, kTop}, kHeadingFontSize, heading);
        for (qsizetype i = first; i < std::min(lines.size(), first + perPage); ++i)
            page.text({kLeft, kTop + kHeadingHeight + int(i - first) * kLineHeight}, kBodyFontSize, lines[i]);
        pages.push_back(std::move(page));
    }
}

} // namespace duxo::printing
