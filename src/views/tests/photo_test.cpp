/*
 * Tests the 3D presets for artificial light, cloudy and sunny daylight, and the working look left
 * after them. It also covers the shadow timer after camera moves, window panes and front mirrors
 * that follow the camera turn, and the worktop pattern alignment. PhotoView places a window,
 * enters 3D and replaces the two reflection picture routines with recorders that log each call
 * with the progress bar text at that moment. This way tests see both order and progress. choose
 * presses exactly one preset button and applies it through CREATESHADOWS. Tests that look inside
 * soft-shadow creation replace CREATESOFTSHADOW with stubs that check the scene at the moment of
 * the call.
 */
#include "views_fixture.h"

#include "views/mirrors.h"
#include "views/photo_mode.h"
#include "views/presets.h"
#include "views/self_lit.h"
#include "views/view_modes.h"
#include "views/world_map.h"

#include <gtest/gtest.h>

namespace duxo::views::test {
namespace {

using engine::Node;

// Ambient colours are compared as QColor values, so the float level goes through the same
// conversion as the colour it is compared with.
QColor grey(float level)
{
    return QColor::fromRgbF(level, level, level);
}

// The 3D view of a plan with a window, and what the picture routines were asked for.
struct PhotoView : Session {
    // Placed while the members are set up, before the constructor body enters 3D, so the window is
    // part of the 3D view.
    engine::MeshNode& window = place(QStringLiteral("xxF090"), 200, 0);
    // Calls to the picture routines, in call order.
    QStringList pictures;

    PhotoView()
    {
        speedbutton3DClick(p);
        // Reads the progress bar text when a routine runs, so each entry shows how far the
        // progress had got at that call.
        const auto at = [this] { return p.controls.text(QStringLiteral("progressbarABDECK")); };
        // The recorders capture this, so a PhotoView must stay where it was built.
        p.routines.CREATEBODENREF = [this, at] { pictures << QStringLiteral("floor at ") + at(); };
        p.routines.CREATEFRONTREF = [this, at] { pictures << QStringLiteral("fronts at ") + at(); };
    }

    void choose(const QString& preset)
    {
        // Every preset is released first, so only the chosen button is down when it is applied.
        releasePresetButtons(p);
        p.controls.setDown(preset, true);
        CREATESHADOWS(p);
    }

    // Picture currently on the window's pane.
    QImage pane() { return windowPane(window)->material().own.texture.image; }
    // The window's picture as its pane should show it.
    QImage expectedPane(const QString& ident)
    {
        const QImage picture = texture(ident);
        return windowPane(window)->tag() == 1 ? mirroredPicture(picture) : picture;
    }
    // Field of view of the camera emitter in the projected texture. Returns 0 when emitterCAM3D is
    // not among the emitters, which fails every field-of-view check.
    float cameraEmitterFieldOfView() const
    {
        for (const engine::TextureEmitter& emitter : p.nodes.projectedtextureCAM->emitters()) {
            if (emitter.node.get() == p.nodes.emitterCAM3D)
                return emitter.fieldOfView;
        }
        return 0;
    }
    // Raw pointers, so the list compares directly against the fixed light nodes.
    std::vector<Node*> shadowLights() const
    {
        std::vector<Node*> lights;
        for (const engine::NodeRef& light : p.nodes.shadowvolumeHAUPT->lights())
            lights.push_back(light.get());
        return lights;
    }
    QVector4D wallEmission() { return p.scene.materials().find(QStringLiteral("matWANDVORNHINTEN"))->front.emission; }
    QImage ceiling() { return p.scene.materials().find(QStringLiteral("matDECKE"))->texture.image; }
    // The cover panel; every preset test expects it hidden once the preset is done.
    bool covered() const { return p.controls.isVisible(QStringLiteral("panelABDECK")); }
};

TEST(ViewPresets, ArtificialLight)
{
    PhotoView v;
    // Selected before the preset so the test can see that the preset drops the selection.
    v.p.aktARTIKEL = &v.window;
    v.choose(kArtificial);

    // The floor picture is made at progress 60 and the fronts at 80, in that order.
    EXPECT_EQ(v.pictures, (QStringList{"floor at 60", "fronts at 80"}));
    EXPECT_EQ(v.p.currentArticle(), nullptr);
    EXPECT_FALSE(v.covered());
    EXPECT_EQ(v.p.sceneAmbient, grey(0.5f));
    EXPECT_FLOAT_EQ(v.cameraEmitterFieldOfView(), 40);
    EXPECT_TRUE(v.p.nodes.emitterSPOT->isVisible());
    EXPECT_EQ(v.p.nodes.emitterSPOT->material().own.texture.image, v.texture(QStringLiteral("emitterSPOT")));
    // Room light and camera light cast the hard shadows, and the sun stays off.
    EXPECT_EQ(v.shadowLights(), (std::vector<Node*>{v.p.nodes.lightSPOTRAUM, v.p.nodes.lightSPOTCAM}));
    EXPECT_TRUE(v.p.nodes.shadowvolumeHAUPT->isActive());
    EXPECT_FALSE(v.p.nodes.lightSONNE->isShining());
    EXPECT_EQ(v.pane(), v.expectedPane(QStringLiteral("AUSSICHT1NACHT")));
    EXPECT_EQ(v.ceiling(), v.texture(QStringLiteral("DECKE1NACHT")));
    EXPECT_TRUE(v.p.controls.isDown(kArtificial));
}

TEST(ViewPresets, DaylightCastsTheSunsSoftShadow)
{
    struct Case {
        QString button;
        double blur;
        float maskDarkening;
        float ambient;
        float wall;
    };
    // Cloudy blurs the soft shadow with radius 7 and sunny with 1.2. Each also has its own shadow
    // darkening, ambient level and wall emission.
    for (const Case& c : {Case{kCloudy, 7.0, 0.28f, 0.8f, 0.15f}, Case{kSunny, 1.2, 0.34f, 0.75f, 0.1f}}) {
        SCOPED_TRACE(c.button.toStdString());
        PhotoView v;
        QStringList softShadow;
        // While the soft shadow is made, the sun must shine with diffuse 0.4 as the only shadow
        // light, at the preset's darkening, with the camera emitter widened to 60.
        v.p.routines.CREATESOFTSHADOW = [&](double radius) {
            planner::FixedNodes& n = v.p.nodes;
            softShadow << QStringLiteral("blur %1").arg(radius);
            EXPECT_TRUE(n.lightSONNE->isShining());
            EXPECT_EQ(n.lightSONNE->diffuse(), (QVector4D{0.4f, 0.4f, 0.4f, 1}));
            EXPECT_EQ(v.shadowLights(), std::vector<Node*>{n.lightSONNE});
            EXPECT_FLOAT_EQ(n.shadowvolumeHAUPT->darkening().w(), c.maskDarkening);
            EXPECT_TRUE(n.shadowvolumeHAUPT->isActive());
            EXPECT_FLOAT_EQ(v.cameraEmitterFieldOfView(), 60);
            QImage picture(8, 8, QImage::Format_RGB888);
            picture.fill(Qt::gray);
            // Putting a picture on the overlay is what lets it show afterwards.
            n.hudSOFTSHADOW->material().own.texture.image = picture;
        };
        v.choose(c.button);

        planner::FixedNodes& n = v.p.nodes;
        // Called exactly once, with the preset's radius.
        EXPECT_EQ(softShadow, QStringList{QStringLiteral("blur %1").arg(c.blur)});
        // With daylight the pictures come later in the progress, at 80 and 90.
        EXPECT_EQ(v.pictures, (QStringList{"floor at 80", "fronts at 90"}));
        EXPECT_FALSE(v.covered());
        EXPECT_TRUE(n.hudSOFTSHADOW->isVisible());
        // Afterwards the sun is off and the two hard-shadow lights are back at darkening 0.07.
        EXPECT_FALSE(n.lightSONNE->isShining());
        EXPECT_EQ(v.shadowLights(), (std::vector<Node*>{n.lightSPOTRAUM, n.lightSPOTCAM}));
        EXPECT_FLOAT_EQ(n.shadowvolumeHAUPT->darkening().w(), 0.07f);
        EXPECT_EQ(v.p.sceneAmbient, grey(c.ambient));
        EXPECT_EQ(v.wallEmission(), (QVector4D{c.wall, c.wall, c.wall, 1}));
        EXPECT_EQ(n.emitterSPOT->material().own.texture.image, v.texture(QStringLiteral("emitterSUNSPOT")));
        EXPECT_TRUE(n.emitterSPOT->isVisible());
        EXPECT_TRUE(n.freeformSELFILUM->isVisible());
        EXPECT_EQ(v.pane(), v.expectedPane(QStringLiteral("AUSSICHT1")));
        EXPECT_EQ(v.ceiling(), v.texture(QStringLiteral("DECKE1")));

        // Clicking the pressed button applies the preset again.
        v.p.controls.setDown(c.button, true);
        CREATESHADOWS(v.p);
        // The second apply runs the soft shadow again.
        EXPECT_EQ(softShadow.size(), 2);
    }
}

TEST(ViewPresets, DaylightWithoutSoftShadowPictureShowsHardShadowsOnly)
{
    // With the fixture's own CREATESOFTSHADOW, no picture reaches the overlay. So the soft shadow
    // stays hidden while the hard shadows remain.
    PhotoView v;
    v.choose(kSunny);
    EXPECT_FALSE(v.p.nodes.hudSOFTSHADOW->isVisible());
    EXPECT_TRUE(v.p.nodes.shadowvolumeHAUPT->isActive());
}

TEST(ViewPresets, NoDaylightWithoutWindow)
{
    Session s;
    // A room with no window placed.
    s.p.aktRAUMBREITE = 400;
    s.p.aktRAUMTIEFE = 300;
    speedbutton3DClick(s.p);
    bool softShadow = false;
    s.p.routines.CREATESOFTSHADOW = [&](double) { softShadow = true; };
    releasePresetButtons(s.p);
    s.p.controls.setDown(kSunny, true);
    CREATESHADOWS(s.p);

    // The preset stops at the message, so the soft shadow is never made.
    EXPECT_EQ(s.ui.messages, QStringList{"Kein Tageslicht ohne Fenster!"});
    EXPECT_FALSE(softShadow);
    // x and z are half the room width of 400 and half the depth of 300.
    EXPECT_EQ(s.p.nodes.sphereSONNE->position(), (QVector3D{200, 5000, 150}));
    // The button stays down and no cover panel shows, though no daylight was applied.
    EXPECT_TRUE(s.p.controls.isDown(kSunny));
    EXPECT_FALSE(s.p.controls.isVisible(QStringLiteral("panelABDECK")));
    // The plain 3D view.
    EXPECT_TRUE(s.in3D());
    EXPECT_EQ(s.p.sceneAmbient, grey(0.2f));
    EXPECT_FLOAT_EQ(s.p.nodes.shadowvolumeHAUPT->darkening().w(), 0.07f);
    EXPECT_TRUE(s.p.nodes.shadowvolumeHAUPT->isActive());
}

TEST(ViewPresets, LeavingAPresetGivesTheWorkingLook)
{
    PhotoView v;
    int frontPasses = 0;
    // Copied before being replaced, so the wrapper calls the fixture's pass rather than itself.
    const std::function<void()> frontPass = v.p.routines.FRONTWECHSEL;
    v.p.routines.FRONTWECHSEL = [&] {
        ++frontPasses;
        frontPass();
    };
    // Gives the overlay a picture so the soft shadow shows after the preset.
    v.p.routines.CREATESOFTSHADOW = [&](double) {
        v.p.nodes.hudSOFTSHADOW->material().own.texture.image = QImage(4, 4, QImage::Format_RGB888);
    };
    v.choose(kCloudy);
    // Shown by hand, so leaving the preset must hide them.
    for (Node* overlay : {static_cast<Node*>(v.p.nodes.hudBODENREF), static_cast<Node*>(v.p.nodes.hudFRONTREF)})
        overlay->setVisible(true);

    const int rendersBefore = v.ui.renders;
    PLANUNGSMODUS3D(v.p);
    EXPECT_FALSE(presetShown(v.p));
    EXPECT_EQ(frontPasses, 1);
    // Exactly one frame for leaving the preset, including the front pass it runs.
    EXPECT_EQ(v.ui.renders, rendersBefore + 1) << "one frame, not another one from the handle pass";
    EXPECT_TRUE(v.p.nodes.shadowvolumeHAUPT->isActive()) << "the handle pass brings the hard shadows back";
    for (Node* overlay : {static_cast<Node*>(v.p.nodes.hudSOFTSHADOW), static_cast<Node*>(v.p.nodes.hudBODENREF),
                          static_cast<Node*>(v.p.nodes.hudFRONTREF)})
        EXPECT_FALSE(overlay->isVisible()) << overlay->name().toStdString();
    EXPECT_EQ(v.pane(), v.expectedPane(QStringLiteral("AUSSICHT1NACHT")));
    EXPECT_EQ(v.ceiling(), v.texture(QStringLiteral("DECKE1NACHT")));
    EXPECT_EQ(v.wallEmission(), (QVector4D{0.1f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(v.p.nodes.emitterSPOT->material().own.texture.image, v.texture(QStringLiteral("emitterSPOT")));

    // With no preset shown, a second call neither runs the front pass nor renders.
    const int renders = v.ui.renders;
    PLANUNGSMODUS3D(v.p);
    EXPECT_EQ(frontPasses, 1) << "no preset, nothing to leave";
    EXPECT_EQ(v.ui.renders, renders);
}

TEST(ViewPresets, MovingDropsTheShadowsAndTheTimerBringsTheHardOnesBack)
{
    PhotoView v;
    v.p.routines.CREATESOFTSHADOW = [&](double) {
        v.p.nodes.hudSOFTSHADOW->material().own.texture.image = QImage(4, 4, QImage::Format_RGB888);
    };
    v.choose(kSunny);
    ASSERT_TRUE(v.p.nodes.hudSOFTSHADOW->isVisible());

    // A camera move.
    SCHATTENAUS(v.p);
    // The test starts the timer after each SCHATTENAUS; the fixture's timerRunning records whether
    // it runs.
    v.p.routines.startTimerSHADOWS();
    EXPECT_FALSE(v.p.nodes.hudSOFTSHADOW->isVisible());
    EXPECT_FALSE(v.p.nodes.shadowvolumeHAUPT->isActive());
    // A second move before the timer fired starts it over.
    SCHATTENAUS(v.p);
    // The second SCHATTENAUS stopped the running timer, so the next start begins the wait over.
    EXPECT_FALSE(v.timerRunning);
    v.p.routines.startTimerSHADOWS();

    const int renders = v.ui.renders;
    // Fires the timer by hand; it stops itself and brings back only the hard shadows.
    timerSHADOWSTimer(v.p);
    EXPECT_FALSE(v.timerRunning);
    EXPECT_TRUE(v.p.nodes.shadowvolumeHAUPT->isActive());
    EXPECT_FALSE(v.p.nodes.hudSOFTSHADOW->isVisible()) << "the soft shadow needs the preset again";
    EXPECT_GT(v.ui.renders, renders);
}

TEST(ViewWindowPanes, TurnWithTheCamera)
{
    struct Step {
        float turn;
        int tag;
    };
    struct Case {
        float roll;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {0, {{45, 1}, {80, 1}, {-45, 0}, {-10, 0}, {-135, 0}, {135, 0}, {0, 1}}},
        // Mirrored for one quadrant, back for the next, unchanged while the camera stays in it.
        {90, {{45, 0}, {135, 1}, {170, 1}, {45, 0}, {60, 0}}},
        {180, {{-135, 1}, {-100, 1}, {135, 0}, {100, 0}}},
        // A turn of exactly -90 belongs to two quadrants; their rules are applied one after the other.
        {-90, {{-90, 0}, {-45, 1}, {-90, 0}, {-135, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window at " << c.roll);
        Session s;
        // The extra place argument takes the case's roll.
        Node& window = s.place(QStringLiteral("xxF090"), 200, 0, c.roll);
        speedbutton3DClick(s.p);
        Node& pane = *windowPane(window);
        // The first step's turn is applied once before the loop. This gives the pane a tag from
        // which the unmirrored picture can be recovered.
        s.p.nodes.cubeRAUMFIX->setTurnAngle(c.steps.front().turn);
        FENSTERANDFRONTMIRROR(s.p);
        // From here on the picture as loaded is the one of tag 0.
        const QImage loaded = pane.tag() == 1 ? mirroredPicture(pane.material().own.texture.image)
                                              : pane.material().own.texture.image;
        for (const Step& step : c.steps) {
            // Hidden before each call, so the visibility check proves the call shows the pane.
            pane.setVisible(false);
            s.p.nodes.cubeRAUMFIX->setTurnAngle(step.turn);
            FENSTERANDFRONTMIRROR(s.p);
            EXPECT_EQ(pane.tag(), step.tag) << "camera at " << step.turn;
            // Tag 1 must always mean the loaded picture mirrored, and tag 0 the loaded picture.
            EXPECT_EQ(pane.material().own.texture.image, step.tag == 1 ? mirroredPicture(loaded) : loaded);
            EXPECT_TRUE(pane.isVisible());
        }
    }
}

TEST(ViewFrontMirrors, StandBeforeTheWallsTheCameraLooksAt)
{
    // One session serves all cases in order, so each starts from the mirrors the previous case
    // left. The 180 case depends on the placement left by 135.
    Session s;
    s.p.aktRAUMBREITE = 400;
    s.p.aktRAUMTIEFE = 300;
    struct Case {
        float turn;
        QVector3D frontFacing;
        float frontZ;
        QVector3D sideFacing;
        float sideX;
    };
    const QVector3D intoBack{0, 0, 1}, intoFront{0, 0, -1}, intoRight{1, 0, 0}, intoLeft{-1, 0, 0};
    const Case cases[] = {
        {45, intoBack, 60, intoRight, 60},
        {-135, intoFront, 240, intoLeft, 340},
        {-45, intoBack, 60, intoLeft, 325},
        {-90, intoBack, 60, intoLeft, 325},
        {135, intoFront, 240, intoRight, 60},
        // Beyond the table the mirrors stay where they are.
        {180, intoFront, 240, intoRight, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera at " << c.turn);
        s.p.nodes.cubeRAUMFIX->setTurnAngle(c.turn);
        FENSTERANDFRONTMIRROR(s.p);
        const engine::MirrorNode& front = *s.p.nodes.mirrorFRONTVORN;
        const engine::MirrorNode& side = *s.p.nodes.mirrorFRONTLINKS;
        // Directions are compared within 1e-4 rather than exactly.
        EXPECT_LT((front.absoluteDirection() - c.frontFacing).length(), 1e-4f);
        EXPECT_FLOAT_EQ(front.position().z(), c.frontZ);
        EXPECT_LT((side.absoluteDirection() - c.sideFacing).length(), 1e-4f);
        EXPECT_FLOAT_EQ(side.position().x(), c.sideX);
    }
}

TEST(ViewWorldMap, WorktopPatternRunsOnAcrossNeighbours)
{
    Session s;
    Node& left = s.place(QStringLiteral("U6065L"), 0, 0);
    Node& right = s.place(QStringLiteral("U6065L"), 60, 0);
    Node& turned = s.place(QStringLiteral("U6065L"), 0, 200, 90);
    // Turned twice to the right: -180, the same half turn as 180.
    Node& halfTurned = s.place(QStringLiteral("U6065L"), 400, 300, -180);
    // At 45 degrees the article matches none of the four right angles and must be left alone.
    Node& slanted = s.place(QStringLiteral("U6065L"), 200, 200, 45);
    const auto worktop = [&](Node& article) -> engine::MeshNode& {
        return *s.child(article, QStringLiteral("A_APL")).as<engine::MeshNode>();
    };
    const auto texCoords = [](const engine::MeshNode& part) {
        std::vector<std::vector<QVector2D>> coords;
        for (const engine::MeshObject& object : part.mesh())
            coords.push_back(object.texCoords);
        return coords;
    };
    // Kept to check after both passes that the slanted worktop is untouched.
    const auto slantedBefore = texCoords(worktop(slanted));
    std::vector<engine::MeshData> before;
    for (Node* article : {&left, &right, &turned, &halfTurned})
        before.push_back(worktop(*article).mesh());

    WORLDMAP(s.p);
    int i = 0;
    for (Node* article : {&left, &right, &turned, &halfTurned}) {
        engine::MeshNode& part = worktop(*article);
        const QVector3D at = part.absolutePosition();
        // Expected first texture y along the run: the part's absolute x / 100, or -z / 100 for the
        // article turned 90, or -x / 100 for the half-turned one. A part at absolute x 60 gives
        // 0.6.
        const float run = article == &turned ? -at.z() / 100 : article == &halfTurned ? -at.x() / 100 : at.x() / 100;
        int aligned = 0;
        for (std::size_t o = 0; o < part.mesh().size(); ++o) {
            const engine::MeshObject& object = part.mesh()[o];
            const engine::MeshObject& old = before[i][o];
            // Only objects whose names start with F_TUOU or F_TUVH are moved. Every other object
            // must keep its coordinates exactly.
            if (!object.name.startsWith(u"F_TUOU") && !object.name.startsWith(u"F_TUVH")) {
                EXPECT_EQ(object.texCoords, old.texCoords) << object.name.toStdString();
                continue;
            }
            ++aligned;
            EXPECT_FLOAT_EQ(object.texCoords.front().y(), run) << object.name.toStdString();
            // The whole object moves: the pattern keeps its scale.
            const float shift = object.texCoords.front().y() - old.texCoords.front().y();
            // Every y moves by the same shift and every x is kept, so the pattern keeps its scale.
            for (std::size_t k = 0; k < object.texCoords.size(); ++k) {
                EXPECT_FLOAT_EQ(object.texCoords[k].x(), old.texCoords[k].x());
                EXPECT_NEAR(object.texCoords[k].y(), old.texCoords[k].y() + shift, 1e-4f);
            }
        }
        // Each of the four worktops must have at least one moved object, so an empty match cannot
        // pass.
        EXPECT_GT(aligned, 0) << article->name().toStdString();
        ++i;
    }
    EXPECT_EQ(texCoords(worktop(slanted)), slantedBefore) << "only the four right angles are aligned";

    // Aligned once is aligned: a second pass changes nothing, so nothing is uploaded again.
    const auto revision = worktop(left).revision();
    WORLDMAP(s.p);
    EXPECT_EQ(worktop(left).revision(), revision);
}

} // namespace
} // namespace duxo::views::test
