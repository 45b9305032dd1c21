// The handle pass and the hinge side against the sample catalogue: plain handles (G100 knob, G200
// bow), handles with their own texture (G120), the front-wide handles with a mesh per size code (G510,
// G570, G590), the TRAVENO core "_ART" without handles.

#include "fittings_fixture.h"

#include "fittings/front_pass.h"
#include "fittings/handles.h"

#include "catalogue/database.h"
#include "catalogue/jpg_image.h"
#include "engine/nodes.h"
#include "scene/material_library.h"
#include "scene/article_loading.h"
#include "views/article_looks.h"

#include <sqlite3.h>

#include <algorithm>

namespace duxo::fittings::test {
namespace {

using engine::MeshNode;

// Returns the one part whose name begins with `name`; any other count fails the test, and when
// there is none, at() throws instead of reading past the end.
const MeshNode& slot(Session& s, const engine::Node& article, const char* name)
{
    const auto found = s.parts(article, QLatin1StringView(name));
    EXPECT_EQ(found.size(), 1u) << name;
    return *found.at(0);
}

void inView3D(Session& s, bool view3D)
{
    // A pressed planning button means the planning view and a released one the 3D view, the only
    // view in which the handle pass calls timerSHADOWSTimer in these tests.
    s.p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), !view3D);
}

// One slot case: the handle, the cabinet, the slot's name prefix, the catalogue mesh the slot
// should receive and the library material it should link to.
struct SlotCase {
    const char* griff;
    const char* artnr;
    const char* slot; // node name as loading gives it
    const char* mesh;
    const char* material;
};

class HandleSlots : public testing::TestWithParam<SlotCase> {};

TEST_P(HandleSlots, GetTheMeshOfTheirSlotAndSize)
{
    const SlotCase& c = GetParam();
    Session s;
    const MeshNode& article = s.place(QLatin1StringView(c.artnr));
    s.p.settings.aktGRIFF = QLatin1StringView(c.griff);
    // The handle pass reads the handle from the settings, so the setting and the argument are kept
    // equal here.
    GRIFFWECHSEL(s.p, s.p.settings.aktGRIFF);
    const MeshNode& handle = slot(s, article, c.slot);
    // The slot must hold the catalogue mesh unchanged: G570 in a 45 cm slot takes its "_45" mesh,
    // while G100 takes G100ULINKS whatever the size.
    EXPECT_TRUE(sameMesh(handle.mesh(), s.catalogueMesh(QLatin1StringView(c.mesh))));
    EXPECT_EQ(handle.material().libMaterialName, QLatin1StringView(c.material));
    EXPECT_TRUE(s.ui.messages.isEmpty()) << s.ui.messages.join(u'\n').toStdString();
}

// G570, G510 and G590 have a mesh per size code, while G100, G200 and G110 have a single mesh per
// slot side.
INSTANTIATE_TEST_SUITE_P(
    Handles, HandleSlots,
    testing::Values(SlotCase{"G570", "U4565R", "GRIFFULINKS_45", "G570ULINKS_45", "matSCHWARZCHROM"},
                    SlotCase{"G570", "U4565R", "GRIFFURECHTS_45", "G570URECHTS_45", "matSCHWARZCHROM"},
                    SlotCase{"G100", "U4565R", "GRIFFULINKS_45", "G100ULINKS", "matEDELSTAHL"},
                    SlotCase{"G510", "U6065S", "GRIFFLADE_60", "G510_60", "matEDELSTAHLWEICH"},
                    SlotCase{"G200", "U6065S", "GRIFFLADE_60", "G200", "matEDELSTAHL"},
                    SlotCase{"G590", "H6073R", "GRIFFORECHTS_60", "G590ORECHTS_60", "matEDELSTAHL"},
                    SlotCase{"G110", "H6073R", "GRIFFOLINKS_60", "G110OLINKS", "matCHROM"}),
    [](const testing::TestParamInfo<SlotCase>& info) {
        // Names such as "G570_GRIFFULINKS_45" keep the seven cases apart in the test output.
        return std::string(info.param.griff) + "_" + info.param.slot;
    });

TEST(HandlePass, TravenoFrontsHaveNoHandlesWhateverTheHandle)
{
    Session s;
    const MeshNode& article = s.place(QStringLiteral("U6065S"));
    // The 3D view is one where a handle pass would switch the shadows on, so the missing
    // timerSHADOWSTimer call shows that no handle pass ran for the "_ART" core.
    inView3D(s, true);
    s.p.settings.aktGRIFF = QStringLiteral("G570");
    s.p.settings.aktFRONT = QStringLiteral("TFME01");
    FRONTWECHSEL(s.p, zeros());
    // G000 is the mesh every slot is expected to hold under a TRAVENO front.
    const engine::MeshData none = s.catalogueMesh(QStringLiteral("G000"));
    for (const char* name : {"GRIFFLADE_60", "GRIFFULINKS_60", "GRIFFURECHTS_60"})
        EXPECT_TRUE(sameMesh(slot(s, article, name).mesh(), none)) << name;
    EXPECT_FALSE(s.calls.contains(QStringLiteral("timerSHADOWSTimer")));
}

TEST(HandlePass, EachArticleHasHandlesByTheCoreOfItsOwnColour)
{
    Session s;
    s.p.settings.aktGRIFF = QStringLiteral("G200");
    // The main colour stays the default, so the two cabinets differ in their core alone.
    s.p.settings.aktFRONT2 = QStringLiteral("TFME01"); // the accent colour of the handle-less range
    const MeshNode& main = s.place(QStringLiteral("U6065R"), 0);
    MeshNode& accent = s.place(QStringLiteral("U6065R"), 60);
    s.setRecord(accent, QStringLiteral("FRONTNR"), 2);
    FRONTWECHSEL(s.p, zeros()); // the accent's front is refitted last
    // Although the accent's TRAVENO front is refitted last, the main cabinet keeps G200 and the
    // accent cabinet gets G000, so handles follow each article's own colour.
    EXPECT_TRUE(sameMesh(slot(s, main, "GRIFFULINKS_60").mesh(), s.catalogueMesh(QStringLiteral("G200ULINKS"))));
    EXPECT_TRUE(sameMesh(slot(s, accent, "GRIFFULINKS_60").mesh(), s.catalogueMesh(QStringLiteral("G000"))));
}

TEST(HandlePass, SwitchesShadowsBackOnOnlyOutsideThePlanningView)
{
    Session s;
    s.place(QStringLiteral("U6065R"));
    inView3D(s, false);
    // In the planning view the pass records no routine at all.
    GRIFFWECHSEL(s.p, s.p.settings.aktGRIFF);
    EXPECT_TRUE(s.calls.isEmpty());
    inView3D(s, true);
    GRIFFWECHSEL(s.p, s.p.settings.aktGRIFF);
    EXPECT_EQ(s.calls, QStringList{"timerSHADOWSTimer"});
}

TEST(HandlePass, AHandleWithItsOwnTextureGetsAPrivateMaterial)
{
    Session s;
    const MeshNode& article = s.place(QStringLiteral("U6065R"));
    s.p.settings.aktGRIFF = QStringLiteral("G120");
    GRIFFWECHSEL(s.p, s.p.settings.aktGRIFF);
    const engine::NodeMaterial& m = slot(s, article, "GRIFFULINKS_60").material();
    // The material is not linked to a library entry, so setting the texture leaves other G120
    // nodes untouched.
    EXPECT_FALSE(m.isLinked());
    EXPECT_EQ(m.own.texture.image, scene::texturePicture(s.p, QStringLiteral("GRIFFTXG120")));
    // A fixed grey emission of 0.35, opaque.
    EXPECT_EQ(m.own.front.emission, QVector4D(0.35f, 0.35f, 0.35f, 1.0f));
    // The ambient is taken from the article container's own material.
    EXPECT_EQ(m.own.front.ambient, s.p.nodes.freeformARTIKEL->material().own.front.ambient);
}

TEST(HandlePass, AMissingOwnTextureIsReportedOnceAndTheSlotsKeepTheirs)
{
    // G130's own texture is renamed to a name the catalogue does not have.
    Session s({QStringLiteral("UPDATE ALIST SET EIGENMAT = 'NOTEXTURE' WHERE ARTNR = 'G130'")});
    const MeshNode& article = s.place(QStringLiteral("U6065R"));
    s.p.settings.aktGRIFF = QStringLiteral("G120");
    // G120 is fitted first so that the slots hold a texture that can be kept.
    GRIFFWECHSEL(s.p, s.p.settings.aktGRIFF);
    s.p.settings.aktGRIFF = QStringLiteral("G130");
    GRIFFWECHSEL(s.p, s.p.settings.aktGRIFF);
    // A single message, although two slots use the missing texture.
    EXPECT_EQ(s.ui.messages, QStringList{"Texture NOTEXTURE not found"});
    for (const char* name : {"GRIFFULINKS_60", "GRIFFURECHTS_60"}) {
        EXPECT_EQ(slot(s, article, name).material().own.texture.image,
                  scene::texturePicture(s.p, QStringLiteral("GRIFFTXG120")))
            << name;
    }
}

TEST(HandlePass, AHandleTheCatalogueDoesNotHaveKeepsTheOneInUse)
{
    Session s;
    const MeshNode& article = s.place(QStringLiteral("U6065R"));
    s.p.settings.aktGRIFF = QStringLiteral("G100");
    GRIFFWECHSEL(s.p, s.p.settings.aktGRIFF);
    s.p.settings.aktGRIFF = QStringLiteral("G999");
    // For an unknown handle the pass reports it, restores the setting to G100 and leaves the
    // slot's mesh as it was.
    GRIFFWECHSEL(s.p, s.p.settings.aktGRIFF);
    EXPECT_EQ(s.ui.messages, QStringList{"G999 not found"});
    EXPECT_EQ(s.p.settings.aktGRIFF, QStringLiteral("G100"));
    EXPECT_TRUE(sameMesh(slot(s, article, "GRIFFULINKS_60").mesh(), s.catalogueMesh(QStringLiteral("G100ULINKS"))));
}

// Hinge sides of the sample catalogue: "R" articles are hinged on side 1 and can be flipped, "L" ones
// on side 2 and cannot, double doors ("T") have none.
class HingeButton : public testing::Test {
protected:
    // Selects the article and clears the recorded calls and the modified flag before clicking, so
    // each check sees this click only.
    void flipUnder(engine::Node& article)
    {
        s.p.aktARTIKEL = &article;
        s.calls.clear();
        s.p.modified = false;
        buttonANSCHLAGClick(s.p);
    }

    Session s;
};

TEST_F(HingeButton, FlipsAnArticleHingedOnSideOneAndWritesItsRecord)
{
    MeshNode& article = s.place(QStringLiteral("U6065R"));
    flipUnder(article);
    // The tag holds the hinge side, and a click moves it from 1 to 2.
    EXPECT_EQ(article.tag(), 2);
    // The record stores the side as a string, not as an integer.
    EXPECT_EQ(s.record(article).field(QStringLiteral("ANSCHLAG")), QVariant(QStringLiteral("2")));
    // Unlike the front buttons, the hinge button does not call timerSHADOWSTimer.
    EXPECT_EQ(s.calls, (QStringList{"ABDECK", "PHOTOMODUS", "AUFDECK"}));
    EXPECT_TRUE(s.p.modified);
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("progressbarABDECK")));
    EXPECT_EQ(s.ui.focused, QStringLiteral("viewer3D")) << "the keys go on acting on the article";
    // The rebuilt 3D view shows the handle on the other side: hinged on side 2, on the right.
    views::show3DLook(s.p);
    // Hinged on side 2, the left slot is hidden and the right one is shown.
    EXPECT_FALSE(slot(s, article, "GRIFFULINKS_60").isVisible());
    EXPECT_TRUE(slot(s, article, "GRIFFURECHTS_60").isVisible());

    flipUnder(article);
    EXPECT_EQ(article.tag(), 1);
    EXPECT_EQ(s.record(article).field(QStringLiteral("ANSCHLAG")), QVariant(QStringLiteral("1")));
    views::show3DLook(s.p);
    EXPECT_TRUE(slot(s, article, "GRIFFULINKS_60").isVisible());
    EXPECT_FALSE(slot(s, article, "GRIFFURECHTS_60").isVisible());
}

TEST_F(HingeButton, LeavesArticlesTheCatalogueDoesNotLetFlip)
{
    // "L" and "T" articles: the tag stays as it was, only the cover flashes, and nothing is marked
    // modified.
    for (const char* artnr : {"U6065L", "U12065T"}) {
        MeshNode& article = s.place(QLatin1StringView(artnr));
        const int tag = article.tag();
        flipUnder(article);
        EXPECT_EQ(article.tag(), tag) << artnr;
        EXPECT_EQ(s.calls, (QStringList{"ABDECK", "AUFDECK"})) << artnr;
        EXPECT_FALSE(s.p.modified) << artnr;
    }
}

// A bare Planner and node, with no catalogue, test only the flipping of the tag.
TEST(Hinge, FlipsBetweenTheTwoSidesOnly)
{
    planner::testing::ScriptedUi ui;
    planner::Planner p(ui);
    engine::Node article(QStringLiteral("ARTIKEL_U6065L_1001"));
    p.aktARTIKEL = &article;
    // 0 and 7 lie outside the two sides and must pass through unchanged, and each pair of flips
    // must come back to the start.
    for (const int tag : {0, 1, 2, 7}) {
        article.setTag(tag);
        ANSCHLAGWECHSEL(p);
        const int once = article.tag();
        ANSCHLAGWECHSEL(p);
        // Worked through: 1 gives 2, 2 gives 1, while 0 and 7 stay 0 and 7.
        EXPECT_EQ(once, tag == 1 ? 2 : tag == 2 ? 1 : tag);
        EXPECT_EQ(article.tag(), tag);
    }
}

// Every handle lies inside the front it opens, and each door or drawer shows one handle, for every
// article of both ranges, every hinge side it can take and handles of every shape and length.
// The box of a part's visible mesh objects in the article's frame.
engine::Extents boxInArticle(const MeshNode& part)
{
    engine::Extents box;
    for (const engine::MeshObject& object : part.mesh()) {
        // Hidden mesh objects add nothing, so a part whose objects are all hidden yields an empty
        // box.
        if (!object.visible)
            continue;
        for (const QVector3D& v : object.vertices)
            box.add(part.localMatrix().map(v));
    }
    return box;
}

bool opensWithHandle(const QString& front)
{
    // Doors, glass doors, drawers and flaps take handles; other "F_TU" fronts are left out of the
    // check.
    return front.startsWith(u"F_TUTUER") || front.startsWith(u"F_TUGLAS") || front.startsWith(u"F_TULADE") ||
           front.startsWith(u"F_TUKLAPPE");
}

QStringList articlesWithHandles(const planner::Planner& p)
{
    sqlite3_stmt* statement = nullptr;
    // Each article whose parts list has a child beginning "GRIFF" is listed once, in sorted order.
    const char* sql = "SELECT DISTINCT ARTNR FROM PLIST WHERE CHILD LIKE 'GRIFF%' ORDER BY ARTNR";
    EXPECT_EQ(sqlite3_prepare_v2(p.db->handle(), sql, -1, &statement, nullptr), SQLITE_OK);
    QStringList found;
    // If preparation failed, statement stays null and the loop does not step at all.
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return found;
}

// The handle slots the 3D view shows with the article's hinge side.
bool shownWithHinge(const engine::Node& article, const QString& slot)
{
    // Side 1 hides the right slots (upper and lower), side 2 hides the left ones, and any other
    // tag shows all slots.
    if (article.tag() == 1)
        return !slot.contains(u"URECHTS") && !slot.contains(u"ORECHTS");
    if (article.tag() == 2)
        return !slot.contains(u"ULINKS") && !slot.contains(u"OLINKS");
    return true;
}

void expectHandlesInsideTheirFronts(Session& s, const engine::Node& article, const QString& griff)
{
    // A label such as "<article> G100 hinge 2" is printed with every failure.
    const QString where = article.name() + u' ' + griff + QStringLiteral(" hinge %1").arg(article.tag());
    // For each front: its box, how many handles are mounted on it, and how many of those are
    // shown.
    struct Front {
        engine::Extents box;
        int places = 0;
        int shown = 0;
    };
    std::vector<Front> fronts;
    for (const MeshNode* front : s.parts(article, QStringLiteral("F_TU"))) {
        if (opensWithHandle(front->name()))
            fronts.push_back({boxInArticle(*front)});
    }
    bool anyShown = false;
    for (const MeshNode* handle : s.parts(article, QStringLiteral("GRIFF"))) {
        // The mount point is the handle's position, tested against the front's box in x and z; y
        // is not compared.
        const QVector3D mount = handle->position();
        auto front = std::find_if(fronts.begin(), fronts.end(), [&mount](const Front& f) {
            return mount.x() >= f.box.min.x() && mount.x() <= f.box.max.x() && mount.z() >= f.box.min.z() &&
                   mount.z() <= f.box.max.z();
        });
        // Every handle must be mounted on some handle-taking front; otherwise this helper returns
        // at once.
        ASSERT_NE(front, fronts.end()) << where.toStdString() << ": " << handle->name().toStdString() << " on no front";
        ++front->places;
        const engine::Extents box = boxInArticle(*handle);
        // A handle with an empty box or hidden by the hinge side counts as a place but not as
        // shown.
        if (box.empty || !shownWithHinge(article, handle->name()))
            continue;
        anyShown = true;
        ++front->shown;
        // A tolerance of 0.01 absorbs rounding at the edges of the front.
        constexpr float e = 0.01f;
        const engine::Extents& f = front->box;
        // A handle longer than a narrow front is wide cannot lie inside it, wherever it is mounted.
        if (box.max.x() - box.min.x() > f.max.x() - f.min.x())
            continue;
        EXPECT_TRUE(box.min.x() >= f.min.x() - e && box.max.x() <= f.max.x() + e && box.min.z() >= f.min.z() - e &&
                    box.max.z() <= f.max.z() + e)
            << where.toStdString() << ": " << handle->name().toStdString() << " x " << box.min.x() << ".."
            << box.max.x() << " z " << box.min.z() << ".." << box.max.z() << " outside its front x " << f.min.x()
            << ".." << f.max.x() << " z " << f.min.z() << ".." << f.max.z();
    }
    // Fronts with grip recesses have no handle at all; a front made without a handle place keeps none.
    if (!anyShown)
        return;
    // A front with a mount must show exactly one handle: a door with left and right slots at hinge
    // 1 shows only the left one, which makes 1.
    for (const Front& front : fronts) {
        if (front.places > 0)
            EXPECT_EQ(front.shown, 1) << where.toStdString() << ": front at x " << front.box.min.x() << ".."
                                      << front.box.max.x() << " z " << front.box.min.z() << ".." << front.box.max.z();
    }
}

TEST(HandlePlaces, EveryHandleLiesInsideItsFrontOnePerFront)
{
    Session s;
    // More than 50 articles guards against a wrong or empty catalogue that would let the loop pass
    // with nothing checked.
    const QStringList articles = articlesWithHandles(s.p);
    ASSERT_GT(articles.size(), 50);
    // Knob, bow, vertical bow, rail, cup, and the front-wide bar and rail.
    const QStringList handles{"G100", "G200", "G300", "G400", "G600", "G510", "G590"};
    for (const QString& artnr : articles) {
        MeshNode* article = scene::LADEARTIKEL(s.p, artnr, 100, 100, 0, 0, true, zeros());
        ASSERT_NE(article, nullptr) << artnr.toStdString();
        // A tag of 0 means the article has no hinge side, so its handles are checked on one side
        // only.
        const int hinge = article->tag();
        for (const QString& griff : handles) {
            s.p.settings.aktGRIFF = griff;
            fitHandles(s.p, *article);
            expectHandlesInsideTheirFronts(s, *article, griff);
            if (hinge != 0) {
                // Flip, check, then flip back, so the next handle starts from the article's own
                // side.
                ANSCHLAGWECHSEL(s.p);
                expectHandlesInsideTheirFronts(s, *article, griff);
                ANSCHLAGWECHSEL(s.p);
            }
        }
        // The loaded article is the one ANSCHLAGWECHSEL acts on; clearing the selection before the
        // deletion leaves no pointer to a removed node.
        s.p.aktARTIKEL = nullptr;
        s.p.nodes.freeformARTIKEL->deleteChild(*article);
        // Stops after the first article that fails, so the output stays short.
        if (HasFailure())
            break;
    }
    // No handle fit on any article may have reported a message.
    EXPECT_TRUE(s.ui.messages.isEmpty()) << s.ui.messages.join(u'\n').toStdString();
}

} // namespace
} // namespace duxo::fittings::test
