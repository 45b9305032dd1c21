/*
 * Tests the scene's article operations: reading catalogue fields through INFO, measuring real
 * sizes, centring an article on the pointer, the planning look, deselecting a group, writing panel
 * numbers and copying an article. Each test builds an ArticlePlanner, loads catalogue articles
 * through load, runs one operation on its planner and then checks nodes, position-list records,
 * controls and the collected UI messages. The copy tests share CopyFixture. It places a source
 * article and writes its position-list record before COPYARTIKEL runs, so the copy has a record to
 * take sizes from.
 */
#include "article_fixture.h"

#include "scene/article_loading.h"
#include "scene/article_ops.h"

#include "planner/numbers.h"
#include "plans/position_list.h"

#include <QLocale>

#include <stdexcept>

namespace duxo::scene {
namespace {

using namespace engine;
using test::ArticlePlanner;

// Throws with every collected UI message when LADEARTIKEL returns null, so a failed load stops the
// test with its reason instead of dereferencing null.
MeshNode& load(ArticlePlanner& t, const char* artnr, QVector3D plan = {}, float rot = 0)
{
    MeshNode* article = LADEARTIKEL(t.p, QLatin1StringView(artnr), plan.x(), plan.y(), plan.z(), rot, false);
    if (!article)
        throw std::runtime_error("not loaded: " + t.ui.messages.join(u'\n').toStdString());
    return *article;
}

// Reads an edit's text back in the number locale of the planner's chosen language. On failure it
// records an error naming the edit and returns 0, so the test can go on.
double panelNumber(const ArticlePlanner& t, const char* edit)
{
    const std::optional<double> value =
        planner::readNumber(t.p.controls.text(QLatin1StringView(edit)), planner::numberLocale(t.p.german()));
    EXPECT_TRUE(value) << edit;
    return value.value_or(0.0);
}

// Both underscores are needed. Trailing text after the second does not matter ("ARTIKEL_U60_"
// still gives U60), spaces before it are dropped, and with no second underscore the result is
// empty.
TEST(ArticleNumber, IsTheTextBetweenTheFirstTwoUnderscores)
{
    EXPECT_EQ(articleNumber(QStringLiteral("ARTIKEL_U60_1001")), "U60");
    EXPECT_EQ(articleNumber(QStringLiteral("ARTIKEL_U60  _1001")), "U60");
    EXPECT_EQ(articleNumber(QStringLiteral("ARTIKEL_U60_")), "U60");
    EXPECT_EQ(articleNumber(QStringLiteral("ARTIKEL_U60")), "");
    EXPECT_EQ(articleNumber(QStringLiteral("ARTIKEL")), "");
}

TEST(Info, ReadsTheCatalogueRecordNamedByTheNode)
{
    ArticlePlanner t;
    const Node& article = load(t, "H60");
    EXPECT_EQ(INFO(t.p, &article, QStringLiteral("BREITE")).toDouble(), 60.0);
    EXPECT_EQ(INFO(t.p, &article, QStringLiteral("KAT")), QVariant(QStringLiteral("H60")));
    // A null value is empty text.
    EXPECT_EQ(INFO(t.p, &article, QStringLiteral("UHL")), QVariant(QString()));
    EXPECT_EQ(INFO(t.p, nullptr, QStringLiteral("BREITE")), QVariant(QString()));
    EXPECT_TRUE(t.ui.messages.isEmpty());

    const Node unnamed(QStringLiteral("ARTIKEL"));
    EXPECT_EQ(INFO(t.p, &unnamed, QStringLiteral("BREITE")), QVariant(QString()));
    const Node gone(QStringLiteral("ARTIKEL_XY9_1001"));
    EXPECT_EQ(INFO(t.p, &gone, QStringLiteral("BREITE")), QVariant(QString()));
    // The message is the article number followed by "not found", so the unnamed node, with its
    // empty number, gives the bare text.
    EXPECT_EQ(t.ui.messages, (QStringList{"not found", "XY9not found"}));
}

TEST(Info, AnswersForAPlaceholderWithThePlaceholdersValuesSilently)
{
    ArticlePlanner t;
    // An opened plan's article the catalogue no longer has keeps its name and number.
    MeshNode& article = load(t, "XY9");
    article.setName(QStringLiteral("ARTIKEL_XY9_1001"));
    // Whatever loading the unknown number reported is dropped, so only INFO and REALHOEHE are
    // checked for silence.
    t.ui.messages.clear();
    EXPECT_EQ(INFO(t.p, &article, QStringLiteral("BREITE")).toDouble(), 60.0);
    EXPECT_EQ(INFO(t.p, &article, QStringLiteral("ARTNRNEU")).toString(), "FRAGEZEICHEN");
    EXPECT_FLOAT_EQ(REALHOEHE(t.p, article), 60);
    EXPECT_TRUE(t.ui.messages.isEmpty()) << t.ui.messages.join(u'\n').toStdString();
}

TEST(RealSizes, MeasureThePlanSymbolAndTheCatalogueHeightTimesTheScale)
{
    ArticlePlanner t;
    MeshNode& article = load(t, "H60"); // 60 wide, 35 deep, 72 high; its carcase part is a 100 cm model
    article.setScale({1.2f, 2, 1.5f});
    // Width 60 × 1.2 = 72 and depth 35 × 2 = 70 need no planner. The height is the catalogue's 72
    // × 1.5 = 108, not the 100 cm carcase model scaled.
    EXPECT_FLOAT_EQ(REALBREITE(article), 72);
    EXPECT_FLOAT_EQ(REALTIEFE(article), 70);
    EXPECT_FLOAT_EQ(REALHOEHE(t.p, article), 108);
}

// roll is the article's roll angle; node is the x,y the node must end at. z stays at the 30 it was
// loaded with.
struct CentringCase {
    float roll;
    QVector2D node;
};

class Centring : public testing::TestWithParam<CentringCase> {};

TEST_P(Centring, PutsTheMiddleOfTheBodyOnThePointer)
{
    ArticlePlanner t;
    MeshNode& article = load(t, "U60", {0, 0, 30}, GetParam().roll); // 60 wide, 56 deep
    // The pointer point. The node's y is the negated alty, so 200 lands near -200.
    t.p.altx = 100;
    t.p.alty = 200;
    ARTIKELZENTRIEREN(t.p);
    EXPECT_EQ(article.position(), QVector3D(GetParam().node.x(), GetParam().node.y(), 30));
}

// U60 is 60 wide and 56 deep; the pointer is at 100, -200. At roll 0: x = 100 − 30 = 70, y = −200
// + 28 = −172. At −90 width and depth swap: 100 + 28 = 128 and −200 + 30 = −170. At 180: 130 and
// −228. At 90: 72 and −230.
INSTANTIATE_TEST_SUITE_P(Rolls, Centring,
                         testing::Values(CentringCase{0, {70, -172}}, CentringCase{-90, {128, -170}},
                                         CentringCase{180, {130, -228}}, CentringCase{90, {72, -230}},
                                         // Two right turns give -180: the same half turn.
                                         CentringCase{-180, {130, -228}},
                                         // Other angles leave the origin corner on the point.
                                         CentringCase{45, {100, -200}}));

TEST(PlanningLook, HidesPartsAndKeepsTheRest)
{
    ArticlePlanner t;
    const MeshNode& base = load(t, "U60");
    const MeshNode& wele = load(t, "WELE60");
    HIDEARTIKELCHILDREN(t.p);
    for (const MeshNode* article : {&base, &wele}) {
        // Each article's own front diffuse alpha becomes 0.9.
        EXPECT_FLOAT_EQ(article->material().own.front.diffuse.w(), 0.9f);
        for (const auto& child : article->children()) {
            const bool part = child->kind() == NodeKind::Mesh;
            const bool shownBefore = child->name() == u"neuARTIKELTEXT" || child->name().startsWith(u"ANSCHLUSSUV");
            // Mesh parts are always hidden. Other children stay shown only if they are the article
            // text or an ANSCHLUSSUV pole.
            EXPECT_EQ(child->isVisible(), !part && shownBefore) << child->name().toStdString();
        }
    }
}

TEST(Deselection, PutsTheGroupBackAndClearsThePanel)
{
    ArticlePlanner t;
    Node& a = load(t, "U60");
    Node& b = load(t, "H60");
    Node& c = load(t, "U30");
    for (Node* article : {&a, &b, &c}) {
        article->moveTo(*t.p.nodes.freeformGROUP);
        setMark(*article, kMarkBlue);
    }
    t.p.nodes.freeformGROUP->setPosition({5, 6, 7});
    t.p.nodes.MARKER3D->moveTo(b);
    t.p.nodes.MARKER3D->setVisible(true);
    // Sets every flag DEMARKIEREN must clear, together with the marker, the controls and a panel
    // value below, so that each reset can be seen.
    t.p.groupstart = t.p.dragstart = t.p.sonnemarkiert = true;
    t.p.controls.setEnabled(QStringLiteral("buttonPAPIERKORB"), true);
    t.p.controls.setChecked(QStringLiteral("cbSOCKEL"), true);
    setPanelValue(t.p, QStringLiteral("editBREITE"), 60);

    DEMARKIEREN(t.p);

    // Taken back from the last to the first.
    EXPECT_EQ(t.p.nodes.freeformGROUP->childCount(), 0);
    // The three articles come back under freeformARTIKEL in reverse order, c first.
    EXPECT_EQ(articleNodes(*t.p.nodes.freeformARTIKEL), (std::vector<Node*>{&c, &b, &a}));
    // The group's x and y go back to 0, but its z of 7 is kept.
    EXPECT_EQ(t.p.nodes.freeformGROUP->position(), QVector3D(0, 0, 7));
    for (Node* article : {&a, &b, &c})
        EXPECT_EQ(article->material().own.front.emission, kMarkWhite);
    EXPECT_FALSE(t.p.groupstart || t.p.dragstart || t.p.sonnemarkiert);
    EXPECT_EQ(t.p.currentArticle(), nullptr);
    EXPECT_FALSE(t.p.nodes.MARKER3D->isVisible());
    EXPECT_EQ(t.p.nodes.MARKER3D->parent(), t.p.nodes.projectedtextureCAM);

    const planner::ControlModel& controls = t.p.controls;
    EXPECT_FALSE(controls.isEnabled(QStringLiteral("buttonPAPIERKORB")));
    EXPECT_FALSE(controls.isEnabled(QStringLiteral("panelOBJEKTEIGENSCHAFTEN")));
    EXPECT_FALSE(controls.isChecked(QStringLiteral("cbSOCKEL")));
    EXPECT_EQ(controls.find(QStringLiteral("labelARTNR"))->caption, "kein Objekt selektiert");
    EXPECT_EQ(controls.find(QStringLiteral("labelT1T2OBJEKTEIGENSCHAFTEN"))->caption, "");
    // Seven characters wide, right-aligned, with a German comma, because the fixture's language is
    // not "E".
    EXPECT_EQ(controls.text(QStringLiteral("editBREITE")), "    0,0");
    EXPECT_EQ(panelNumber(t, "editAPLRECHTS"), 0.0);
}

TEST(PanelValue, ShowsOneDecimalRightAlignedWithoutGroupingInTheChosenLanguage)
{
    planner::testing::ScriptedUi ui;
    planner::Planner p(ui);
    const planner::ControlModel& controls = p.controls;
    // Whatever the system's number format: here the one of a run in the other language.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setPanelValue(p, QStringLiteral("editXPOS"), 1234.56);
    setPanelValue(p, QStringLiteral("editYPOS"), -0.5);
    setPanelValue(p, QStringLiteral("editZPOS"), 12345678.0);
    // The default locale is English, yet 1234.56 shows as " 1234,6". The separator follows
    // p.SPRACHE, not QLocale's default.
    EXPECT_EQ(controls.text(QStringLiteral("editXPOS")), " 1234,6");
    EXPECT_EQ(controls.text(QStringLiteral("editYPOS")), "   -0,5");
    // Padding only widens the text; 12345678,0 is ten characters and is not cut.
    EXPECT_EQ(controls.text(QStringLiteral("editZPOS")), "12345678,0");
    p.SPRACHE = QStringLiteral("E");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    setPanelValue(p, QStringLiteral("editXPOS"), 1234.56);
    // With SPRACHE "E" the point is used even under a German default locale.
    EXPECT_EQ(controls.text(QStringLiteral("editXPOS")), " 1234.6");
    QLocale::setDefault(previous);
}

// A planning view with an article placed and written to the position list the way a drop does.
struct CopyFixture : ArticlePlanner {
    // The article loaded at plan point 100, 60 with roll 90; copy() reads its position and roll.
    MeshNode* source = nullptr;

    // planningView presses speedbuttonPLANEN before the load. generatePOS then updatePOS write the
    // source's position-list record, which the copy tests read or delete.
    explicit CopyFixture(bool planningView)
    {
        p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), planningView);
        source = LADEARTIKEL(p, QStringLiteral("U60"), 100, 60, 0, 90, true);
        plans::generatePOS(p);
        plans::updatePOS(p);
    }

    // Copies at the source's own position and roll, with generatePOS as the routine that writes
    // the copy's record. COPYARTIKEL leaves the copy as the current article, which is returned.
    MeshNode* copy()
    {
        const QVector3D at = source->position();
        COPYARTIKEL(p, at.x(), at.y(), at.z(), source->rollAngle(), plans::generatePOS);
        return static_cast<MeshNode*>(p.currentArticle());
    }
};

TEST(Copying, PlacesAMarkedCopyWhereTheSourceStandsInThePlanningView)
{
    CopyFixture t(true);
    MeshNode* copy = t.copy();
    ASSERT_NE(copy, t.source);
    EXPECT_EQ(copy->name(), "ARTIKEL_U60_1003"); // two more than the last number given
    EXPECT_EQ(copy->position(), t.source->position());
    EXPECT_EQ(copy->rollAngle(), 90.0f);
    // Copying moves the mark: the source goes back to white and the copy takes aquamarine.
    EXPECT_EQ(t.source->material().own.front.emission, kMarkWhite);
    EXPECT_EQ(copy->material().own.front.emission, kMarkAquamarine);
    // In the planning view the copy's carcase part is hidden, as HIDEARTIKELCHILDREN does.
    EXPECT_FALSE(copy->findChild(QStringLiteral("K_KORPUS"))->isVisible());
    EXPECT_TRUE(t.p.controls.isEnabled(QStringLiteral("button25vor")));
    EXPECT_TRUE(t.p.controls.isEnabled(QStringLiteral("buttonDREHLINKS")));
    EXPECT_FALSE(t.p.nodes.MARKER3D->isVisible());
}

TEST(Copying, HandsOnScaleSizesStatesAndTexturePlacement)
{
    CopyFixture t(true);
    // Stretched to 1.2 times its width through the panel, which also writes the record's size.
    t.source->setScale({1.2f, 1, 1});
    catalogue::TableDataset& pos = t.p.data->tablePOS;
    ASSERT_TRUE(pos.locate(QStringLiteral("IDENT"), t.source->name()));
    pos.edit();
    pos.setField(QStringLiteral("BREITE"), 72.0);
    pos.setField(QStringLiteral("SOCKEL"), 0);
    pos.post();
    auto& worktop = static_cast<MeshNode&>(*t.source->findChild(QStringLiteral("A_APL")));
    for (QVector2D& uv : worktop.editMesh().front().texCoords)
        uv = {0.25f, 0.5f};

    MeshNode* copy = t.copy();
    EXPECT_EQ(copy->scale(), QVector3D(1.2f, 1, 1));
    const auto& copied = static_cast<const MeshNode&>(*copy->findChild(QStringLiteral("A_APL")));
    EXPECT_EQ(copied.mesh().front().texCoords, worktop.mesh().front().texCoords);
    ASSERT_TRUE(pos.locate(QStringLiteral("IDENT"), copy->name()));
    // Width and plinth come from the edited source record, depth 56 from it unchanged, and APL is
    // 1.
    EXPECT_EQ(pos.number(QStringLiteral("BREITE")), 72.0);
    EXPECT_EQ(pos.number(QStringLiteral("TIEFE")), 56.0);
    EXPECT_EQ(pos.integer(QStringLiteral("SOCKEL")), 0);
    EXPECT_EQ(pos.integer(QStringLiteral("APL")), 1);
}

TEST(Copying, WithoutASourceRecordTakesThePreviousSizesAndNoParts)
{
    CopyFixture t(true);
    // The previous sizes the copy falls back on when the source has no record.
    t.p.oldbreite = 11;
    t.p.oldtiefe = 12;
    t.p.oldhoehe = 13;
    catalogue::TableDataset& pos = t.p.data->tablePOS;
    ASSERT_TRUE(pos.locate(QStringLiteral("IDENT"), t.source->name()));
    // The source record is gone, so the copy's record takes oldbreite 11 and oldhoehe 13, with
    // plinth and worktop set to 0.
    pos.deleteCurrent();

    MeshNode* copy = t.copy();
    ASSERT_TRUE(pos.locate(QStringLiteral("IDENT"), copy->name()));
    EXPECT_EQ(pos.number(QStringLiteral("BREITE")), 11.0);
    EXPECT_EQ(pos.number(QStringLiteral("HOEHE")), 13.0);
    EXPECT_EQ(pos.integer(QStringLiteral("SOCKEL")), 0);
    EXPECT_EQ(pos.integer(QStringLiteral("APL")), 0);
}

TEST(Copying, InThe3DViewMarksTheCopyWithTheMarkerAndHidesThePoles)
{
    CopyFixture t(false);
    int photoRebuilds = 0;
    // Counts rebuilds of the photo view; the 3D-view copy triggers exactly one.
    t.p.routines.PHOTOMODUS = [&photoRebuilds] { ++photoRebuilds; };
    t.source->setPosition({100, -60, 40});
    const MeshNode& wele = load(t, "WELE60"); // its front poles are shown
    // Loading WELE60 came after the source, so aktARTIKEL is pointed back at the source so that it
    // is the article copied.
    t.p.aktARTIKEL = t.source;
    MeshNode* copy = t.copy();

    EXPECT_EQ(photoRebuilds, 1);
    const BoxNode& marker = *t.p.nodes.MARKER3D;
    EXPECT_EQ(marker.parent(), copy);
    EXPECT_TRUE(marker.isVisible());
    // Spans x 0..62, y -58..0 and z 0..87 of the copy.
    EXPECT_EQ(QVector3D(marker.width(), marker.height(), marker.depth()), QVector3D(62, 58, 87));
    // The marker box is centred on the span: 62/2 = 31, −58/2 = −29, 87/2 = 43.5.
    EXPECT_EQ(marker.position(), QVector3D(31, -29, 43.5f));
    EXPECT_EQ(t.p.aktOBERKANTE, 125.0f);
    EXPECT_TRUE(t.p.controls.isEnabled(QStringLiteral("buttonANSCHLAG"))); // hinged: tag 2
    EXPECT_TRUE(t.p.controls.isEnabled(QStringLiteral("button3Dup")));
    EXPECT_FALSE(wele.findChild(QStringLiteral("ANSCHLUSSUVL"))->isVisible());
    EXPECT_FALSE(wele.findChild(QStringLiteral("ANSCHLUSSUVR"))->isVisible());
}

TEST(Copying, DoesNothingWithoutACurrentArticle)
{
    ArticlePlanner t;
    COPYARTIKEL(t.p, 0, 0, 0, 0, plans::generatePOS);
    EXPECT_EQ(t.p.nodes.freeformARTIKEL->childCount(), 0);
    // With no current article nothing is placed and Counter keeps its starting 1000, so no name
    // number was used.
    EXPECT_EQ(t.p.Counter, 1000);
}

} // namespace
} // namespace duxo::scene
