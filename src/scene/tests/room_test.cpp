/*
 * Checks the room dialog of a planner built on the fixed scene. Measures typed into the three room
 * edits are read in the chosen language, clamped, stored and written back, and text that is no
 * number is refused. The room's boxes, mirrors and texture repeats follow the stored measures.
 * Further tests cover the warning about articles left outside, the camera reset, cancelling and
 * collision set 3. The Room fixture sets a German default locale and opens panelRAUM before each
 * test; type() fills the width, depth and height edits, and typed() reads them back in that order.
 */
#include "scene_fixture.h"

#include "scene/camera_reset.h"
#include "scene/room.h"

#include "engine/collision.h"
#include "planner/texts.h"

#include <QLocale>

namespace duxo::scene {
namespace {

using namespace engine;

// Compares each axis within 0.001 and prints `what` with a failure, so a table row names the node
// it belongs to.
void expectNear(const QVector3D& actual, const QVector3D& expected, const QString& what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-3) << what.toStdString();
    EXPECT_NEAR(actual.y(), expected.y(), 1e-3) << what.toStdString();
    EXPECT_NEAR(actual.z(), expected.z(), 1e-3) << what.toStdString();
}

class Room : public ::testing::Test {
protected:
    Room()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        planner::initialTexts(p.controls);
        p.controls.setVisible(QStringLiteral("panelRAUM"), true);
    }
    // Restores the C locale so the German default does not reach later tests.
    ~Room() override { QLocale::setDefault(QLocale::c()); }

    void type(const QString& width, const QString& depth, const QString& height)
    {
        p.controls.setText(QStringLiteral("editRAUMBREITE"), width);
        p.controls.setText(QStringLiteral("editRAUMTIEFE"), depth);
        p.controls.setText(QStringLiteral("editRAUMHOEHE"), height);
    }
    QStringList typed() const
    {
        return {p.controls.text(QStringLiteral("editRAUMBREITE")), p.controls.text(QStringLiteral("editRAUMTIEFE")),
                p.controls.text(QStringLiteral("editRAUMHOEHE"))};
    }
    // The material is dereferenced unchecked, so it must exist in the fixed scene; returns the
    // first texture scale factor, and repeatT the second.
    float repeatS(const char* material) { return p.scene.materials().find(QString::fromLatin1(material))->texture.scale.x(); }
    float repeatT(const char* material) { return p.scene.materials().find(QString::fromLatin1(material))->texture.scale.y(); }

    test::ScenePlanner s;
    planner::Planner& p = s.p;
    planner::FixedNodes& n = s.p.nodes;
};

// The rows show the bounds: width 1000 becomes 900, depth 100 becomes 180 and height 100 becomes
// 210, while 179,9 rises to 180 and 900,5 and 351 fall to 900 and 350. So width and depth keep to
// 180–900 and height to 210–350. " 333,25 " and "240,0" come back as "333,25" and "240".
TEST_F(Room, MeasuresAreClampedAndWrittenBackInTheirShortestForm)
{
    // Read and written in the chosen language, whatever the system's locale says.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const struct {
        const char* sprache;
        QStringList typed;
        QVector3D room;
        QStringList shown;
    } cases[] = {
        {"D", {"1000", "100", "100"}, {900, 180, 210}, {"900", "180", "210"}},
        {"D", {"179,9", "900,5", "351"}, {180, 900, 350}, {"180", "900", "350"}},
        {"D", {"180", "900", "210"}, {180, 900, 210}, {"180", "900", "210"}},
        {"D", {"250,5", " 333,25 ", "240,0"}, {250.5f, 333.25f, 240}, {"250,5", "333,25", "240"}},
        {"D", {"300,3", "500", "250"}, {300.3f, 500, 250}, {"300,3", "500", "250"}},
        {"E", {"250.5", "480", "260.75"}, {250.5f, 480, 260.75f}, {"250.5", "480", "260.75"}},
    };
    for (const auto& c : cases) {
        // "D" rows use the decimal comma and the "E" row the decimal point, in texts typed and
        // shown.
        p.SPRACHE = QString::fromLatin1(c.sprache);
        type(c.typed[0], c.typed[1], c.typed[2]);
        ASSERT_TRUE(GENERIERERAUM(p)) << c.typed.join(u'|').toStdString();
        EXPECT_FLOAT_EQ(p.aktRAUMBREITE, c.room.x());
        EXPECT_FLOAT_EQ(p.aktRAUMTIEFE, c.room.y());
        EXPECT_FLOAT_EQ(p.aktRAUMHOEHE, c.room.z());
        EXPECT_EQ(typed(), c.shown);
    }
    // Clamping alone never leaves a message.
    EXPECT_TRUE(s.ui.messages.isEmpty());
}

// Starting from 600 × 400 × 260, each row goes through the button handler and must give exactly
// one message quoting the text. The stored measures, the floor, the texts, the open panel and the
// false modified flag must all stay. "2.600" is refused in German, as are an empty text and "nan".
TEST_F(Room, TextThatIsNoNumberIsReportedAndChangesNothing)
{
    type("600", "400", "260");
    ASSERT_TRUE(GENERIERERAUM(p));
    const QVector3D floorBefore = n.cubeBODEN->position();

    const struct {
        const char* sprache;
        QStringList typed;
        const char* message;
    } cases[] = {
        {"D", {"450", "abc", "260"}, "„abc“ ist keine gültige Zahl."},
        {"E", {"450", "400", ""}, "\"\" is not a valid number."},
        {"D", {"450", "400", "2.600"}, "„2.600“ ist keine gültige Zahl."},
        {"D", {"nan", "400", "260"}, "„nan“ ist keine gültige Zahl."},
    };
    for (const auto& c : cases) {
        p.SPRACHE = QString::fromLatin1(c.sprache);
        // Cleared per row so each row's message is checked alone.
        s.ui.messages.clear();
        type(c.typed[0], c.typed[1], c.typed[2]);
        buttonGENERIERERAUMClick(p);
        EXPECT_EQ(s.ui.messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_FLOAT_EQ(p.aktRAUMBREITE, 600.0f) << "the width before the bad text is not stored either";
        EXPECT_FLOAT_EQ(p.aktRAUMTIEFE, 400.0f);
        EXPECT_FLOAT_EQ(p.aktRAUMHOEHE, 260.0f);
        EXPECT_EQ(n.cubeBODEN->position(), floorBefore);
        EXPECT_EQ(typed(), c.typed) << "the texts stay as typed";
        EXPECT_TRUE(p.controls.isVisible(QStringLiteral("panelRAUM"))) << "the panel stays open";
        EXPECT_FALSE(p.modified);
    }
}

// The click closes the panel and marks the plan modified. For 600 × 300 × 280, the walls are 15
// thick and centred 7.5 beyond the floor's edges, so their inner faces lie on x 0 and 600 and z 0
// and 300.
TEST_F(Room, RoomNodesAndMaterialsFollowTheMeasures)
{
    type("600", "300", "280");
    buttonGENERIERERAUMClick(p);
    EXPECT_FALSE(p.controls.isVisible(QStringLiteral("panelRAUM")));
    EXPECT_TRUE(p.modified) << "the plan keeps its room";
    // The same measures again change nothing.
    p.modified = false;
    buttonGENERIERERAUMClick(p);
    EXPECT_FALSE(p.modified);

    const struct {
        Node* node;
        QVector3D centre;
        QVector3D size; // box: width, height, depth; rectangle: width, height, 0
    } rows[] = {
        {n.cubeBODEN, {300, 125, 150}, {600, 250, 300}},
        {n.cubeDECKE, {300, 140, 150}, {600, 280, 300}},
        {n.cubeWANDVORN, {300, 140, -7.5f}, {600, 280, 15}},
        {n.cubeWANDHINTEN, {300, 140, 307.5f}, {600, 280, 15}},
        {n.cubeWANDLINKS, {-7.5f, 140, 150}, {15, 280, 300}},
        {n.cubeWANDRECHTS, {607.5f, 140, 150}, {15, 280, 300}},
        {n.mirrorBODEN, {300, 1, 150}, {600, 300, 0}},
        {n.mirrorFRONTVORN, {300, 140, 75}, {600, 280, 0}},
        {n.mirrorFRONTLINKS, {75, 140, 150}, {300, 280, 0}},
    };
    for (const auto& row : rows) {
        expectNear(row.node->position(), row.centre, row.node->name());
        // Boxes are compared on all three sizes, mirrors on width and height, with 0 as the third
        // entry on both sides.
        if (const auto* box = row.node->as<BoxNode>())
            expectNear({box->width(), box->height(), box->depth()}, row.size, row.node->name());
        else if (const auto* mirror = row.node->as<MirrorNode>())
            expectNear({mirror->width(), mirror->height(), 0}, row.size, row.node->name());
    }
    EXPECT_FLOAT_EQ(n.mirrorFRONTVORN->turnAngle(), 0.0f);
    EXPECT_FLOAT_EQ(n.mirrorFRONTLINKS->turnAngle(), 90.0f);
    expectNear(n.emitterSPOT->position(), {300, 550, 150}, QStringLiteral("emitterSPOT"));
    expectNear(n.emitterSPOT->scale(), {1.2f, 0.6f, 1}, QStringLiteral("emitterSPOT scale"));

    // One texture repeat per metre; the floor's first factor follows the depth.
    EXPECT_FLOAT_EQ(repeatS("matRASTER"), 3.0f);
    // For 600 × 300 × 280: floor and grid repeat 3 by 6. The front and back walls take width and
    // height, 6 by 2.8. The side walls take depth and height, 3 by 2.8.
    EXPECT_FLOAT_EQ(repeatT("matRASTER"), 6.0f);
    EXPECT_FLOAT_EQ(repeatS("matBODEN"), 3.0f);
    EXPECT_FLOAT_EQ(repeatT("matBODEN"), 6.0f);
    EXPECT_FLOAT_EQ(repeatS("matWANDVORNHINTEN"), 6.0f);
    EXPECT_FLOAT_EQ(repeatT("matWANDVORNHINTEN"), 2.8f);
    EXPECT_FLOAT_EQ(repeatS("matWANDLINKSRECHTS"), 3.0f);
    EXPECT_FLOAT_EQ(repeatT("matWANDLINKSRECHTS"), 2.8f);
}

// Articles stand at plan (350, 20), (400, 20) and (10, 320). Width 300 leaves two beyond it, yet
// only one message appears. Width 400 and depths 330 and 320 report nothing, while depth 319 does,
// so a position equal to the room's measure counts as inside.
TEST_F(Room, ArticlesOutsideTheNewRoomAreReportedOnceAndStay)
{
    s.addArticle(QStringLiteral("ARTIKEL_U60_1001"), 350, 20);
    s.addArticle(QStringLiteral("ARTIKEL_U60_1002"), 400, 20);
    s.addArticle(QStringLiteral("ARTIKEL_H60_1003"), 10, 320);

    const struct {
        const char* sprache;
        const char* width;
        const char* depth;
        bool reported;
    } cases[] = {
        {"D", "300", "400", true},  // two beyond the width: one message
        {"E", "300", "400", true},
        {"D", "400", "330", false}, // X 400 in a room 400 wide is not beyond it
        {"D", "400", "320", false}, // nor Y 320 in a room 320 deep
        {"D", "400", "319", true},
    };
    for (const auto& c : cases) {
        p.SPRACHE = QString::fromLatin1(c.sprache);
        // Cleared per row so an earlier size's message is not counted.
        s.ui.messages.clear();
        type(QString::fromLatin1(c.width), QString::fromLatin1(c.depth), QStringLiteral("250"));
        ASSERT_TRUE(GENERIERERAUM(p));
        const planner::TextPair& warning = planner::texts::articlesOutsideRoom;
        EXPECT_EQ(s.ui.messages, c.reported ? QStringList{c.sprache == std::string("D") ? warning.de : warning.en}
                                            : QStringList{})
            << c.width << " x " << c.depth;
    }
    EXPECT_EQ(planner::texts::articlesOutsideRoom.de,
              QString::fromUtf8("Achtung! Es befinden sich nun Artikel außerhalb des Raumes.\r"
                                "Es kann sein, daß diese nun nicht mehr sichtbar sind."));
    // child(1) is the second article added; its node y is the negated plan y 20, unchanged after
    // every room size.
    EXPECT_EQ(n.freeformARTIKEL->child(1)->position(), QVector3D(400, -20, 0)) << "articles are never moved";
}

// With an 800 × 600 viewer and the planning button down, the room build resets the cameras onto a
// 600 × 300 × 250 room. camAUF sits 9000 above the room's centre. cubeRAUMFIX moves over the
// centre, is turned to 50 degrees and loses its pitch of 20. cam3D goes from (0, 40, 400) to (0,
// 0, 250).
TEST_F(Room, CamerasAreResetOntoTheRoomAndThePlanningCameraFitsTheViewer)
{
    p.viewerWidth = 800;
    p.viewerHeight = 600;
    p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), true);
    n.cubeRAUMFIX->setPitchAngle(20.0f);
    n.cam3D->setPosition({0, 40, 400});
    type("600", "300", "250");
    ASSERT_TRUE(GENERIERERAUM(p));

    // 0.75 × 550 / 600, over the room's centre at its height.
    EXPECT_FLOAT_EQ(n.camAUF->sceneScale(), 0.6875f);
    expectNear(n.camAUF->position(), {300, 9000, 150}, QStringLiteral("camAUF"));
    expectNear(n.cubeRAUMFIX->position(), {300, 155, 150}, QStringLiteral("cubeRAUMFIX"));
    EXPECT_FLOAT_EQ(n.cubeRAUMFIX->turnAngle(), 50.0f);
    EXPECT_FLOAT_EQ(n.cubeRAUMFIX->pitchAngle(), 0.0f);
    expectNear(n.cubeRAUMFIX->up(), {0, 1, 0}, QStringLiteral("pivot upright"));
    expectNear(n.cam3D->position(), {0, 0, 250}, QStringLiteral("cam3D"));

    // Without the planning view the planning camera keeps the reset's zoom and the 3D view is rebuilt.
    QStringList called;
    // Recorders take the place of the routines so the test sees which rebuild steps the reset
    // starts, and in what order.
    p.routines.SCHATTENAUS = [&] { called << "SCHATTENAUS"; };
    p.routines.FENSTERANDFRONTMIRROR = [&] { called << "FENSTERANDFRONTMIRROR"; };
    p.routines.PHOTOMODUS = [&] { called << "PHOTOMODUS"; };
    p.routines.startTimerSHADOWS = [&] { called << "timerSHADOWS"; };
    Kameraszurcksetzen1Click(p);
    EXPECT_EQ(called, QStringList{"SCHATTENAUS"}) << "the planning view is not rebuilt";
    called.clear();
    p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), false);
    Kameraszurcksetzen1Click(p);
    // With the planning button up, all four run, shadows off first and the shadow timer last.
    EXPECT_EQ(called, (QStringList{"SCHATTENAUS", "FENSTERANDFRONTMIRROR", "PHOTOMODUS", "timerSHADOWS"}));
    // 500 / 600 − 0.07, about 0.763, rather than the 0.6875 fitted to the viewer.
    EXPECT_FLOAT_EQ(n.camAUF->sceneScale(), 500.0f / 600.0f - 0.07f);
}

// Cancel closes the panel without reading the texts. They stay as typed, while the stored width
// and the floor box keep the starting 500.
TEST_F(Room, CancelLeavesRoomAndTextsAlone)
{
    type("333", "444", "255");
    buttonABBRECHENClick(p);
    EXPECT_FALSE(p.controls.isVisible(QStringLiteral("panelRAUM")));
    EXPECT_EQ(typed(), (QStringList{"333", "444", "255"}));
    EXPECT_FLOAT_EQ(p.aktRAUMBREITE, 500.0f);
    EXPECT_EQ(n.cubeBODEN->width(), 500.0f);
}

// The first two articles overlap by 30 cm, the first at the plan origin. The third is 100 wide, 20
// deep and 300 high. checkCollisions with set 3 sees more than four touching pairs, yet
// checkCollisionSet3 counts none.
TEST_F(Room, CollisionSetThreeLeavesWallCeilingAndArticlePairsAlone)
{
    // Articles against walls, against the ceiling and against each other.
    s.addArticle(QStringLiteral("ARTIKEL_U60_1001"), 0, 0);
    s.addArticle(QStringLiteral("ARTIKEL_U60_1002"), 30, 0);
    s.addArticle(QStringLiteral("ARTIKEL_xxF100_1003"), 200, -5, 100, 20, 300);
    int pairs = 0;
    checkCollisions(p.scene.root(), 3, [&](Node&, Node&) { ++pairs; });
    EXPECT_GT(pairs, 4) << "the check does see walls, ceiling and articles touching";
    EXPECT_EQ(checkCollisionSet3(p), 0);
}

} // namespace
} // namespace duxo::scene
