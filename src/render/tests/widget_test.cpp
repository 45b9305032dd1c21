// The viewer widget on screen: it draws the scene through its camera, paints the after-frame
// picture over it, renders snapshots and reports the pointer in pixels.

#include "gl_fixture.h"

#include "render/viewer_widget.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace duxo;
using namespace duxo::render;
using namespace duxo::render::testing;

namespace {

// Each test gets a shown, exposed widget of the plan's size that draws the plan scene through its
// camera, so plan.pixelOf gives widget pixels.
class Viewer : public ::testing::Test {
protected:
    // A QApplication must exist before any widget is built, and this runs before the first fixture
    // of the suite.
    static void SetUpTestSuite() { ensureApplication(); }
    Viewer()
    {
        plan.addArticle("ARTIKEL_K60_1001", 100, 60);
        widget.resize(PlanScene::kWidth, PlanScene::kHeight);
        widget.setScene(&plan.scene);
        widget.setCamera(&plan.camera);
        widget.show();
        // Waiting for the window to be exposed lets tests grab frames at once.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    // Mesa's software rasterisers: they draw the moving frames smaller and compile code per frame kind.
    bool drawsInSoftware()
    {
        // GL_RENDERER can only be read with the widget's context current.
        widget.makeCurrent();
        const QByteArray renderer(reinterpret_cast<const char*>(widget.context()->functions()->glGetString(GL_RENDERER)));
        widget.doneCurrent();
        // Any other renderer name counts as hardware, and the tests that need software drawing
        // skip.
        return renderer.contains("llvmpipe") || renderer.contains("softpipe");
    }

    // Declared before the widget, so the widget is destroyed first and never outlives the scene
    // and camera it points to.
    PlanScene plan;
    ViewerWidget widget;
};

TEST_F(Viewer, DrawsTheSceneAndTheAfterFramePicture)
{
    QSignalSpy failed(&widget, &ViewerWidget::initializationFailed);
    // The square covers 10..30 on both axes, so pixel (20, 20) proves the after-frame painting
    // lies over the scene.
    widget.setAfterFrame([](QPainter& painter) { painter.fillRect(QRect(10, 10, 20, 20), Qt::blue); });
    widget.renderNow();
    ASSERT_TRUE(widget.errorString().isEmpty()) << widget.errorString().toStdString();
    EXPECT_EQ(failed.count(), 0);

    const QImage frame = widget.grabFramebuffer();
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(isRed(pixelAt(frame, plan.pixelOf({125, 1, 80}))));
    EXPECT_EQ(pixelAt(frame, {20, 20}), QColor(Qt::blue));

    // A snapshot of another size, as printing takes it; the widget keeps working afterwards.
    const QImage snapshot = widget.renderToImage({PlanScene::kWidth * 2, PlanScene::kHeight * 2});
    ASSERT_EQ(snapshot.size(), QSize(PlanScene::kWidth * 2, PlanScene::kHeight * 2));
    // Doubling both sides doubles every pixel position, so the article's centre pixel times two
    // falls on it in the snapshot.
    EXPECT_TRUE(isRed(pixelAt(snapshot, plan.pixelOf({125, 1, 80}) * 2)));
    // Grabbing the widget again checks its own drawing still works after the offscreen snapshot.
    EXPECT_TRUE(isRed(pixelAt(widget.grabFramebuffer(), plan.pixelOf({125, 1, 80}))));
}

// Pixels that are neither the floor nor pure red: where multisampling blends a slanted edge.
int blendedPixels(const QImage& frame)
{
    int blended = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            // Pure red has no green, so only reddish pixels with more than 20 green pass: red
            // mixed with something lighter, as at a softened edge.
            blended += c != PlanScene::kFloor && c != QColor(Qt::white) && c.green() > 20 && c.red() > c.green() + 20;
        }
    return blended;
}

// Pixels where two frames differ by more than a softened edge would.
int differingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            // For example, (255, 0, 0) against (200, 30, 30) gives 115 and counts; against (230,
            // 20, 20) it gives 65 and does not. The loops go by the first image's size, so the
            // second must be at least as large.
            differing += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 96;
        }
    return differing;
}

TEST_F(Viewer, MovingViewDrawsSmallerWithoutMultisamplingUntilItIsStill)
{
    if (!drawsInSoftware())
        GTEST_SKIP() << "graphics hardware draws the moving frames in full";
    // Turning the article gives edges that multisampling softens; an unturned rectangle would
    // leave blendedPixels nothing to find.
    plan.container.child(0)->setTurnAngle(30); // slanted edges
    // The first frame counts as moving. (Qt's QTRY macros cannot fail a GoogleTest test.)
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widget.isMoving(); }, 2000));
    const QImage still = widget.grabFramebuffer();
    // lastFrame reports device pixels, so the widget size is scaled by the display ratio before
    // comparing.
    const QSize full = widget.size() * widget.devicePixelRatio();
    // Moving frames hold about kMovingPixels; a smaller widget would draw both kinds alike and
    // prove nothing.
    ASSERT_GT(full.width() * full.height(), ViewerWidget::kMovingPixels) << "the fixture must be large enough";
    EXPECT_EQ(widget.lastFrame().pixels, full);
    EXPECT_GT(widget.lastFrame().samples, 0);
    EXPECT_GT(blendedPixels(still), 20) << "a still frame is multisampled";

    // A press followed by a move with the left button held is a drag; sendEvent delivers both at
    // once.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), widget.mapToGlobal(QPointF(100, 100)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent drag(QEvent::MouseMove, QPointF(110, 100), widget.mapToGlobal(QPointF(110, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drag);
    ASSERT_TRUE(widget.isMoving()) << "a drag moves the view";
    const QImage moving = widget.grabFramebuffer();
    const ViewerWidget::FrameQuality quality = widget.lastFrame();
    EXPECT_EQ(quality.samples, 0) << "moving frames are not multisampled";
    // A margin of 1% of the budget allows for rounding width and height to whole pixels while the
    // next check keeps the aspect ratio.
    EXPECT_NEAR(quality.pixels.width() * quality.pixels.height(), ViewerWidget::kMovingPixels,
                ViewerWidget::kMovingPixels / 100);
    EXPECT_NEAR(double(quality.pixels.width()) / quality.pixels.height(), double(full.width()) / full.height(), 0.01);
    ASSERT_EQ(moving.size(), still.size()) << "scaled up to the widget";
    // At most 0.5% of the pixels may differ by more than a softened edge would.
    EXPECT_LT(differingPixels(moving, still), still.width() * still.height() / 200) << "the same picture, coarser";
    // Even while moving, the picture asked for by the logic matches the earlier still frame
    // exactly.
    EXPECT_EQ(widget.grabStillFramebuffer(), still) << "pictures for the logic are drawn in full";

    // Created after the drag, the spy counts only frames swapped after it.
    QSignalSpy drawn(&widget, &QOpenGLWidget::frameSwapped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widget.isMoving() && drawn.count() > 0; }, 2000));
    EXPECT_EQ(widget.grabFramebuffer(), still) << "the still frame follows by itself, as it was";
    EXPECT_EQ(widget.lastFrame().pixels, full);
}

TEST_F(Viewer, StaysMovingForTheStillDelayAfterASlowFrame)
{
    // A frame that takes longer than the still delay, as the first one does on a software rasteriser.
    widget.setAfterFrame([](QPainter&) { QThread::msleep(ViewerWidget::kStillDelay + 50); });
    // The callback sleeps kStillDelay + 50 ms, so this frame outlasts the still delay.
    widget.noteMoving();
    widget.grabFramebuffer(); // draws at once
    // Timers that came due during the slow frame run here; the view must still report moving.
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.isMoving()) << "the full frame must not follow the slow one at once";
    // Without the slow callback, the next frames are quick enough for the still frame to follow
    // within 2 seconds.
    widget.setAfterFrame({});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !widget.isMoving(); }, 2000));
}

TEST_F(Viewer, StaysMovingWhileAButtonIsHeld)
{
    // The pointer resting in the middle of a drag, or moves kept waiting by a slow frame.
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
    // Three still delays with the button held would be ample time for a still frame if holding did
    // not count as moving.
    QTest::qWait(3 * ViewerWidget::kStillDelay);
    EXPECT_TRUE(widget.isMoving()) << "no full frame in the middle of a drag";
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !widget.isMoving(); }, 2000));
}

TEST_F(Viewer, DrawsTheMovingFramesUnseenOnceStillWithAndWithoutTheHardShadows)
{
    if (!drawsInSoftware())
        GTEST_SKIP() << "graphics hardware has no code to compile per frame";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widget.isMoving(); }, 2000));

    // A block that casts a shadow onto itself and the floor beside it, lit from the side.
    auto& volume = plan.scene.root().addNew<engine::ShadowVolumeNode>("shadowvolumeHAUPT");
    auto& block = volume.addNew<engine::BoxNode>("block");
    block.setPosition({250, 50, 250});
    block.setSize(100, 100, 100);
    block.setCastsShadow(true);
    auto& sun = volume.addNew<engine::LightNode>("lightSONNE");
    sun.setStyle(engine::LightStyle::Parallel);
    // Light falls at 45 degrees from the side and above, so the block shades itself and the floor
    // beside it.
    sun.setSpotDirection(QVector3D(1, -1, 0).normalized());
    // The sun must be in the volume's own light list to count for it.
    volume.lights().push_back(&sun);
    volume.setActive(true);
    QSignalSpy shown(&widget, &QOpenGLWidget::frameSwapped);
    widget.update();
    ASSERT_TRUE(shown.wait(2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widget.isMoving(); }, 2000));
    // The still frame drew with the shadows, so a shadow map was rendered.
    ASSERT_GT(widget.renderStats().shadowMapRenders, 0);
    // Copied so the later counts can be compared with this moment.
    const RenderStats still = widget.renderStats();
    shown.clear();

    // The still frame built the shaders with the shadows; those without follow unseen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget.renderStats().programs > still.programs; }, 2000));
    // An unchanged count means the unseen drawing reused the shadow map.
    EXPECT_EQ(widget.renderStats().shadowMapRenders, still.shadowMapRenders) << "the shadow map is kept";
    EXPECT_FALSE(widget.isMoving());

    // A drag that switches the hard shadows off, as the 3D view's does, finds its shaders built.
    const int built = widget.renderStats().programs;
    // The next frames are drawn without shadows, whose programs the unseen drawing already built.
    volume.setActive(false);
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(&widget, QPoint(120, 100));
    widget.update();
    ASSERT_TRUE(shown.wait(2000));
    EXPECT_EQ(widget.lastFrame().samples, 0) << "a moving frame";
    // No program was built for the moving frame.
    EXPECT_EQ(widget.renderStats().programs, built);
    // Released so the widget does not stay in a drag.
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(120, 100));
}

TEST_F(Viewer, DrawsNoFrameUnderACoverButThePicturesTheLogicTakes)
{
    // The after-frame callback runs once per drawn frame, so it serves as a frame counter.
    int drawn = 0;
    widget.setAfterFrame([&drawn](QPainter&) { ++drawn; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widget.isMoving() && drawn > 0; }, 2000));
    const QPoint article = plan.pixelOf({125, 1, 80}).toPoint();
    ASSERT_TRUE(isRed(pixelAt(widget.grabFramebuffer(), article)));

    widget.setCovered(true);
    drawn = 0;
    // Hiding the article makes a frame drawn under the cover show a difference.
    plan.container.child(0)->setVisible(false);
    widget.renderNow();
    // Any paint the change queued gets its chance here; none may draw while covered.
    QApplication::processEvents();
    EXPECT_EQ(drawn, 0) << "nobody would see it";
    EXPECT_FALSE(isRed(pixelAt(widget.grabStillFramebuffer(), article))) << "the logic's picture shows the change";
    // The logic's picture is the only frame drawn while covered.
    EXPECT_EQ(drawn, 1);

    QSignalSpy shown(&widget, &QOpenGLWidget::frameSwapped);
    widget.setCovered(false);
    ASSERT_TRUE(shown.wait(2000)) << "the view is drawn once the cover goes";
    EXPECT_GE(drawn, 2);
}

// Built without the fixture, because the counter must be set before the widget first shows.
TEST(ViewerShowing, DrawsNothingBeforeItShowsAndTheSceneOnceItDoes)
{
    ensureApplication();
    PlanScene plan;
    plan.addArticle("ARTIKEL_K60_1001", 100, 60);
    ViewerWidget widget;
    int drawn = 0;
    widget.setAfterFrame([&drawn](QPainter&) { ++drawn; });
    widget.resize(PlanScene::kWidth, PlanScene::kHeight);
    widget.setScene(&plan.scene);
    widget.setCamera(&plan.camera);
    QSignalSpy swapped(&widget, &QOpenGLWidget::frameSwapped);
    widget.show();
    // Right after show nothing has been drawn yet; drawing waits for the window to appear.
    EXPECT_EQ(drawn, 0) << "a frame drawn before the widget shows is never seen";
    ASSERT_TRUE(swapped.wait(10000));
    EXPECT_GE(drawn, 1) << "the first frame on screen is drawn with the scene";
    EXPECT_TRUE(isRed(pixelAt(widget.grabFramebuffer(), plan.pixelOf({125, 1, 80}))));
}

TEST_F(Viewer, KeepsDrawingInAnotherWindow)
{
    widget.renderNow();
    QWidget window;
    window.resize(PlanScene::kWidth, PlanScene::kHeight);
    widget.setParent(&window); // may replace the widget's context
    window.show();
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Drawing in the new window must work even if its context was replaced.
    widget.renderNow();
    EXPECT_TRUE(isRed(pixelAt(widget.grabFramebuffer(), plan.pixelOf({125, 1, 80}))));
    widget.setParent(nullptr); // the window must not delete the fixture's widget
}

TEST_F(Viewer, DeletedCameraLeavesTheViewEmpty)
{
    // Deleting the camera node clears the widget's camera pointer.
    plan.scene.root().deleteChild(plan.camera);
    EXPECT_EQ(widget.camera(), nullptr);
    widget.renderNow(); // must not touch the deleted camera
}

TEST_F(Viewer, ReportsThePointerInPixels)
{
    QSignalSpy pressed(&widget, &ViewerWidget::mousePressed);
    QSignalSpy released(&widget, &ViewerWidget::mouseReleased);
    QSignalSpy wheel(&widget, &ViewerWidget::wheelTurned);
    // Press and release at different points and with different modifiers, so each signal shows its
    // own values.
    QTest::mousePress(&widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(120, 80));
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(125, 90));
    ASSERT_EQ(pressed.count(), 1);
    // Signal arguments: point at 0, button at 1, modifiers at 3.
    EXPECT_EQ(pressed[0][0].toPoint(), QPoint(120, 80));
    EXPECT_EQ(pressed[0][1].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(pressed[0][3].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released[0][0].toPoint(), QPoint(125, 90));

    // An angle delta of 120 is one standard wheel notch; the signal passes on its vertical part.
    QWheelEvent event(QPointF(50, 60), widget.mapToGlobal(QPointF(50, 60)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
    ASSERT_EQ(wheel.count(), 1);
    EXPECT_EQ(wheel[0][0].toPoint(), QPoint(50, 60));
    EXPECT_EQ(wheel[0][1].toInt(), 120);
    EXPECT_EQ(wheel[0][3].value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
}

} // namespace
