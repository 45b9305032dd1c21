// What undo and redo do to the view besides the plan.

#include "history/history.h"

#include "interaction/tests/interaction_fixture.h"

#include "engine/nodes.h"
#include "scene/room.h"
#include "views/presets.h"
#include "views/view_modes.h"

namespace duxo::history::test {
namespace {

using interaction::test::Session;

struct PlanView {
    QVector3D at;
    float scale;
};

PlanView planView(const planner::Planner& p)
{
    return {p.nodes.camAUF->position(), p.nodes.camAUF->sceneScale()};
}

void expectSameView(const PlanView& actual, const PlanView& expected, const char* when)
{
    EXPECT_NEAR(actual.scale, expected.scale, 1e-4f) << when;
    EXPECT_NEAR(actual.at.x(), expected.at.x(), 1e-3f) << when;
    EXPECT_NEAR(actual.at.z(), expected.at.z(), 1e-3f) << when;
}

// The planning view shows the whole room after a room change is undone or redone, as after generating
// that room; a step that leaves the room keeps the view where the user put it.
TEST(UndoView, ARoomChangeTakenBackFitsTheViewToTheRoom)
{
    Session s;
    History h(s.p);
    h.reset();
    const PlanView small = planView(s.p);

    s.p.controls.setText(QStringLiteral("editRAUMBREITE"), QStringLiteral("850"));
    s.p.controls.setText(QStringLiteral("editRAUMTIEFE"), QStringLiteral("700"));
    scene::buttonGENERIERERAUMClick(s.p);
    ASSERT_TRUE(h.record());
    const PlanView large = planView(s.p);
    ASSERT_GT(small.scale, large.scale);

    ASSERT_TRUE(h.undo());
    expectSameView(planView(s.p), small, "undo");
    ASSERT_TRUE(h.redo());
    expectSameView(planView(s.p), large, "redo");

    s.place(QStringLiteral("U6065L"), 100, 100);
    ASSERT_TRUE(h.record());
    s.p.nodes.camAUF->setSceneScale(2.0f);
    ASSERT_TRUE(h.undo());
    EXPECT_FLOAT_EQ(s.p.nodes.camAUF->sceneScale(), 2.0f) << "the room stayed: so does the view";
}


// A lighting preset is a step only where it moves the sun (daylight without a window puts it over the
// middle of the room), named after the preset; elsewhere the plan stays as saved.
TEST(PresetStep, IsRecordedOnlyWhenTheSunMovesUnderThePresetsName)
{
    Session s;
    History h(s.p);
    h.reset();
    for (const QString& preset : {views::kArtificial, views::kCloudy, views::kSunny}) {
        views::presetKey(s.p, preset);
        EXPECT_FALSE(h.record()) << preset.toStdString();
        EXPECT_FALSE(s.p.modified) << preset.toStdString();
    }

    views::speedbuttonPLANENClick(s.p);
    s.p.controls.setText(QStringLiteral("editRAUMBREITE"), QStringLiteral("600"));
    s.p.controls.setText(QStringLiteral("editRAUMTIEFE"), QStringLiteral("400"));
    scene::buttonGENERIERERAUMClick(s.p);
    ASSERT_TRUE(h.record());
    views::presetKey(s.p, views::kCloudy);
    ASSERT_TRUE(h.record());
    EXPECT_EQ(h.stack().undoName().de, QStringLiteral("Bewölkt"));
    EXPECT_EQ(h.stack().undoName().en, QStringLiteral("Cloudy"));
    views::presetKey(s.p, views::kSunny);
    EXPECT_FALSE(h.record()) << "the sun stands over the room already";

    // Dragged by hand the sun keeps its own name.
    ASSERT_TRUE(h.undo());
    views::speedbuttonPLANENClick(s.p);
    s.p.nodes.sphereSONNE->setPosition({100, 5000, 100});
    ASSERT_TRUE(h.record(Gesture::Pointer));
    EXPECT_EQ(h.stack().undoName().en, QStringLiteral("Move sun"));
}

} // namespace
} // namespace duxo::history::test
