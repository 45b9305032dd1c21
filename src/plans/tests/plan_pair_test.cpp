// Saving a pair crash-safely and truthfully: a save stopped before any of its steps leaves a complete
// old or new plan for opening; a full disk or a file size limit is a failed save that keeps the old pair.

#include "plan_files_fixture.h"

#include "plans/adtg_writer.h"
#include "plans/plan_files.h"
#include "plans/plan_values.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/resource.h>

namespace duxo::plans {
namespace {

using test::addPosition;
using test::fileBytes;
using test::headerTable;
using test::positionTable;
using test::writeBytes;

// A plan told apart by its front colour and its number of articles.
struct Plan {
    catalogue::PlainTable kopf;
    catalogue::PlainTable pos;
};

Plan plan(const char* front, int articles)
{
    Plan p{headerTable({{"FRONT", front}}), positionTable()};
    for (int i = 0; i < articles; ++i)
        addPosition(p.pos, QStringLiteral("ARTIKEL_U6065R_%1").arg(1001 + i), "U6065R", 60, 65, 92, 60.0 * i, 0);
    return p;
}

// "OLD" or "NEW" when the pair opens as one of them whole, otherwise what is wrong.
std::string opened(const QString& header, bool* noticed = nullptr)
{
    const auto read = readPlanFiles(header);
    if (const auto* error = std::get_if<planner::TextPair>(&read))
        return "error: " + error->en.toStdString();
    const PlanTables& tables = std::get<PlanTables>(read);
    if (noticed)
        *noticed = tables.notice.has_value();
    const QString front = tables.kopf.rows[0][tables.kopf.columnIndex("FRONT")].toString();
    const qsizetype expected = front == u"OLD" ? 1 : 2;
    if (tables.pos.rows.size() != expected)
        return "mixed: " + front.toStdString() + " with " + std::to_string(tables.pos.rows.size()) + " positions";
    return front.toStdString();
}

QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

// Undoes a change to the process or the machine however the test ends.
struct Undo {
    std::function<void()> undo;
    ~Undo() { undo(); }
};

const Plan kOld = plan("OLD", 1);
const Plan kNew = plan("NEW", 2);

TEST(InterruptedSave, OpensTheCompleteOldOrNewPlanAndTidiesUp)
{
    struct Case {
        SaveStep stopBefore;
        const char* opens;
    };
    const Case cases[] = {
        {SaveStep::WritePositions, "OLD"},  {SaveStep::WriteHeader, "OLD"},     {SaveStep::SyncFolder, "NEW"},
        {SaveStep::KeepOldPositions, "NEW"}, {SaveStep::PlacePositions, "NEW"}, {SaveStep::PlaceHeader, "NEW"},
        {SaveStep::DropOldPositions, "NEW"},
    };
    // The old pair as this program saves it, and as plans saved before the stamp are (no stamp).
    for (const bool stamped : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "stamped " << stamped << ", stopped before step " << int(c.stopBefore));
            QTemporaryDir dir;
            const QString header = dir.filePath("KUECHE.HMZ");
            if (stamped) {
                ASSERT_FALSE(writePlanFiles(header, kOld.kopf, kOld.pos));
            } else {
                writeBytes(header, writeAdtg(toRecordset(kOld.kopf)));
                writeBytes(dir.filePath("KUECHE.POS"), writeAdtg(toRecordset(kOld.pos)));
            }
            const auto stop = [&c](SaveStep step) { return step != c.stopBefore; };
            ASSERT_TRUE(writePlanFiles(header, kNew.kopf, kNew.pos, stop).has_value());

            bool noticed = false;
            EXPECT_EQ(opened(header, &noticed), c.opens);
            EXPECT_EQ(noticed, c.stopBefore != SaveStep::WritePositions);
            EXPECT_EQ(filesIn(dir), (QStringList{"KUECHE.HMZ", "KUECHE.POS"}));
            noticed = true;
            EXPECT_EQ(opened(header, &noticed), c.opens) << "the settled pair opens the same";
            EXPECT_FALSE(noticed);

            // The next save starts from that pair and completes.
            ASSERT_FALSE(writePlanFiles(header, kNew.kopf, kNew.pos));
            EXPECT_EQ(opened(header), "NEW");
            EXPECT_EQ(filesIn(dir), (QStringList{"KUECHE.HMZ", "KUECHE.POS"}));
        }
    }
}

// A crash in the middle of writing a temporary file leaves it incomplete.
TEST(InterruptedSave, AnIncompleteNewFileIsNotTaken)
{
    for (const char* cut : {"KUECHE.POS.new", "KUECHE.HMZ.new"}) {
        SCOPED_TRACE(cut);
        QTemporaryDir dir;
        const QString header = dir.filePath("KUECHE.HMZ");
        ASSERT_FALSE(writePlanFiles(header, kOld.kopf, kOld.pos));
        ASSERT_TRUE(writePlanFiles(header, kNew.kopf, kNew.pos, [](SaveStep s) { return s != SaveStep::SyncFolder; }));
        const QByteArray whole = fileBytes(dir.filePath(cut));
        writeBytes(dir.filePath(cut), whole.left(whole.size() / 2));
        EXPECT_EQ(opened(header), "OLD");
        EXPECT_EQ(filesIn(dir), (QStringList{"KUECHE.HMZ", "KUECHE.POS"}));
    }
}

TEST(PairStamp, APositionFileOfAnotherPlanIsRefused)
{
    QTemporaryDir dir;
    const QString kueche = dir.filePath("KUECHE.HMZ");
    const QString bad = dir.filePath("BAD.HMZ");
    ASSERT_FALSE(writePlanFiles(kueche, kOld.kopf, kOld.pos));
    ASSERT_FALSE(writePlanFiles(bad, kNew.kopf, kNew.pos));
    ASSERT_TRUE(QFile::remove(dir.filePath("KUECHE.POS")));
    ASSERT_TRUE(QFile::copy(dir.filePath("BAD.POS"), dir.filePath("KUECHE.POS")));
    const std::string result = opened(kueche);
    EXPECT_NE(result.find("\"KUECHE.POS\" does not belong to this plan header"), std::string::npos) << result;

    // A header saved before stamps has no link, and opens with its list as before.
    writeBytes(kueche, writeAdtg(toRecordset(kNew.kopf)));
    EXPECT_EQ(opened(kueche), "NEW");
}

// The failed save of a full or limited disk: a message, the old pair as it was, no file left over.
void expectFailedSaveKeepsOldPair(const QString& folder, const char* reason)
{
    const QString header = folder + "/KUECHE.HMZ";
    const QByteArray oldHeader = fileBytes(header);
    const QByteArray oldPositions = fileBytes(folder + "/KUECHE.POS");
    Plan big = plan("NEW", 2);
    for (int i = 0; i < 400; ++i)
        addPosition(big.pos, QStringLiteral("ARTIKEL_U6065R_%1").arg(2000 + i), "U6065R", 60, 65, 92, i, 0);
    const auto error = writePlanFiles(header, big.kopf, big.pos);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->en.contains(QLatin1StringView(reason))) << error->en.toStdString();
    EXPECT_TRUE(error->de.contains("Die bisherigen Dateien bleiben erhalten")) << error->de.toStdString();
    EXPECT_EQ(fileBytes(header), oldHeader);
    EXPECT_EQ(fileBytes(folder + "/KUECHE.POS"), oldPositions);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"KUECHE.HMZ", "KUECHE.POS"}));
    EXPECT_EQ(opened(header), "OLD");
}

TEST(FailedSave, AFullDiskKeepsTheOldPair)
{
    QTemporaryDir dir;
    // A small file system of its own; mounting one needs the right to.
    if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    const QString folder = dir.path();
    const Undo unmount{[&folder] { ::umount(QFile::encodeName(folder).constData()); }};
    ASSERT_FALSE(writePlanFiles(folder + "/KUECHE.HMZ", kOld.kopf, kOld.pos));
    // Most of the rest is taken (a hidden file, so the folder's plan files stay the only ones listed).
    writeBytes(folder + "/.FILL", QByteArray(48 * 1024, 'x'));
    expectFailedSaveKeepsOldPair(folder, "no space left on the disk");
}

TEST(FailedSave, AFileSizeLimitKeepsTheOldPair)
{
    QTemporaryDir dir;
    ASSERT_FALSE(writePlanFiles(dir.filePath("KUECHE.HMZ"), kOld.kopf, kOld.pos));
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 8 * 1024;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const Undo unlimit{[&] {
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
    }};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    expectFailedSaveKeepsOldPair(dir.path(), "the file would be too large");
}

// A plan beyond what any kitchen holds is refused before its articles would be built.
TEST(PlanLimits, MoreArticlesThanAPlanMayHoldAreRefused)
{
    QTemporaryDir dir;
    const QString header = dir.filePath("GROSS.HMZ");
    const Plan most = plan("NEW", kMaxPositions);
    ASSERT_FALSE(writePlanFiles(header, most.kopf, most.pos));
    EXPECT_TRUE(std::holds_alternative<PlanTables>(readPlanFiles(header)));

    const Plan tooMany = plan("NEW", kMaxPositions + 1);
    ASSERT_FALSE(writePlanFiles(header, tooMany.kopf, tooMany.pos));
    const auto read = readPlanFiles(header);
    const auto* error = std::get_if<planner::TextPair>(&read);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->en.endsWith("GROSS.POS\": The plan has 2001 articles; a plan can have at most 2000."))
        << error->en.toStdString();
    EXPECT_TRUE(error->de.endsWith("Die Planung hat 2001 Artikel; eine Planung kann höchstens 2000 haben."));
}

// Reading a named pipe waits for a writer that never comes; a folder or a device never ends.
TEST(SpecialFiles, AreRefusedAsHeaderOrPositionFileWithoutWaiting)
{
    QTemporaryDir dir;
    const QString header = dir.filePath("KUECHE.HMZ");
    const QString positions = dir.filePath("KUECHE.POS");
    ASSERT_FALSE(writePlanFiles(header, kOld.kopf, kOld.pos));
    const QByteArray oldPositions = fileBytes(positions);
    const QString pipe = dir.filePath("PIPE.HMZ");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    struct Case {
        QString header;
        QString special;
        const char* kind;
    };
    const Case cases[] = {
        {pipe, pipe, "a named pipe"},
        {header, positions, "a named pipe"},
        {dir.filePath("ORDNER.HMZ"), dir.filePath("ORDNER.HMZ"), "a folder"},
        {dir.filePath("NULL.HMZ"), "/dev/null", "a device"},
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir("ORDNER.HMZ"));
    ASSERT_TRUE(QFile::link("/dev/null", dir.filePath("NULL.HMZ")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.special.toStdString());
        if (c.special == positions) {
            ASSERT_TRUE(QFile::remove(positions));
            ASSERT_EQ(::mkfifo(QFile::encodeName(positions).constData(), 0600), 0);
        }
        const auto read = readPlanFiles(c.header);
        const auto* error = std::get_if<planner::TextPair>(&read);
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->en.contains(QStringLiteral("This is %1, not an ordinary file").arg(c.kind))) << error->en.toStdString();
        const QString named = c.special == positions ? positions : c.header;
        EXPECT_TRUE(error->en.contains(QFileInfo(named).fileName())) << error->en.toStdString();
        EXPECT_TRUE(error->de.contains("keine gewöhnliche Datei")) << error->de.toStdString();
        const auto dumped = readRecordsetFile(c.special);
        EXPECT_TRUE(std::holds_alternative<planner::TextPair>(dumped));
    }
    // A save puts a regular file in the pipe's place.
    ASSERT_FALSE(writePlanFiles(header, kOld.kopf, kOld.pos));
    EXPECT_EQ(fileBytes(positions), oldPositions);
}

} // namespace
} // namespace duxo::plans
