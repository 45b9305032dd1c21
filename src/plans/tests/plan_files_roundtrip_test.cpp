// Saving a plan and opening it again against the sample catalogue: everything comes back.

#include "plan_files_session.h"

#include "planner/texts.h"
#include "scene/room.h"

namespace duxo::plans {
namespace {

using test::PlanSession;

// Snapshot of one article node's name, pose, scale and tag. It is taken once after saving and once
// after opening, so the two lists can be compared field by field in node order.
struct ArticleState {
    QString name;
    QVector3D position;
    QVector3D direction;
    QVector3D up;
    QVector3D scale;
    int tag = 0;
};

// Collects the articles in the order s.articles() returns them. The comparison by index in the
// first test therefore needs opening to restore the articles in the same order they were saved.
std::vector<ArticleState> states(const PlanSession& s)
{
    std::vector<ArticleState> result;
    for (const engine::Node* a : s.articles())
        result.push_back({a->name(), a->position(), a->direction(), a->up(), a->scale(), a->tag()});
    return result;
}

// The length of the difference vector must stay under 1e-4. For example, an error of 0.00005 on
// each axis gives about 0.000087 and passes. Direction and up are compared this way, while
// position and scale must match exactly.
void expectNear(const QVector3D& actual, const QVector3D& expected, const std::string& what)
{
    EXPECT_LT((actual - expected).length(), 1e-4f) << what << ": (" << actual.x() << ", " << actual.y() << ", "
                                                   << actual.z() << ") instead of (" << expected.x() << ", "
                                                   << expected.y() << ", " << expected.z() << ")";
}

// Reads the fifteen settings fields by name through byField, then appends the two front-core
// values and the range. The result is 18 strings in a fixed order, so saved and opened settings
// compare with one equality.
QStringList settingsOf(planner::Planner& p)
{
    QStringList values;
    for (const char* field : {"FRONT", "FRONT2", "APL", "KORPUS", "SOCKEL", "REGAL", "NISCHE", "LH", "FLIESE",
                              "DEKOFARBE", "GRIFF", "BODEN", "WAND", "WELE", "DECKE"})
        values << *p.settings.byField(QLatin1StringView(field));
    return values << p.settings.aktFRONTCORE << p.settings.aktFRONTCORE2 << p.aktSORTIMENT;
}

// Flattens every camera slot into six floats in the order camY, camZ, pivotX, pivotY, pivotZ,
// pivotTurn. Slot 0 fills indices 0 to 5 and slot 2 fills indices 12 to 17.
std::vector<float> viewsOf(const planner::Planner& p)
{
    std::vector<float> values;
    for (const planner::CameraSlot& s : p.camSlots)
        values.insert(values.end(), {s.camY, s.camZ, s.pivotX, s.pivotY, s.pivotZ, s.pivotTurn});
    return values;
}

// A kitchen with a door turned to its other side, a door the catalogue hangs on side 2, an article
// turned and tilted, and a resized wall element; in its own room, colours, stored views and sun.
void planKitchen(PlanSession& s)
{
    // The room sizes are typed into the edit fields before GENERIERERAUM builds the room. After
    // opening, the test expects aktRAUMBREITE 420, aktRAUMTIEFE 380 and aktRAUMHOEHE 260 back.
    planner::Planner& p = s.p;
    p.controls.setText(QStringLiteral("editRAUMBREITE"), QStringLiteral("420"));
    p.controls.setText(QStringLiteral("editRAUMTIEFE"), QStringLiteral("380"));
    p.controls.setText(QStringLiteral("editRAUMHOEHE"), QStringLiteral("260"));
    ASSERT_TRUE(scene::GENERIERERAUM(p));

    engine::Node& flipped = s.place("U6065R", 0, 0);
    // place has already written this article's record before the tag is set. The following
    // updatePOS writes the records again after the change, and is called again after the angle
    // change below.
    flipped.setTag(2);
    updatePOS(p);
    s.place("U6065L", 60, 0);
    engine::Node& turned = s.place("U6065R", 200, 30);
    turned.setRollAngle(90);
    turned.setPitchAngle(10);
    updatePOS(p);
    engine::Node& wall = s.place("WELEVS25", 300, 0);
    // Stretches the wall element to scale 1.5/1.0/0.8 and stores the sizes 150/25/200 in its
    // position record.
    s.resize(wall, {1.5f, 1.0f, 0.8f}, {150, 25, 200});

    p.settings.aktFRONT = QStringLiteral("FME03");
    p.settings.aktFRONT2 = QStringLiteral("FME04");
    p.settings.aktFLIESE = QStringLiteral("FL02");
    p.aktSORTIMENT = QStringLiteral("A");
    // By the order used in viewsOf, slot 0 gets camY 12, camZ 333, pivot (111, 160, 222) and turn
    // 35. After opening, the test finds cubeRAUMFIX at (111, 160, 222) turned 35, and cam3D at y
    // 12 and z 333.
    p.camSlots[0] = {12, 333, 111, 160, 222, 35};
    p.camSlots[2] = {-5, 280, 300, 150, 100, -120};
    p.nodes.sphereSONNE->setPosition({640, 500, -220});
}

TEST(PlanRoundTrip, OpensThePlanExactlyAsItWasSaved)
{
    PlanSession s;
    planner::Planner& p = s.p;
    planKitchen(s);
    const QString file = s.path("KUECHE.HMZ");
    s.save(file);
    // The save must clear modified. If it does not, the collected messages are printed to show
    // why.
    ASSERT_FALSE(p.modified) << s.ui.messages.join(u'\n').toStdString();
    // A save writes two files: the header under the given name and a .POS file beside it.
    ASSERT_TRUE(QFile::exists(file) && QFile::exists(s.path("KUECHE.POS")));
    EXPECT_EQ(p.controls.find(planner::kMainWindow)->caption, p.captionFORM1 + "  >>  " + file);

    const std::vector<ArticleState> saved = states(s);
    const catalogue::PlainTable savedPositions = p.data->tablePOS.dump();
    const catalogue::PlainTable savedHeader = p.data->tableKOPF.dump();
    const QStringList savedSettings = settingsOf(p);
    const std::vector<float> savedViews = viewsOf(p);
    const QVector3D savedSun = p.nodes.sphereSONNE->position();

    // Start over in another room with other colours, as after a restart.
    ASSERT_TRUE(neu2Click(p));
    p.controls.setText(QStringLiteral("editRAUMBREITE"), QStringLiteral("500"));
    ASSERT_TRUE(scene::GENERIERERAUM(p));
    p.settings.aktFRONT = QStringLiteral("FME01");
    p.settings.aktFLIESE = QStringLiteral("FL01");
    // The slot and the sun are zeroed so that only opening the file can bring their saved values
    // back.
    p.camSlots[0] = {};
    p.nodes.sphereSONNE->setPosition({});
    // Clearing the messages here means the check after opening sees only what opening itself
    // reported.
    s.ui.messages.clear();

    s.open(file);
    EXPECT_TRUE(s.ui.messages.isEmpty()) << s.ui.messages.join(u'\n').toStdString();
    EXPECT_TRUE(s.ui.questions.isEmpty());

    const std::vector<ArticleState> opened = states(s);
    // This is an ASSERT so the loop below never indexes past the shorter list.
    ASSERT_EQ(opened.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const std::string what = saved[i].name.toStdString();
        EXPECT_EQ(opened[i].name, saved[i].name);
        EXPECT_EQ(opened[i].position, saved[i].position) << what;
        expectNear(opened[i].direction, saved[i].direction, what + " direction");
        expectNear(opened[i].up, saved[i].up, what + " up");
        EXPECT_EQ(opened[i].scale, saved[i].scale) << what;
        EXPECT_EQ(opened[i].tag, saved[i].tag) << what;
    }
    // Index 0 is the door whose tag was set to 2. Index 1 is the U6065L, whose tag the test never
    // sets but still expects to be 2.
    EXPECT_EQ(opened[0].tag, 2) << "the door turned to side 2";
    EXPECT_EQ(opened[1].tag, 2) << "the door the catalogue hangs on side 2";

    const catalogue::PlainTable positions = p.data->tablePOS.dump();
    ASSERT_EQ(positions.rows.size(), savedPositions.rows.size());
    // Records are compared one at a time so a failure names the position record that differs.
    for (int r = 0; r < positions.rows.size(); ++r)
        EXPECT_EQ(positions.rows[r], savedPositions.rows[r]) << "position record " << r;
    ASSERT_EQ(p.data->tableKOPF.dump().rows, savedHeader.rows);
    EXPECT_EQ(settingsOf(p), savedSettings);
    EXPECT_EQ(viewsOf(p), savedViews);
    // Only x and z of the sun are compared.
    EXPECT_EQ(p.nodes.sphereSONNE->position().x(), savedSun.x());
    EXPECT_EQ(p.nodes.sphereSONNE->position().z(), savedSun.z());
    // The room comes back at 420, although 500 was typed into the width field before opening.
    EXPECT_EQ(p.aktRAUMBREITE, 420.0f);
    EXPECT_EQ(p.aktRAUMTIEFE, 380.0f);
    EXPECT_EQ(p.aktRAUMHOEHE, 260.0f);
    EXPECT_EQ(p.controls.text(QStringLiteral("editRAUMBREITE")), QStringLiteral("420"));

    // The 3D view stands in stored view 1; the planning view is up; nothing is selected or covered.
    EXPECT_EQ(p.nodes.cubeRAUMFIX->position(), QVector3D(111, 160, 222));
    EXPECT_FLOAT_EQ(p.nodes.cubeRAUMFIX->turnAngle(), 35);
    EXPECT_EQ(p.nodes.cam3D->position().y(), 12.0f);
    EXPECT_EQ(p.nodes.cam3D->position().z(), 333.0f);
    EXPECT_TRUE(p.controls.isDown(QStringLiteral("speedbuttonPLANEN")));
    EXPECT_EQ(p.currentArticle(), nullptr);
    EXPECT_FALSE(p.controls.isVisible(QStringLiteral("panelABDECK")));
    EXPECT_TRUE(p.controls.isVisible(QStringLiteral("progressbarABDECK")));

    // The save cleared modified, and opening must not set it again.
    EXPECT_FALSE(p.modified) << "opening leaves modified as it was";
    EXPECT_FALSE(p.newPlan);
    // The kitchen placed four articles of three types. A further U6065R is named 1005, which shows
    // the sequence counts every article, not each type separately.
    EXPECT_EQ(p.controls.find(planner::kMainWindow)->caption, p.captionFORM1 + "  >>  " + file);
    // The next article continues the sequence of the restored ones.
    EXPECT_EQ(s.place("U6065R", 0, 200).name(), QStringLiteral("ARTIKEL_U6065R_1005"));
}

// Worktop, plinth and wall-element parts of a resized article keep the density of their texture: their
// coordinates are those of the article at catalogue size times the stretch along each face.
TEST(PlanRoundTrip, StretchedPartsKeepTheirGrain)
{
    PlanSession s;
    planner::Planner& p = s.p;
    // Stretches the base unit to 1.5 wide, 0.8 deep and 1.0 high. The F_TUOU objects should then
    // have x texture coordinates times 0.8 and y times 1.5.
    s.resize(s.place("U6065R", 0, 0), {1.5f, 0.8f, 1.0f}, {90, 52, 92});
    s.resize(s.place("WELEVS25", 200, 0), {0.5f, 2.0f, 0.8f}, {50, 50, 200});
    const QString file = s.path("STRETCH.HMZ");
    s.save(file);
    s.open(file);
    ASSERT_EQ(s.articles().size(), 2u) << s.ui.messages.join(u'\n').toStdString();

    // Each entry pairs a part-name mark and an object-name mark with the factor expected on the u
    // and v texture coordinates.
    struct Expected {
        const char* part;
        const char* object;
        QVector2D scale;
    };
    const std::pair<const char*, std::vector<Expected>> articles[] = {
        {"U6065R",
         {{"A_", "F_TUVH", {1.0f, 1.5f}},
          {"A_", "F_TULR", {1.0f, 0.8f}},
          {"A_", "F_TUOU", {0.8f, 1.5f}},
          {"S_", "F_TUVH", {1.0f, 1.5f}},
          {"S_", "SEITE", {1.0f, 1.0f}}}}, // no mark: left as it is
        {"WELEVS25", {{"WELEBOX", "VH", {0.5f, 0.8f}}, {"WELEBOX", "LR", {2.0f, 0.8f}}, {"WELEBOX", "OU", {0.5f, 2.0f}}}},
    };
    for (std::size_t a = 0; a < std::size(articles); ++a) {
        const auto& [artnr, expected] = articles[a];
        const engine::Node& restored = *s.articles()[a];
        // A fresh load of the same article at catalogue size, used as the source of the
        // unstretched texture coordinates. Children are matched to the restored article by index
        // c, and mesh objects by index o.
        const engine::MeshNode& reference =
            *scene::LADEARTIKEL(p, QLatin1StringView(artnr), 0, 300, 0, 0, true);
        int checked = 0;
        for (const Expected& e : expected) {
            for (int c = 0; c < restored.childCount(); ++c) {
                const auto* part = restored.child(c)->as<engine::MeshNode>();
                const auto* fresh = reference.child(c)->as<engine::MeshNode>();
                // Children that are not meshes, or whose name lacks the part mark, are skipped.
                if (!part || !part->name().contains(QLatin1StringView(e.part)))
                    continue;
                for (int o = 0; o < part->objectCount(); ++o) {
                    const engine::MeshObject& object = part->mesh()[std::size_t(o)];
                    if (!object.name.contains(QLatin1StringView(e.object)))
                        continue;
                    const engine::MeshObject& original = fresh->mesh()[std::size_t(o)];
                    ASSERT_EQ(object.texCoords.size(), original.texCoords.size());
                    for (std::size_t t = 0; t < object.texCoords.size(); ++t) {
                        EXPECT_NEAR(object.texCoords[t].x(), original.texCoords[t].x() * e.scale.x(), 1e-4)
                            << artnr << " " << e.part << " " << e.object;
                        EXPECT_NEAR(object.texCoords[t].y(), original.texCoords[t].y() * e.scale.y(), 1e-4)
                            << artnr << " " << e.part << " " << e.object;
                    }
                    // Counts every object that matched any entry.
                    ++checked;
                }
            }
        }
        // The total must reach the number of entries, so a table whose marks match no objects
        // fails instead of passing with nothing checked.
        EXPECT_GE(checked, int(expected.size())) << artnr;
    }
}

// A name typed without extension is saved with ".HMZ"; plans saved the old way, without an extension
// beside a list whose name lost three characters, or with the older extension, still open.
TEST(PlanRoundTrip, PlansSavedTheOldWayStillOpen)
{
    PlanSession s;
    s.place("U6065R", 10, 20);
    // The name is given without an extension, so the save writes KUECHE1.HMZ and KUECHE1.POS,
    // which the copies below depend on.
    ASSERT_TRUE(s.save(s.path("KUECHE1")));
    // Two old layouts are built. In the first, the header has no extension and its list name drops
    // the last three characters of "KUECHE1" before "POS", giving "KUECPOS". In the second, the
    // header uses the older extension, with ALT.POS beside it.
    const std::pair<const char*, const char*> oldWay[] = {{"KUECHE1", "KUECPOS"}, {"ALT.TJ3", "ALT.POS"}};
    for (const auto& [header, positions] : oldWay) {
        ASSERT_TRUE(QFile::copy(s.path("KUECHE1.HMZ"), s.path(header)));
        ASSERT_TRUE(QFile::copy(s.path("KUECHE1.POS"), s.path(positions)));
    }
    // Each of the three headers must open to the single article the first save stored.
    for (const char* name : {"KUECHE1.HMZ", "KUECHE1", "ALT.TJ3"}) {
        s.open(s.path(name));
        EXPECT_EQ(s.articleNames(), QStringList{"ARTIKEL_U6065R_1001"}) << name;
    }
    // None of the three openings may leave a message.
    EXPECT_TRUE(s.ui.messages.isEmpty()) << s.ui.messages.join(u'\n').toStdString();
}

} // namespace
} // namespace duxo::plans
