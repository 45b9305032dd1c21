// What a plan of many catalogue articles costs: the plan opened as the window opens it (a planner
// without a window, the heap it holds once the plan is open), and `duxo-plan glb` (opened, then the 3D
// model written: peak memory and wall time of the command), each run a fresh process, for the empty
// plan, 300 articles (a large kitchen), the most articles a plan may have, and 20,000 articles
// (refused). Goals: 20,000 articles refused or opened in at most 500 MB and 5 s; 300 articles at most
// 20 KB per article above the empty plan. Run in the folder of the sample catalogue HMZ.VCD.
//
//   bench_plan_memory [--keep FOLDER]   keeps the plans in FOLDER (for a profiler)
//   bench_plan_memory --open PLAN       opens one plan and prints its figures (the child of a run)

#include "app/headless.h"
#include "engine/nodes.h"
#include "plans/plan_files.h"
#include "scene/article_ops.h"
#include "views/photo_mode.h"
#include "plans/plan_values.h"
#include "plans/tests/plan_files_fixture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace duxo;

namespace {

QStringList catalogueArticles()
{
    QStringList numbers;
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_open_v2("HMZ.VCD", &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT ARTNR FROM ALIST WHERE TYP = 'ARTIKEL' ORDER BY ARTNR", -1, &query, nullptr)
            == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW)
            numbers << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return numbers;
}

// `count` articles spread over the catalogue's numbers, in rows of 150 inside the plan's reach.
QString writePlan(const QString& folder, int count, const QStringList& numbers)
{
    catalogue::PlainTable pos = plans::test::positionTable();
    for (int i = 0; i < count; ++i) {
        const QString& artnr = numbers[int(qint64(i) * numbers.size() / std::max(count, 1)) % numbers.size()];
        plans::test::addPosition(pos, QStringLiteral("ARTIKEL_%1_%2").arg(artnr).arg(1001 + i), artnr, 60, 60, 80,
                                 double(i % 150) * 60.0, double(i / 150) * 40.0);
    }
    const QString file = QDir(folder).filePath(QStringLiteral("PLAN%1.HMZ").arg(count));
    if (const auto error = plans::writePlanFiles(file, plans::test::headerTable(), pos))
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(file), qPrintable(error->en));
    return file;
}

struct Run {
    double seconds = 0.0;
    long peakKib = 0;
    int exitCode = -1;
};

Run runTool(const QString& plan, const QString& out)
{
    QElapsedTimer clock;
    clock.start();
    const pid_t child = ::fork();
    if (child == 0) {
        const QByteArray tool = DUXO_PLAN_TOOL;
        const QByteArray planName = QFile::encodeName(plan);
        const QByteArray outName = QFile::encodeName(out);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (!std::freopen("/dev/null", "w", stderr))
            ::_exit(127);
        ::execl(tool.constData(), tool.constData(), "glb", planName.constData(), outName.constData(), "--catalogue",
                "HMZ.VCD", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    return {double(clock.nsecsElapsed()) * 1e-9, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Heap in use, in KiB.
long heapKib()
{
    const struct mallinfo2 info = ::mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

long statusKib(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return 0;
}

// The child: a planner started, then the plan opened; prints articles, seconds, heap and peak in KiB.
int openOne(int argc, char** argv, const QString& plan)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app::HeadlessPlanner planner{[](const QString&) {}};
    if (!planner.start(QStringLiteral("E"), QStringLiteral("HMZ.VCD")))
        return 1;
    const long before = heapKib();
    QElapsedTimer clock;
    clock.start();
    plans::openPlan(planner.p, plan);
    const double seconds = double(clock.nsecsElapsed()) * 1e-9;
    const int articles = int(scene::articleNodes(*planner.p.nodes.freeformARTIKEL).size());
    const long opened = heapKib();
    views::PHOTOMODUS(planner.p);
    std::fprintf(stderr, "3D view: %ld KiB more\n", heapKib() - opened);
    std::printf("%d %.3f %ld %ld %ld\n", articles, seconds, before, opened, statusKib("VmHWM"));
    return 0;
}

struct Opened {
    int articles = 0;
    double seconds = 0.0;
    long heapBefore = 0;
    long heapAfter = 0;
    long peakKib = 0;
};

Opened openInChild(const QString& plan)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), plan});
    child.waitForFinished(600000);
    Opened o;
    const QStringList figures = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u' ');
    if (figures.size() == 5)
        o = {figures[0].toInt(), figures[1].toDouble(), figures[2].toLong(), figures[3].toLong(), figures[4].toLong()};
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--open")
        return openOne(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    QString folder = temporary.path();
    const QStringList arguments = app.arguments();
    if (const int keep = int(arguments.indexOf(QStringLiteral("--keep"))); keep > 0 && keep + 1 < arguments.size()) {
        folder = arguments[keep + 1];
        QDir().mkpath(folder);
    }
    const QStringList numbers = catalogueArticles();
    if (numbers.isEmpty()) {
        std::fprintf(stderr, "no catalogue HMZ.VCD with articles in the working folder\n");
        return 1;
    }
    std::printf("Opening plans of catalogue articles in a planner without a window (each a fresh process; at most "
                "%d articles a plan)\n",
                plans::kMaxPositions);
    std::printf("%10s %10s %10s %12s %12s\n", "articles", "built", "seconds", "heap MB", "peak MB");
    std::vector<std::pair<int, Opened>> opened;
    for (const int count : {0, 300, plans::kMaxPositions, 20000}) {
        const Opened o = openInChild(writePlan(folder, count, numbers));
        std::printf("%10d %10d %10.2f %12.1f %12.1f\n", count, o.articles, o.seconds,
                    double(o.heapAfter - o.heapBefore) / 1024.0, double(o.peakKib) / 1024.0);
        opened.emplace_back(count, o);
    }
    const auto held = [](const Opened& o) { return double(o.heapAfter - o.heapBefore); };
    std::printf("open plan of 300 articles: %.1f KB per article above the empty plan (goal: at most 20)\n\n",
                (held(opened[1].second) - held(opened[0].second)) / 300.0);

    std::printf("duxo-plan glb on the same plans (each a fresh process)\n");
    std::printf("%10s %10s %12s %8s\n", "articles", "seconds", "peak MB", "exit");
    std::vector<std::pair<int, Run>> runs;
    for (const int count : {0, 300, plans::kMaxPositions, 20000}) {
        const QString plan = writePlan(folder, count, numbers);
        const Run run = runTool(plan, QDir(folder).filePath(QStringLiteral("PLAN%1.glb").arg(count)));
        std::printf("%10d %10.2f %12.1f %8d\n", count, run.seconds, double(run.peakKib) / 1024.0, run.exitCode);
        runs.emplace_back(count, run);
    }
    const double perArticle = double(runs[1].second.peakKib - runs[0].second.peakKib) / 300.0;
    std::printf("glb of 300 articles: %.1f KB peak per article above the empty plan (the model written is %.1f KB "
                "per article)\n",
                perArticle, double(QFileInfo(QDir(folder).filePath(QStringLiteral("PLAN300.glb"))).size()) / 300.0 / 1024.0);
    const Run& huge = runs[3].second;
    std::printf("20000 articles: %s in %.2f s at %.0f MB peak (goal: refused or opened in at most 500 MB and 5 s)\n",
                huge.exitCode == 0 ? "opened" : "refused", huge.seconds, double(huge.peakKib) / 1024.0);
    return 0;
}
