// The printed pages as a PDF file: from the plan tool on the saved sample kitchen, and from the plan menu
// of the planner's window.

#include "sample_plan.h"

#include "app/headless.h"
#include "app/sample_kitchen.h"
#include "app/tests/window_fixture.h"
#include "engine/nodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace duxo::exports {
namespace {

using test::duxoPlan;
using test::pdfText;
using test::SamplePlan;

int pageCount(const QString& file)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(pdfinfo.waitForFinished(30000));
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The environment of the test without the platform the test runs on, so that the tool picks the display.
QStringList withoutPlatform(const QStringList& drop = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : QStringList{QStringLiteral("QT_QPA_PLATFORM")} + drop)
        environment.remove(name);
    return environment.toStringList();
}

// The window test needs a QApplication; it must come before the sample plan's.
struct PdfExport : ::testing::Test, app::test::ApplicationGuard {};

TEST_F(PdfExport, TheToolWritesThePrintedPagesOfASavedPlan)
{
    SamplePlan s;
    const QString catalogue = s.folder.filePath(QStringLiteral("HMZ.VCD"));
    struct Case {
        const char* lang;
        QStringList rows;
        const char* firstLine;
    };
    const Case cases[] = {
        // The font joins "ff" in "Griff" into one glyph; the handle's row shows by its number.
        {"de", {"Front:", "No. G200", "Arbeitsplatte:", "Korpus/Regale:", "Sockel:", "Abdeck- und Regalböden:", "Rückwände:"},
         "1: S6017A"},
        {"en", {"Front:", "Handle:", "Worktop:", "Carcase/Shelves:", "Plinth:", "Top/modular panels:", "Back panels:"},
         "1: S6017A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const QString file = s.folder.filePath(QStringLiteral("KUECHE_%1.pdf").arg(QLatin1StringView(c.lang)));
        const test::ToolRun run = duxoPlan({"pdf", s.file, file, "--lang", c.lang, "--catalogue", catalogue}, withoutPlatform());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(pageCount(file), 6) << "title, plan, 3D view, the front and the left wall (the tall unit stands in the corner), the check";
        const QString text = pdfText(file);
        for (const QString& row : c.rows)
            EXPECT_TRUE(text.contains(row)) << row.toStdString();
        EXPECT_TRUE(text.contains(QLatin1StringView(c.firstLine))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.lang == QLatin1StringView("de") ? QStringLiteral("Breite") : QStringLiteral("(width")));
    }
}

TEST_F(PdfExport, WithoutADisplayTheToolSaysSo)
{
    SamplePlan s;
    const QString file = s.folder.filePath(QStringLiteral("KUECHE.pdf"));
    const test::ToolRun run = duxoPlan({"pdf", s.file, file, "--lang", "en"},
                                       withoutPlatform({QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("No display")) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(PdfExport, ThePlanMenuWritesTheSamePagesAsPrintingAndEndsInThePlanningView)
{
    app::test::WindowSession s(QStringLiteral("E"), QStringLiteral("A"));
    ASSERT_TRUE(s.started);
    s.show();
    s.ui.snapshotSource = [&s] { return s.window.snapshotViewer(); };
    app::placeSampleKitchen(s.p);
    s.window.handlers().run(QStringLiteral("speedbutton3DClick"));
    const QString file = s.copy.filePath(QStringLiteral("menu.pdf"));
    s.ui.fileNames.push_back(file);
    ASSERT_TRUE(s.window.handlers().run(QStringLiteral("PDFExport1Click")));
    EXPECT_TRUE(s.ui.messages.isEmpty()) << s.ui.messages.join(u'\n').toStdString();
    EXPECT_EQ(pageCount(file), 6) << "title, plan, 3D view, the front and the left wall (the tall unit stands in the corner), the check";
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Worktop:")));
    EXPECT_TRUE(text.contains(QStringLiteral("1: S6017A")));
    EXPECT_EQ(s.p.currentCamera, s.p.nodes.camAUF);
    EXPECT_FALSE(s.p.imageAUFRISS.isNull());
    EXPECT_FALSE(s.p.image3D.isNull());
}

// The plan tool takes its pictures with the cameras the window's viewer sets for its size: a viewer of
// the same size shows the kitchen as large in both PDFs, not in a wider view.
TEST_F(PdfExport, TheToolsPicturesAreTakenWithTheCamerasOfTheWindowsViewer)
{
    app::test::WindowSession s(QStringLiteral("D"), QStringLiteral("A"));
    ASSERT_TRUE(s.started);
    s.show();
    const QSize viewer(s.p.viewerWidth, s.p.viewerHeight);
    ASSERT_FALSE(viewer.isEmpty());

    QTemporaryDir folder;
    const QString catalogue = folder.filePath(QStringLiteral("HMZ.VCD"));
    ASSERT_TRUE(QFile::copy(QDir::current().filePath(QStringLiteral("HMZ.VCD")), catalogue));
    QFile::setPermissions(catalogue, QFile::ReadOwner | QFile::WriteOwner);
    app::HeadlessPlanner tool([](const QString&) {}, viewer);
    ASSERT_TRUE(tool.start(QStringLiteral("D"), catalogue));
    EXPECT_EQ(tool.p.nodes.cam3D->focalLength(), s.p.nodes.cam3D->focalLength());
    EXPECT_EQ(tool.p.nodes.camAUF->sceneScale(), s.p.nodes.camAUF->sceneScale());
}

} // namespace
} // namespace duxo::exports
