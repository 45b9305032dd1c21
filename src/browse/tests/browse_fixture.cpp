/*
 * Builds a test planner with the browser attached and started on a temporary copy of the sample
 * catalogue, after the given SQL changes were run on the copy. It replaces the planning button
 * routine with one that counts clicks and lists the planning catalogue. It also offers helpers to
 * read the listed article numbers and to select a tree node by KAT and branch.
 */
#include "browse_fixture.h"

#include "app/startup.h"
#include "catalogue/database.h"
#include "catalogue/tests/fixture.h"
#include "catalogue/datasets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace duxo::browse::test {

Session::Session(const QString& sprache, const QString& sortiment, const QStringList& changes)
{
    attach(p);
    // Installed before FormCreate, so a click during start-up is counted too.
    p.routines.speedbuttonPLANENClick = [this] {
        ++planningClicks;
        showPlanningCatalogue(p);
    };
    started = app::FormCreate(p, sprache, sortiment, catalogue::test::changedCatalogue(copy, changes));
    // On a failed start, the messages the scripted UI collected are shown with the failure.
    EXPECT_TRUE(started) << ui.messages.join(u'\n').toStdString();
}

catalogue::Dataset& Session::alist()
{
    return p.data->queryALIST;
}

QStringList Session::listed()
{
    QStringList numbers;
    catalogue::Dataset& list = alist();
    const int kept = list.position();
    for (list.first(); !list.eof(); list.next())
        numbers << list.text(QStringLiteral("ARTNR"));
    // Returns to the position saved before the walk, so the selector's current record is kept.
    list.moveTo(kept);
    return numbers;
}

TreeNode* Session::selectKAT(CatalogueTree& tree, const QString& kat, const QString& branch)
{
    for (TreeNode* node : tree.nodes()) {
        // An empty branch accepts any node, top-level ones included. A non-empty branch requires a
        // parent whose caption contains it.
        if (node->KAT == kat && (branch.isEmpty() || (node->parent && node->parent->caption.contains(branch)))) {
            tree.select(node);
            return node;
        }
    }
    return nullptr;
}

} // namespace duxo::browse::test
