// Planning in the window: articles dropped from the selector, dragged with the mouse against walls and
// neighbours, copied with Shift and turned and deleted with keys, with the position list checked after
// each step as a saved plan would hold it.
#include "window_fixture.h"

#include "browse/browser.h"
#include "catalogue/datasets.h"
#include "engine/camera.h"
#include "engine/nodes.h"
#include "planner/numbers.h"
#include "render/viewer_widget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVector2D>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace duxo::app {
namespace {

using engine::Node;
using test::WindowSession;

constexpr float kTolerance = 0.01f;

int selectorRow(WindowSession& s, const QString& artnrneu)
{
    const browse::Selector& selector = browse::browser(s.p).selector;
    for (int row = 0; row < selector.rowCount(); ++row)
        if (selector.cell(row).ARTNRNEU == artnrneu)
            return row;
    ADD_FAILURE() << "not listed: " << artnrneu.toStdString();
    return 0;
}

// The middle of the article's footprint in plan coordinates.
QVector2D middle(const Node& article)
{
    const QVector3D centre = article.localMatrix().map(article.localExtents().centre());
    return {centre.x(), -centre.y()};
}

QVector2D plan(const Node& article)
{
    return {article.position().x(), -article.position().y()};
}

struct Record {
    double X = 0, Y = 0, WINKEL = 0;
};

std::optional<Record> recordOf(WindowSession& s, const Node& article)
{
    catalogue::Dataset& pos = s.p.data->tablePOS;
    if (!pos.locate(QStringLiteral("IDENT"), article.name()))
        return std::nullopt;
    return Record{pos.number(QStringLiteral("X")), pos.number(QStringLiteral("Y")), pos.number(QStringLiteral("WINKEL"))};
}

// The record holds where the article stands.
void expectRecorded(WindowSession& s, const Node& article)
{
    const std::optional<Record> record = recordOf(s, article);
    ASSERT_TRUE(record) << article.name().toStdString();
    EXPECT_NEAR(record->X, plan(article).x(), kTolerance) << article.name().toStdString();
    EXPECT_NEAR(record->Y, plan(article).y(), kTolerance) << article.name().toStdString();
    EXPECT_NEAR(record->WINKEL, article.rollAngle(), kTolerance) << article.name().toStdString();
}

class PlanningWindow : public ::testing::Test {
protected:
    // Drops the article from the selector at the floor point (plan X, Y) and returns it.
    Node& drop(const QString& artnr, float x, float y)
    {
        s.dropCell(selectorRow(s, artnr), s.viewerPixel(x, y));
        Node* article = s.p.currentArticle();
        // The test cannot go on without it; the exception fails it.
        if (!article)
            throw std::runtime_error("not dropped: " + artnr.toStdString());
        return *article;
    }
    // Grabs the article in the middle of its footprint and lets go with the pointer over (plan X, Y).
    void dragTo(const Node& article, float x, float y, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QVector2D from = middle(article);
        s.dragInViewer(s.viewerPixel(from.x(), from.y()), s.viewerPixel(x, y), modifiers);
    }
    // A key typed into the focused viewer.
    void key(Qt::Key key)
    {
        s.activate();
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    WindowSession s{QStringLiteral("D"), QStringLiteral("A")};

    void SetUp() override
    {
        ASSERT_TRUE(s.started) << s.ui.messages.join('\n').toStdString();
        s.show();
    }
};

TEST_F(PlanningWindow, ARowAlongTheFrontWallSnapsToTheWallAndToItsNeighbour)
{
    Node& first = drop(QStringLiteral("U6065L"), 150, 250);
    expectRecorded(s, first);

    // Its back over the front wall: it goes flush against it.
    dragTo(first, 150, 31);
    EXPECT_NEAR(plan(first).y(), 0.0f, kTolerance);
    EXPECT_EQ(first.rollAngle(), 0.0f);
    expectRecorded(s, first);

    // The second one 3 cm right of the first: its poles meet the first one's, with a click.
    Node& second = drop(QStringLiteral("U6065R"), 350, 250);
    ASSERT_NE(&second, &first);
    const int beeps = s.ui.beeps;
    dragTo(second, middle(first).x() + 63, 31);
    EXPECT_NEAR(plan(second).x(), plan(first).x() + 60.0f, kTolerance);
    EXPECT_NEAR(plan(second).y(), 0.0f, kTolerance);
    EXPECT_GT(s.ui.beeps, beeps);
    expectRecorded(s, second);
    expectRecorded(s, first);
    EXPECT_EQ(s.p.data->tablePOS.count(), 2);
    EXPECT_TRUE(s.p.modified);
}

TEST_F(PlanningWindow, AnArticleDraggedToTheLeftWallTurnsItsBackToItAndGoesFlush)
{
    Node& article = drop(QStringLiteral("U6065L"), 250, 250);
    dragTo(article, 25, 250);
    EXPECT_EQ(article.rollAngle(), 90.0f);
    EXPECT_NEAR(plan(article).x(), 0.0f, kTolerance);
    expectRecorded(s, article);
}

TEST_F(PlanningWindow, WhileDraggingTheStripsShowTheDistancesToTheWalls)
{
    Node& article = drop(QStringLiteral("U6065L"), 100, 100);
    const QStringList strips{QStringLiteral("panelABSTANDOBEN"), QStringLiteral("panelABSTANDLINKS")};
    const QVector2D from = middle(article);
    QTest::mousePress(s.window.viewer(), Qt::LeftButton, {}, s.viewerPixel(from.x(), from.y()));
    for (int i = 0; i < 2; ++i)
        s.moveInViewer(s.viewerPixel(250, 250), Qt::LeftButton);
    for (const QString& strip : strips)
        EXPECT_TRUE(s.window.binder().widget(strip)->isVisible()) << strip.toStdString();
    const auto shown = [this](const char* label) { return s.widget<QLabel>(QString::fromLatin1(label))->text(); };
    // In the planner's language (German here), whatever the machine's.
    EXPECT_EQ(shown("statictextLINKS"), u"220,0");
    EXPECT_EQ(shown("statictextMITTE"), u"60,0");
    EXPECT_EQ(shown("statictextRECHTS"), u"220,0");
    // The top strip spans the room's width in the plan.
    QWidget* top = s.window.binder().widget(strips[0]);
    const auto inWindow = [this](QWidget* widget, QPoint at) { return widget->mapTo(&s.window, at); };
    EXPECT_NEAR(inWindow(top, {}).x(), inWindow(s.window.viewer(), s.viewerPixel(0, 0)).x(), 1);
    EXPECT_NEAR(top->width(), s.viewerPixel(500, 0).x() - s.viewerPixel(0, 0).x(), 1);

    QTest::mouseRelease(s.window.viewer(), Qt::LeftButton, {}, s.viewerPixel(250, 250));
    for (const QString& strip : strips)
        EXPECT_FALSE(s.window.binder().widget(strip)->isVisible()) << strip.toStdString();
}

TEST_F(PlanningWindow, AClickSelectsWithoutMovingAndAShiftDragLeavesACopyBehind)
{
    Node& original = drop(QStringLiteral("U6065L"), 200, 200);
    const QVector2D at = plan(original);
    const QPoint over = s.viewerPixel(middle(original).x(), middle(original).y());
    s.dragInViewer(over, over + QPoint(2, 1));
    EXPECT_EQ(plan(original), at);
    EXPECT_EQ(s.p.currentArticle(), &original);

    s.activate();
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Shift);
    dragTo(original, 350, 350, Qt::ShiftModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift);
    Node* copy = s.p.currentArticle();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &original);
    EXPECT_EQ(plan(original), at);
    EXPECT_NEAR(middle(*copy).x(), 350.0f, 1.0f);
    EXPECT_NEAR(middle(*copy).y(), 350.0f, 1.0f);
    EXPECT_EQ(s.p.data->tablePOS.count(), 2);
    expectRecorded(s, original);
    expectRecorded(s, *copy);
}

TEST_F(PlanningWindow, ButtonsAndKeysStepTurnAndDeleteTheSelectedArticle)
{
    Node& article = drop(QStringLiteral("U6065L"), 200, 200);
    const QVector2D dropped = middle(article);
    // The drop leaves the focus in the selector; a click on the article gives it to the viewer.
    s.activate();
    QTest::mouseClick(s.window.viewer(), Qt::LeftButton, {}, s.viewerPixel(dropped.x(), dropped.y()));
    ASSERT_EQ(QApplication::focusWidget(), s.window.viewer());
    ASSERT_EQ(s.p.currentArticle(), &article);
    // The step button moves it by the step box's 15 cm.
    const QVector2D before = plan(article);
    QTest::mouseClick(s.window.binder().widget(QStringLiteral("button25RECHTS")), Qt::LeftButton);
    EXPECT_NEAR(plan(article).x(), before.x() + 15.0f, kTolerance);
    EXPECT_NEAR(plan(article).y(), before.y(), kTolerance);
    expectRecorded(s, article);

    const QVector2D centre = middle(article);
    key(Qt::Key_R);
    EXPECT_EQ(std::abs(article.rollAngle()), 90.0f);
    EXPECT_NEAR(middle(article).x(), centre.x(), kTolerance);
    EXPECT_NEAR(middle(article).y(), centre.y(), kTolerance);
    expectRecorded(s, article);

    const QString name = article.name();
    key(Qt::Key_Delete);
    EXPECT_EQ(s.p.currentArticle(), nullptr);
    EXPECT_EQ(s.p.nodes.freeformARTIKEL->findChild(name), nullptr);
    EXPECT_EQ(s.p.data->tablePOS.count(), 0);
}

TEST_F(PlanningWindow, PositionsAndSizesTypedIntoThePanelApplyAtOnce)
{
    Node& article = drop(QStringLiteral("U6065L"), 200, 200);
    const QString decimal = planner::numberLocale(s.p.german()).decimalPoint();
    s.typeInto("editXPOS", QStringLiteral("123") + decimal + u'5');
    EXPECT_NEAR(plan(article).x(), 123.5f, kTolerance);
    s.typeInto("editBREITE", QStringLiteral("90"));
    EXPECT_NEAR(article.scale().x(), 1.5f, kTolerance);
    expectRecorded(s, article);
    // A turn typed into the panel is in the record at once, as a saved plan would hold it.
    s.typeInto("editROLLANGLE", QStringLiteral("90"));
    EXPECT_EQ(article.rollAngle(), 90.0f);
    expectRecorded(s, article);
    ASSERT_TRUE(s.p.data->tablePOS.locate(QStringLiteral("IDENT"), article.name()));
    EXPECT_NEAR(s.p.data->tablePOS.number(QStringLiteral("BREITE")), 90.0, kTolerance);
}

// The plinth box's record follows the box: Space toggles both, a press let go outside changes neither.
TEST_F(PlanningWindow, ThePlinthBoxAndItsRecordAlwaysAgree)
{
    Node& article = drop(QStringLiteral("U6065L"), 200, 200);
    // F4 shows the properties panel.
    auto* panelSwitch = qobject_cast<QAction*>(s.control(QStringLiteral("optionOBJEKTEIGENSCHAFTEN")));
    ASSERT_NE(panelSwitch, nullptr);
    panelSwitch->trigger();
    auto* box = s.widget<QCheckBox>(QStringLiteral("cbSOCKEL"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible() && box->isEnabled());
    ASSERT_TRUE(box->isChecked());
    const auto recorded = [&] {
        s.p.data->tablePOS.locate(QStringLiteral("IDENT"), article.name());
        return s.p.data->tablePOS.integer(QStringLiteral("SOCKEL"));
    };
    s.activate();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(recorded(), 0);

    QTest::mousePress(box, Qt::LeftButton, {}, box->rect().center());
    QTest::mouseRelease(box, Qt::LeftButton, {}, box->rect().bottomRight() + QPoint(40, 40));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(recorded(), 0);

    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(recorded(), 1);
}

TEST_F(PlanningWindow, TheWheelOverTheFocusedViewerZoomsThePlan)
{
    QWidget* viewer = s.window.viewer();
    s.activate();
    viewer->setFocus();
    const float before = s.p.nodes.camAUF->sceneScale();
    const QPointF at = viewer->rect().center();
    QWheelEvent wheel(at, viewer->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewer, &wheel);
    EXPECT_NEAR(s.p.nodes.camAUF->sceneScale(), before + 0.02f, 1e-4f);
}

} // namespace
} // namespace duxo::app
