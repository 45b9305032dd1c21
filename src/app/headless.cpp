/*
 * Runs the planner without a window. The constructor attaches the browse, fittings and views parts
 * to the planner `p` and gives it the viewer size. `start` runs the start-up and then sets the
 * cameras for that size. Messages and questions go to the report callback. `snapshot` draws the
 * scene offscreen, making its context and renderer on the first call.
 */
#include "headless.h"

#include "app/startup.h"
#include "browse/browser.h"
#include "fittings/attach.h"
#include "render/offscreen.h"
#include "render/renderer.h"
#include "scene/camera_reset.h"
#include "views/views.h"

namespace duxo::app {

HeadlessPlanner::HeadlessPlanner(std::function<void(const QString&)> report, QSize viewerSize)
    : m_report(std::move(report))
    , m_viewerSize(viewerSize)
{
    browse::attach(p);
    fittings::attach(p);
    views::attach(p);
    p.viewerWidth = viewerSize.width();
    p.viewerHeight = viewerSize.height();
}

HeadlessPlanner::~HeadlessPlanner()
{
    // The renderer's GPU copies go with its context.
    if (m_context && m_context->makeCurrent())
        m_renderer.reset();
}

bool HeadlessPlanner::start(const QString& sprache, const QString& catalogue)
{
    if (!FormCreate(p, sprache, QStringLiteral("A"), catalogue))
        return false;
    // As the window's viewer does at its first size: the pictures are taken with the cameras it sets.
    scene::viewerResized(p, m_viewerSize.width(), m_viewerSize.height());
    return true;
}

void HeadlessPlanner::message(const QString& text)
{
    QString line = text;
    // Carriage returns become newlines, so "a\rb" is reported as "a" and "b" on two lines.
    m_report(line.replace(u'\r', u'\n'));
}

planner::Answer HeadlessPlanner::question(const QString& text, bool)
{
    message(text);
    // Every question is reported and answered No, whatever `withCancel` asks for.
    return planner::Answer::No;
}

QImage HeadlessPlanner::snapshot()
{
    // The context and renderer are made together, on the first call only. A failure is kept in
    // `m_pictureError`, so later calls return an empty image at once and never retry.
    if (!m_context) {
        m_context = std::make_unique<render::OffscreenContext>();
        m_renderer = std::make_unique<render::Renderer>();
        if (!m_context->isValid())
            m_pictureError = m_context->errorString();
        else if (!m_renderer->initialize())
            m_pictureError = m_renderer->errorString();
    }
    // An empty image also results when the planner has no current camera or the context cannot be
    // made current.
    if (!m_pictureError.isEmpty() || !p.currentCamera || !m_context->makeCurrent())
        return {};
    // What the window's viewer takes from the planner before each frame.
    render::RenderOptions options;
    options.background = p.viewerBackground;
    options.ambient = p.sceneAmbient;
    options.fog = {p.viewerFog.enabled, p.viewerFog.colour, p.viewerFog.start, p.viewerFog.end};
    // The picture is drawn at `m_viewerSize`, the size `start` gave the cameras.
    return m_renderer->renderToImage(p.scene, *p.currentCamera, m_viewerSize, options);
}

} // namespace duxo::app
