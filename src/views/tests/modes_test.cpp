/*
 * Tests the switch between the planning view and the 3D view through the button and option
 * handlers, run on the Session fixture whose p holds the controls, fixed nodes and scene. Kitchen
 * places four articles that the views treat differently. Its expectPlanningLook and expect3DLook
 * check the whole state each view must leave: controls, lights, shadows, materials, where articles
 * hang in the node tree, and which parts are shown. The tests go round trips between the views and
 * check that nothing of the previous view is left. They also cover the options that hide article
 * numbers, wall units and poles.
 */
#include "views_fixture.h"

#include "views/self_lit.h"
#include "views/view_modes.h"

#include "scene/article_ops.h"

#include <gtest/gtest.h>

namespace duxo::views::test {
namespace {

using engine::Node;

// A kitchen with what the two views treat differently: a base unit hinged left (tag 2), a wall unit
// hinged right (tag 1), a window and a door.
struct Kitchen : Session {
    // Members are set up in declaration order once Session is built, so all four articles exist
    // before any test body runs.
    engine::MeshNode& base = place(QStringLiteral("U6065L"), 0, 0);
    engine::MeshNode& wall = place(QStringLiteral("H6073R"), 60, 0);
    engine::MeshNode& window = place(QStringLiteral("xxF090"), 200, 0);
    engine::MeshNode& door = place(QStringLiteral("xxT080L"), 0, 200, 90);

    // All four placed articles; both look checks go through each of them.
    std::vector<Node*> articles() const { return {&base, &wall, &window, &door}; }
    // Only these two are checked for a neuARTIKELTEXT label.
    std::vector<Node*> labelled() const { return {&base, &wall}; }

    // The first child whose name starts with slot decides, so with several matches the earliest
    // wins. A missing slot records a non-fatal failure and returns false, so the remaining checks
    // still run.
    bool slotShown(const Node& article, const QString& slot) const
    {
        for (const auto& child : article.children()) {
            if (child->name().startsWith(slot))
                return child->isVisible();
        }
        ADD_FAILURE() << article.name().toStdString() << " has no slot " << slot.toStdString();
        return false;
    }

    // What the planning view must leave: white background, planning button down, planning panels
    // shown, the raster floor, room and camera lights off, hard shadows off, both emitters hidden.
    void expectPlanningLook()
    {
        planner::FixedNodes& n = p.nodes;
        EXPECT_TRUE(planning());
        EXPECT_EQ(p.viewerBackground, QColor(Qt::white));
        EXPECT_TRUE(p.controls.isDown(QStringLiteral("speedbuttonPLANEN")));
        EXPECT_FALSE(p.controls.isDown(QStringLiteral("speedbutton3D")));
        for (const char* shown : {"panelAUF", "tvPLANEN", "viewer3D"})
            EXPECT_TRUE(p.controls.isVisible(QLatin1StringView(shown))) << shown;
        for (const char* hidden : {"panel3D", "tv3D"})
            EXPECT_FALSE(p.controls.isVisible(QLatin1StringView(hidden))) << hidden;
        EXPECT_EQ(n.cubeBODEN->material().libMaterialName, QStringLiteral("matRASTER"));
        EXPECT_TRUE(n.planeSCHWARZ->isVisible());
        EXPECT_FALSE(n.lightSPOTRAUM->isShining());
        EXPECT_FALSE(n.lightSPOTCAM->isShining());
        EXPECT_FALSE(n.shadowvolumeHAUPT->isActive());
        EXPECT_FALSE(n.emitterSPOT->isVisible());
        EXPECT_FALSE(n.emitterCAM3D->isVisible());

        // No article stays self-lit: window and door are back under freeformARTIKEL with the
        // units.
        EXPECT_EQ(n.freeformSELFILUM->childCount(), 0);
        for (Node* article : articles()) {
            EXPECT_EQ(article->parent(), n.freeformARTIKEL) << article->name().toStdString();
            // Articles are drawn with diffuse alpha 0.9 in planning, against 0 in 3D.
            EXPECT_FLOAT_EQ(article->material().own.front.diffuse.w(), 0.9f);
            // Only mesh children must be hidden. The tests expect labels to stay visible at the
            // same time, so labels are not of mesh kind.
            for (const auto& child : article->children()) {
                if (child->kind() == engine::NodeKind::Mesh) {
                    EXPECT_FALSE(child->isVisible()) << child->name().toStdString();
                }
            }
        }
    }

    // What the 3D view must leave: black background, 3D and artificial-light buttons down, 3D
    // panels and the progress bar shown, the floor material, both lights shining, both emitters
    // shown.
    void expect3DLook()
    {
        planner::FixedNodes& n = p.nodes;
        EXPECT_TRUE(in3D());
        EXPECT_EQ(p.viewerBackground, QColor(Qt::black));
        EXPECT_TRUE(p.controls.isDown(QStringLiteral("speedbutton3D")));
        EXPECT_FALSE(p.controls.isDown(QStringLiteral("speedbuttonPLANEN")));
        EXPECT_TRUE(p.controls.isDown(QStringLiteral("speedbuttonKUNSTLICHT")));
        for (const char* shown : {"panel3D", "tv3D", "progressbarABDECK"})
            EXPECT_TRUE(p.controls.isVisible(QLatin1StringView(shown))) << shown;
        for (const char* hidden : {"panelAUF", "tvPLANEN", "panelRAUM", "panelABDECK"})
            EXPECT_FALSE(p.controls.isVisible(QLatin1StringView(hidden))) << hidden;
        EXPECT_EQ(n.cubeBODEN->material().libMaterialName, QStringLiteral("matBODEN"));
        EXPECT_FALSE(n.planeSCHWARZ->isVisible());
        EXPECT_TRUE(n.lightSPOTRAUM->isShining());
        EXPECT_TRUE(n.lightSPOTCAM->isShining());
        EXPECT_TRUE(n.emitterSPOT->isVisible());
        EXPECT_TRUE(n.emitterCAM3D->isVisible());
        EXPECT_EQ(n.emitterSPOT->material().own.texture.image, texture(QStringLiteral("emitterSPOT")));

        // Hard shadows of the room light and the camera light.
        const engine::ShadowVolumeNode& shadows = *n.shadowvolumeHAUPT;
        EXPECT_TRUE(shadows.isActive());
        // Exactly two shadow lights, room light first and camera light second.
        ASSERT_EQ(shadows.lights().size(), 2u);
        EXPECT_EQ(shadows.lights()[0].get(), n.lightSPOTRAUM);
        EXPECT_EQ(shadows.lights()[1].get(), n.lightSPOTCAM);
        EXPECT_FLOAT_EQ(shadows.darkening().w(), 0.07f);
        EXPECT_EQ(p.scene.materials().find(QStringLiteral("matWANDLINKSRECHTS"))->front.emission, (QVector4D{0.1f, 0.1f, 0.1f, 1}));
        EXPECT_EQ(p.scene.materials().find(QStringLiteral("matDECKE"))->texture.image, texture(QStringLiteral("DECKE1NACHT")));

        // Every article drops to diffuse alpha 0. Where an article has a label, it is hidden.
        for (Node* article : articles()) {
            EXPECT_FLOAT_EQ(article->material().own.front.diffuse.w(), 0.0f) << article->name().toStdString();
            if (Node* label = article->findChild(QStringLiteral("neuARTIKELTEXT"))) {
                EXPECT_FALSE(label->isVisible());
            }
        }
        // Window and door move to the self-lit group, while the two units stay where they were.
        EXPECT_EQ(window.parent(), n.freeformSELFILUM);
        EXPECT_EQ(door.parent(), n.freeformSELFILUM);
        EXPECT_TRUE(child(base, QStringLiteral("K_KORPUS")).isVisible());
        EXPECT_TRUE(child(base, QStringLiteral("F_TUTUER")).isVisible());
        // The handle sits on the side away from the hinge.
        EXPECT_FALSE(slotShown(base, QStringLiteral("GRIFFULINKS")));
        EXPECT_TRUE(slotShown(base, QStringLiteral("GRIFFURECHTS")));
        EXPECT_TRUE(child(wall, QStringLiteral("K_KORPUS")).isVisible());
        EXPECT_FALSE(slotShown(wall, QStringLiteral("GRIFFORECHTS")));
        EXPECT_TRUE(slotShown(wall, QStringLiteral("GRIFFOLINKS")));

        // The window shows its outside view by night, turned for the camera.
        Node& pane = *windowPane(window);
        EXPECT_EQ(pane.name(), QStringLiteral("FENSTERSCHEIBE90"));
        const QImage night = texture(QStringLiteral("AUSSICHT1NACHT"));
        // A pane tagged 1 shows the night view mirrored; any other tag shows it as loaded.
        EXPECT_EQ(pane.material().own.texture.image, pane.tag() == 1 ? mirroredPicture(night) : night);
    }
};

TEST(ViewModes, StartEndsInThePlanningView)
{
    // A fresh Session is already in planning before any click.
    Session s;
    EXPECT_TRUE(s.planning());
    EXPECT_TRUE(s.p.controls.isDown(QStringLiteral("speedbuttonPLANEN")));
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("panelAUF")));
    EXPECT_FALSE(s.p.controls.isVisible(QStringLiteral("panel3D")));
    EXPECT_FALSE(s.p.nodes.lightSPOTRAUM->isShining());
}

TEST(ViewModes, SwitchingBetweenPlanningAnd3D)
{
    Kitchen k;
    k.expectPlanningLook();
    for (Node* article : k.labelled())
        EXPECT_TRUE(k.child(*article, QStringLiteral("neuARTIKELTEXT")).isVisible());

    speedbutton3DClick(k.p);
    k.expect3DLook();

    // An article is selected just before going back to planning.
    k.p.aktARTIKEL = &k.base;
    speedbuttonPLANENClick(k.p);
    k.expectPlanningLook();
    EXPECT_EQ(k.p.currentArticle(), nullptr) << "the planning button deselects";
    for (Node* article : k.labelled())
        EXPECT_TRUE(k.child(*article, QStringLiteral("neuARTIKELTEXT")).isVisible());
    // The preset overlays stay hidden after coming back from 3D.
    for (Node* overlay : {static_cast<Node*>(k.p.nodes.hudSOFTSHADOW), static_cast<Node*>(k.p.nodes.hudBODENREF),
                          static_cast<Node*>(k.p.nodes.hudFRONTREF)})
        EXPECT_FALSE(overlay->isVisible()) << overlay->name().toStdString();

    // And round again: nothing of the first trip is left over.
    speedbutton3DClick(k.p);
    k.expect3DLook();
}

TEST(ViewModes, The3DButtonInThe3DViewDoesNothing)
{
    Kitchen k;
    // The second 3D click below comes while the 3D view is already showing.
    speedbutton3DClick(k.p);
    k.p.aktARTIKEL = &k.base;
    // Released by hand. If the second click ran the 3D setup again, this button would be down
    // again.
    k.p.controls.setDown(QStringLiteral("speedbuttonKUNSTLICHT"), false);
    const int renders = k.ui.renders;
    speedbutton3DClick(k.p);
    EXPECT_EQ(k.p.currentArticle(), &k.base);
    // No new frame is drawn either.
    EXPECT_EQ(k.ui.renders, renders);
    EXPECT_FALSE(k.p.controls.isDown(QStringLiteral("speedbuttonKUNSTLICHT")));
}

TEST(ViewModes, HiddenNumbersStayHiddenInEveryPlanningView)
{
    Kitchen k;
    // A member of the group selection counts too.
    k.wall.moveTo(*k.p.nodes.freeformGROUP);
    // The box is ticked first and the handler called after it, as a click would do.
    k.p.controls.setChecked(QStringLiteral("optionHIDEARTNR"), true);
    optionHIDEARTNRClick(k.p);
    for (Node* article : k.labelled())
        EXPECT_FALSE(k.child(*article, QStringLiteral("neuARTIKELTEXT")).isVisible());

    // The setting must survive a round trip through 3D.
    speedbutton3DClick(k.p);
    speedbuttonPLANENClick(k.p);
    EXPECT_FALSE(k.child(k.base, QStringLiteral("neuARTIKELTEXT")).isVisible());

    k.p.controls.setChecked(QStringLiteral("optionHIDEARTNR"), false);
    optionHIDEARTNRClick(k.p);
    for (Node* article : k.labelled())
        EXPECT_TRUE(k.child(*article, QStringLiteral("neuARTIKELTEXT")).isVisible());
}

TEST(ViewModes, HidingWallUnitsStartsAt147)
{
    Session s;
    struct Case {
        float height;
        bool hidden;
    };
    std::vector<std::pair<Node*, bool>> articles;
    float x = 0;
    // The bound is inclusive: 146.9 stays shown and exactly 147 is hidden.
    for (const Case c : {Case{0, false}, Case{146, false}, Case{146.9f, false}, Case{147, true}, Case{210, true}}) {
        Node& article = s.place(QStringLiteral("U6065L"), x, 0);
        // The height is set as z, replacing the position place gave.
        article.setPosition({x, 0, c.height});
        articles.emplace_back(&article, c.hidden);
        x += 60;
    }
    const auto expectShown = [&](bool ticked) {
        for (const auto& [article, hidden] : articles)
            EXPECT_EQ(article->isVisible(), !(ticked && hidden)) << article->position().z();
    };
    s.p.controls.setChecked(QStringLiteral("optionHIDEOBERSCHRAENKE"), true);
    optionHIDEOBERSCHRAENKEClick(s.p);
    expectShown(true);
    // A lower article hidden by hand stays hidden when the wall units come back.
    articles[1].first->setVisible(false);
    s.p.controls.setChecked(QStringLiteral("optionHIDEOBERSCHRAENKE"), false);
    optionHIDEOBERSCHRAENKEClick(s.p);
    EXPECT_FALSE(articles[1].first->isVisible());
    // Shown again by hand, so the next check sees every article.
    articles[1].first->setVisible(true);
    expectShown(false);

    // The 3D view shows them all and unticks the box.
    s.p.controls.setChecked(QStringLiteral("optionHIDEOBERSCHRAENKE"), true);
    optionHIDEOBERSCHRAENKEClick(s.p);
    speedbutton3DClick(s.p);
    expectShown(false);
    EXPECT_FALSE(s.p.controls.isChecked(QStringLiteral("optionHIDEOBERSCHRAENKE")));
}

TEST(ViewModes, HidingPolesLeavesArticlesWithoutPolesAlone)
{
    Session s;
    // A unit whose two poles are made visible first, so hiding them shows.
    Node& base = s.place(QStringLiteral("U6065L"), 0, 0);
    for (const char* pole : {"ANSCHLUSSUHL", "ANSCHLUSSUHR"})
        s.child(base, QLatin1StringView(pole)).setVisible(true);
    // A bare article node: a part and a box, no poles.
    auto& bare = s.p.nodes.freeformARTIKEL->addNew<engine::MeshNode>(QStringLiteral("ARTIKEL_BARE_2000"));
    bare.addNew<engine::MeshNode>(QStringLiteral("K_KORPUS"));
    bare.addNew<engine::BoxNode>(QStringLiteral("COLBOX"));
    // An article with no children at all must also be passed over.
    s.p.nodes.freeformARTIKEL->addNew<engine::MeshNode>(QStringLiteral("ARTIKEL_EMPTY_2001"));

    scene::HIDEUH(s.p);
    for (const char* pole : {"ANSCHLUSSUHL", "ANSCHLUSSUHR"})
        EXPECT_FALSE(s.child(base, QLatin1StringView(pole)).isVisible()) << pole;
    // Parts and boxes of an article without poles keep their visibility.
    for (const auto& child : bare.children())
        EXPECT_TRUE(child->isVisible()) << child->name().toStdString();
}

} // namespace
} // namespace duxo::views::test
