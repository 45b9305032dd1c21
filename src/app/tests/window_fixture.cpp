/*
 * Helpers behind WindowSession. They provide the single QApplication, a writable copy of the
 * sample catalogue for each session, and input sent to the main window's widgets as a user would
 * send it. Mouse moves go through QApplication::sendEvent, so each is handled before the call
 * returns; presses and releases use QTest. dropCell and dragInViewer press, move in steps and
 * release, and both end with an extra move onto the target spot before letting go.
 */
#include "window_fixture.h"

#include "app/assembly.h"
#include "catalogue/database.h"
#include "engine/camera.h"
#include "render/viewer_widget.h"
#include "ui/selector_widget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace duxo::app::test {

void ensureApplication()
{
    if (QApplication::instance())
        return;
    // Static because Qt needs argc and argv to stay valid for as long as the QApplication lives.
    // The application is never deleted, so it lasts for the whole test program.
    static int argc = 1;
    static char name[] = "app_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

void copyCatalogue(const QTemporaryDir& folder)
{
    const QString file = QString::fromLatin1(catalogue::Database::kFileName);
    EXPECT_TRUE(QFile::copy(QDir::current().filePath(file), folder.filePath(file)));
    // Owner read and write, whatever permissions the copy came with, since start-up writes to the
    // catalogue.
    QFile(folder.filePath(file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

WindowSession::WindowSession(const QString& sprache, const QString& sortiment)
{
    // The ApplicationGuard base and the members are built before this body runs, so the
    // application, temporary folder and window already exist. The result of FormCreate is kept in
    // started, and each test decides whether to assert on it.
    copyCatalogue(copy);
    assemble(window);
    started = window.FormCreate(sprache, sortiment, copy.path());
}

QObject* WindowSession::control(const QString& name)
{
    // A bound widget is preferred. Otherwise the menu action of that name is returned, or null
    // when neither is bound.
    if (QWidget* w = window.binder().widget(name))
        return w;
    return window.binder().action(name);
}

void WindowSession::show()
{
    window.resize(1280, 960);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    activate();
    QApplication::processEvents();
}

void WindowSession::activate()
{
    // In the application only: X activation would be taken from each other by the test programs.
    QApplication::setActiveWindow(&window);
}

void WindowSession::typeInto(const char* field, const QString& text)
{
    auto* edit = widget<QLineEdit>(QString::fromLatin1(field));
    ASSERT_NE(edit, nullptr) << field;
    activate();
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

QPoint WindowSession::viewerPixel(float planX, float planY) const
{
    // Plan Y becomes world Z on the floor at height 0.
    return engine::project(*p.currentCamera, p.viewerWidth, p.viewerHeight, {planX, 0.0f, planY}).pixel.toPoint();
}

namespace {

void sendMove(QWidget* widget, QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers)
{
    // A pure move: no button triggers it, and `held` reports the buttons down during it.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held, modifiers);
    QApplication::sendEvent(widget, &move);
}

} // namespace

void WindowSession::moveInViewer(QPoint to, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers)
{
    sendMove(window.viewer(), to, held, modifiers);
}

void WindowSession::dropCell(int row, QPoint to)
{
    auto* selector = widget<ui::SelectorWidget>(QStringLiteral("selector"));
    selector->ensureVisible(row);
    QWidget* area = selector->viewport();
    QWidget* viewer = window.viewer();
    // The selector keeps the pointer while the button is held; the window hands the moves over the
    // viewer to the plan.
    QTest::mousePress(area, Qt::LeftButton, {}, selector->cellRect(row).center());
    // The events go to the selector's viewport, which keeps the pointer, so the viewer pixel is
    // mapped through global coordinates into viewport coordinates.
    const QPoint over = area->mapFromGlobal(viewer->mapToGlobal(to));
    // A move 10 px short of the spot and then one onto it. Since a dragged article trails the
    // pointer by one move, the article ends up placed at the spot.
    for (const QPoint at : {over - QPoint(10, 0), over})
        sendMove(area, at, Qt::LeftButton, Qt::NoModifier);
    QTest::mouseRelease(area, Qt::LeftButton, {}, over);
}

void WindowSession::dragInViewer(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers, int steps)
{
    QTest::mousePress(window.viewer(), Qt::LeftButton, modifiers, from);
    // For example, from (0,0) to (100,0) in 8 steps: i=1 gives (100,0)/8, which QPoint rounds to
    // (13,0), and i=8 lands exactly on (100,0).
    for (int i = 1; i <= steps; ++i)
        moveInViewer(from + (to - from) * i / steps, Qt::LeftButton, modifiers);
    // The pointer rests there: a dragged article trails the pointer by one move.
    moveInViewer(to, Qt::LeftButton, modifiers);
    QTest::mouseRelease(window.viewer(), Qt::LeftButton, modifiers, to);
}

} // namespace duxo::app::test
