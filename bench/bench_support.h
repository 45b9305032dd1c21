#pragma once

// What the planner benches share: timing, medians and a headless planner started on the sample
// catalogue in the working folder.

#include "app/startup.h"
#include "scene/article_loading.h"
#include "scene/room.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

namespace duxo::bench {

inline double milliseconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Processor time of all threads of the process so far (a software rasteriser's included): on a busy
// machine a steadier measure of the work than the wall clock.
inline double processorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

// How often the machine itself holds a busy thread up: `threads` threads each run chunks of
// about a millisecond of arithmetic for `seconds`, and a chunk that takes far longer was held
// up by the host or by other programs, not by the work. Shows what share of the slow frames of a
// bench the machine accounts for.
struct HoldUps {
    int over50 = 0;
    int over100 = 0;
    double longest = 0.0;
};

inline HoldUps machineHoldUps(double seconds, int threads)
{
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const auto spin = [](long steps) {
        volatile double x = 0.0;
        for (long i = 0; i < steps; ++i)
            x = x + double(i) * 0.5;
    };
    const auto start = Clock::now();
    spin(1'000'000);
    const long chunk = std::max(1L, long(1'000'000 / std::max(ms(Clock::now() - start), 1e-3)));
    std::vector<HoldUps> found(static_cast<size_t>(threads));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            HoldUps& mine = found[size_t(t)];
            const auto end = Clock::now() + std::chrono::duration<double>(seconds);
            while (Clock::now() < end) {
                const auto before = Clock::now();
                spin(chunk);
                const double took = ms(Clock::now() - before);
                mine.over50 += took > 50.0;
                mine.over100 += took > 100.0;
                mine.longest = std::max(mine.longest, took);
            }
        });
    }
    HoldUps all;
    for (int t = 0; t < threads; ++t) {
        workers[size_t(t)].join();
        all.over50 += found[size_t(t)].over50;
        all.over100 += found[size_t(t)].over100;
        all.longest = std::max(all.longest, found[size_t(t)].longest);
    }
    return all;
}

// Whether a window bench has an X server to show its windows on; says how to run it where it has not.
inline bool hasDisplay(const char* bench)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    std::printf("%s needs an X server: run it under xvfb-run\n", bench);
    return false;
}

// Whether the sample catalogue is in the working folder; says so where it is not.
inline bool hasSampleCatalogue()
{
    if (QFile::exists(QStringLiteral("HMZ.VCD")))
        return true;
    std::printf("no sample catalogue HMZ.VCD in the working folder: nothing measured\n");
    return false;
}

inline void printLoad()
{
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("machine load %.2f %.2f %.2f (1, 5, 15 min)\n", load[0], load[1], load[2]);
}

// Medians of the time until done and of the processor time.
struct Medians {
    double wall = 0.0;
    double processor = 0.0;
};

inline Medians medianTimes(int runs, const std::function<void()>& run)
{
    std::vector<double> wall, processor;
    for (int i = 0; i < runs; ++i) {
        const double before = processorMilliseconds();
        wall.push_back(milliseconds(run));
        processor.push_back(processorMilliseconds() - before);
    }
    return {median(std::move(wall)), median(std::move(processor))};
}

inline double medianMilliseconds(int runs, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(milliseconds(run));
    return median(std::move(times));
}

// No window is shown: the pictures the start-up draws need no screen. Call before the application.
inline void useOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the start-up; false (with the reason on stderr) when the catalogue cannot be used.
inline bool startPlanner(planner::Planner& p, const planner::testing::ScriptedUi& ui)
{
    if (app::FormCreate(p, QStringLiteral("D"), QStringLiteral("A")))
        return true;
    std::fprintf(stderr, "start-up failed: %s\n", qPrintable(ui.messages.join(u'\n')));
    return false;
}

// A 900 × 900 room filled with `count` units in rows of 15 that lie `rowDistance` cm apart: base units,
// with a wall unit in every third place. `placed` runs after each one is loaded.
inline void fillRoomWithUnits(planner::Planner& p, int count, float rowDistance,
                              const std::function<void()>& placed = {})
{
    p.controls.setText(QStringLiteral("editRAUMBREITE"), QStringLiteral("900"));
    p.controls.setText(QStringLiteral("editRAUMTIEFE"), QStringLiteral("900"));
    scene::GENERIERERAUM(p);
    for (int i = 0; i < count; ++i) {
        const bool wallUnit = i % 3 == 2;
        scene::LADEARTIKEL(p, wallUnit ? QStringLiteral("H6073L") : QStringLiteral("U6065L"), float(i % 15) * 60.0f,
                           float(i / 15) * rowDistance, wallUnit ? 147.0f : 0.0f, 0.0f, false);
        if (placed)
            placed();
    }
}

// The opening of a planner bench: the application on the offscreen platform and a planner started on the
// sample catalogue of the working folder, with what `attach` installs put in place before the start-up.
class StartedPlanner {
    // First, so that the application exists before the planner.
    QGuiApplication m_application;

public:
    StartedPlanner(int& argc, char** argv, const std::function<void(planner::Planner&)>& attach = {})
        : m_application((useOffscreenPlatform(), argc), argv)
    {
        if (attach)
            attach(p);
        started = startPlanner(p, ui);
    }

    planner::testing::ScriptedUi ui;
    planner::Planner p{ui};
    bool started = false;
};

} // namespace duxo::bench
