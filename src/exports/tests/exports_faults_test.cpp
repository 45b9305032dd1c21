// Exports on a full or read-only disk and over the files they read from, through the plan tool and
// through the window's menu commands.

#include "sample_plan.h"

#include "exports/export_commands.h"
#include "plans/tests/plan_files_session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/mount.h>

namespace duxo::exports {
namespace {

using test::duxoPlan;
using test::fileBytes;
using test::SamplePlan;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// A small file system of its own, mounted over a temporary folder; mounting one needs the right to.
struct SmallDisk {
    SmallDisk()
    {
        mounted = ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
    // Takes the rest of the space (a hidden file, so only the files of the test are listed).
    void fill()
    {
        QFile filler(dir.filePath(".FILL"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    bool makeReadOnly()
    {
        return ::mount(nullptr, QFile::encodeName(dir.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    QString path(const char* name) const { return dir.filePath(QLatin1StringView(name)); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    bool mounted = false;
};

// The earlier export stays whole, the failure is an exit code and its reason is said in the chosen language.
TEST(FullDisk, ExportsFailWithTheReasonAndKeepTheEarlierFile)
{
    SmallDisk disk;
    if (!disk.mounted)
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    SamplePlan s;
    const QString catalogue = s.folder.filePath(QStringLiteral("HMZ.VCD"));
    ASSERT_TRUE(writeFile(disk.path("prev.csv"), "earlier list"));
    ASSERT_TRUE(writeFile(disk.path("prev.glb"), "earlier model"));
    disk.fill();

    struct Case {
        QStringList arguments;
        const char* said;
    };
    const Case cases[] = {
        {{"articles", s.file, "--out", disk.path("prev.csv")}, "kann nicht geschrieben werden: kein Platz mehr auf dem Datenträger"},
        {{"articles", s.file, "--lang", "en", "--out", disk.path("prev.csv")}, "cannot be written: no space left on the disk"},
        {{"glb", s.file, disk.path("prev.glb"), "--lang", "en"}, "cannot be written: no space left on the disk"},
        {{"glb", s.file, disk.path("prev.glb"), "--lang", "de"}, "kein Platz mehr auf dem Datenträger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const test::ToolRun run = duxoPlan(c.arguments + QStringList{"--catalogue", catalogue});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.said))) << run.err.toStdString();
    }
    EXPECT_EQ(fileBytes(disk.path("prev.csv")), "earlier list");
    EXPECT_EQ(fileBytes(disk.path("prev.glb")), "earlier model");
    EXPECT_EQ(disk.files(), (QStringList{"prev.csv", "prev.glb"}));

    // The window's commands say the same.
    EXPECT_EQ(exportArticleList(s.planner.p, disk.path("prev.csv"))->de,
              QStringLiteral("„%1“ kann nicht geschrieben werden: kein Platz mehr auf dem Datenträger")
                  .arg(disk.path("prev.csv")));
    EXPECT_EQ(fileBytes(disk.path("prev.csv")), "earlier list");
}

TEST(FullDisk, PdfSaysWhyItCannotBeWritten)
{
    SmallDisk disk;
    if (!disk.mounted)
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    test::ensureApplication();
    printing::Page page;
    page.text({1000, 1000}, 12, QStringLiteral("Küche"));
    ASSERT_TRUE(writeFile(disk.path("prev.pdf"), "earlier pages"));
    disk.fill();
    const std::optional<planner::TextPair> full = writePdf(disk.path("prev.pdf"), {page});
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->en.endsWith("cannot be written: no space left on the disk")) << full->en.toStdString();
    EXPECT_TRUE(full->de.endsWith("kann nicht geschrieben werden: kein Platz mehr auf dem Datenträger"));
    EXPECT_EQ(fileBytes(disk.path("prev.pdf")), "earlier pages");

    QFile::remove(disk.path(".FILL"));
    ASSERT_TRUE(disk.makeReadOnly());
    const std::optional<planner::TextPair> readOnly = writePdf(disk.path("new.pdf"), {page});
    ASSERT_TRUE(readOnly);
    EXPECT_TRUE(readOnly->en.endsWith("cannot be written: the disk is read-only")) << readOnly->en.toStdString();
    EXPECT_TRUE(readOnly->de.endsWith("der Datenträger ist schreibgeschützt"));
}

// The menu's dialogs refuse the plan's own files and the catalogue and ask again.
TEST(ExportDialogs, NeverOverwriteThePlanOrTheCatalogue)
{
    test::ensureApplication();
    plans::test::PlanSession s("E");
    s.place("U6065R", 100, 100);
    const QString plan = s.path("KUECHE.HMZ");
    ASSERT_TRUE(s.save(plan));
    const QString positions = s.path("KUECHE.POS");
    const QByteArray header = fileBytes(plan);
    const QByteArray list = fileBytes(positions);
    const QString catalogue = s.p.db->filePath();
    const QByteArray catalogueBytes = fileBytes(catalogue);

    const std::pair<std::function<void(planner::Planner&)>, QString> commands[] = {
        {Artikelliste1Click, positions}, {Modell3D1Click, plan}, {PDFExport1Click, catalogue}};
    for (const auto& [command, own] : commands) {
        SCOPED_TRACE(own.toStdString());
        s.ui.messages.clear();
        // The dialog offers the file again after the message; the user then cancels.
        s.ui.fileNames = {own};
        command(s.p);
        ASSERT_EQ(s.ui.messages.size(), 1);
        EXPECT_TRUE(s.ui.messages[0].contains("is not overwritten. Please choose another name."))
            << s.ui.messages[0].toStdString();
        EXPECT_TRUE(s.ui.fileNames.empty());
    }
    EXPECT_EQ(fileBytes(plan), header);
    EXPECT_EQ(fileBytes(positions), list);
    EXPECT_EQ(fileBytes(catalogue), catalogueBytes);
}

} // namespace
} // namespace duxo::exports
