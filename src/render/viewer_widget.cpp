#include "viewer_widget.h"

#include "offscreen.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace duxo::render {

ViewerWidget::ViewerWidget(QWidget* parent, int samples)
    : QOpenGLWidget(parent)
    , m_renderer(std::make_unique<Renderer>())
    , m_policy(samples)
{
    // The widget's own framebuffer is never multisampled; multisampled frames are drawn into one
    // of the viewer's and resolved into it, so that the moving frames can do without.
    setFormat(surfaceFormat(0));
    setMouseTracking(true);
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, &ViewerWidget::deadlinePassed);
}

ViewerWidget::~ViewerWidget()
{
    if (context())
        disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &ViewerWidget::releaseRenderer);
    releaseRenderer();
}

void ViewerWidget::releaseRenderer()
{
    // The renderer frees its GPU resources in the widget's context; a new one is initialised with
    // the next context.
    makeCurrent();
    m_multisampled.reset();
    m_reduced.reset();
    m_renderer = std::make_unique<Renderer>();
    m_policy.setRasteriser(false, 0);
    m_policy.forgetWarmUp();
    doneCurrent();
}

void ViewerWidget::noteMoving()
{
    m_policy.noteMoving();
    armDeadline();
}

void ViewerWidget::armDeadline()
{
    if (const std::optional<qint64> wait = m_policy.untilNext())
        m_deadline.start(int(std::min<qint64>(*wait, 60'000)));
    else
        m_deadline.stop();
}

void ViewerWidget::deadlinePassed()
{
    const bool buttonHeld = QGuiApplication::mouseButtons() != Qt::NoButton;
    for (FramePolicy::Due due; (due = m_policy.take(buttonHeld)) != FramePolicy::Due::Nothing;) {
        if (due == FramePolicy::Due::Still)
            update();
        else
            warmUpMovingFrames();
    }
    armDeadline();
}

void ViewerWidget::setCovered(bool covered)
{
    if (covered == m_covered)
        return;
    m_covered = covered;
    if (!covered)
        update();
}

QImage ViewerWidget::grabStillFramebuffer()
{
    m_grabbing = true;
    m_policy.setGrabbing(true);
    QImage frame = grabFramebuffer();
    m_policy.setGrabbing(false);
    m_grabbing = false;
    return frame;
}

void ViewerWidget::setScene(const engine::Scene* scene)
{
    m_scene = scene;
    update();
}

void ViewerWidget::setCamera(engine::CameraNode* camera)
{
    m_camera = camera;
    update();
}

engine::CameraNode* ViewerWidget::camera() const
{
    engine::Node* node = m_camera.get();
    return node ? node->as<engine::CameraNode>() : nullptr;
}

void ViewerWidget::setOptions(const RenderOptions& options)
{
    m_options = options;
    update();
}

void ViewerWidget::setAfterFrame(AfterFrame afterFrame)
{
    m_afterFrame = std::move(afterFrame);
    update();
}

void ViewerWidget::renderNow()
{
    // The logic asks for a frame at every pointer move, and the window for another one after it:
    // drawn at once, a software rasteriser would fall further behind the pointer with each move.
    if (m_policy.isMoving())
        update();
    else
        repaint();
}

QImage ViewerWidget::snapshot(engine::CameraNode* camera, const RenderOptions& options)
{
    m_camera = camera;
    m_options = options;
    return grabStillFramebuffer();
}

QImage ViewerWidget::renderToImage(QSize size)
{
    const engine::CameraNode* view = camera();
    if (!m_scene || !view || !m_renderer->isInitialized())
        return {};
    makeCurrent();
    QImage image = m_renderer->renderToImage(*m_scene, *view, size, m_options);
    doneCurrent();
    return image;
}

void ViewerWidget::initializeGL()
{
    // Moving the widget into another window replaces its context.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &ViewerWidget::releaseRenderer,
            Qt::UniqueConnection);
    if (!m_renderer->initialize())
        emit initializationFailed(m_renderer->errorString());
    m_policy.setRasteriser(m_renderer->isSoftwareRasteriser(), m_renderer->maxSamples());
}

void ViewerWidget::resizeGL(int width, int height)
{
    noteMoving();
    emit resized(width, height);
}

void ViewerWidget::resizeEvent(QResizeEvent* event)
{
    // Qt draws a frame right after each resize. Before the widget shows, that frame is never seen: the
    // window draws the viewer again as it shows it, so this one is not worth its time.
    m_unseenFrame = !isVisible();
    QOpenGLWidget::resizeEvent(event);
    m_unseenFrame = false;
}

void ViewerWidget::paintGL()
{
    if (m_unseenFrame || (m_covered && !m_grabbing))
        return;
    const engine::CameraNode* view = camera();
    const bool drewScene = m_scene && view;
    if (drewScene) {
        RenderOptions options = m_options;
        options.pixelRatio = devicePixelRatioF();
        const QSize full = framebufferSize(options.pixelRatio);
        if (const int samples = m_policy.frameSamples(); samples > 0) {
            drawThrough(m_multisampled, samples, 1.0, *view, options);
        } else if (const double scale = m_policy.frameScale(full); scale < 1.0) {
            drawThrough(m_reduced, 0, scale, *view, options);
        } else {
            m_renderer->render(*m_scene, *view, width(), height(), options);
            m_lastFrame = {full, 0};
        }
    }
    if (m_afterFrame) {
        QPainter painter(this);
        m_afterFrame(painter);
    }
    m_policy.framePainted(drewScene);
    armDeadline();
}

QSize ViewerWidget::framebufferSize(double pixelRatio) const
{
    return {int(std::lround(width() * pixelRatio)), int(std::lround(height() * pixelRatio))};
}

QSize ViewerWidget::drawInto(std::unique_ptr<QOpenGLFramebufferObject>& target, int samples, double scale,
                             const engine::CameraNode& view, RenderOptions options)
{
    options.pixelRatio *= scale;
    const QSize drawn = framebufferSize(options.pixelRatio);
    if (!target || target->size() != drawn || target->format().samples() != samples) {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setSamples(samples);
        target = std::make_unique<QOpenGLFramebufferObject>(drawn, format);
    }
    target->bind();
    m_renderer->render(*m_scene, view, width(), height(), options);
    return drawn;
}

void ViewerWidget::drawThrough(std::unique_ptr<QOpenGLFramebufferObject>& target, int samples, double scale,
                               const engine::CameraNode& view, RenderOptions options)
{
    const QSize full = framebufferSize(options.pixelRatio);
    const QSize drawn = drawInto(target, samples, scale, view, options);
    QOpenGLFramebufferObject::blitFramebuffer(nullptr, QRect(QPoint(), full), target.get(), QRect(QPoint(), drawn),
                                              GL_COLOR_BUFFER_BIT, drawn == full ? GL_NEAREST : GL_LINEAR);
    QOpenGLContext::currentContext()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    m_lastFrame = {drawn, samples};
}

void ViewerWidget::warmUpMovingFrames()
{
    const engine::CameraNode* view = camera();
    const auto built = [this] {
        const RenderStats stats = m_renderer->stats();
        return std::pair(stats.programs, stats.textureUploads);
    };
    if (m_covered || !m_scene || !view || !isVisible() || !m_policy.needsWarmUp(built()))
        return;
    makeCurrent();
    RenderOptions options = m_options;
    options.pixelRatio = devicePixelRatioF();
    const double scale = m_policy.reducedScale(framebufferSize(options.pixelRatio));
    drawInto(m_reduced, 0, scale, *view, options);
    if (options.shadows) {
        options.shadows = false;
        drawInto(m_reduced, 0, scale, *view, options);
    }
    // What the unseen frames built themselves needs no second round.
    m_policy.warmedUp(built());
    doneCurrent();
}

void ViewerWidget::mousePressEvent(QMouseEvent* event)
{
    // A press starts a drag of the view or of an article; what the logic draws for it already
    // belongs to the moving frames.
    noteMoving();
    emit mousePressed(event->position().toPoint(), event->button(), event->buttons(), event->modifiers());
}

void ViewerWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton)
        noteMoving();
    emit mouseMoved(event->position().toPoint(), event->buttons(), event->modifiers());
}

void ViewerWidget::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->position().toPoint(), event->button(), event->buttons(), event->modifiers());
}

void ViewerWidget::wheelEvent(QWheelEvent* event)
{
    noteMoving();
    emit wheelTurned(event->position().toPoint(), event->angleDelta().y(), event->buttons(), event->modifiers());
}

void ViewerWidget::enterEvent(QEnterEvent*)
{
    emit pointerEntered();
}

} // namespace duxo::render
