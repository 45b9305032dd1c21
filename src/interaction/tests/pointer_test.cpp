/*
 * Tests pointer handling in the planner's viewer: press, move and release with each button and
 * shift state, plus the mouse wheel. Each test builds a Session, places articles or starts a drag
 * from the selector, and then sends pixels from Session::pixel so that every point is given in
 * plan centimetres. The tests check selection and marking, the click-versus-drag rule, centring of
 * a dragged article on the previous move's floor point, copying with Shift, dropping from the
 * catalogue, deleting on release beyond the room edge, the rubber band and its measurements,
 * panning, zoom limits, and selection and orbiting in 3D. The planner's own fields, such as altx,
 * alty, groupstart and mausdown, are read directly to follow the state the handlers share between
 * calls.
 */
#include "interaction_fixture.h"

#include "interaction/pointer.h"

#include "browse/selector.h"
#include "engine/nodes.h"
#include "engine/picking.h"
#include "planner/routines.h"
#include "scene/article_ops.h"
#include "views/cameras.h"
#include "views/view_modes.h"

#include <QLocale>

namespace duxo::interaction::test {
namespace {

using engine::Node;

// Tolerance in centimetres for plan positions and record values.
constexpr float kTolerance = 0.01f;

TEST(PointerTest, PressSelectsAnArticleByItsPlanSymbolOnly)
{
    Session s;
    Node& article = s.place(QStringLiteral("U6065L"), 100, 100);
    // The article is 60 wide at (100, 100), so the floor point (130, 130) lies inside its plan
    // symbol.
    s.press(s.pixel(130, 130));
    EXPECT_EQ(s.p.currentArticle(), &article);
    EXPECT_EQ(article.material().own.front.emission, scene::kMarkAquamarine);
    EXPECT_TRUE(s.p.controls.isEnabled(QStringLiteral("panelOBJEKTEIGENSCHAFTEN")));
    EXPECT_TRUE(s.p.controls.isEnabled(QStringLiteral("buttonPAPIERKORB")));
    // The panel shows values with a decimal comma.
    EXPECT_EQ(s.p.controls.text(QStringLiteral("editXPOS")).trimmed(), QStringLiteral("100,0"));
    EXPECT_EQ(s.p.controls.text(QStringLiteral("editBREITE")).trimmed(), QStringLiteral("60,0"));
    // The current top edge is kept for later use. DecorationLandsOnTheLastTopEdge relies on it.
    EXPECT_FLOAT_EQ(s.p.aktOBERKANTE, 92.0f);
    EXPECT_FALSE(s.p.groupstart);
    s.release(s.pixel(130, 130));

    // Empty floor: no selection, a rubber band starts.
    s.press(s.pixel(400, 400));
    EXPECT_EQ(s.p.currentArticle(), nullptr);
    EXPECT_TRUE(s.p.groupstart);
    EXPECT_TRUE(s.p.mausdown);
    s.release(s.pixel(400, 400));
    EXPECT_FALSE(s.p.groupstart);
    EXPECT_FALSE(s.p.mausdown);
}

TEST(PointerTest, AClickWithAShakyPointerMovesNothing)
{
    Session s;
    Node& article = s.place(QStringLiteral("U6065L"), 100, 100);
    const QVector3D before = article.position();
    const QPoint at = s.pixel(110, 105); // off the middle: a drag would centre the article here
    s.press(at);
    // Moves of one or two pixels from the press point are not taken as a drag.
    s.move(at + QPoint(1, -2));
    s.move(at + QPoint(2, 1));
    s.release(at);
    EXPECT_EQ(article.position(), before);
    EXPECT_FALSE(s.p.modified);
}

// Only a real drag pushes an article that reaches into a wall back into the room; a click selects it
// where it stands.
TEST(PointerTest, AClickOnAnArticleInTheWallLeavesItThere)
{
    Session s;
    Node& article = s.place(QStringLiteral("U6065L"), -10, 100);
    // A drag before that did not end in a snap leaves the object snap armed.
    s.p.artikelbewegt = true;
    const QPoint at = s.pixel(20, 130);
    s.press(at);
    s.release(at);
    ASSERT_EQ(s.p.currentArticle(), &article);
    // The click keeps the article partly inside the wall, and its record also still says -10.
    EXPECT_NEAR(Session::plan(article).x(), -10.0f, kTolerance);
    EXPECT_NEAR(s.recordValue(article, QStringLiteral("X")), -10.0, kTolerance);
    EXPECT_FALSE(s.p.modified);

    s.press(at);
    s.move(at + QPoint(10, 0));
    s.move(at + QPoint(20, 0));
    s.release(at + QPoint(20, 0));
    // A 20-pixel drag pushes the origin back to X 0 or more, and the record follows the node.
    EXPECT_GE(Session::plan(article).x(), 0.0f);
    EXPECT_NEAR(s.recordValue(article, QStringLiteral("X")), Session::plan(article).x(), kTolerance);
}

// The dragged article trails by one move and is centred by its roll; at another roll its origin goes
// to the point.
struct CentringCase {
    // Roll in degrees given to the placed article.
    float roll;
    // Whether the footprint's middle (true) or the origin (false) is expected on the reference
    // point.
    bool centred;
};

class CentringTest : public ::testing::TestWithParam<CentringCase> {};

TEST_P(CentringTest, DragCentresOnThePreviousMovesFloorPoint)
{
    const CentringCase c = GetParam();
    Session s;
    Node& article = s.place(QStringLiteral("U6065L"), 200, 200, 0, c.roll);
    const QVector2D pressed = s.middle(article);
    s.press(s.pixel(pressed.x(), pressed.y()));
    ASSERT_EQ(s.p.currentArticle(), &article);
    const QPoint first = s.pixel(240, 260);
    s.move(first);
    // After one move the article stands on the press point.
    const QVector2D reference(float(s.p.altx), float(s.p.alty));
    s.move(s.pixel(300, 320));
    const QVector2D measured = c.centred ? s.middle(article) : Session::plan(article);
    EXPECT_NEAR(measured.x(), reference.x(), kTolerance);
    EXPECT_NEAR(measured.y(), reference.y(), kTolerance);
    // panelABSTANDOBEN is shown during the drag and hidden by the release.
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("panelABSTANDOBEN")));
    s.release(s.pixel(300, 320));
    EXPECT_TRUE(s.p.modified);
    EXPECT_FALSE(s.p.controls.isVisible(QStringLiteral("panelABSTANDOBEN")));
    EXPECT_NEAR(s.recordValue(article, QStringLiteral("X")), article.position().x(), kTolerance);
}

// At quarter rolls (0, 90, -90 and 180) the footprint's middle goes to the point. At 45 degrees
// the origin does.
INSTANTIATE_TEST_SUITE_P(Rolls, CentringTest,
                         ::testing::Values(CentringCase{0, true}, CentringCase{90, true}, CentringCase{-90, true},
                                           CentringCase{180, true}, CentringCase{45, false}));

TEST(PointerTest, ShiftPressCopiesAndTheDragMovesTheCopy)
{
    Session s;
    Node& article = s.place(QStringLiteral("U6065L"), 200, 200);
    const QVector3D before = article.position();
    // Set directly, as a Shift key press would. The press that copies clears it again.
    s.p.shifted = true;
    s.press(s.pixel(230, 230));
    Node* copy = s.p.currentArticle();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &article);
    EXPECT_FALSE(s.p.shifted);
    s.move(s.pixel(300, 300));
    s.move(s.pixel(320, 300));
    s.release(s.pixel(320, 300));
    // The drag moves only the copy, so the original keeps its position.
    EXPECT_EQ(article.position(), before);
    EXPECT_NE(copy->position(), before);
    EXPECT_TRUE(s.p.modified);
}

TEST(PointerTest, DraggingTheSunMarksThePlan)
{
    Session s;
    engine::Node& sun = *s.p.nodes.sphereSONNE;
    sun.setVisible(true);
    const QVector3D at = sun.absolutePosition();
    s.press(s.pixel(at.x(), at.z()));
    // A press on the sun marks it instead of selecting an article.
    ASSERT_TRUE(s.p.sonnemarkiert);
    s.move(s.pixel(at.x() + 40, at.z() + 40));
    s.release(s.pixel(at.x() + 40, at.z() + 40));
    EXPECT_NE(sun.absolutePosition(), at);
    EXPECT_TRUE(s.p.modified) << "the plan header keeps where the sun stands";
}

TEST(PointerTest, DropLoadsAtTheFloorPointAndTheNextMoveCentresIt)
{
    Session s;
    s.pressThumbnail(QStringLiteral("U6065"), QStringLiteral("U6065L"));
    // pressThumbnail starts the drag. The first move over the viewer loads the article and clears
    // dragstart.
    ASSERT_TRUE(s.p.dragstart);
    const QPoint at = s.pixel(150, 220);
    s.move(at);
    Node* article = s.p.currentArticle();
    ASSERT_NE(article, nullptr);
    EXPECT_TRUE(article->name().startsWith(u"ARTIKEL_U6065L_"));
    EXPECT_FALSE(s.p.dragstart);
    // On the loading move the origin goes exactly to that move's floor point. Its X ends within 1
    // cm of 150.
    EXPECT_EQ(Session::plan(*article), QVector2D(float(s.p.altx), float(s.p.alty)));
    EXPECT_NEAR(article->position().x(), 150.0f, 1.0f);
    EXPECT_NEAR(s.recordValue(*article, QStringLiteral("X")), article->position().x(), kTolerance);
    EXPECT_EQ(s.p.controls.text(QStringLiteral("editBREITE")).trimmed(), QStringLiteral("60,0"));
    EXPECT_TRUE(s.p.modified);

    // As in CentringTest, the next move centres the footprint on the floor point of the move
    // before it.
    const QVector2D dropPoint(float(s.p.altx), float(s.p.alty));
    s.move(s.pixel(200, 260));
    EXPECT_NEAR(s.middle(*article).x(), dropPoint.x(), kTolerance);
    EXPECT_NEAR(s.middle(*article).y(), dropPoint.y(), kTolerance);
    s.release(s.pixel(200, 260));
}

// Colours, surfaces and handles are listed by the match-code search beside the articles, but they are
// chosen by a click: dragged over the plan they show "not allowed" and nothing is loaded.
TEST(PointerTest, OnlyArticlesCanBeDropped)
{
    const std::pair<const char*, const char*> items[] = {
        {"FRONTMelamin", "FME01"}, {"KATAPL", "AP01"}, {"KATBODEN", "BODEN1"}, {"KNOPF", "G100"}};
    for (const auto& [kat, artnr] : items) {
        // A fresh Session for each item, so the counts of articles and records start at zero.
        Session s;
        s.pressThumbnail(QString::fromLatin1(kat), QString::fromLatin1(artnr));
        s.move(s.pixel(150, 220));
        s.move(s.pixel(160, 220));
        EXPECT_EQ(s.p.currentArticle(), nullptr) << artnr;
        EXPECT_EQ(s.p.nodes.freeformARTIKEL->childCount(), 0) << artnr;
        // No position record is written for a rejected drop.
        EXPECT_EQ(s.p.data->tablePOS.count(), 0) << artnr;
        EXPECT_TRUE(s.ui.messages.isEmpty()) << artnr << ": " << s.ui.messages.join(u'\n').toStdString();
        EXPECT_EQ(s.p.screenCursor, planner::Cursor::NotAllowed) << artnr;
        EXPECT_FALSE(s.p.modified) << artnr;
        // Releasing over the selector ends the drag and gives the default cursor back.
        browse::selectorMouseUp(s.p);
        EXPECT_EQ(s.p.screenCursor, planner::Cursor::Default) << artnr;
    }
}


// The meshes of an article's fronts and handle slots, without their texture coordinates (every pass
// draws new offsets).
std::vector<std::pair<QString, std::vector<QVector3D>>> fittedShapes(const Node& article)
{
    // Entries follow the order of the children and of their mesh objects, so two calls on an
    // unchanged article line up index by index.
    std::vector<std::pair<QString, std::vector<QVector3D>>> shapes;
    for (const auto& child : article.children()) {
        const auto* part = child->as<engine::MeshNode>();
        // Keeps only mesh children whose names start with F_ or contain GRIFF.
        if (!part || !(part->name().startsWith(u"F_") || part->name().contains(u"GRIFF")))
            continue;
        for (const engine::MeshObject& object : part->mesh())
            shapes.emplace_back(part->name() + u'/' + object.name, object.vertices);
    }
    return shapes;
}

// Compares the article's current shapes with an earlier snapshot, vertex by vertex, within 1e-3.
void expectSameShapes(const Node& article, const std::vector<std::pair<QString, std::vector<QVector3D>>>& before)
{
    const auto after = fittedShapes(article);
    // A different number of meshes or vertices stops the comparison, since the indices would no
    // longer match.
    ASSERT_EQ(after.size(), before.size()) << article.name().toStdString();
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first);
        ASSERT_EQ(after[i].second.size(), before[i].second.size()) << after[i].first.toStdString();
        for (std::size_t k = 0; k < after[i].second.size(); ++k)
            EXPECT_LT((after[i].second[k] - before[i].second[k]).length(), 1e-3f) << after[i].first.toStdString();
    }
}

// In the handle-less TRAVENO range a dropped or copied wall unit looks at once as the next front and
// handle passes make it: no handles, the upper door variant.
TEST(PointerTest, DroppedAndCopiedArticlesLookAsTheNextFrontPassMakesThem)
{
    Session s;
    // Selects the front and runs FRONTWECHSEL before the drop, so the drop and the copy happen
    // under that front.
    s.p.settings.aktFRONT = QStringLiteral("TFME01");
    planner::run(s.p.routines.FRONTWECHSEL);
    s.pressThumbnail(QStringLiteral("H6073"), QStringLiteral("H6073R"));
    s.move(s.pixel(300, 100));
    Node* dropped = s.p.currentArticle();
    ASSERT_NE(dropped, nullptr);
    s.release(s.pixel(300, 100));
    s.p.shifted = true;
    // A Shift press on the dropped unit copies it, as in ShiftPressCopiesAndTheDragMovesTheCopy.
    s.press(s.pixel(330, 120));
    Node* copy = s.p.currentArticle();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, dropped);
    s.release(s.pixel(330, 120));

    // The shapes are taken before the next FRONTWECHSEL pass and compared after it.
    const auto droppedShapes = fittedShapes(*dropped);
    const auto copyShapes = fittedShapes(*copy);
    planner::run(s.p.routines.FRONTWECHSEL);
    expectSameShapes(*dropped, droppedShapes);
    expectSameShapes(*copy, copyShapes);
    EXPECT_TRUE(s.ui.messages.isEmpty()) << s.ui.messages.join(u'\n').toStdString();
}

// Decoration lands on the top edge of the article pressed last (99 cm before any).
TEST(PointerTest, DecorationLandsOnTheLastTopEdge)
{
    Session s;
    s.pressThumbnail(QStringLiteral("DEKOA"), QStringLiteral("DEKOVASE1"));
    s.move(s.pixel(300, 300));
    ASSERT_NE(s.p.currentArticle(), nullptr);
    // No article has been pressed yet, so the decoration stands at 99.
    EXPECT_FLOAT_EQ(s.p.currentArticle()->position().z(), 99.0f);
    s.release(s.pixel(300, 300));

    Node& wallUnit = s.place(QStringLiteral("H6073L"), 100, 0, 147);
    // The floor point (130, 20) lies inside the wall unit placed at (100, 0). Pressing it makes
    // its top edge the last one.
    s.press(s.pixel(130, 20));
    ASSERT_EQ(s.p.currentArticle(), &wallUnit);
    s.release(s.pixel(130, 20));
    s.pressThumbnail(QStringLiteral("DEKOA"), QStringLiteral("DEKOVASE1"));
    s.move(s.pixel(130, 20));
    ASSERT_NE(s.p.currentArticle(), nullptr);
    // The wall unit stands at 147 and its top edge is 72 above that, so the vase lands at 219.
    EXPECT_FLOAT_EQ(s.p.currentArticle()->position().z(), 147.0f + 72.0f);

    // Any other article stands at its own height.
    s.release(s.pixel(130, 20));
    s.pressThumbnail(QStringLiteral("H6073"), QStringLiteral("H6073L"));
    s.move(s.pixel(300, 100));
    // A wall unit dropped now keeps its own height of 147, not the last top edge at 219.
    EXPECT_FLOAT_EQ(s.p.currentArticle()->position().z(), 147.0f);
}

struct DropOutCase {
    // Plan coordinates at which the article is placed.
    float x, y;
    // Whether a release should delete the article.
    bool deleted;
};

class DropOutTest : public ::testing::TestWithParam<DropOutCase> {};

TEST_P(DropOutTest, ReleaseBeyond65cmRightOrBehindDeletes)
{
    const DropOutCase c = GetParam();
    Session s;
    Node& article = s.place(QStringLiteral("U6065L"), c.x, c.y);
    const QString name = article.name();
    s.p.aktARTIKEL = &article;
    // The article is made current and mausdown is set directly. The release point itself does not
    // decide deletion; the article's position does.
    s.p.mausdown = true;
    s.release({0, 0});
    EXPECT_EQ(s.p.scene.findNode(name) == nullptr, c.deleted);
    // A deleted article also loses its position record.
    EXPECT_EQ(s.p.data->tablePOS.locate(QStringLiteral("IDENT"), name), !c.deleted);
}

// The room is 500 across, so 565 is 65 beyond its edge. 566 deletes and 565 does not, on either
// axis. Negative positions never delete.
INSTANTIATE_TEST_SUITE_P(Edges, DropOutTest,
                         ::testing::Values(DropOutCase{566, 100, true}, DropOutCase{565, 100, false},
                                           DropOutCase{100, 566, true}, DropOutCase{100, 565, false},
                                           DropOutCase{-200, 100, false}, DropOutCase{100, -200, false}));

struct BandCase {
    // Shift state held on the press and on each move.
    ShiftState shift;
    // Expected number of freeformGROUP children after the band is drawn.
    size_t members;
};

class RubberBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(RubberBandTest, OnlyTheLeftButtonAloneDrawsIt)
{
    const BandCase c = GetParam();
    Session s;
    Node& a = s.place(QStringLiteral("U6065L"), 100, 100);
    Node& b = s.place(QStringLiteral("U6065L"), 200, 100);
    s.place(QStringLiteral("U6065L"), 400, 400);
    // The press at (80, 80) is on empty floor. Dragging the band to (300, 200) should cover the
    // first two articles but not the one at (400, 400).
    s.press(s.pixel(80, 80), c.shift);
    s.move(s.pixel(300, 200), c.shift);
    EXPECT_EQ(size_t(s.p.nodes.freeformGROUP->childCount()), c.members);
    if (c.members == 2) {
        EXPECT_EQ(a.parent(), s.p.nodes.freeformGROUP);
        // Band members are marked blue.
        EXPECT_EQ(b.material().own.front.emission, scene::kMarkBlue);
        // Shrinking the band keeps the members.
        s.move(s.pixel(90, 90), c.shift);
        // Shrinking the band does not drop the members it has already taken in.
        EXPECT_EQ(s.p.nodes.freeformGROUP->childCount(), 2);
    }
    s.release(s.pixel(90, 90));
    // button25RECHTS is enabled only when the band left a non-empty group.
    EXPECT_EQ(s.p.controls.isEnabled(QStringLiteral("button25RECHTS")), c.members > 0);
}

// With Ctrl or Shift held, or with the right button, no band is drawn and no group is formed.
INSTANTIATE_TEST_SUITE_P(States, RubberBandTest,
                         ::testing::Values(BandCase{kLeft, 2}, BandCase{kLeft | ShiftMember::Ctrl, 0},
                                           BandCase{kLeft | ShiftMember::Shift, 0}, BandCase{kRight, 0}));

TEST(PointerTest, RubberBandOverlayMeasuresTheFloor)
{
    // The machine's language is the other one: the sizes take the planner's decimal mark.
    QLocale::setDefault(QLocale(QLocale::English));
    Session s;
    const QPoint from = s.pixel(100, 100);
    s.press(from);
    // 113 and 12 pixels are 60.19 and 6.39 cm at the fitted scale.
    const QPoint to = from + QPoint(113, 12);
    s.move(to);
    const std::optional<RubberBand> band = viewer3DAfterRender(s.p);
    ASSERT_TRUE(band);
    EXPECT_EQ(band->outline, QRect(from, to));
    // The values are shown with one decimal and padded to four characters, so 60.19 becomes "60,0"
    // and 6.39 becomes " 6,0".
    EXPECT_EQ(s.p.nodes.hudtextX->text(), QStringLiteral("60,0cm"));
    EXPECT_EQ(s.p.nodes.hudtextY->text(), QStringLiteral(" 6,0cm"));
    EXPECT_TRUE(s.p.nodes.hudtextX->isVisible());
    // The group centre is the band's middle on the floor: 100 + 60.19 / 2 ≈ 130 and 100 + 6.39 / 2
    // ≈ 103.
    EXPECT_NEAR(s.p.groupcenterX, 130.0f, 1.0f);
    EXPECT_NEAR(s.p.groupcenterY, 103.0f, 1.0f);
    QLocale::setDefault(QLocale(QLocale::German));
    // With the locale switched to German and SPRACHE set to "E", the mark becomes a point. The
    // mark follows SPRACHE, not QLocale.
    s.p.SPRACHE = QStringLiteral("E");
    viewer3DAfterRender(s.p);
    EXPECT_EQ(s.p.nodes.hudtextX->text(), QStringLiteral("60.0cm"));
    s.release(to);
    // After the release no band is returned and the overlay text is hidden.
    EXPECT_FALSE(viewer3DAfterRender(s.p));
    EXPECT_FALSE(s.p.nodes.hudtextX->isVisible());
    // Resets the default locale so that later tests do not inherit it.
    QLocale::setDefault(QLocale::c());
}

// Right or middle button pans 1.5 cm per pixel; a step of 20 pixels or more is ignored on its axis.
struct PanCase {
    // Pointer step in pixels after the first move.
    QPoint step;
    // Expected camera movement along X and Z in centimetres.
    float dx, dz;
};

class PanTest : public ::testing::TestWithParam<PanCase> {};

TEST_P(PanTest, PanStepsUnder20Pixels)
{
    const PanCase c = GetParam();
    Session s;
    const QPoint start(640, 512);
    s.press(start, kRight, Qt::RightButton);
    EXPECT_EQ(s.p.viewerCursor, planner::Cursor::Pan);
    const QVector3D before = s.p.nodes.camAUF->position();
    s.move(start + QPoint(5, 5), kRight); // the first move compares with the press's floor point
    EXPECT_EQ(s.p.nodes.camAUF->position(), before);
    const QVector3D from = s.p.nodes.camAUF->position();
    // Only this second move measures the pan.
    s.move(start + QPoint(5, 5) + c.step, kRight);
    const QVector3D moved = s.p.nodes.camAUF->position() - from;
    EXPECT_NEAR(moved.x(), c.dx, kTolerance);
    EXPECT_NEAR(moved.z(), c.dz, kTolerance);
}

// The camera moves against the pointer at 1.5 cm per pixel: 4 px becomes -6, -3 px becomes +4.5,
// and 19 px becomes -28.5. In {20, 2} the X step is ignored and Z gets -3. In {-2, -25} the Z step
// is ignored and X gets +3.
INSTANTIATE_TEST_SUITE_P(Steps, PanTest,
                         ::testing::Values(PanCase{{4, 0}, -6.0f, 0.0f}, PanCase{{0, -3}, 0.0f, 4.5f},
                                           PanCase{{19, 19}, -28.5f, -28.5f}, PanCase{{20, 2}, 0.0f, -3.0f},
                                           PanCase{{-2, -25}, 3.0f, 0.0f}));

struct WheelCase {
    // Planning camera scale before the wheel turns.
    float scale;
    int delta;
    // Expected scale after one wheel event.
    float expected;
};

class WheelTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelTest, PlanningZoomStaysWithin028And302)
{
    const WheelCase c = GetParam();
    Session s;
    s.p.nodes.camAUF->setSceneScale(c.scale);
    // Over the viewer the handler returns the delta it was given.
    EXPECT_EQ(MouseWheelHandler(s.p, c.delta, QStringLiteral("viewer3D")), c.delta);
    EXPECT_NEAR(s.p.nodes.camAUF->sceneScale(), c.expected, 1e-5f);
    // The same wheel event over the selector leaves the camera scale unchanged.
    MouseWheelHandler(s.p, c.delta, QStringLiteral("selector"));
    EXPECT_NEAR(s.p.nodes.camAUF->sceneScale(), c.expected, 1e-5f);
}

// Each 120 step changes the scale by 0.02. The result is clamped at 3.02 above and 0.28 below, so
// 3.01 goes up to 3.02 and 0.29 goes down to 0.28.
INSTANTIATE_TEST_SUITE_P(Limits, WheelTest,
                         ::testing::Values(WheelCase{3.01f, 120, 3.02f}, WheelCase{3.02f, 120, 3.02f},
                                           WheelCase{1.0f, 120, 1.02f}, WheelCase{1.0f, -120, 0.98f},
                                           WheelCase{0.29f, -120, 0.28f}, WheelCase{0.28f, -120, 0.28f}));

TEST(PointerTest, A3DZoomIsKeptInTheCurrentCameraSlot)
{
    Session s;
    views::speedbutton3DClick(s.p);
    // Slot 2 is taken first, so the zoom is stored in that slot.
    views::cameraKey(s.p, 2);
    const QVector3D before = s.p.nodes.cam3D->position();
    MouseWheelHandler(s.p, 120, QStringLiteral("viewer3D"));
    const QVector3D zoomed = s.p.nodes.cam3D->position();
    ASSERT_GT((zoomed - before).length(), 1.0f);
    views::cameraKey(s.p, 1);
    views::cameraKey(s.p, 2);
    // Leaving slot 2 for slot 1 and coming back restores the zoomed position, not the position
    // from before the zoom.
    EXPECT_NEAR((s.p.nodes.cam3D->position() - zoomed).length(), 0.0f, kTolerance);
}

TEST(PointerTest, WheelOverTheSelectorStepsThroughItsRecords)
{
    Session s;
    catalogue::Dataset& alist = s.p.data->queryALIST;
    ASSERT_GT(alist.count(), 2);
    alist.moveTo(1);
    // Over the selector the handler returns 0. A -120 step moves the list one record forward.
    EXPECT_EQ(MouseWheelHandler(s.p, -120, QStringLiteral("selector")), 0);
    EXPECT_EQ(alist.position(), 2);
    MouseWheelHandler(s.p, 120, QStringLiteral("selector"));
    MouseWheelHandler(s.p, 120, QStringLiteral("selector"));
    MouseWheelHandler(s.p, 120, QStringLiteral("selector"));
    // Three steps back from record 2 reach 0 and stay there; the list goes no lower.
    EXPECT_EQ(alist.position(), 0);
}

TEST(PointerTest, In3DAClickSelectsWithTheMarkerAndAnOrbitSelectsNothing)
{
    Session s;
    Node& article = s.place(QStringLiteral("U6065L"), 220, 220);
    // The 3D camera straight above the article, looking down on its parts.
    s.p.currentCamera = s.p.nodes.cam3D;
    for (const auto& child : article.children())
        child->setVisible(child->kind() == engine::NodeKind::Mesh);
    s.p.nodes.cubeRAUMFIX->setPosition({250, 0, 250});
    engine::CameraNode& camera = *s.p.nodes.cam3D;
    camera.setTarget(nullptr);
    const Node& pivot = *camera.parent();
    // Converts an absolute direction into the pivot's local frame by subtracting the image of the
    // origin, so the pivot's translation drops out.
    const auto local = [&pivot](const QVector3D& v) { return pivot.absoluteToLocal(v) - pivot.absoluteToLocal({}); };
    camera.setPosition(pivot.absoluteToLocal({250, 600, 250}));
    camera.setUp(local({0, 0, -1}));
    camera.setDirection(local({0, -1, 0}));
    // The article at (220, 220) is 60 wide, so (250, 250) is its middle. Height 92 is its top
    // edge.
    const QPoint at = engine::project(camera, 1280, 1024, {250, 92, 250}).pixel.toPoint();
    // The pick finds the article's own node or one of its parts; either selects the article, never the
    // container above it.
    Node* hit = engine::pick(s.p.scene.root(), camera, 1280, 1024, at.x(), at.y());
    ASSERT_TRUE(hit == &article || (hit && hit->parent() == &article));

    s.press(at);
    s.release(at);
    ASSERT_EQ(s.p.currentArticle(), &article);
    EXPECT_EQ(s.p.nodes.MARKER3D->parent(), &article);
    EXPECT_TRUE(s.p.nodes.MARKER3D->isVisible());
    // The marker is 62 wide on this 60-wide article.
    EXPECT_FLOAT_EQ(s.p.nodes.MARKER3D->width(), 62.0f);
    EXPECT_TRUE(s.p.controls.isEnabled(QStringLiteral("button3Dup")));

    s.press(at);
    // In 3D, a press deselects at once, even over the article.
    EXPECT_EQ(s.p.currentArticle(), nullptr);
    s.move(at + QPoint(40, 0));
    // A 40-pixel move orbits the camera instead of dragging, and the release clears the orbit flag
    // without selecting anything.
    EXPECT_TRUE(s.p.cam3DBEWEGT);
    s.release(at + QPoint(40, 0));
    EXPECT_EQ(s.p.currentArticle(), nullptr);
    EXPECT_FALSE(s.p.cam3DBEWEGT);
}

} // namespace
} // namespace duxo::interaction::test
