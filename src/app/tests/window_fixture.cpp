#include "window_fixture.h"

#include "app/assembly.h"
#include "catalogue/database.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace duxo::app::test {

void ensureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "app_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

WindowSession::WindowSession(const QString& sprache, const QString& sortiment)
{
    const QString file = QString::fromLatin1(catalogue::Database::kFileName);
    EXPECT_TRUE(QFile::copy(QDir::current().filePath(file), copy.filePath(file)));
    QFile(copy.filePath(file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    assemble(window);
    started = window.FormCreate(sprache, sortiment, copy.path());
}

QObject* WindowSession::control(const QString& name)
{
    if (QWidget* w = window.binder().widget(name))
        return w;
    return window.binder().action(name);
}

void WindowSession::show()
{
    window.resize(1280, 960);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
}

} // namespace duxo::app::test
