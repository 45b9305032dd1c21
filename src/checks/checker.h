#pragma once

#include "roles.h"
#include "rules.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace duxo::planner {
class Planner;
}

namespace duxo::checks {

// The planning check of the plan on screen. It reads the placed articles where the renderer and the
// collision check read them, from the scene nodes (their placement and their part nodes), and their
// roles and sizes from the planner's catalogue, each article number once per checker.
class Checker {
public:
    explicit Checker(planner::Planner& p);

    // The plan as the rules see it: every placed article (also those of the group selection and the
    // windows and doors the photo view has moved), in the order of the position list.
    Plan plan();
    // All findings of the plan, dismissed ones included.
    std::vector<Finding> findings(const Plan& plan);

private:
    planner::Planner& m_p;
    RoleBook m_book;
};

// What a finding is known by across saving and opening: its rule and the node names of its articles.
QString findingKey(const Finding& finding, const Plan& plan);
// The position-list numbers of a finding's articles, comma separated.
QString positionsText(const Finding& finding, const Plan& plan);

// The findings the user has not dismissed for this plan.
std::vector<Finding> shownFindings(const std::vector<Finding>& all, const Plan& plan, const QSet<QString>& dismissed);

// The findings as `duxo-plan check` writes them: one line per finding, "rule<TAB>positions<TAB>text";
// or a JSON array of objects with "rule", "positions" (numbers) and "text".
QString findingsAsLines(const std::vector<Finding>& findings, const Plan& plan, bool german);
QString findingsAsJson(const std::vector<Finding>& findings, const Plan& plan, bool german);

} // namespace duxo::checks
