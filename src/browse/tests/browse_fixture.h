#pragma once

#include "browse/browser.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"

#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace duxo::browse::test {

// A planner started with the browser attached on a copy of the sample catalogue of the working
// directory (the start empties the working tables, which other tests may be using), after `changes`
// were run on the copy. The planning tool button does to the catalogue what the planning view does.
struct Session {
    Session(const QString& sprache, const QString& sortiment, const QStringList& changes = {});

    Browser& b() { return browser(p); }
    catalogue::Dataset& alist();
    // The article numbers the selector lists, in its order; the current record stays.
    QStringList listed();
    // Selects the first node of the tree whose KAT is `kat` and whose parent's caption contains
    // `branch` (any parent when empty); null when there is none.
    TreeNode* selectKAT(CatalogueTree& tree, const QString& kat, const QString& branch = {});

    QTemporaryDir copy;
    planner::testing::ScriptedUi ui;
    planner::Planner p{ui};
    bool started = false;
    int planningClicks = 0;
};

} // namespace duxo::browse::test
