/*
 * Tests the catalogue tree model and the browsing events built on it. The first tests work on bare
 * trees: splitting a stored node text into captions and code, restoring a tree from depth and text
 * pairs, selection and its change notice, and caption colours. The rest open whole sessions per
 * language and assortment and check node counts, default selections, derived captions, selector
 * contents, and the click and mouse-down handlers. The small helpers below read captions in the
 * order of `nodes()` and test whether every ancestor of a node is expanded.
 */
#include "browse_fixture.h"

#include "catalogue/datasets.h"

#include <gtest/gtest.h>

namespace duxo::browse {
namespace {

using test::Session;

// Collects the caption of each node in the order `nodes()` gives, so a whole tree can be compared
// with one list or searched.
QStringList captions(const CatalogueTree& tree)
{
    QStringList out;
    for (const TreeNode* node : tree.nodes())
        out << node->caption;
    return out;
}

// True when at least one caption passes `test`; a tree without nodes gives false.
bool anyCaption(const CatalogueTree& tree, const std::function<bool(const QString&)>& test)
{
    const QStringList all = captions(tree);
    return std::any_of(all.begin(), all.end(), test);
}

// Plain `QString::contains`, so the match is case-sensitive: "handles" would not find "Handles".
bool anyContains(const CatalogueTree& tree, const QString& word)
{
    return anyCaption(tree, [&word](const QString& c) { return c.contains(word); });
}

// Climbs the parent links to the top; a top-level node has no parent and so always passes.
bool ancestorsExpanded(const TreeNode& node)
{
    for (const TreeNode* a = node.parent; a; a = a->parent)
        if (!a->expanded)
            return false;
    return true;
}

TEST(StoredText, PartsOfInnerNodesAndLeaves)
{
    // A leaf text is German caption, ':', English caption, ';', then ',' and the category code;
    // here "> 60cm breit", "> 60cm Width" and "U6065".
    const QString leaf = QStringLiteral("> 60cm breit:> 60cm Width;,U6065");
    EXPECT_TRUE(isLeafText(leaf));
    EXPECT_EQ(germanCaption(leaf), u"> 60cm breit");
    EXPECT_EQ(englishCaption(leaf), u"> 60cm Width");
    EXPECT_EQ(categoryCode(leaf), u"U6065");

    // An inner node's text ends at the ';' with no code after it; the '/' inside a caption is part
    // of the caption.
    const QString inner = QStringLiteral("Raum/Fenster/Türen:Room/Windows/Doors;");
    EXPECT_FALSE(isLeafText(inner));
    EXPECT_EQ(germanCaption(inner), u"Raum/Fenster/Türen");
    EXPECT_EQ(englishCaption(inner), u"Room/Windows/Doors");
    // The catalogue's own typo stays: only the text up to the first ';' is the caption.
    EXPECT_EQ(englishCaption(QStringLiteral("> TRAVENO Lack Struktur:> >TRAVENO Lacquer textured;,FRONTSStruktur")),
              u"> >TRAVENO Lacquer textured");
}

TEST(CatalogueTreeModel, RestoreTakesDepthsAsTheyComeAndNeverFails)
{
    CatalogueTree tree(QStringLiteral("tvPLANEN"));
    // A depth that skips a level hangs one level below its predecessor; a negative one is top level.
    tree.restore({{0, "A:A;"}, {3, "> a1:> a1;,X1"}, {1, "B:B;"}, {2, "> b1:> b1;,X2"}, {-4, "C:C;"}});
    // Traced: A is top level, a1 (depth 3) hangs under A, B (depth 1) under A, b1 (depth 2) under
    // B, and C (depth -4) is top level, giving 2 top-level nodes, A with children a1 and B, and 5
    // nodes in all.
    ASSERT_EQ(tree.topLevel().size(), 2u);
    const TreeNode& a = *tree.topLevel()[0];
    ASSERT_EQ(a.children.size(), 2u);
    EXPECT_EQ(a.children[0]->text, u"> a1:> a1;,X1");
    EXPECT_EQ(a.children[1]->children.size(), 1u);
    EXPECT_EQ(a.children[1]->children[0]->level(), 2);
    EXPECT_EQ(tree.topLevel()[1]->text, u"C:C;");
    EXPECT_EQ(tree.count(), 5);
    // Before derivation a node shows its stored text and has no code.
    EXPECT_EQ(a.caption, a.text);
    EXPECT_TRUE(tree.nodes()[1]->KAT.isEmpty());
}

TEST(CatalogueTreeModel, RemovingASubtreeClearsASelectionInsideItSilently)
{
    CatalogueTree tree(QStringLiteral("tv3D"));
    tree.restore({{0, "Griffe:Handles;"}, {1, "> Knopf:> Knob;,KNOPF"}, {0, "Umfeld:Surroundings;"}});
    // Derivation fills the codes that `findByKAT` searches; with false the captions become the
    // English ones, as the expected "Surroundings" below shows.
    tree.deriveCaptions(false);
    int changes = 0;
    // The handler counts every reported selection change from here on, so the counts below are
    // relative to this point.
    tree.setChangeHandler([&changes] { ++changes; });
    tree.select(tree.findByKAT({QStringLiteral("KNOPF")}));
    EXPECT_EQ(changes, 1);
    tree.select(tree.selected());
    EXPECT_EQ(changes, 1) << "selecting the selected node is no change";

    // The predicate hits only the top node "Griffe:Handles;"; its child, the selected knob, goes
    // with it, yet the handler is not called and `changes` stays at 1.
    tree.removeWhere([](const TreeNode& n) { return n.caption.contains(QStringLiteral("Handles")); });
    EXPECT_EQ(tree.selected(), nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(captions(tree), QStringList{QStringLiteral("Surroundings")});
}

TEST(CatalogueTreeModel, CaptionColours)
{
    CatalogueTree planning(QStringLiteral("tvPLANEN"));
    planning.restore({{0, "EDITION QUILA:EDITION QUILA;"}, {0, "Dekoration:Decoration;"}});
    planning.deriveCaptions(true);
    TreeNode* quila = planning.nodes()[0];
    TreeNode* deko = planning.nodes()[1];
    // The expected colours: white for a plain caption, lime for the selected node, and sky blue
    // (166, 202, 240) for the "EDITION QUILA" node.
    const QColor white(Qt::white), lime(0, 255, 0), skyBlue(166, 202, 240);
    EXPECT_EQ(captionColour(planning, *deko), white);
    EXPECT_EQ(captionColour(planning, *quila), skyBlue);
    planning.select(quila);
    EXPECT_EQ(captionColour(planning, *quila), skyBlue) << "sky blue wins over the selection";
    planning.select(deko);
    EXPECT_EQ(captionColour(planning, *deko), lime);

    // The same caption in the tree named "tv3D" stays white, so the sky blue depends on which tree
    // the node is in and not on the caption alone.
    CatalogueTree tree3D(QStringLiteral("tv3D"));
    tree3D.restore({{0, "EDITION QUILA:EDITION QUILA;"}});
    tree3D.deriveCaptions(true);
    EXPECT_EQ(captionColour(tree3D, *tree3D.nodes()[0]), white);
}

// One start-up case: the language and assortment codes passed to the session, the expected node
// and top-level counts of the planning and 3D trees, and the category codes each tree must start
// with selected.
struct AssortmentCase {
    const char* sprache;
    const char* sortiment;
    int planningNodes, planningTop, nodes3D, top3D;
    const char* planningDefault;
    const char* default3D;
};

// The fixture adds nothing; each test builds its own session from the parameter.
class Assortment : public ::testing::TestWithParam<AssortmentCase> {};

TEST_P(Assortment, StartsWithTheRangesNodesAndItsDefaultsSelected)
{
    const AssortmentCase& c = GetParam();
    Session s(QString::fromLatin1(c.sprache), QString::fromLatin1(c.sortiment));
    // The start must succeed; any messages are joined into the failure text to show why it did
    // not.
    ASSERT_TRUE(s.started) << s.ui.messages.join(u'\n').toStdString();
    EXPECT_TRUE(s.ui.messages.isEmpty()) << s.ui.messages.join(u'\n').toStdString();

    // The saved images hold the trees as defined.
    EXPECT_EQ(s.b().myTVPLANENSTREAM.size(), 683u);
    EXPECT_EQ(s.b().myTV3DSTREAM.size(), 85u);

    const CatalogueTree& planning = s.b().tvPLANEN;
    const CatalogueTree& tree3D = s.b().tv3D;
    // The image sizes checked above are the same in every case while these counts differ by
    // assortment (386 against 360 planning nodes), so the assortment decides which nodes of the
    // saved images are kept.
    EXPECT_EQ(planning.count(), c.planningNodes);
    EXPECT_EQ(int(planning.topLevel().size()), c.planningTop);
    EXPECT_EQ(tree3D.count(), c.nodes3D);
    EXPECT_EQ(int(tree3D.topLevel().size()), c.top3D);
    EXPECT_EQ(s.p.aktSORTIMENT, QString::fromLatin1(c.sortiment));

    ASSERT_NE(planning.selected(), nullptr);
    EXPECT_EQ(planning.selected()->KAT, QString::fromLatin1(c.planningDefault));
    // The default node must have every ancestor expanded, on both trees.
    EXPECT_TRUE(ancestorsExpanded(*planning.selected()));
    ASSERT_NE(tree3D.selected(), nullptr);
    EXPECT_EQ(tree3D.selected()->KAT, QString::fromLatin1(c.default3D));
    EXPECT_TRUE(ancestorsExpanded(*tree3D.selected()));
    EXPECT_EQ(s.p.settings.aktKATPLANEN, QString::fromLatin1(c.planningDefault));
    EXPECT_EQ(s.p.settings.aktKAT3D, QString::fromLatin1(c.default3D));

    // Planning mode: its tree shows, and the selector lists the default category.
    EXPECT_EQ(s.planningClicks, 1);
    EXPECT_TRUE(s.p.controls.isDown(QStringLiteral("speedbuttonPLANEN")));
    EXPECT_FALSE(s.p.controls.isDown(QStringLiteral("speedbutton3D")));
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("tvPLANEN")));
    EXPECT_FALSE(s.p.controls.isVisible(QStringLiteral("tv3D")));
    const QStringList listed = s.listed();
    ASSERT_FALSE(listed.isEmpty());
    // Every row the selector lists must belong to the planning default category, e.g. "U6065" for
    // assortment A.
    for (s.alist().first(); !s.alist().eof(); s.alist().next())
        EXPECT_EQ(s.alist().text(QStringLiteral("KAT")), QString::fromLatin1(c.planningDefault));
}

// Four cases, languages D and E crossed with assortments A and S; the two languages of one
// assortment expect the same counts and defaults.
INSTANTIATE_TEST_SUITE_P(Browse, Assortment,
                         ::testing::Values(AssortmentCase{"D", "A", 386, 9, 65, 5, "U6065", "FRONTMelamin"},
                                           AssortmentCase{"E", "A", 386, 9, 65, 5, "U6065", "FRONTMelamin"},
                                           AssortmentCase{"D", "S", 360, 7, 59, 4, "U6065_TRAV", "FRONTSMelamin"},
                                           AssortmentCase{"E", "S", 360, 7, 59, 4, "U6065_TRAV", "FRONTSMelamin"}),
                         [](const ::testing::TestParamInfo<AssortmentCase>& info) {
                             // Names each case by language plus assortment, e.g. "DA" or "ES".
                             return std::string(info.param.sprache) + info.param.sortiment;
                         });

TEST(Captions, EnglishRangeWithHandles)
{
    Session s(QStringLiteral("E"), QStringLiteral("A"));
    const CatalogueTree& planning = s.b().tvPLANEN;
    EXPECT_EQ(planning.topLevel()[0]->caption, u"Room/Windows/Doors");
    // The default leaf of the English range A is "> 60cm Width", three levels below "Range with
    // handles".
    EXPECT_EQ(planning.selected()->caption, u"> 60cm Width");
    EXPECT_EQ(planning.selected()->parent->parent->caption, u"Base Units");
    EXPECT_EQ(planning.selected()->parent->parent->parent->caption, u"Range with handles");
    // Assortment A shows none of the TRAVENO nodes in either tree.
    EXPECT_FALSE(anyContains(planning, QStringLiteral("TRAVENO")));
    EXPECT_FALSE(anyContains(s.b().tv3D, QStringLiteral("TRAVENO")));
    EXPECT_TRUE(anyContains(s.b().tv3D, QStringLiteral("Handles")));
}

TEST(Captions, GermanTraveno)
{
    Session s(QStringLiteral("D"), QStringLiteral("S"));
    const CatalogueTree& planning = s.b().tvPLANEN;
    EXPECT_EQ(planning.topLevel()[0]->caption, u"Raum/Fenster/Türen");
    // In assortment S the planning tree loses the range with handles and the "rustelo" and
    // "CASPELLO" nodes.
    for (const char* gone : {"Möbelsortiment mit Griff", "rustelo", "CASPELLO"})
        EXPECT_FALSE(anyContains(planning, QString::fromUtf8(gone))) << gone;
    EXPECT_TRUE(anyContains(planning, QStringLiteral("Möbelsortiment ohne Griff (TRAVENO)")));
    const CatalogueTree& tree3D = s.b().tv3D;
    // The 3D tree of assortment S keeps no caption starting with "Front" and no handles; its
    // default leaf sits under "TRAVENO Frontfarbe 1".
    EXPECT_FALSE(anyCaption(tree3D, [](const QString& c) { return c.startsWith(QStringLiteral("Front")); }));
    EXPECT_FALSE(anyContains(tree3D, QStringLiteral("Griffe")));
    EXPECT_TRUE(anyContains(tree3D, QStringLiteral("TRAVENO Frontfarbe 1")));
    EXPECT_EQ(tree3D.selected()->parent->caption, u"TRAVENO Frontfarbe 1");
}

TEST(Captions, EnglishTravenoKeepsItsOwnFrontColours)
{
    Session s(QStringLiteral("E"), QStringLiteral("S"));
    const CatalogueTree& tree3D = s.b().tv3D;
    // The English assortment S drops the general front colours but keeps the TRAVENO ones.
    EXPECT_FALSE(anyContains(tree3D, QStringLiteral("Front Color 1 (Main Front)")));
    EXPECT_FALSE(anyContains(tree3D, QStringLiteral("Handles")));
    EXPECT_TRUE(anyContains(tree3D, QStringLiteral("TRAVENO Front Color 1")));
    for (const char* gone : {"Range with handles", "rustelo", "CASPELLO"})
        EXPECT_FALSE(anyContains(s.b().tvPLANEN, QString::fromLatin1(gone))) << gone;
}

TEST(Assortments, EachApplicationStartsFromTheSavedImages)
{
    Session s(QStringLiteral("D"), QStringLiteral("A"));
    LADESORTIMENT(s.p, QStringLiteral("S"));
    // After switching to S the planning tree has the 360 nodes of that assortment and its default
    // code.
    EXPECT_EQ(s.b().tvPLANEN.count(), 360);
    EXPECT_EQ(s.b().tvPLANEN.selected()->KAT, u"U6065_TRAV");
    EXPECT_EQ(s.p.settings.aktKATPLANEN, u"U6065_TRAV");
    LADESORTIMENT(s.p, QStringLiteral("A"));
    // Back to A the planning tree has 386 nodes again, more than the 360 it held just before, so
    // each load must start from the saved images rather than from the tree already pruned.
    EXPECT_EQ(s.b().tvPLANEN.count(), 386);
    EXPECT_EQ(s.b().tv3D.count(), 65);
    EXPECT_EQ(s.b().tvPLANEN.selected()->KAT, u"U6065");
    EXPECT_EQ(s.p.aktSORTIMENT, u"A");
    // One planning click at start plus one for each of the two `LADESORTIMENT` calls gives 3.
    EXPECT_EQ(s.planningClicks, 3);
}

TEST(PlanningTreeEvents, RoomMeasuresShowThePanelAndEmptyTheSelector)
{
    Session s(QStringLiteral("D"), QStringLiteral("A"));
    int resets = 0;
    // Counts only row resets of the selector; the comparison adds 1 for `Rows` and 0 for any other
    // change.
    s.b().selector.addListener([&resets](Selector::Change c) { resets += c == Selector::Change::Rows; });
    // The panel is hidden first, so the checks below see the selection show it.
    s.p.controls.setVisible(QStringLiteral("panelRAUM"), false);

    TreeNode* room = s.selectKAT(s.b().tvPLANEN, QStringLiteral("RAUMMASSE"));
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("panelRAUM")));
    EXPECT_EQ(s.b().selector.rowCount(), 0);
    EXPECT_EQ(resets, 1);
    // The planning setting keeps the default "U6065" because the room measures node is not stored
    // as the current category.
    EXPECT_EQ(s.p.settings.aktKATPLANEN, u"U6065") << "the room measures are no category";

    // Clicking it again shows the panel again and expands nothing.
    s.p.controls.setVisible(QStringLiteral("panelRAUM"), false);
    tvPLANENClick(s.p);
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("panelRAUM")));
    // The click left the room node collapsed.
    EXPECT_FALSE(room->expanded);
}

TEST(PlanningTreeEvents, CategoriesListTheirRecordsAndInnerNodesNothing)
{
    Session s(QStringLiteral("D"), QStringLiteral("A"));
    s.selectKAT(s.b().tvPLANEN, QStringLiteral("SPUELE60"));
    EXPECT_EQ(s.p.settings.aktKATPLANEN, u"SPUELE60");
    // Every record of the category, ordered by SORTFELD and ARTNRNEU.
    catalogue::Dataset& all = s.p.data->queryALLEARTIKEL;
    // The expected list is built straight from all articles: each record of "SPUELE60", keyed by
    // SORTFELD and ARTNRNEU joined into one string, with its ARTNR.
    QList<std::pair<QString, QString>> expected;
    for (all.first(); !all.eof(); all.next())
        if (all.text(QStringLiteral("KAT")) == u"SPUELE60")
            expected.append({all.text(QStringLiteral("SORTFELD")) + all.text(QStringLiteral("ARTNRNEU")),
                             all.text(QStringLiteral("ARTNR"))});
    // A stable sort on the joined key keeps the dataset order of records whose keys are equal.
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList numbers;
    for (const auto& e : expected)
        numbers << e.second;
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_EQ(s.listed(), numbers);

    TreeNode* inner = s.b().tvPLANEN.topLevel()[0].get();
    // Selecting an inner node empties the selector and leaves the stored category at "SPUELE60".
    s.b().tvPLANEN.select(inner);
    EXPECT_EQ(s.b().selector.rowCount(), 0);
    EXPECT_EQ(s.p.settings.aktKATPLANEN, u"SPUELE60");

    // A click toggles the selected node.
    const bool was = inner->expanded;
    // Two clicks on the selected inner node flip its expanded state and then restore it.
    tvPLANENClick(s.p);
    EXPECT_NE(inner->expanded, was);
    tvPLANENClick(s.p);
    EXPECT_EQ(inner->expanded, was);
}

TEST(TreeEvents, RightClickWithoutModifiersShowsTheCode)
{
    Session s(QStringLiteral("E"), QStringLiteral("A"));
    // A left button, and right buttons with Shift or Control, show nothing.
    tvPLANENMouseDown(s.p, Qt::LeftButton, Qt::NoModifier);
    tvPLANENMouseDown(s.p, Qt::RightButton, Qt::ShiftModifier);
    tv3DMouseDown(s.p, Qt::RightButton, Qt::ControlModifier);
    EXPECT_TRUE(s.ui.messages.isEmpty());
    tvPLANENMouseDown(s.p, Qt::RightButton, Qt::NoModifier);
    tv3DMouseDown(s.p, Qt::RightButton, Qt::NoModifier);
    // Each tree reports the code of its selected node, here the two defaults of the English range
    // A.
    EXPECT_EQ(s.ui.messages, (QStringList{QStringLiteral("U6065"), QStringLiteral("FRONTMelamin")}));
}

TEST(Tree3DEvents, FrontColoursAndOtherCategories)
{
    Session s(QStringLiteral("D"), QStringLiteral("A"));
    CatalogueTree& tree = s.b().tv3D;
    // Front colours in their SORTFELD order.
    s.selectKAT(tree, QStringLiteral("FRONTLack"), QStringLiteral("2"));
    EXPECT_EQ(s.p.settings.aktKAT3D, u"FRONTLack");
    ASSERT_GT(s.b().selector.rowCount(), 1);
    QString previous;
    // The listed rows must all be "FRONTLack" and ascend by SORTFELD as a string; `previous`
    // starts empty, so the first row always passes.
    for (s.alist().first(); !s.alist().eof(); s.alist().next()) {
        EXPECT_EQ(s.alist().text(QStringLiteral("KAT")), u"FRONTLack");
        EXPECT_LE(previous, s.alist().text(QStringLiteral("SORTFELD")));
        previous = s.alist().text(QStringLiteral("SORTFELD"));
    }
    s.selectKAT(tree, QStringLiteral("KATAPL"));
    // "KATAPL" lists "AP01" first and becomes the current 3D category.
    EXPECT_EQ(s.listed().first(), u"AP01");
    EXPECT_EQ(s.p.settings.aktKAT3D, u"KATAPL");

    // An inner node empties the selector and keeps the code.
    tree.select(tree.topLevel()[0].get());
    EXPECT_EQ(s.b().selector.rowCount(), 0);
    EXPECT_EQ(s.p.settings.aktKAT3D, u"KATAPL");
    EXPECT_TRUE(s.ui.messages.isEmpty());

    // A click toggles.
    TreeNode* top = tree.selected();
    const bool was = top->expanded;
    // One click flips the expanded state of the selected top-level node.
    tv3DClick(s.p);
    EXPECT_NE(top->expanded, was);
}

TEST(Tree3DEvents, AnEmptyCategoryIsReportedInBothLanguagesAlike)
{
    for (const char* sprache : {"D", "E"}) {
        Session s(QString::fromLatin1(sprache), QStringLiteral("A"));
        // The "KATLH" node is given a code that no record carries, so selecting it finds nothing
        // to list.
        TreeNode* node = s.b().tv3D.findByKAT({QStringLiteral("KATLH")});
        node->KAT = QStringLiteral("KATNICHTS");
        s.b().tv3D.select(node);
        // The message has the same wording in German and English, and the code is still stored as
        // the current 3D category.
        EXPECT_EQ(s.ui.messages, QStringList{QStringLiteral("NO ENTRIES FOR KATNICHTS")});
        EXPECT_EQ(s.p.settings.aktKAT3D, u"KATNICHTS");
    }
}

TEST(ViewCatalogues, EachModeShowsItsTreeAndItsCategoryAtItsLastArticle)
{
    Session s(QStringLiteral("D"), QStringLiteral("A"));
    s.p.settings.aktKAT3D = QStringLiteral("KATAPL");
    s.p.artnr3D = QStringLiteral("AP03");
    // Switching to the 3D catalogue shows only its tree and positions the list at `artnr3D` within
    // "KATAPL".
    show3DCatalogue(s.p);
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("tv3D")));
    EXPECT_FALSE(s.p.controls.isVisible(QStringLiteral("tvPLANEN")));
    EXPECT_EQ(s.alist().text(QStringLiteral("ARTNR")), u"AP03");

    s.p.artnrPLANEN = QStringLiteral("U6065S");
    // Switching back shows the planning tree with the default "U6065" and positions the list at
    // "U6065S".
    showPlanningCatalogue(s.p);
    EXPECT_FALSE(s.p.controls.isVisible(QStringLiteral("tv3D")));
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("tvPLANEN")));
    EXPECT_EQ(s.alist().text(QStringLiteral("KAT")), u"U6065");
    EXPECT_EQ(s.alist().text(QStringLiteral("ARTNR")), u"U6065S");
}

TEST(TreeImages, ACatalogueWithoutTreesIsReportedAndLeavesTheTreesEmpty)
{
    // The extra statement drops the table of saved trees before the start; exactly one message
    // reports it and both trees stay empty.
    Session s(QStringLiteral("E"), QStringLiteral("A"), {QStringLiteral("DROP TABLE TREE")});
    EXPECT_EQ(s.ui.messages.size(), 1);
    EXPECT_EQ(s.b().tvPLANEN.count(), 0);
    EXPECT_EQ(s.b().tv3D.count(), 0);
    // The start still ends in planning mode with the default-settings category listed.
    EXPECT_EQ(s.planningClicks, 1);
    // Even without trees the start ends in planning mode and lists the category from the default
    // settings.
    EXPECT_EQ(s.alist().text(QStringLiteral("KAT")), u"U6065");
}

} // namespace
} // namespace duxo::browse
