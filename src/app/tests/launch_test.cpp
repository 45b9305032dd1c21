// The planner started without arguments, as from its desktop entry: the start window asks for language
// and range, and the choice opens the main window on them.

#include "window_fixture.h"

#include "app/program.h"
#include "catalogue/database.h"
#include "render/viewer_widget.h"
#include "ui/splash_window.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace duxo::app {
namespace {

TEST(Launch, TheStartWindowsChoiceOpensTheMainWindowOnIt)
{
    test::ensureApplication();
    // Recovery files go to the test's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir copy;
    const QString catalogue = copy.filePath(QString::fromLatin1(catalogue::Database::kFileName));
    ASSERT_TRUE(QFile::copy(QDir::current().filePath(QString::fromLatin1(catalogue::Database::kFileName)), catalogue));
    QFile::setPermissions(catalogue, QFile::ReadOwner | QFile::WriteOwner);

    StartOptions options;
    options.catalogue = catalogue;
    Program program(options);
    ASSERT_TRUE(program.start());
    ui::SplashWindow* splash = program.splash();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    // The user looks at the start window a moment, while the OpenGL driver loads.
    QTest::qWait(200);
    splash->findChild<QRadioButton*>(QStringLiteral("rbS"))->click();
    QTest::mouseClick(splash->findChild<QPushButton*>(QStringLiteral("buttonENGLISH")), Qt::LeftButton);

    ui::MainWindow* window = program.window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->planner().SPRACHE, QStringLiteral("E"));
    EXPECT_EQ(window->planner().aktSORTIMENT, QStringLiteral("S"));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("DUXO Kitchen Planner"))) << window->windowTitle().toStdString();
    QSignalSpy drawn(window->viewer(), &QOpenGLWidget::frameSwapped);
    EXPECT_TRUE(drawn.wait(10000)) << "the main window shows its first frame";
    EXPECT_TRUE(window->viewer()->errorString().isEmpty());
    window->close();
}

} // namespace
} // namespace duxo::app
