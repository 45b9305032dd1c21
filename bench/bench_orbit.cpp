// The main window's responsiveness while the user moves the view of a large plan (needs an X server:
// xvfb-run -a -s "-screen 0 1280x1024x24"): a window of 1280 × 1000 with 300 articles of the sample
// catalogue (HMZ.VCD in the working folder), an article dragged across the planning view, and the 3D
// view orbited by a drag of the left button through a full turn: first as the view opens (the press
// leaves the lighting preset), then as a user orbits again (the press switches the hard shadows off,
// they return after letting go), then with the hard shadows kept on, which no user path does, to show
// what they cost. The pointer moves at 60 Hz through the
// viewer's own mouse events; as the X server does, moves that pile up while the window is busy reach
// it as one (the pointer's latest place). Prints for each run the frames presented (intervals between
// them, what drawing the view and composing the window took of each, and the time from each pointer
// position to the first frame that shows it: median, 95th percentile, slowest), the time the press
// took, the longest time the window did not take input while moving, the frames after letting go
// until the view is still, the processor time and the machine's load. For the opening of the 3D view
// it prints the time the click took and when each frame was shown. Last, how often the machine
// itself held a busy thread up for over 50 and 100 ms in as long as two orbits: on a shared
// virtual machine the host does, and a frame caught in it is slow whatever the planner does.

#include "bench_support.h"

#include "app/assembly.h"
#include "engine/camera.h"
#include "engine/nodes.h"
#include "engine/picking.h"
#include "render/viewer_widget.h"
#include "scene/article_ops.h"
#include "ui/main_window.h"
#include "ui/qt_ui_port.h"
#include "views/lighting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

using namespace duxo;

namespace {

constexpr int kArticles = 300;
constexpr double kInputInterval = 1000.0 / 60.0; // ms
constexpr int kOrbitSteps = 270;                 // 4 pixels each: a full turn of the 3D camera
constexpr int kDragSteps = 120;
constexpr double kHoldUpSeconds = 10.0; // as long as two orbits

// Lets the window draw and settle (the still frame, the shadows' timer).
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readLine()).section(u' ', 0, 2);
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

void printSpread(const char* what, const std::vector<double>& values)
{
    std::printf("    %-26s median %6.1f  p95 %6.1f  slowest %6.1f ms  (%zu)\n", what, bench::median(values),
                percentile(values, 0.95), percentile(values, 1.0), values.size());
}

// A pointer held down and moved along `path` (viewer pixels, one place per 1/60 s), then let go;
// measured from the press to the frame that shows the last place, and on until the view is still.
// `pressed` runs after the press.
class Gesture : public QObject {
public:
    Gesture(render::ViewerWidget& viewer, std::vector<QPoint> path, std::function<void()> pressed = {})
        : m_viewer(viewer)
        , m_path(std::move(path))
        , m_pressed(std::move(pressed))
    {
    }

    void run(const char* name)
    {
        const QMetaObject::Connection composing =
            QObject::connect(&m_viewer, &QOpenGLWidget::aboutToCompose, [this] { m_drawnAt = now(); });
        const QMetaObject::Connection swapped =
            QObject::connect(&m_viewer, &QOpenGLWidget::frameSwapped, [this] { frameShown(); });
        m_viewer.installEventFilter(this);
        const QString load = loadAverage();
        const double cpuStart = bench::processorMilliseconds();
        m_clock.start();
        QTest::mousePress(&m_viewer, Qt::LeftButton, {}, m_path.front());
        if (m_pressed)
            m_pressed();
        const double pressMs = now();
        m_lastInput = pressMs;
        QTimer input;
        input.setTimerType(Qt::PreciseTimer);
        input.setInterval(int(kInputInterval / 2));
        QObject::connect(&input, &QTimer::timeout, [this] { pointerMoves(); });
        input.start();
        pointerMoves();
        while (m_shownStep < int(m_path.size()) - 1 && m_clock.elapsed() < 120000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        input.stop();
        const double movingMs = m_clock.nsecsElapsed() / 1e6;
        const double cpu = bench::processorMilliseconds() - cpuStart;

        // Let go, and wait until the view has been still long enough for the full frame.
        const size_t framesBefore = m_frames.size();
        const double releasedAt = now();
        m_released = releasedAt;
        QTest::mouseRelease(&m_viewer, Qt::LeftButton, {}, m_path.back());
        settle(1000);
        QObject::disconnect(swapped);
        QObject::disconnect(composing);
        m_viewer.removeEventFilter(this);

        std::vector<double> intervals;
        for (size_t i = 1; i < framesBefore; ++i)
            intervals.push_back(m_frames[i] - m_frames[i - 1]);
        std::printf("  %s: %zu pointer places in %.0f ms, %zu frames, processor %.0f ms (%.0f%% of one core), "
                    "load %s\n",
                    name, m_path.size(), movingMs, framesBefore, cpu, 100.0 * cpu / movingMs, qPrintable(load));
        printSpread("between frames", intervals);
        printSpread("drawing the view", m_drawing);
        printSpread("composing the window", m_composing);
        printSpread("pointer to frame", m_latencies);
        std::printf("    press %.1f ms, longest without input after it %.1f ms\n", pressMs, m_longestStall);
        std::printf("    after letting go:");
        double last = releasedAt;
        for (size_t i = framesBefore; i < m_frames.size(); ++i) {
            std::printf(" +%.0f (%.0f)", m_frames[i] - releasedAt, m_frames[i] - last);
            last = m_frames[i];
        }
        std::printf(" ms\n");
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_paintedAt = now();
        return QObject::eventFilter(watched, event);
    }

private:
    double now() const { return m_clock.nsecsElapsed() / 1e6; }

    // The pointer is where the path has reached by now; the places passed since the last move come
    // as one, as the X server's queue gives them.
    void pointerMoves()
    {
        const double time = now();
        m_longestStall = std::max(m_longestStall, time - m_lastInput);
        m_lastInput = time;
        const int due = std::min(int(time / kInputInterval), int(m_path.size()) - 1);
        if (due <= m_sentStep)
            return;
        m_sentStep = due;
        const QPoint at = m_path[size_t(due)];
        QMouseEvent move(QEvent::MouseMove, at, m_viewer.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&m_viewer, &move);
    }

    // A frame shows every place sent before it.
    void frameShown()
    {
        const double at = now();
        if (m_released < 0) {
            if (m_paintedAt >= 0 && m_drawnAt >= m_paintedAt) {
                m_drawing.push_back(m_drawnAt - m_paintedAt);
                m_composing.push_back(at - m_drawnAt);
            }
        }
        m_paintedAt = -1;
        m_frames.push_back(at);
        for (int step = m_shownStep + 1; step <= m_sentStep; ++step)
            m_latencies.push_back(at - step * kInputInterval);
        m_shownStep = std::max(m_shownStep, m_sentStep);
    }

    render::ViewerWidget& m_viewer;
    std::vector<QPoint> m_path;
    std::function<void()> m_pressed;
    QElapsedTimer m_clock;
    int m_sentStep = -1;
    int m_shownStep = -1;
    double m_lastInput = 0.0;
    double m_longestStall = 0.0;
    double m_paintedAt = -1;
    double m_drawnAt = -1;
    double m_released = -1;
    std::vector<double> m_frames;
    std::vector<double> m_drawing;
    std::vector<double> m_composing;
    std::vector<double> m_latencies;
};

// A full turn: 4 pixels a step to the left, with the camera rising and sinking a little.
std::vector<QPoint> orbitPath(QPoint start)
{
    std::vector<QPoint> path;
    for (int i = 0; i < kOrbitSteps; ++i)
        path.push_back(start + QPoint(-4 * i, int(std::lround(40.0 * std::sin(i * 2.0 * std::numbers::pi / kOrbitSteps)))));
    return path;
}

// A viewer pixel over the article in the current camera, found around its origin.
std::optional<QPoint> pixelOver(planner::Planner& p, const engine::Node& article)
{
    const QPoint origin = engine::project(*p.currentCamera, p.viewerWidth, p.viewerHeight, article.absolutePosition())
                              .pixel.toPoint();
    for (int dy = -30; dy <= 30; dy += 3) {
        for (int dx = -30; dx <= 30; dx += 3) {
            const QPoint at = origin + QPoint(dx, dy);
            const engine::Node* hit =
                engine::pick(p.scene.root(), *p.currentCamera, p.viewerWidth, p.viewerHeight, at.x(), at.y());
            if (hit && (hit == &article || article.isAncestorOf(*hit)))
                return at;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!bench::hasDisplay("bench_orbit"))
        return 0;
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!bench::hasSampleCatalogue())
        return 0;
    QTemporaryDir dir;
    QFile::copy(QStringLiteral("HMZ.VCD"), dir.filePath(QStringLiteral("HMZ.VCD")));
    QFile(dir.filePath(QStringLiteral("HMZ.VCD"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    ui::QtUiPort port;
    planner::Planner p{port};
    ui::MainWindow window(p);
    app::assemble(window);
    port.setWindow(&window);
    if (!window.FormCreate(QStringLiteral("D"), QStringLiteral("A"), dir.path()))
        return 1;
    window.resize(1280, 1000);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 30000))
        std::fprintf(stderr, "the window was not shown within 30 s; the figures below are not meaningful\n");
    QApplication::setActiveWindow(&window);
    render::ViewerWidget& viewer = *window.viewer();

    std::vector<engine::Node*> articles;
    bench::fillRoomWithUnits(p, kArticles, 45.0f, [&] { articles.push_back(p.currentArticle()); });
    scene::HIDEARTIKELCHILDREN(p);
    scene::DEMARKIEREN(p);
    settle(500);
    std::printf("%d articles, viewer %d x %d, pointer at 60 Hz\n", kArticles, viewer.width(), viewer.height());

    // Dragging an article across the plan, to the right and back.
    if (engine::Node* article = articles[size_t(kArticles / 2)]) {
        if (const std::optional<QPoint> at = pixelOver(p, *article)) {
            std::vector<QPoint> path;
            for (int i = 0; i < kDragSteps; ++i)
                path.push_back(*at + QPoint(i < kDragSteps / 2 ? 3 * i : 3 * (kDragSteps - i), 0));
            Gesture(viewer, std::move(path)).run("planning view, an article dragged");
        } else {
            std::printf("  no pixel over the article to drag found\n");
        }
    }

    {
        // The 3D view opening: each frame shown from the click on until the view rests.
        std::vector<double> shown;
        QElapsedTimer clock;
        const QMetaObject::Connection swapped = QObject::connect(
            &viewer, &QOpenGLWidget::frameSwapped, [&] { shown.push_back(clock.nsecsElapsed() / 1e6); });
        const double cpuStart = bench::processorMilliseconds();
        clock.start();
        QTest::mouseClick(window.binder().widget(QStringLiteral("speedbutton3D")), Qt::LeftButton);
        const double handled = clock.nsecsElapsed() / 1e6;
        settle(1500);
        QObject::disconnect(swapped);
        std::printf("  3D view opened: the click handled in %.0f ms, frames shown at", handled);
        for (const double at : shown)
            std::printf(" %.0f", at);
        std::printf(" ms, processor %.0f ms\n", bench::processorMilliseconds() - cpuStart);
    }
    const QPoint start(viewer.width() * 3 / 4, viewer.height() / 2);
    Gesture(viewer, orbitPath(start)).run("3D view as it opens, orbited");
    settle(1000);
    Gesture(viewer, orbitPath(start)).run("3D view orbited again, hard shadows off from the press");
    settle(1000);
    Gesture(viewer, orbitPath(start), [&p] { views::setHardShadows(p, true); })
        .run("3D view orbited with the hard shadows kept on");
    const bench::HoldUps machine = bench::machineHoldUps(kHoldUpSeconds, 2);
    std::printf("  the machine itself, 2 threads of 1 ms chunks for %.0f s: held up over 50 ms %d times, over 100 ms "
                "%d times, longest %.0f ms\n",
                kHoldUpSeconds, machine.over50, machine.over100, machine.longest);
    return 0;
}
