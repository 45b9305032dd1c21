// Installing the planner: into a scratch prefix, where the installed program finds its catalogue and
// opens a plan given to it, with a valid desktop entry, plan file type and icons; and as a Debian package.

#include "program_fixture.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace duxo::app::test {
namespace {

// Returns an empty string when the file cannot be opened, so a later contains() fails instead of
// the test stopping.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// cmake --install copies the build into a scratch prefix. The icon checks read only each PNG's
// size through QImageReader.
TEST(Install, TheInstalledPlannerFindsItsDataAndOpensAPlan)
{
    QTemporaryDir prefix;
    const ProgramRun install = runProgram(QStringLiteral("cmake"), {"--install", DUXO_BUILD_DIR, "--prefix", prefix.path()});
    ASSERT_EQ(install.exitCode, 0) << install.err.toStdString();
    const QDir root(prefix.path());
    for (const char* file : {"bin/duxo", "bin/duxo-plan", "bin/duxo-catalogue", "share/duxo/HMZ.VCD",
                             "share/duxo/Hilfedokument.pdf", "share/icons/hicolor/scalable/apps/duxo.svg"})
        EXPECT_TRUE(QFile::exists(root.filePath(QLatin1StringView(file)))) << file;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImageReader icon(root.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/duxo.png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }

    const QString desktop = root.filePath(QStringLiteral("share/applications/duxo.desktop"));
    const ProgramRun validate = runProgram(QStringLiteral("desktop-file-validate"), {desktop});
    EXPECT_EQ(validate.exitCode, 0);
    // Any output from the validator fails the test, warnings included.
    EXPECT_EQ(validate.out + validate.err, QString());
    const QString entry = fileText(desktop);
    for (const char* line : {"Exec=duxo %f", "Name=DUXO Kitchen Planner", "Name[de]=DUXO Küchenplaner",
                             "MimeType=application/x-duxo-plan;"})
        EXPECT_TRUE(entry.contains(QString::fromUtf8(line))) << line;

    // The file type as the desktop's database takes it in: plans are known by their extension.
    const QString mime = root.filePath(QStringLiteral("share/mime"));
    // update-mime-database rebuilds globs2 from the installed package files. The plan type must
    // appear there mapped to "*.HMZ".
    ASSERT_EQ(runProgram(QStringLiteral("update-mime-database"), {mime}).exitCode, 0);
    EXPECT_TRUE(fileText(mime + QStringLiteral("/globs2")).contains(QStringLiteral("application/x-duxo-plan:*.HMZ")));

    PlanFolder plans;
    // Language and range on the command line skip the start window. The window title ends with "
    // >>  " and the opened plan's path.
    RunningPlanner planner(root.filePath(QStringLiteral("bin/duxo")), {"--lang", "en", "--range", "A", plans.plan});
    EXPECT_TRUE(planner.waitForWindow(QStringLiteral("DUXO Kitchen Planner 17b  >>  ") + plans.plan)) << planner.errors().toStdString();
}

// cpack builds exactly one .deb into a scratch folder. dpkg-deb then reads its Depends and
// Recommends fields and its file list, whose paths start with "./usr".
TEST(Install, TheDebianPackageDeclaresItsDependencies)
{
    QTemporaryDir output;
    const ProgramRun cpack = runProgram(QStringLiteral("cpack"), {"-G", "DEB", "--config", DUXO_BUILD_DIR "/CPackConfig.cmake",
                                                                 "-B", output.path()});
    ASSERT_EQ(cpack.exitCode, 0) << cpack.out.toStdString() << cpack.err.toStdString();
    const QStringList packages = QDir(output.path()).entryList({QStringLiteral("*.deb")});
    ASSERT_EQ(packages.size(), 1);
    const QString deb = QDir(output.path()).filePath(packages.first());

    const QString depends = runProgram(QStringLiteral("dpkg-deb"), {"--field", deb, "Depends"}).out;
    for (const char* package : {"libqt6widgets6", "libqt6opengl6", "libsqlite3-0", "lib3ds-1-3", "libqt6sql6-sqlite", "qt6-qpa-plugins"})
        EXPECT_TRUE(depends.contains(QLatin1StringView(package))) << package << " in " << depends.toStdString();
    EXPECT_TRUE(runProgram(QStringLiteral("dpkg-deb"), {"--field", deb, "Recommends"}).out.contains(QStringLiteral("pdf-viewer")));
    const QString contents = runProgram(QStringLiteral("dpkg-deb"), {"--contents", deb}).out;
    for (const char* file : {"./usr/bin/duxo", "./usr/bin/duxo-plan", "./usr/share/duxo/HMZ.VCD", "./usr/share/applications/duxo.desktop",
                             "./usr/share/mime/packages/duxo.xml", "./usr/share/icons/hicolor/256x256/apps/duxo.png"})
        EXPECT_TRUE(contents.contains(QLatin1StringView(file))) << file;
}

} // namespace
} // namespace duxo::app::test
