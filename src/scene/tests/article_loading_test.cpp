/*
 * Tests of LADEARTIKEL and its helpers labelOffset, connectionPoint, restoreCounter and
 * sequenceNumber, run against the fixture catalogue. Each test builds a fresh ArticlePlanner, so
 * the sequence counter starts again and the first article is numbered 1001. Nodes are identified
 * by their child names, by their first mesh object's name and by texture image width. User
 * messages collect in t.ui.messages, which tests clear before the load they check.
 */
#include "article_fixture.h"

#include "scene/article_loading.h"

#include <QLocale>

#include <stdexcept>

namespace duxo::scene {
namespace {

using namespace engine;
using test::ArticlePlanner;

// Each component may differ by 1e-4; a failure is labelled with its axis.
void expectNear(const QVector3D& actual, const QVector3D& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-4) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), 1e-4) << "y";
    EXPECT_NEAR(actual.z(), expected.z(), 1e-4) << "z";
}

// Direct children only, in their order under the node.
QStringList childNames(const Node& node)
{
    QStringList names;
    for (const auto& child : node.children())
        names << child->name();
    return names;
}

// The first mesh object's name tells which catalogue mesh a part got.
QString meshOf(const Node& part)
{
    // Empty for a node that is not a mesh node or has no objects.
    const auto* mesh = part.as<MeshNode>();
    return mesh && mesh->objectCount() > 0 ? mesh->mesh().front().name : QString();
}

// Throws with the collected messages when loading returns null, so a test fails there instead of
// using a null node.
MeshNode& load(ArticlePlanner& t, const char* artnr, QVector3D plan = {}, float rot = 0, bool neu = false)
{
    MeshNode* article = LADEARTIKEL(t.p, QLatin1StringView(artnr), plan.x(), plan.y(), plan.z(), rot, neu);
    if (!article)
        throw std::runtime_error("not loaded: " + t.ui.messages.join(u'\n').toStdString());
    return *article;
}

struct FrameCase {
    QVector3D plan;
    float roll;
    QVector3D nodePosition;
    QVector3D originInRoom;    // the body's back-left-bottom corner
    QVector3D farCornerInRoom; // front-right-top
};

class ArticleFrames : public testing::TestWithParam<FrameCase> {};

// Local (60, -56, 85) is the far corner: width along X, depth along negative Y, height along Z.
TEST_P(ArticleFrames, PutTheBodyWherePlanCoordinatesSay)
{
    const FrameCase& c = GetParam();
    ArticlePlanner t;
    const MeshNode& article = load(t, "U60", c.plan, c.roll); // 60 wide, 56 deep, 85 high
    expectNear(article.position(), c.nodePosition);
    EXPECT_EQ(article.rollAngle(), c.roll);
    expectNear(article.localToAbsolute({0, 0, 0}), c.originInRoom);
    expectNear(article.localToAbsolute({60, -56, 85}), c.farCornerInRoom);
}

INSTANTIATE_TEST_SUITE_P(
    Plan, ArticleFrames,
    testing::Values(
        // Its back to the front wall, its front toward the back wall.
        FrameCase{{100, 60, 0}, 0, {100, -60, 0}, {100, 0, 60}, {160, 85, 116}},
        // Turned to stand with its back against the left wall, its front toward the right one.
        FrameCase{{0, 60, 0}, 90, {0, -60, 0}, {0, 0, 60}, {56, 85, 0}},
        FrameCase{{10, 20, 30}, 0, {10, -20, 30}, {10, 30, 20}, {70, 115, 76}}));

TEST(ArticleLoading, ANewArticleStandsAtItsCatalogueHeight)
{
    ArticlePlanner t;
    // A new article takes ABSTANDBODEN 147; otherwise the given z of 50 stays.
    EXPECT_EQ(load(t, "H60", {0, 0, 50}, 0, true).position().z(), 147.0f);
    EXPECT_EQ(load(t, "H60", {0, 0, 50}, 0, false).position().z(), 50.0f);
}

struct ChildrenCase {
    const char* artnr;
    QStringList children;
};

class ArticleChildren : public testing::TestWithParam<ChildrenCase> {};

TEST_P(ArticleChildren, ComeInTheirContractOrder)
{
    ArticlePlanner t;
    EXPECT_EQ(childNames(load(t, GetParam().artnr)), GetParam().children);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ArticleChildren,
    testing::Values(
        ChildrenCase{"U60",
                     {"neuARTIKELTEXT", "COLBOX", "UVM", "ANSCHLUSSUHL", "ANSCHLUSSUHR", "K_KORPUS", "S_SOCKEL", "A_APL",
                      "F_TUTUER", "GRIFFULINKS_60", "GRIFFLADE_40", "GLASBODEN", "EIGENBRETT"}},
        ChildrenCase{"H60", {"neuARTIKELTEXT", "COLBOX", "UVM", "ANSCHLUSSUHL", "ANSCHLUSSUHR", "ANSCHLUSSUHM", "K_KORPUS"}},
        // A free-standing appliance: no collision box, and no label as it is not of type ARTIKEL.
        ChildrenCase{"WM60", {"UVM", "ANSCHLUSSUHL", "ANSCHLUSSUHR"}},
        // Not of type ARTIKEL: no label. Wall elements connect at their front edge too.
        ChildrenCase{"WELE60", {"COLBOX", "UVM", "ANSCHLUSSUHL", "ANSCHLUSSUHR", "ANSCHLUSSUVL", "ANSCHLUSSUVR", "K_KORPUS"}},
        // A window: the pane is the fifth child, which the photo view relies on.
        ChildrenCase{"xxF090", {"COLBOX", "UVM", "ANSCHLUSSUHL", "ANSCHLUSSUHR", "FENSTERSCHEIBE90", "FENSTERRAHMEN90"}}));

TEST(ArticleLoading, GivesTheArticleNodeItsSymbolTagAndTexture)
{
    ArticlePlanner t;
    const MeshNode& article = load(t, "U60");
    // Pattern ARTIKEL_<ARTNR>_<sequence number>.
    EXPECT_EQ(article.name(), "ARTIKEL_U60_1001");
    EXPECT_EQ(meshOf(article), "PLAN");
    EXPECT_EQ(article.tag(), 2);
    EXPECT_FALSE(article.material().isLinked());
    EXPECT_EQ(article.material().own.texture.image.width(), 8); // MAPU
    EXPECT_EQ(article.material().own.front.ambient, t.p.nodes.freeformARTIKEL->material().own.front.ambient);
    EXPECT_TRUE(article.isVisible());
    EXPECT_EQ(t.p.currentArticle(), &article);
    EXPECT_EQ(t.p.aktBREITE, 60.0f);
    EXPECT_EQ(t.p.aktTIEFE, 56.0f);
    EXPECT_EQ(t.p.aktHOEHE, 85.0f);
    EXPECT_TRUE(t.p.modified);
    EXPECT_TRUE(t.p.controls.isEnabled(QStringLiteral("panelOBJEKTEIGENSCHAFTEN")));
    EXPECT_TRUE(t.ui.messages.isEmpty()) << t.ui.messages.join(u'\n').toStdString();
}

struct LabelCase {
    float breite;
    const char* kat;
    const char* artnr;
    const char* artnrneu;
    float offset;
};

class LabelOffsets : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelOffsets, FollowTheTableWithLaterRowsWinning)
{
    const LabelCase& c = GetParam();
    // Later matching rows win: the last case matches SPUELE, PPS89 and CERAN rows at once and gets
    // the CERAN value 47. Widths 5, 10 and 15 give -6, but 15.5 and 4 give 0.
    EXPECT_EQ(labelOffset(c.breite, QLatin1StringView(c.kat), QLatin1StringView(c.artnr),
                          QLatin1StringView(c.artnrneu)),
              c.offset);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LabelOffsets,
    testing::Values(LabelCase{60, "U60", "U60", "U60", 0}, LabelCase{30, "", "", "", 16}, LabelCase{15, "", "", "", -6},
                    LabelCase{10, "", "", "", -6}, LabelCase{5, "", "", "", -6}, LabelCase{15.5f, "", "", "", 0},
                    LabelCase{4, "", "", "", 0}, LabelCase{2.5f, "", "", "", -12}, LabelCase{2, "", "", "", -12},
                    LabelCase{45, "SPUELE45", "", "", 7}, LabelCase{30, "SPUELE", "", "", 7},
                    LabelCase{90, "DH90", "", "", 16}, LabelCase{60, "", "zzPPS89", "", 12},
                    LabelCase{60, "", "zzPS56S", "", 12}, LabelCase{60, "", "BF135", "", 15},
                    LabelCase{60, "", "UEB135", "", 15}, LabelCase{60, "", "", "UEK90", 10},
                    LabelCase{60, "", "", "UE110", 10}, LabelCase{60, "", "", "SPD90", 10},
                    LabelCase{30, "", "", "UV30", 28}, LabelCase{30, "", "", "UVA30", 28},
                    LabelCase{30, "", "", "ORE30", 14}, LabelCase{30, "", "", "OV30", 11},
                    LabelCase{60, "", "", "ORAL", 16}, LabelCase{60, "", "", "SRAL", 16},
                    LabelCase{60, "", "", "H1395", 16}, LabelCase{60, "", "", "H1265", 16},
                    LabelCase{60, "", "", "H1135", 16}, LabelCase{60, "", "", "CERAN60", 47},
                    LabelCase{10, "SPUELE", "PPS89", "CERANUV30", 47}, LabelCase{60, "", "", "XCERAN", 0}));

TEST(ArticleLoading, LaysTheLabelFlatBehindTheFrontFace)
{
    ArticlePlanner t;
    const auto* label = load(t, "U30").findChild(QStringLiteral("neuARTIKELTEXT"))->as<FlatTextNode>();
    ASSERT_NE(label, nullptr);
    // X 3; Y is the negative depth plus the width-30 offset 16; Z 8000.
    EXPECT_EQ(label->position(), QVector3D(3, -56 + 16, 8000));
    EXPECT_EQ(label->text(), "U30");
    EXPECT_EQ(label->style().pixelSize, t.p.nodes.glFlatText1->style().pixelSize);
    EXPECT_EQ(label->style().colour, t.p.nodes.glFlatText1->style().colour);
    EXPECT_EQ(label->scale(), t.p.nodes.glFlatText1->scale());
    EXPECT_FALSE(label->isPickable());
    EXPECT_TRUE(label->isVisible());

    t.p.controls.setChecked(QStringLiteral("optionHIDEARTNR"), true);
    // The option takes effect on the next load's label.
    EXPECT_FALSE(load(t, "U30").findChild(QStringLiteral("neuARTIKELTEXT"))->isVisible());
}

TEST(ArticleLoading, SizesTheCollisionBoxByCatalogueOrBySymbol)
{
    ArticlePlanner t;
    const auto* box = load(t, "U60").findChild(QStringLiteral("COLBOX"))->as<BoxNode>();
    ASSERT_NE(box, nullptr);
    // Each measure is 0.3 below the body's 60 × 85 × 56, and the box stands at the body's centre
    // (30, -28, 42.5).
    EXPECT_NEAR(box->width(), 59.7, 1e-4);
    EXPECT_NEAR(box->height(), 84.7, 1e-4);
    EXPECT_NEAR(box->depth(), 55.7, 1e-4);
    EXPECT_EQ(box->position(), QVector3D(30, -28, 42.5f));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->collisionBehaviours(), t.p.nodes.collision1->collisionBehaviours());
    // Width, height and depth run along room X, Y and Z.
    expectNear(box->absoluteRight() * box->absoluteRight(), {1, 0, 0});
    expectNear(box->absoluteUp() * box->absoluteUp(), {0, 1, 0});

    // A room element's box follows its plan symbol (90 × 10) and catalogue height (120), enlarged.
    const auto* window = load(t, "xxF090").findChild(QStringLiteral("COLBOX"))->as<BoxNode>();
    // Symbol 90 × 10 and height 120, each plus 5, centred at height 60.
    EXPECT_EQ(QVector3D(window->width(), window->height(), window->depth()), QVector3D(95, 125, 15));
    EXPECT_EQ(window->position(), QVector3D(45, -5, 60));
}

TEST(ArticleLoading, StandsConnectionPolesWhereTheCatalogueSays)
{
    ArticlePlanner t;
    const MeshNode& base = load(t, "U60");
    const auto* left = base.findChild(QStringLiteral("ANSCHLUSSUHL"))->as<CylinderNode>();
    ASSERT_NE(left, nullptr);
    // Both numbers are divided by 10 and the second is negated: "125;40" gives (12.5, -4, 0).
    EXPECT_EQ(left->position(), QVector3D(12.5f, -4, 0)); // "125;40"
    EXPECT_EQ(base.findChild(QStringLiteral("ANSCHLUSSUHR"))->position(), QVector3D(60, 0, 0)); // none: the width
    EXPECT_EQ(left->topRadius(), 2.0f);
    EXPECT_EQ(left->bottomRadius(), 2.0f);
    EXPECT_EQ(left->height(), 2000.0f);
    EXPECT_EQ(left->slices(), 4);
    EXPECT_EQ(left->stacks(), 1);
    EXPECT_FALSE(left->isVisible());
    EXPECT_EQ(left->material().own.front, t.p.nodes.OBJEKTSNAP->material().own.front);
    EXPECT_EQ(left->collisionBehaviours(), t.p.nodes.collision2->collisionBehaviours());
    expectNear(left->absoluteUp() * left->absoluteUp(), {0, 1, 0}); // upright in the room

    EXPECT_EQ(load(t, "H60").findChild(QStringLiteral("ANSCHLUSSUHM"))->position(), QVector3D(30, 0, 0));

    const MeshNode& wele = load(t, "WELE60");
    EXPECT_EQ(wele.findChild(QStringLiteral("ANSCHLUSSUVL"))->position(), QVector3D(0, -2, 0));
    EXPECT_EQ(wele.findChild(QStringLiteral("ANSCHLUSSUVR"))->position(), QVector3D(60, -2, 0));
    EXPECT_TRUE(wele.findChild(QStringLiteral("ANSCHLUSSUVR"))->isVisible());

    // Texts that are not two numbers leave the poles at their defaults.
    const MeshNode& faulty = load(t, "U45");
    EXPECT_EQ(faulty.findChild(QStringLiteral("ANSCHLUSSUHL"))->position(), QVector3D(0, 0, 0));
    EXPECT_EQ(faulty.findChild(QStringLiteral("ANSCHLUSSUHR"))->position(), QVector3D(45, 0, 0));
    // The middle pole has no default: it is left out rather than put on the left one.
    EXPECT_EQ(faulty.findChild(QStringLiteral("ANSCHLUSSUHM")), nullptr);
}

TEST(ArticleLoading, ReadsConnectionPointsInTheUsersLocale)
{
    // The default locale is saved and put back at the end, so later tests parse as before.
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(connectionPoint(QStringLiteral("125;40")), QVector3D(12.5f, -4, 0));
    EXPECT_EQ(connectionPoint(QStringLiteral(" 600 ; 0 ")), QVector3D(60, 0, 0));
    EXPECT_EQ(connectionPoint(QStringLiteral("12.5;40")), QVector3D(1.25f, -4, 0));
    // "1,250;0" fails in the C locale and "1.250;40" fails in German: the other locale's
    // separators are not accepted.
    for (const char* bad : {"", "125", "125;", "abc;40", "1;2;3", "1,250;0", "inf;0"})
        EXPECT_FALSE(connectionPoint(QLatin1StringView(bad))) << bad;

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(connectionPoint(QStringLiteral("12,5;40")), QVector3D(1.25f, -4, 0));
    EXPECT_FALSE(connectionPoint(QStringLiteral("1.250;40")));
    QLocale::setDefault(previous);
}

TEST(ArticleLoading, FitsPartsAndPlacesThemInTheArticleFrame)
{
    ArticlePlanner t;
    const MeshNode& article = load(t, "U60");
    const auto* front = article.findChild(QStringLiteral("F_TUTUER"))->as<MeshNode>();
    ASSERT_NE(front, nullptr);
    // The 100 cm model fitted to 59.7 × 75 × 2.
    expectNear(front->localExtents().min, {0, -2, 0});
    expectNear(front->localExtents().max, {59.7f, 0, 75});
    // X across, Y up, Z toward the front.
    expectNear(front->position(), {0.15f, -56, 10});
    const Node& shelf = *article.findChild(QStringLiteral("GLASBODEN"));
    EXPECT_EQ(shelf.rollAngle(), -90.0f);
    EXPECT_EQ(shelf.turnAngle(), 90.0f);

    // Every node fits its own copy of a mesh: a second article's front is not fitted twice.
    const MeshNode& second = load(t, "U60");
    expectNear(second.findChild(QStringLiteral("F_TUTUER"))->localExtents().max, {59.7f, 0, 75});
}

TEST(ArticleLoading, TakesTheFrontCoresMeshOrFallsBackToThePartsOwn)
{
    ArticlePlanner t;
    // The default front core gives F_TUTUER_PLAN; with aktFRONTCORE "_ART" the part's own mesh
    // F_TUTUER is used, and without a message.
    EXPECT_EQ(meshOf(*load(t, "U60").findChild(QStringLiteral("F_TUTUER"))), "F_TUTUER_PLAN");
    t.p.settings.aktFRONTCORE = QStringLiteral("_ART");
    EXPECT_EQ(meshOf(*load(t, "U60").findChild(QStringLiteral("F_TUTUER"))), "F_TUTUER");
    EXPECT_TRUE(t.ui.messages.isEmpty()) << t.ui.messages.join(u'\n').toStdString();
}

TEST(ArticleLoading, NamesHandleSlotsBySizeAndGivesThemTheCurrentHandle)
{
    ArticlePlanner t;
    const MeshNode& article = load(t, "U60");
    const Node& side = *article.findChild(QStringLiteral("GRIFFULINKS_60"));
    const Node& drawer = *article.findChild(QStringLiteral("GRIFFLADE_40"));
    // The side slot gets the handle mesh with the slot's suffix; the drawer slot gets the plain
    // G100 mesh.
    EXPECT_EQ(meshOf(side), "G100ULINKS");
    EXPECT_EQ(meshOf(drawer), "G100");
    EXPECT_EQ(side.material().libMaterialName, "matCHROM");

    // A handle with a texture of its own.
    ASSERT_TRUE(t.p.data->queryGRIFF.locate(QStringLiteral("ARTNR"), QStringLiteral("G120")));
    const Node& own = *load(t, "U60").findChild(QStringLiteral("GRIFFLADE_40"));
    EXPECT_FALSE(own.material().isLinked());
    EXPECT_EQ(own.material().own.texture.image.width(), 32);
    EXPECT_EQ(own.material().own.front.emission, QVector4D(0.8f, 0.8f, 0.8f, 1));
}

TEST(ArticleLoading, GivesPartsLibraryOrOwnMaterialsAndShadows)
{
    ArticlePlanner t;
    const MeshNode& base = load(t, "U60");
    const Node& carcase = *base.findChild(QStringLiteral("K_KORPUS"));
    EXPECT_EQ(carcase.material().libMaterialName, "matKORPUS");
    EXPECT_TRUE(carcase.castsShadow());
    EXPECT_FALSE(base.findChild(QStringLiteral("GLASBODEN"))->castsShadow()); // matGLAS

    const Node& board = *base.findChild(QStringLiteral("EIGENBRETT"));
    EXPECT_FALSE(board.material().isLinked());
    EXPECT_EQ(board.material().own.texture.image.width(), 16); // HOLZ
    EXPECT_EQ(board.material().own.front.diffuse.w(), 1.0f);
    EXPECT_TRUE(board.castsShadow());

    const MeshNode& window = load(t, "xxF090");
    const Node& pane = *window.child(4);
    // The window's fifth child, index 4, is the pane.
    EXPECT_EQ(pane.material().own.texture.image.width(), 24); // AUSSICHT1
    EXPECT_EQ(pane.material().own.front.emission, QVector4D(1, 1, 1, 1));
    EXPECT_FALSE(pane.castsShadow());
    EXPECT_FALSE(window.child(5)->castsShadow()); // FENSTER in its name
}

TEST(ArticleLoading, CountsSequenceNumbersAndContinuesAboveRestoredNames)
{
    ArticlePlanner t;
    EXPECT_EQ(load(t, "U60").name(), "ARTIKEL_U60_1001");
    EXPECT_EQ(load(t, "H60").name(), "ARTIKEL_H60_1002");

    // An opened plan: its articles get back the names they were saved with.
    load(t, "U60").setName(QStringLiteral("ARTIKEL_U60_1040"));
    load(t, "H60").setName(QStringLiteral("ARTIKEL_H60_1007"));
    // restoreCounter also reads names under freeformSELFILUM: the highest stored number is 1041,
    // so the next load is numbered 1042.
    load(t, "U30").moveTo(*t.p.nodes.freeformSELFILUM);
    t.p.nodes.freeformSELFILUM->child(0)->setName(QStringLiteral("ARTIKEL_U30_1041"));
    restoreCounter(t.p);
    EXPECT_EQ(t.p.Counter, 1041);
    EXPECT_EQ(load(t, "U60").name(), "ARTIKEL_U60_1042");

    // Lower stored numbers leave the count where it is.
    t.p.Counter = 1050;
    restoreCounter(t.p);
    EXPECT_EQ(t.p.Counter, 1050);
}

TEST(ArticleLoading, SequenceNumberIsTheNamesLastPart)
{
    EXPECT_EQ(sequenceNumber(QStringLiteral("ARTIKEL_U60_1001")), 1001);
    // A name with an empty last part, or with no underscore, has no sequence number.
    EXPECT_EQ(sequenceNumber(QStringLiteral("ARTIKEL_U60_")), std::nullopt);
    EXPECT_EQ(sequenceNumber(QStringLiteral("ARTIKEL")), std::nullopt);
}

TEST(ArticleLoading, BuildsThePlaceholderForAnArticleNoLongerInTheCatalogue)
{
    ArticlePlanner t;
    const MeshNode& article = load(t, "U99");
    EXPECT_EQ(t.ui.messages, QStringList{"U99 nicht mehr verfügbar!"});
    EXPECT_EQ(article.name(), "ARTIKEL_FRAGEZEICHEN_1001");
    EXPECT_EQ(article.findChild(QStringLiteral("FRAGEZEICHENBOX"))->material().own.texture.image.width(), 40);

    t.p.SPRACHE = QStringLiteral("E");
    t.ui.messages.clear();
    load(t, "U98");
    EXPECT_EQ(t.ui.messages, QStringList{"U98 no longer available!"});
    // Said once: another placeholder for a number already reported comes silently.
    t.ui.messages.clear();
    // Placeholders use up numbers too: U99 got 1001 and U98 got 1002, so this one is 1003.
    EXPECT_EQ(load(t, "U99").name(), "ARTIKEL_FRAGEZEICHEN_1003");
    EXPECT_TRUE(t.ui.messages.isEmpty());
}

TEST(ArticleLoading, ReportsMissingTexturesAndPartsListsInOneMessage)
{
    ArticlePlanner t;
    load(t, "H60");
    t.ui.messages.clear();
    const MeshNode& faulty = load(t, "U45");
    // Both faults come as one message, joined by a newline.
    EXPECT_EQ(t.ui.messages, QStringList{"Shapemap NOMAP not found!\nNo PLIST-Entries for U45"});
    // The question mark, never the picture of the record the texture query stood on (MAPU of H60).
    EXPECT_EQ(faulty.material().own.texture.image.width(), 40);
    // No PLIST entries, and no UHM because "225,0" does not parse: label, box, UVM and the two end
    // poles.
    EXPECT_EQ(faulty.childCount(), 5);
}

TEST(ArticleLoading, PutsAQuestionMarkBoxWhereTheCatalogueHasNoMesh)
{
    ArticlePlanner t;
    load(t, "U60");
    t.ui.messages.clear();
    const MeshNode& faulty = load(t, "U46");
    // Each missing mesh and texture is named in one message, in load order, with NOHOLZ named
    // once.
    EXPECT_EQ(t.ui.messages, QStringList{"NOSHAPE not found!\nK_FEHLT not found!\nTexture NOHOLZ not found!"});

    // The plan symbol stands as a box of the article's size, not as the mesh loaded before.
    expectNear(faulty.localExtents().min, {0, -56, 0});
    expectNear(faulty.localExtents().max, {46, 0, 85});
    // The part as a box of its own size where the part stands, shown with the question mark.
    const MeshNode& missing = static_cast<const MeshNode&>(*faulty.findChild(QStringLiteral("K_FEHLT")));
    expectNear(missing.localExtents().min, {0, -50, 0});
    expectNear(missing.localExtents().max, {44, 0, 75});
    // The part's X 1 and Y 10 become local X 1 and Z 10; it has no Z, so local Y stays 0.
    expectNear(missing.position(), {1, 0, 10});
    EXPECT_FALSE(missing.material().isLinked());
    EXPECT_EQ(missing.material().own.texture.image.width(), 40);
    EXPECT_EQ(missing.material().own.front.diffuse.w(), 1.0f);
    // A missing own texture is the question mark.
    for (const auto& child : faulty.children()) {
        if (child->name() == u"EIGENBRETT") {
            EXPECT_EQ(child->material().own.texture.image.width(), 40);
        }
    }
}

TEST(ArticleLoading, RefusesRecordsThatCannotBecomeNodeNamesAndLeavesNothingBehind)
{
    ArticlePlanner t;
    MeshNode& kept = load(t, "U60");
    t.p.modified = false;
    for (const char* artnr : {"U_60", "U61"}) {
        t.ui.messages.clear();
        // Neither refused record may leave a node, use a sequence number or mark the plan
        // modified, which the checks after the loop confirm.
        EXPECT_EQ(LADEARTIKEL(t.p, QLatin1StringView(artnr), 0, 0, 0, 0, true), nullptr);
        ASSERT_FALSE(t.ui.messages.isEmpty());
        EXPECT_TRUE(t.ui.messages.last().contains(QLatin1StringView(artnr))) << t.ui.messages.last().toStdString();
    }
    // For U61 the part's name 9TEIL is reported as well as the ARTNR.
    EXPECT_TRUE(t.ui.messages.last().contains(u"9TEIL"));
    EXPECT_EQ(t.p.nodes.freeformARTIKEL->childCount(), 1);
    EXPECT_EQ(t.p.currentArticle(), &kept);
    EXPECT_EQ(t.p.Counter, 1001);
    EXPECT_FALSE(t.p.modified);
}

} // namespace
} // namespace duxo::scene
