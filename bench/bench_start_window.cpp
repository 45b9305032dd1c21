// The start-up as the user sees it (needs an X server: xvfb-run -a -s "-screen 0 1280x1024x24"): from the
// click on "Deutsch" in the real start window to a main window that has drawn its first frame and answers
// input (a zero-timer posted after that frame has run), and on to the full-quality frame that follows.
// Each run is a fresh child process, so no picture, shader or font cached in memory flatters later runs;
// Mesa's shader cache on disk stays as a user's machine has it (warm after the first run) unless
// --cold-shaders turns it off.
//
//   bench_start_window [--runs N] [--cold-shaders] [--reference OTHER_BENCH_START_WINDOW]...
//
// With --reference the other builds' benches take their turns, alternating with this one, and all are
// printed side by side with the ratio of this build to the first reference. Run it in build/bin, beside
// the catalogue.
#include "app/command_line.h"
#include "app/program.h"
#include "render/viewer_widget.h"
#include "ui/main_window.h"
#include "ui/splash_window.h"
#include "ui/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <span>
#include <vector>

using namespace duxo;

namespace {

constexpr const char* kChild = "--child";

// The figures of one run: ms after the click, and how many frames the viewer drew up to its full one.
const char* const kFigures[] = {"window built", "first frame", "answers input", "full frame", "cpu to input",
                                "frames"};

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One start-up in this process: prints one line of figures, in the order of kFigures.
int runChild(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // As the planner's own main does before its windows.
    QApplication::setApplicationName(QStringLiteral("DUXO Küchenplaner 17b"));
    QApplication::setDesktopFileName(QStringLiteral("duxo"));
    ui::theme::apply(app);

    app::Program program{app::StartOptions{}};
    program.start();
    ui::SplashWindow* splash = program.splash();
    if (!splash || !QTest::qWaitForWindowExposed(splash, 30000)) {
        std::fprintf(stderr, "the start window did not show\n");
        return 1;
    }
    // The start window settles as it would while the user looks at it.
    QTest::qWait(300);
    auto* deutsch = splash->findChild<QPushButton*>(QStringLiteral("buttonDEUTSCH"));

    QElapsedTimer clock;
    double built = 0, firstFrame = 0, answers = 0, fullFrame = 0, cpu = 0;
    const double cpuStart = processCpuMs();
    clock.start();
    // The main window is built inside the click, as the user's click builds it.
    QTest::mouseClick(deutsch, Qt::LeftButton);
    built = double(clock.nsecsElapsed()) / 1e6;
    ui::MainWindow* window = program.window();
    if (!window) {
        std::fprintf(stderr, "the main window did not open\n");
        return 1;
    }
    int frames = 0;
    render::ViewerWidget* viewer = window->viewer();
    QObject::connect(viewer, &QOpenGLWidget::frameSwapped, [&] {
        if (fullFrame > 0)
            return;
        if (++frames == 1) {
            firstFrame = double(clock.nsecsElapsed()) / 1e6;
            QTimer::singleShot(0, [&] {
                answers = double(clock.nsecsElapsed()) / 1e6;
                cpu = processCpuMs() - cpuStart;
            });
        }
        if (!viewer->isMoving())
            fullFrame = double(clock.nsecsElapsed()) / 1e6;
    });
    while ((fullFrame == 0 || answers == 0) && clock.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    if (fullFrame == 0 || answers == 0) {
        std::fprintf(stderr, "the main window drew no full frame within 60 s\n");
        return 1;
    }
    std::printf("%.2f %.2f %.2f %.2f %.2f %d\n", built, firstFrame, answers, fullFrame, cpu, frames);
    std::fflush(stdout);
    // A clean end, as closing the window is: no recovery files stay.
    window->close();
    return 0;
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2) : QStringLiteral("?");
}

struct Program {
    QString label;
    QString path;
    std::map<int, std::vector<double>> figures;
};

bool runOnce(Program& program, const QProcessEnvironment& env, bool keep)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program.path, {QString::fromLatin1(kChild)});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s: a run failed\n", qPrintable(program.label));
        return false;
    }
    const QStringList values = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(u' ');
    if (values.size() != int(std::size(kFigures)))
        return false;
    if (keep) {
        for (int i = 0; i < values.size(); ++i)
            program.figures[i].push_back(values[i].toDouble());
    }
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("bench_start_window needs an X server: run it under xvfb-run\n");
        return 0;
    }
    if (argc > 1 && qstrcmp(argv[1], kChild) == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    int runs = 9;
    bool coldShaders = false;
    std::vector<Program> programs{{QStringLiteral("this build"), QCoreApplication::applicationFilePath(), {}}};
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--runs" && i + 1 < arguments.size())
            runs = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == u"--cold-shaders")
            coldShaders = true;
        else if (arguments[i] == u"--reference" && i + 1 < arguments.size())
            programs.push_back({QStringLiteral("reference %1").arg(programs.size()), arguments[++i], {}});
    }
    if (!QFile::exists(QStringLiteral("HMZ.VCD"))) {
        std::printf("no sample catalogue HMZ.VCD in the working folder: nothing measured\n");
        return 0;
    }

    // Recovery files and other user data of the runs go to a folder of their own.
    QTemporaryDir userData;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), userData.path());
    if (coldShaders)
        env.insert(QStringLiteral("MESA_SHADER_CACHE_DISABLE"), QStringLiteral("true"));

    std::printf("load average before: %s; Mesa shader cache: %s\n", qPrintable(loadAverage()),
                coldShaders ? "off (every run compiles)" : "on disk, warm");
    // One run each that is not counted warms the disk caches, Mesa's shader cache among them.
    for (Program& program : programs) {
        if (!runOnce(program, env, false))
            return 1;
    }
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            // Which goes first alternates too.
            Program& program = programs[(i + std::size_t(run)) % programs.size()];
            if (!runOnce(program, env, true))
                return 1;
        }
    }
    std::printf("load average after: %s\n", qPrintable(loadAverage()));
    for (const Program& program : std::span(programs).subspan(1))
        std::printf("%s: %s\n", qPrintable(program.label), qPrintable(program.path));
    std::printf("from the click on \"Deutsch\" in the start window, medians of %d fresh processes, ms:\n", runs);
    std::printf("%-14s", "");
    for (const Program& program : programs)
        std::printf("%14s", qPrintable(program.label));
    const bool compared = programs.size() > 1;
    if (compared)
        std::printf("%8s", "ratio");
    std::printf("\n");
    for (int f = 0; f < int(std::size(kFigures)); ++f) {
        std::printf("%-14s", kFigures[f]);
        for (Program& program : programs)
            std::printf("%14.1f", median(program.figures[f]));
        if (compared)
            std::printf("%8.2f", median(programs[0].figures[f]) / median(programs[1].figures[f]));
        std::printf("\n");
    }
    return 0;
}
