// What a frame draws: which nodes, with which materials, which lights, and which materials
// blend.

#include "render/draw_list.h"

#include <gtest/gtest.h>

using namespace duxo;
using namespace duxo::render;

namespace {

QStringList namesOf(const DrawList& list)
{
    QStringList names;
    for (const Surface& s : list.surfaces)
        names << s.node->name();
    return names;
}

TEST(DrawList, DrawsVisibleNodesWithVisibleAncestorsInChildOrder)
{
    engine::Scene scene;
    auto& group = scene.root().addNew<engine::Node>("group");
    group.addNew<engine::BoxNode>("box");
    auto& hiddenGroup = scene.root().addNew<engine::Node>("hiddenGroup");
    hiddenGroup.setVisible(false);
    hiddenGroup.addNew<engine::SphereNode>("sphereUnderHidden");
    auto& lamp = hiddenGroup.addNew<engine::LightNode>("lightUnderHidden");
    scene.root().addNew<engine::CylinderNode>("hiddenCylinder").setVisible(false);
    scene.root().addNew<engine::PlaneNode>("plane");
    scene.root().addNew<engine::FlatTextNode>("label");
    scene.root().addNew<engine::MirrorNode>("mirror");
    scene.root().addNew<engine::CameraNode>("camera");
    scene.root().addNew<engine::HudSpriteNode>("sprite");
    scene.root().addNew<engine::HudTextNode>("hiddenText").setVisible(false);

    const DrawList list = collectDrawList(scene);
    EXPECT_EQ(namesOf(list), QStringList({"box", "plane", "label"}));
    ASSERT_EQ(list.hud.size(), 1u);
    EXPECT_EQ(list.hud[0]->name(), "sprite");
    ASSERT_EQ(list.mirrors.size(), 1u) << "mirrors are drawn apart";
    EXPECT_EQ(list.mirrors[0].node->name(), "mirror");
    ASSERT_EQ(list.lights.size(), 1u) << "a light shines whether or not it is visible";
    EXPECT_EQ(list.lights[0].node, &lamp);
}

TEST(DrawList, LightsAreShiningOnesInTheRootFrameUpToEight)
{
    engine::Scene scene;
    auto& holder = scene.root().addNew<engine::Node>("holder");
    holder.setPosition({100, 0, 0});
    holder.setTurnAngle(90); // local z turns to root +x
    auto& spot = holder.addNew<engine::LightNode>("spot");
    spot.setPosition({0, 10, 0});
    spot.setSpotDirection({0, 0, 1});
    holder.addNew<engine::LightNode>("off").setShining(false);
    for (int i = 0; i < 10; ++i)
        scene.root().addNew<engine::LightNode>(QStringLiteral("light%1").arg(i));

    const DrawList list = collectDrawList(scene);
    ASSERT_EQ(int(list.lights.size()), kMaxLights);
    EXPECT_EQ(list.lights[0].node, &spot);
    EXPECT_TRUE(qFuzzyCompare(list.lights[0].position, QVector3D(100, 10, 0)));
    EXPECT_TRUE(qFuzzyCompare(list.lights[0].direction, QVector3D(1, 0, 0)));
    EXPECT_EQ(list.lights[1].node->name(), "light0");
}

TEST(DrawList, MaterialsResolveThroughTheLibrary)
{
    engine::Scene scene;
    engine::Material front;
    front.secondTexture = "matFRONTREF";
    scene.materials().add("matFRONT1", front);
    engine::Material reflection;
    reflection.texture.image = QImage(4, 4, QImage::Format_RGB32);
    scene.materials().add("matFRONTREF", reflection);
    engine::Material blank;
    blank.secondTexture = "matBLANK";
    scene.materials().add("matMATT", blank);
    scene.materials().add("matBLANK");

    auto& linked = scene.root().addNew<engine::BoxNode>("linked");
    linked.material().libMaterialName = "matFRONT1";
    auto& matt = scene.root().addNew<engine::BoxNode>("matt");
    matt.material().libMaterialName = "matMATT";
    auto& own = scene.root().addNew<engine::BoxNode>("own");
    own.material().libMaterialName = "matMISSING";

    const DrawList list = collectDrawList(scene);
    ASSERT_EQ(list.surfaces.size(), 3u);
    EXPECT_EQ(list.surfaces[0].material, scene.materials().find("matFRONT1"));
    EXPECT_EQ(list.surfaces[0].layer, scene.materials().find("matFRONTREF"));
    EXPECT_EQ(list.surfaces[1].layer, nullptr) << "a layer without picture is not drawn";
    EXPECT_EQ(list.surfaces[2].material, &own.material().own);
}

TEST(DrawList, ShadowVolumeIsTheFirstVisibleActiveOne)
{
    engine::Scene scene;
    auto& inactive = scene.root().addNew<engine::ShadowVolumeNode>("inactive");
    inactive.addNew<engine::BoxNode>("outside1");
    auto& volume = scene.root().addNew<engine::ShadowVolumeNode>("volume");
    volume.setActive(true);
    volume.addNew<engine::Node>("group").addNew<engine::BoxNode>("inside");
    scene.root().addNew<engine::BoxNode>("outside2");

    const DrawList list = collectDrawList(scene);
    EXPECT_EQ(list.shadowVolume, &volume);
    ASSERT_EQ(list.surfaces.size(), 3u);
    EXPECT_FALSE(list.surfaces[0].inShadowVolume);
    EXPECT_TRUE(list.surfaces[1].inShadowVolume);
    EXPECT_FALSE(list.surfaces[2].inShadowVolume);

    volume.setVisible(false);
    EXPECT_EQ(collectDrawList(scene).shadowVolume, nullptr);
}

TEST(Blending, WhichMaterialsBlendAndWhichDrawNothing)
{
    using B = engine::BlendingMode;
    struct Case {
        const char* name;
        B blending;
        float alpha;
        bool replacingTexture;
        bool blended;
        bool nothing;
    };
    for (const Case& c : {Case{"opaque", B::Opaque, 1.0f, false, false, false},
                          Case{"plan symbol in the planning view", B::Opaque, 0.9f, false, true, false},
                          Case{"plan symbol in the 3D view", B::Opaque, 0.0f, false, true, true},
                          Case{"alpha 0 with a replacing texture", B::Opaque, 0.0f, true, true, false},
                          Case{"alpha test", B::AlphaTest, 0.5f, false, false, false},
                          Case{"additive marker", B::Additive, 0.2f, false, true, false},
                          Case{"additive at alpha 0", B::Additive, 0.0f, false, true, true},
                          Case{"modulating overlay at alpha 0", B::Modulate, 0.0f, false, true, false}}) {
        SCOPED_TRACE(c.name);
        engine::Material m;
        m.blending = c.blending;
        m.front.diffuse.setW(c.alpha);
        if (c.replacingTexture) {
            m.texture.image = QImage(2, 2, QImage::Format_ARGB32);
            m.texture.mode = engine::TextureMode::Replace;
        }
        EXPECT_EQ(isBlended(m), c.blended);
        EXPECT_EQ(drawsNothing(m), c.nothing);
    }
}

} // namespace
