/*
 * Connects the planner's two catalogue trees to the selector list and to the start-up routines.
 * attach() stores a Browser on the planner and hooks the trees' change events. Either start-up
 * routine first reads the saved tree images once, then derives captions, or rebuilds and prunes
 * the trees for an assortment. Selecting a tree node closes the selector's list and reopens it on
 * that node's category query. The two view-mode functions switch which tree is shown and list the
 * remembered category again.
 */
#include "browser.h"

#include "catalogue/datasets.h"
#include "catalogue/queries.h"
#include "planner/state.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace duxo::browse {

namespace {

const QString kRoomMeasures = QStringLiteral("RAUMMASSE");

// The selector's list; null while there is no catalogue.
catalogue::Dataset* selectorList(planner::Planner& p)
{
    // Points into p.data, so the pointer is only valid while that catalogue stays loaded.
    return p.data ? &p.data->queryALIST : nullptr;
}

// The selector lists `query`; a statement the catalogue refuses is reported and leaves it empty.
bool list(planner::Planner& p, catalogue::QuerySpec query)
{
    catalogue::Dataset* alist = selectorList(p);
    if (!alist)
        return false;
    // A refused open leaves the dataset closed, which is why callers may test queryALIST only
    // after a true result.
    alist->setQuery(std::move(query));
    if (alist->open())
        return true;
    p.ui.message(alist->lastError().text(p.SPRACHE));
    return false;
}

// Front colours are listed in their own order; everything else of the 3D tree like the planning tree.
catalogue::QuerySpec query3D(const QString& kat)
{
    // For example "FRONTMelamin" contains FRONT and gets the front query, while "U6065" gets the
    // plain category query.
    return kat.contains(QStringLiteral("FRONT")) ? catalogue::frontCategoryQuery(kat)
                                                 : catalogue::categoryQuery(kat);
}

void closeList(planner::Planner& p)
{
    // Run before every new listing, so a node without a category leaves the selector empty.
    if (catalogue::Dataset* alist = selectorList(p))
        alist->close();
}

void listCategory(planner::Planner& p, catalogue::QuerySpec query, const QString& artnr)
{
    if (list(p, std::move(query)))
        p.data->queryALIST.locate(QStringLiteral("ARTNR"), artnr);
    // Runs even when the listing failed, so the selector redraws its now empty list.
    browser(p).selector.rowsChanged();
}

// The tree's nodes in index order; a table that cannot be read leaves its error in `error`.
TreeImage readTreeImage(catalogue::Database& db, const QString& treeName,
                        std::optional<catalogue::DatabaseError>& error)
{
    catalogue::Dataset tree(db, QStringLiteral("TREE"),
                            {QStringLiteral("TREE"), QStringLiteral("TREENAME = ?"), {treeName}, QStringLiteral("NR")});
    TreeImage image;
    // `error` is only ever assigned, never cleared, so a failure here survives a later successful
    // read.
    if (!tree.open()) {
        error = tree.lastError();
        return image;
    }
    for (tree.first(); !tree.eof(); tree.next())
        image.push_back({tree.integer(QStringLiteral("DEPTH")), tree.text(QStringLiteral("TEXT"))});
    return image;
}

void readTreeImagesOnce(planner::Planner& p)
{
    // The flag is set even after a failed read, so a missing TREE table is reported once and not
    // retried.
    if (!browser(p).treeImagesRead)
        loadTreeImages(p);
}

void showKAT(planner::Planner& p, const CatalogueTree& tree, Qt::MouseButton button,
             Qt::KeyboardModifiers modifiers)
{
    // Shows the tree's current selection, not necessarily the node under the mouse; other buttons
    // or any modifier do nothing.
    if (button == Qt::RightButton && modifiers == Qt::NoModifier && tree.selected())
        p.ui.message(tree.selected()->KAT);
}

void showCatalogue(planner::Planner& p, const QString& shown, const QString& hidden)
{
    // Hidden first, then shown, so both names may be passed in either call without a moment where
    // both trees are visible.
    p.controls.setVisible(hidden, false);
    p.controls.setVisible(shown, true);
}

} // namespace

Browser::Browser(planner::Planner& p)
    : selector(p)
{
}

Browser& attach(planner::Planner& p)
{
    p.browser = std::make_shared<Browser>(p);
    Browser& b = *p.browser;
    // The handlers capture the planner by reference, so it must outlive the browser it owns.
    b.tvPLANEN.setChangeHandler([&p] { tvPLANENChange(p); });
    b.tv3D.setChangeHandler([&p] { tv3DChange(p); });
    p.routines.gentvKAT = [&p] {
        readTreeImagesOnce(p);
        gentvKAT(p);
    };
    p.routines.LADESORTIMENT = [&p](const QString& code) {
        readTreeImagesOnce(p);
        LADESORTIMENT(p, code);
    };
    return b;
}

Browser& browser(planner::Planner& p)
{
    assert(p.browser);
    return *p.browser;
}

bool loadTreeImages(planner::Planner& p)
{
    Browser& b = browser(p);
    std::optional<catalogue::DatabaseError> error;
    // Both reads share one `error`: if only the planning tree fails, its error is kept; if both
    // fail, the 3D tree's error replaces it.
    b.myTVPLANENSTREAM = readTreeImage(*p.db, b.tvPLANEN.name(), error);
    b.myTV3DSTREAM = readTreeImage(*p.db, b.tv3D.name(), error);
    // Restore runs even after a failed read, emptying that tree from its empty image.
    b.tvPLANEN.restore(b.myTVPLANENSTREAM);
    b.tv3D.restore(b.myTV3DSTREAM);
    b.treeImagesRead = true;
    if (error)
        p.ui.message(error->text(p.SPRACHE));
    return !error;
}

void gentvKAT(planner::Planner& p)
{
    Browser& b = browser(p);
    // p.german() picks the language; leaves also get their KAT here, which findByKAT and the
    // change handlers depend on.
    b.tvPLANEN.deriveCaptions(p.german());
    b.tv3D.deriveCaptions(p.german());
}

void LADESORTIMENT(planner::Planner& p, const QString& code)
{
    Browser& b = browser(p);
    // Restoring first undoes any earlier assortment's removals, so applying "A" after "S" brings
    // the handle nodes back.
    b.tvPLANEN.restore(b.myTVPLANENSTREAM);
    b.tv3D.restore(b.myTV3DSTREAM);
    gentvKAT(p);
    // Captions are in one language by now, so each test names the German and the English word.
    const auto captionHas = [](const QStringList& words) {
        return [words](const TreeNode& node) {
            return std::any_of(words.begin(), words.end(),
                               [&node](const QString& word) { return node.caption.contains(word); });
        };
    };
    // Any other code still rebuilds the trees and selects the defaults but leaves aktSORTIMENT
    // unchanged.
    if (code == u"A") {
        b.tvPLANEN.removeWhere(captionHas({QStringLiteral("TRAVENO")}));
        b.tv3D.removeWhere(captionHas({QStringLiteral("TRAVENO")}));
        p.aktSORTIMENT = code;
    } else if (code == u"S") {
        b.tvPLANEN.removeWhere(captionHas({QStringLiteral("Möbelsortiment mit Griff"), QStringLiteral("Range with handles"),
                                           QStringLiteral("rustelo"), QStringLiteral("CASPELLO")}));
        const auto handles = captionHas({QStringLiteral("Griffe"), QStringLiteral("Handles")});
        b.tv3D.removeWhere([&handles](const TreeNode& node) {
            // Tested on derived captions, so a stored "Front…" caption matches in German and in
            // English alike.
            return node.caption.startsWith(QStringLiteral("Front")) || handles(node);
        });
        p.aktSORTIMENT = code;
    }
    ZEIGEVORGABEKNOTEN(p);
}

void ZEIGEVORGABEKNOTEN(planner::Planner& p)
{
    Browser& b = browser(p);
    const auto showDefault = [](CatalogueTree& tree, const QStringList& codes) {
        if (TreeNode* node = tree.findByKAT(codes)) {
            tree.makeVisible(node);
            // Selecting runs the tree's change handler, which lists the node's category; if no
            // node has a default code, nothing is selected.
            tree.select(node);
        }
    };
    showDefault(b.tvPLANEN, {QStringLiteral("U6065"), QStringLiteral("U6065_TRAV")});
    showDefault(b.tv3D, {QStringLiteral("FRONTMelamin"), QStringLiteral("FRONTSMelamin")});
    // Pressed as a user would: the tool buttons are one radio group.
    for (const char* button : {"speedbutton3D", "speedbuttonVOLLBILD", "speedbuttonDRUCKEN"})
        p.controls.setDown(QString::fromLatin1(button), false);
    p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), true);
    // The button states are set before the routine runs, so it sees the planning button already
    // down.
    planner::run(p.routines.speedbuttonPLANENClick);
}

void tvPLANENChange(planner::Planner& p)
{
    closeList(p);
    if (const TreeNode* node = browser(p).tvPLANEN.selected()) {
        // The room-measures node opens the room panel and leaves the selector empty and
        // aktKATPLANEN unchanged.
        if (node->KAT == kRoomMeasures) {
            p.controls.setVisible(QStringLiteral("panelRAUM"), true);
        } else if (!node->KAT.isEmpty()) {
            list(p, catalogue::categoryQuery(node->KAT));
            // Remembered even when the catalogue refused the query, so showPlanningCatalogue
            // retries that category.
            p.settings.aktKATPLANEN = node->KAT;
        }
    }
    browser(p).selector.rowsChanged();
}

void tvPLANENClick(planner::Planner& p)
{
    CatalogueTree& tree = browser(p).tvPLANEN;
    TreeNode* node = tree.selected();
    if (node && node->KAT == kRoomMeasures)
        p.controls.setVisible(QStringLiteral("panelRAUM"), true);
    else
        tree.toggle(node);
}

void tvPLANENMouseDown(planner::Planner& p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    showKAT(p, browser(p).tvPLANEN, button, modifiers);
}

void tv3DChange(planner::Planner& p)
{
    closeList(p);
    const TreeNode* node = browser(p).tv3D.selected();
    if (node && !node->KAT.isEmpty()) {
        if (list(p, query3D(node->KAT)) && p.data->queryALIST.isEmpty())
            p.ui.message(QStringLiteral("NO ENTRIES FOR ") + node->KAT);
        p.settings.aktKAT3D = node->KAT;
    }
    browser(p).selector.rowsChanged();
}

void tv3DClick(planner::Planner& p)
{
    CatalogueTree& tree = browser(p).tv3D;
    tree.toggle(tree.selected());
}

void tv3DMouseDown(planner::Planner& p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    showKAT(p, browser(p).tv3D, button, modifiers);
}

void showPlanningCatalogue(planner::Planner& p)
{
    showCatalogue(p, QStringLiteral("tvPLANEN"), QStringLiteral("tv3D"));
    // Lists the remembered category at the last clicked article instead of the tree's current
    // selection.
    listCategory(p, catalogue::categoryQuery(p.settings.aktKATPLANEN), p.artnrPLANEN);
}

void show3DCatalogue(planner::Planner& p)
{
    showCatalogue(p, QStringLiteral("tv3D"), QStringLiteral("tvPLANEN"));
    listCategory(p, query3D(p.settings.aktKAT3D), p.artnr3D);
}

} // namespace duxo::browse
