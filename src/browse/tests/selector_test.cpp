/*
 * Exercises the Selector and the free event functions on a started planner. The cell tests list a
 * category of added marker records and check each field of SelectorCell, in German and English.
 * The thumbnail test counts decodes to show caching per record and the return of the dataset
 * position after painting. The others cover the in-use and current-article highlights, the drag
 * flags, and the match-code search: which fields are searched per language, case, ordering,
 * literal special characters, and the selector's visibility.
 */
#include "browse_fixture.h"

#include "catalogue/datasets.h"
#include "engine/node.h"
#include "engine/nodes.h"

#include <gtest/gtest.h>

namespace duxo::browse {
namespace {

using test::Session;

int rowOf(Session& s, const QString& artnr)
{
    const QStringList listed = s.listed();
    // -1 when the article is not listed.
    return int(listed.indexOf(artnr));
}

// Extra records with every marker combination the cells know.
const QStringList kMarkedRecords{
    QStringLiteral("INSERT INTO ALIST (ARTNR, ARTNRNEU, KAT, SORTFELD, T1, T2, T1E, T2E, KZ, THUMBIDENT) VALUES "
                   "('M1', 'M1', 'MARKERS', '1', 'Eins', NULL, 'One', 'first', 'IF', 'THU6065L'),"
                   "('M2', 'M2', 'MARKERS', '2', 'Zwei', 'zweite', 'Two', '', 'Ü', 'KEINBILD'),"
                   "('M3', 'M3', 'MARKERS', '3', 'Drei', 'dritte', 'Three', 'third', '', 'THU6065L')")};

TEST(SelectorCells, ShowNumberDescriptionMarkersAndThumbnail)
{
    Session s(QStringLiteral("D"), QStringLiteral("A"), kMarkedRecords);
    s.p.settings.aktKATPLANEN = QStringLiteral("MARKERS");
    // Lists the three MARKERS records, with the first one current.
    showPlanningCatalogue(s.p);
    Selector& sel = s.b().selector;
    ASSERT_EQ(sel.rowCount(), 3);

    const SelectorCell both = sel.cell(0);
    EXPECT_EQ(both.ARTNRNEU, u"M1");
    EXPECT_EQ(both.description, u"Eins") << "an empty T2 adds nothing";
    EXPECT_TRUE(both.descriptionBelow);
    EXPECT_TRUE(both.isNew);
    EXPECT_TRUE(both.extraDeep.isEmpty());
    EXPECT_FALSE(both.thumbnail.isNull());
    EXPECT_TRUE(both.current);

    const SelectorCell deep = sel.cell(1);
    EXPECT_EQ(deep.description, u"Zwei\rzweite");
    EXPECT_EQ(deep.extraDeep, u"Übertiefe!");
    EXPECT_FALSE(deep.descriptionBelow);
    EXPECT_FALSE(deep.isNew);
    EXPECT_FALSE(deep.current);
    // KEINBILD is not in the catalogue, so the cell falls back to the FRAGEZEICHEN picture.
    EXPECT_EQ(deep.thumbnail, sel.thumbnail(QStringLiteral("FRAGEZEICHEN"))) << "a missing thumbnail";
    EXPECT_NE(deep.thumbnail, both.thumbnail);

    EXPECT_EQ(sel.cell(3).ARTNRNEU, QString()) << "past the last row";
    EXPECT_EQ(sel.cell(-1).ARTNRNEU, QString());
    // Building cells for rows 0, 1, 3 and -1 left the current record at row 0.
    EXPECT_EQ(sel.currentRow(), 0) << "painting leaves the current record";

    Session e(QStringLiteral("E"), QStringLiteral("A"), kMarkedRecords);
    e.p.settings.aktKATPLANEN = QStringLiteral("MARKERS");
    showPlanningCatalogue(e.p);
    // English uses T1E and T2E; M2's empty T2E leaves "Two" alone.
    EXPECT_EQ(e.b().selector.cell(0).description, u"One\rfirst");
    EXPECT_EQ(e.b().selector.cell(1).description, u"Two");
    EXPECT_EQ(e.b().selector.cell(1).extraDeep, u"extra deep!");
}

TEST(SelectorCells, ThumbnailsAreDecodedWhenAskedAndOnce)
{
    Session s(QStringLiteral("D"), QStringLiteral("A"));
    Selector& sel = s.b().selector;
    EXPECT_EQ(sel.thumbnailDecodes(), 0) << "start-up decodes none";
    ASSERT_GT(sel.rowCount(), 2);
    const QImage first = sel.cell(0).thumbnail;
    EXPECT_FALSE(first.isNull());
    // One decode for the first cell.
    EXPECT_EQ(sel.thumbnailDecodes(), 1);
    sel.cell(0);
    sel.cell(1);
    sel.cell(0);
    // Only row 1 added a decode; asking again for row 0 used the cached picture.
    EXPECT_EQ(sel.thumbnailDecodes(), 2);
    // The row moved for painting goes back, also when the list stands past its end.
    s.alist().moveTo(sel.rowCount() - 1);
    s.alist().next();
    sel.cell(1);
    // The list was past its end before painting and stands past its end again after it.
    EXPECT_TRUE(s.alist().eof());
}

TEST(SelectorCells, ItemsInUseAndTheCurrentArticleStandOut)
{
    Session s(QStringLiteral("D"), QStringLiteral("A"));
    s.p.settings.aktKAT3D = QStringLiteral("KATAPL");
    show3DCatalogue(s.p);
    Selector& sel = s.b().selector;
    // The row of the current worktop setting is the only one marked in use.
    const int inUse = rowOf(s, s.p.settings.aktAPL);
    ASSERT_GE(inUse, 0);
    for (int row = 0; row < sel.rowCount(); ++row)
        EXPECT_EQ(sel.cell(row).inUse, row == inUse) << row;

    showPlanningCatalogue(s.p);
    EXPECT_FALSE(sel.cell(0).currentArticle) << "no current article";
    const int row = rowOf(s, QStringLiteral("U6065S"));
    ASSERT_GE(row, 0);
    // Making an article node named for U6065S the current article must highlight only the U6065S
    // row.
    s.p.aktARTIKEL = &s.p.nodes.freeformARTIKEL->addNew<engine::MeshNode>(QStringLiteral("ARTIKEL_U6065S_1001"));
    for (int r = 0; r < sel.rowCount(); ++r)
        EXPECT_EQ(sel.cell(r).currentArticle, r == row) << r;
    s.p.aktARTIKEL = &s.p.nodes.freeformARTIKEL->addNew<engine::MeshNode>(QStringLiteral("ARTIKEL_AP03_1002"));
    // Only row 0 is checked after switching to an AP03 article.
    EXPECT_FALSE(sel.cell(0).currentArticle);
    EXPECT_TRUE(s.ui.messages.isEmpty());
}

TEST(SelectorEvents, PressArmsDraggingReleaseDisarmsIt)
{
    Session s(QStringLiteral("D"), QStringLiteral("A"));
    int moves = 0;
    s.b().selector.addListener([&moves](Selector::Change c) { moves += c == Selector::Change::Current; });
    s.b().selector.setCurrentRow(2);
    s.b().selector.setCurrentRow(2);
    // Setting the same row twice notifies once.
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(s.b().selector.currentRow(), 2);
    selectorMouseDown(s.p);
    EXPECT_TRUE(s.p.dragstart);
    EXPECT_TRUE(s.p.mausdown);
    selectorMouseUp(s.p);
    EXPECT_FALSE(s.p.dragstart);
    // The release leaves mausdown set.
    EXPECT_TRUE(s.p.mausdown) << "the view clears it";
}

QStringList search(Session& s, const QString& text)
{
    s.p.controls.setText(QStringLiteral("editMATCHCODE"), text);
    // Running the Change handler relists queryALIST, and listed() then reads the article numbers
    // in order.
    editMATCHCODEChange(s.p);
    return s.listed();
}

bool containsText(const catalogue::Dataset& record, const QStringList& fields, const QString& text)
{
    for (const QString& field : fields)
        if (record.text(field).contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

TEST(MatchCode, GermanSearchesTextsAndBothNumbersWithoutCase)
{
    Session s(QStringLiteral("D"), QStringLiteral("A"));
    const TreeNode* selected = s.b().tvPLANEN.selected();
    const QStringList upper = search(s, QStringLiteral("SPÜLE"));
    ASSERT_FALSE(upper.isEmpty());
    for (s.alist().first(); !s.alist().eof(); s.alist().next())
        EXPECT_TRUE(containsText(s.alist(), {"T1", "ARTNR", "ARTNRNEU", "T2"}, QStringLiteral("spüle")));
    // Upper and lower case give the same list.
    EXPECT_EQ(search(s, QStringLiteral("spüle")), upper);
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("selector")));

    // ARTNR is searched in German only.
    EXPECT_EQ(search(s, QStringLiteral("yyceran")), QStringList{QStringLiteral("yyCERAN60")});
    // The list is ordered by ARTNRNEU.
    search(s, QStringLiteral("6065"));
    QString previous;
    for (s.alist().first(); !s.alist().eof(); s.alist().next()) {
        // previous starts empty, so the first record always passes.
        EXPECT_LE(previous, s.alist().text(QStringLiteral("ARTNRNEU")));
        previous = s.alist().text(QStringLiteral("ARTNRNEU"));
    }
    EXPECT_EQ(s.b().tvPLANEN.selected(), selected);
    // The search changed neither the tree selection nor the planning category.
    EXPECT_EQ(s.p.settings.aktKATPLANEN, u"U6065");
}

TEST(MatchCode, EnglishSearchesTheEnglishTextsAndTheNewNumber)
{
    Session s(QStringLiteral("E"), QStringLiteral("A"));
    const QStringList sinks = search(s, QStringLiteral("Sink"));
    ASSERT_FALSE(sinks.isEmpty());
    for (s.alist().first(); !s.alist().eof(); s.alist().next())
        EXPECT_TRUE(containsText(s.alist(), {"T1E", "ARTNRNEU", "T2E"}, QStringLiteral("sink")));
    EXPECT_TRUE(search(s, QStringLiteral("Spüle")).isEmpty());
    // English does not search ARTNR, so the yy prefix finds nothing here, while ceran60 still
    // matches.
    EXPECT_TRUE(search(s, QStringLiteral("yyceran")).isEmpty());
    EXPECT_EQ(search(s, QStringLiteral("ceran60")), QStringList{QStringLiteral("yyCERAN60")});
}

TEST(MatchCode, EmptyTextListsEveryArticleAndNothingFoundHidesTheSelector)
{
    Session s(QStringLiteral("D"), QStringLiteral("A"));
    const int articles = s.p.data->queryALLEARTIKEL.count();
    // An empty search lists every article, as many as queryALLEARTIKEL holds.
    EXPECT_EQ(search(s, QString()).size(), articles);
    editMATCHCODEEnter(s.p);
    EXPECT_EQ(s.b().selector.rowCount(), articles);

    // Quotes, LIKE wildcards and a backslash are expected to match only as literal text, so each
    // finds nothing and hides the selector.
    for (const char* hostile : {"\"; DROP TABLE ALIST; --", "' OR '1'='1", "%", "_", "\\"}) {
        EXPECT_TRUE(search(s, QString::fromLatin1(hostile)).isEmpty()) << hostile;
        EXPECT_FALSE(s.p.controls.isVisible(QStringLiteral("selector"))) << hostile;
    }
    EXPECT_TRUE(s.p.data->queryALLEARTIKEL.requery());
    // The article table still requeries with its full count after those searches.
    EXPECT_EQ(s.p.data->queryALLEARTIKEL.count(), articles);

    // A tree selection does not bring the selector back; a search that finds records does.
    s.selectKAT(s.b().tvPLANEN, QStringLiteral("SPUELE60"));
    // Listing from the tree leaves the hidden selector hidden.
    EXPECT_FALSE(s.p.controls.isVisible(QStringLiteral("selector")));
    search(s, QStringLiteral("60"));
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("selector")));
    // A search that finds records shows the selector again, with the first row current.
    EXPECT_EQ(s.b().selector.currentRow(), 0);
}

} // namespace
} // namespace duxo::browse
