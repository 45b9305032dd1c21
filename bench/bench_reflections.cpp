// The lighting presets at a viewer of 1280 × 1024: each preset as a whole on a plan of 100 articles and
// a window in the sample catalogue (HMZ.VCD in the working directory), every frame drawn offscreen with
// 4× multisampling as the viewer draws it. Prints medians and how many frames each preset drew (the
// image tools on their own: bench_image_tools). Run under xvfb-run where there is no display.

#include "bench_support.h"

#include "browse/browser.h"
#include "engine/nodes.h"
#include "fittings/attach.h"
#include "render/offscreen.h"
#include "render/renderer.h"
#include "scene/article_loading.h"
#include "scene/article_ops.h"
#include "views/presets.h"
#include "views/view_modes.h"
#include "views/views.h"

#include <QGuiApplication>

#include <cstdio>

using namespace duxo;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kArticles = 100;

// The window's viewer: render() draws a frame, snapshot() draws one and gives it.
struct OffscreenViewer : planner::testing::ScriptedUi {
    planner::Planner* p = nullptr;
    render::Renderer renderer;
    int frames = 0;

    QImage frame()
    {
        if (!p->currentCamera)
            return {};
        ++frames;
        render::RenderOptions options;
        options.background = p->viewerBackground;
        options.ambient = p->sceneAmbient;
        options.fog = {p->viewerFog.enabled, p->viewerFog.colour, p->viewerFog.start, p->viewerFog.end};
        return renderer.renderToImage(p->scene, *p->currentCamera, {p->viewerWidth, p->viewerHeight}, options);
    }
    void render() override { frame(); }
    QImage snapshot() override { return frame(); }
};

// A 900 × 900 room with base units in rows and wall units over every third, glossy fronts and a window.
void placeArticles(planner::Planner& p)
{
    bench::fillRoomWithUnits(p, kArticles, 120.0f);
    scene::LADEARTIKEL(p, QStringLiteral("xxF090"), 400.0f, 0.0f, 90.0f, 0.0f, false);
    scene::HIDEARTIKELCHILDREN(p);
    scene::DEMARKIEREN(p);
    p.settings.aktFRONT = QStringLiteral("FLA01");
    planner::run(p.routines.FRONTWECHSEL);
}

} // namespace

int main(int argc, char** argv)
{
    bench::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    render::OffscreenContext context;
    if (!context.isValid()) {
        std::fprintf(stderr, "bench_reflections: %s (run it under xvfb-run)\n", qPrintable(context.errorString()));
        return 1;
    }
    OffscreenViewer ui;
    planner::Planner p(ui);
    ui.p = &p;
    if (!ui.renderer.initialize()) {
        std::fprintf(stderr, "bench_reflections: %s\n", qPrintable(ui.renderer.errorString()));
        return 1;
    }
    browse::attach(p);
    fittings::attach(p);
    views::attach(p);
    if (!bench::startPlanner(p, ui))
        return 1;
    p.viewerWidth = kWidth;
    p.viewerHeight = kHeight;
    placeArticles(p);
    views::speedbutton3DClick(p);
    ui.frame(); // uploads everything once

    bench::printLoad();
    std::printf("presets on %d articles and a window, viewer %d x %d, 4x MSAA\n", kArticles, kWidth, kHeight);
    for (const auto& [button, name] : {std::pair{views::kArtificial, "artificial light"},
                                       std::pair{views::kCloudy, "cloudy"}, std::pair{views::kSunny, "sunny"}}) {
        int frames = 0;
        const bench::Medians t = bench::medianTimes(3, [&] {
            views::releasePresetButtons(p);
            p.controls.setDown(button, true);
            const int before = ui.frames;
            views::CREATESHADOWS(p);
            frames = ui.frames - before;
        });
        std::printf("  %-17s %8.1f ms, %d frames (%.1f ms a frame), processor %8.1f ms\n", name, t.wall, frames,
                    t.wall / frames, t.processor);
    }
    return 0;
}
