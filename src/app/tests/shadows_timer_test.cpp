// The hard shadows' timer in the window wired as the program is, so that the frames the logic asks
// for reach the viewer. It counts the viewer's paints, so it runs alone: on the shared X server another
// test's window could uncover the viewer and add one.

#include "window_fixture.h"

#include "app/assembly.h"
#include "engine/nodes.h"
#include "render/viewer_widget.h"
#include "ui/qt_ui_port.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace duxo::app {
namespace {

TEST(WindowShadows, TheTimerBringsTheHardShadowsBackInOneFrame)
{
    test::ensureApplication();
    QTemporaryDir copy;
    test::copyCatalogue(copy);
    // Wired as the program is: the frames the logic asks for reach the viewer.
    ui::QtUiPort port;
    planner::Planner p{port};
    ui::MainWindow window{p};
    assemble(window);
    port.setWindow(&window);
    ASSERT_TRUE(window.FormCreate(QStringLiteral("D"), QStringLiteral("A"), copy.path()));
    window.resize(1280, 960);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    render::ViewerWidget& viewer = *window.viewer();
    QTest::mouseClick(window.binder().widget(QStringLiteral("speedbutton3D")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.isMoving(); }, 10000));
    test::PaintCounter paints(&viewer);
    // Until the opening's frames and shadows' timer are done, however busy the machine is.
    for (int before = -1; before != paints.paints;) {
        before = paints.paints;
        QTest::qWait(500);
    }
    ASSERT_FALSE(viewer.isMoving());
    p.nodes.shadowvolumeHAUPT->setActive(false);

    paints.paints = 0;
    p.routines.startTimerSHADOWS();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.nodes.shadowvolumeHAUPT->isActive(); }, 2000));
    EXPECT_EQ(paints.paints, 1) << "the routine draws the view with the shadows at once";
    QTest::qWait(300);
    EXPECT_EQ(paints.paints, 1) << "and nothing asks for the same frame again";
}

} // namespace
} // namespace duxo::app
