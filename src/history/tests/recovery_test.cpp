// A planner killed after its autosave leaves its plan behind; the next planner offers it. The killed
// planner is this test program run again as a child process that changes a plan, waits for the autosave
// and then waits to be killed with SIGKILL.

#include "history/autosave.h"
#include "history/history.h"
#include "history/recovery.h"

#include "interaction/tests/interaction_fixture.h"

#include "engine/nodes.h"
#include "planner/numbers.h"
#include "scene/article_ops.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace duxo::history::test {
namespace {

using interaction::test::Session;

const QString kFormerName = QStringLiteral("/home/kunde/KUECHE.HMZ");

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "history_recovery_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
}

// A unit dropped from the catalogue into the plan, recorded as the window records it.
void dropUnit(Session& s, History& h)
{
    s.pressThumbnail(QStringLiteral("U6065"), QStringLiteral("U6065L"));
    const QPoint at = s.pixel(150, 220);
    s.move(at);
    s.release(at);
    ASSERT_TRUE(h.record(Gesture::CatalogueDrop));
}

TEST(RecoveryChild, ChangesThePlanAndWaitsToBeKilled)
{
    const QString root = qEnvironmentVariable("DUXO_RECOVERY_CHILD");
    if (root.isEmpty())
        GTEST_SKIP() << "the planner the recovery tests kill";
    ensureApplication();
    Session s;
    History h(s.p);
    h.reset();
    Autosave autosave(s.p, root);
    s.p.controls.setText(QStringLiteral("SaveDialog"), kFormerName);
    dropUnit(s, h);
    autosave.planChanged();
    QEventLoop loop;
    QObject::connect(&autosave, &Autosave::written, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    std::printf("AUTOSAVED\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

// Runs the child on `root` with an autosave interval of one second and kills it after its autosave.
void killedAfterAutosave(const QString& root)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DUXO_RECOVERY_CHILD"), root);
    environment.insert(QStringLiteral("DUXO_AUTOSAVE_SECONDS"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RecoveryChild.*")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    while (!out.contains("AUTOSAVED") && child.waitForReadyRead(60000))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("AUTOSAVED")) << out.toStdString();
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

struct Restart {
    Restart()
    {
        ensureApplication();
        history.reset();
    }
    QStringList folders() const
    {
        return QDir(root.path()).entryList({QStringLiteral("planner-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QTemporaryDir root;
    Session s;
    History history{s.p};
};

TEST(RecoveryTest, YesBringsBackTheKilledPlannersWork)
{
    Restart r;
    killedAfterAutosave(r.root.path());
    ASSERT_EQ(r.folders().size(), 1);
    const QString left = r.folders().first();
    Autosave autosave(r.s.p, r.root.path());
    r.s.ui.answers = {planner::Answer::Yes};

    ASSERT_TRUE(offerRecovery(r.s.p, autosave, r.history, r.root.path()));
    ASSERT_EQ(r.s.ui.questions.size(), 1);
    EXPECT_TRUE(r.s.ui.questions[0].startsWith(u"Ungespeicherte Planung vom ")) << r.s.ui.questions[0].toStdString();
    EXPECT_TRUE(r.s.ui.questions[0].endsWith(u" wiederherstellen?"));
    // Dated as the printed pages are: the language's short date.
    const QString today = planner::numberLocale(true).toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_TRUE(r.s.ui.questions[0].contains(QStringLiteral("vom %1").arg(today))) << r.s.ui.questions[0].toStdString();
    const std::vector<engine::Node*> articles = scene::articleNodes(*r.s.p.nodes.freeformARTIKEL);
    ASSERT_EQ(articles.size(), 1u);
    EXPECT_TRUE(articles[0]->name().startsWith(u"ARTIKEL_U6065L_"));
    EXPECT_EQ(r.s.p.data->tablePOS.count(), 1);
    EXPECT_TRUE(r.s.p.modified);
    EXPECT_TRUE(r.s.p.controls.find(planner::kMainWindow)->caption.endsWith(kFormerName));
    EXPECT_EQ(r.s.p.controls.text(QStringLiteral("SaveDialog")), kFormerName);
    EXPECT_FALSE(r.history.stack().canUndo());
    // The plan now lives in this planner's own pair; the killed one's is gone.
    EXPECT_FALSE(r.folders().contains(left));
    EXPECT_TRUE(QFile::exists(QDir(autosave.folder()).filePath(kRecoveryHeader)));
    EXPECT_EQ(r.s.ui.messages, QStringList());
}

TEST(RecoveryTest, NoRemovesThePairOnlyAfterASecondYes)
{
    Restart r;
    r.s.p.SPRACHE = QStringLiteral("E");
    killedAfterAutosave(r.root.path());
    Autosave autosave(r.s.p, r.root.path());

    // Not restored, and the deletion not confirmed: offered again next time.
    r.s.ui.answers = {planner::Answer::No, planner::Answer::No};
    EXPECT_FALSE(offerRecovery(r.s.p, autosave, r.history, r.root.path()));
    ASSERT_EQ(r.s.ui.questions.size(), 2);
    EXPECT_TRUE(r.s.ui.questions[0].startsWith(u"Restore the unsaved plan from "));
    EXPECT_EQ(r.folders().size(), 2);

    r.s.ui.answers = {planner::Answer::No, planner::Answer::Yes};
    EXPECT_FALSE(offerRecovery(r.s.p, autosave, r.history, r.root.path()));
    EXPECT_EQ(r.folders(), QStringList{QDir(autosave.folder()).dirName()});
    EXPECT_EQ(r.s.p.data->tablePOS.count(), 0);
    EXPECT_FALSE(r.s.p.modified);
}

TEST(RecoveryTest, ARunningPlannersPairIsNeverOffered)
{
    Restart r;
    Autosave first(r.s.p, r.root.path());
    r.s.p.modified = true;
    first.saveNow(true);
    ASSERT_TRUE(QFile::exists(QDir(first.folder()).filePath(kRecoveryHeader)));

    Autosave second(r.s.p, r.root.path());
    EXPECT_TRUE(leftPairs(r.root.path(), second.folder()).empty());
    EXPECT_TRUE(QFile::exists(QDir(first.folder()).filePath(kRecoveryHeader)));
}

TEST(RecoveryTest, SavedPlanAndCleanEndLeaveNothingBehind)
{
    Restart r;
    QString folder;
    {
        Autosave autosave(r.s.p, r.root.path());
        folder = autosave.folder();
        r.s.p.modified = true;
        autosave.saveNow(true);
        ASSERT_TRUE(QFile::exists(QDir(folder).filePath(kRecoveryHeader)));
        // Saved: the pair goes, the planner's folder stays.
        r.s.p.modified = false;
        autosave.planChanged();
        EXPECT_FALSE(QFile::exists(QDir(folder).filePath(kRecoveryHeader)));
        EXPECT_TRUE(QDir(folder).exists());
        r.s.p.modified = true;
        autosave.saveNow(true);
    }
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(r.folders().isEmpty());
}

// A copy as a planner killed during its first autosave leaves it: the save stopped before `step`.
QString interruptedCopy(const QString& root, const Snapshot& plan, plans::SaveStep step)
{
    const QString folder = QDir(root).filePath(QStringLiteral("planner-1-%1").arg(int(step)));
    EXPECT_TRUE(QDir().mkpath(folder));
    QFile name(QDir(folder).filePath(kRecoveryName));
    EXPECT_TRUE(name.open(QIODevice::WriteOnly) && name.write(kFormerName.toUtf8()) > 0);
    name.close();
    plans::writePlanFiles(QDir(folder).filePath(kRecoveryHeader), plan.kopf, plan.pos,
                          [step](plans::SaveStep reached) { return reached != step; });
    return folder;
}

TEST(RecoveryTest, EveryCopyOpeningCanReadIsOfferedAndNothingGoesUnasked)
{
    Snapshot plan;
    {
        Restart killed;
        dropUnit(killed.s, killed.history);
        plan = takeSnapshot(killed.s.p);
    }
    // Stopped after the header was written, the copy opens whole, under its name.
    for (const plans::SaveStep step : {plans::SaveStep::SyncFolder, plans::SaveStep::KeepOldPositions,
                                       plans::SaveStep::PlacePositions, plans::SaveStep::PlaceHeader}) {
        SCOPED_TRACE(int(step));
        Restart r;
        const QString left = interruptedCopy(r.root.path(), plan, step);
        Autosave autosave(r.s.p, r.root.path());
        r.s.ui.answers = {planner::Answer::Yes};
        ASSERT_TRUE(offerRecovery(r.s.p, autosave, r.history, r.root.path()));
        EXPECT_EQ(r.s.ui.questions.size(), 1);
        EXPECT_EQ(scene::articleNodes(*r.s.p.nodes.freeformARTIKEL).size(), 1u);
        EXPECT_EQ(r.s.p.controls.text(QStringLiteral("SaveDialog")), kFormerName);
        EXPECT_FALSE(QDir(left).exists());
        EXPECT_EQ(r.s.ui.messages, QStringList());
    }
    // Stopped before the header was written, nothing can be read: said so, and kept unless the user
    // lets it go.
    Restart r;
    const QString left = interruptedCopy(r.root.path(), plan, plans::SaveStep::WriteHeader);
    Autosave autosave(r.s.p, r.root.path());
    r.s.ui.answers = {planner::Answer::Yes, planner::Answer::No};
    EXPECT_FALSE(offerRecovery(r.s.p, autosave, r.history, r.root.path()));
    ASSERT_EQ(r.s.ui.messages.size(), 1);
    EXPECT_TRUE(r.s.ui.messages[0].startsWith(u"Die ungespeicherte Planung kann nicht wiederhergestellt werden."));
    ASSERT_EQ(r.s.ui.questions.size(), 2);
    EXPECT_TRUE(QDir(left).exists());
    r.s.ui.answers = {planner::Answer::Yes, planner::Answer::Yes};
    EXPECT_FALSE(offerRecovery(r.s.p, autosave, r.history, r.root.path()));
    EXPECT_FALSE(QDir(left).exists());
}

} // namespace
} // namespace duxo::history::test
