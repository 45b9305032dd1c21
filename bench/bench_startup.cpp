// Figures for the planner's start-up: building the fixed scene, the whole headless start-up against the
// sample catalogue, reloading the textures and generating a room.
#include "app/startup.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"
#include "scene/fixed_scene.h"
#include "scene/material_library.h"
#include "scene/room.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace duxo;

namespace {

using Clock = std::chrono::steady_clock;

// Fractional milliseconds from the steady clock, which a change of the system time does not
// disturb.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Times all runs together and returns the mean: e.g. 20 runs taking 50 ms in all give 2.5 ms.
// Anything built inside `work` is timed too.
template <typename Work>
double averageMs(int runs, Work work)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < runs; ++i)
        work();
    return millisecondsSince(start) / runs;
}

} // namespace

int main()
{
    // Each run makes a fresh scripted UI and planner, so their construction is in the figure.
    std::printf("fixed scene with material library: %.2f ms\n", averageMs(20, [] {
                    planner::testing::ScriptedUi ui;
                    planner::Planner p{ui};
                    scene::buildFixedScene(p);
                }));

    // Without the catalogue the bench still ends with code 0, after the first figure only.
    if (!QFile::exists(QStringLiteral("HMZ.VCD"))) {
        std::printf("no sample catalogue HMZ.VCD in the working folder: start-up not measured\n");
        return 0;
    }
    // Start-up works on a copy in a temporary folder, which is removed when `dir` goes out of
    // scope.
    QTemporaryDir dir;
    QFile::copy(QStringLiteral("HMZ.VCD"), dir.filePath(QStringLiteral("HMZ.VCD")));
    std::printf("start-up against the sample catalogue: %.1f ms\n", averageMs(5, [&dir] {
                    planner::testing::ScriptedUi ui;
                    planner::Planner p{ui};
                    app::FormCreate(p, QStringLiteral("D"), QStringLiteral("A"), dir.path());
                }));

    // One planner, started outside the timing, serves the last two figures.
    planner::testing::ScriptedUi ui;
    planner::Planner p{ui};
    app::FormCreate(p, QStringLiteral("D"), QStringLiteral("A"), dir.path());
    std::printf("LADETEXTUREN again (pictures already decoded): %.3f ms\n",
                averageMs(50, [&p] { scene::LADETEXTUREN(p); }));
    p.controls.setText(QStringLiteral("editRAUMBREITE"), QStringLiteral("600"));
    std::printf("GENERIERERAUM: %.3f ms\n", averageMs(200, [&p] { scene::GENERIERERAUM(p); }));
    return 0;
}
