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
    , m_samples(samples)
{
    // The widget's own framebuffer is never multisampled; multisampled frames are drawn into one
    // of the viewer's and resolved into it, so that the moving frames can do without.
    setFormat(surfaceFormat(0));
    setMouseTracking(true);
    m_stillTimer.setSingleShot(true);
    m_stillTimer.setInterval(kStillDelay);
    connect(&m_stillTimer, &QTimer::timeout, this, [this] {
        // A drag goes on while its button is held, however long the pointer rests or a frame kept the
        // moves waiting: a full frame in the middle of it would hold the view up for several moving ones.
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            m_stillTimer.start();
            return;
        }
        becomeStill();
        update();
    });
    m_warmUpTimer.setSingleShot(true);
    m_warmUpTimer.setInterval(kStillDelay);
    connect(&m_warmUpTimer, &QTimer::timeout, this, &ViewerWidget::warmUpMovingFrames);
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
    m_warmedUpFor = {-1, -1};
    doneCurrent();
}

void ViewerWidget::noteMoving()
{
    m_moving = true;
    m_stillTimer.start();
}

void ViewerWidget::setCovered(bool covered)
{
    if (covered == m_covered)
        return;
    m_covered = covered;
    if (!covered)
        update();
}

void ViewerWidget::becomeStill()
{
    m_stillTimer.stop();
    m_moving = false;
}

QImage ViewerWidget::grabStillFramebuffer()
{
    const bool moving = m_moving;
    m_moving = false;
    m_grabbing = true;
    QImage frame = grabFramebuffer();
    m_grabbing = false;
    m_moving = moving;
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
    if (m_moving)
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
}

void ViewerWidget::resizeGL(int width, int height)
{
    noteMoving();
    emit resized(width, height);
}

bool ViewerWidget::multisampledFrame() const
{
    return m_samples > 0 && m_renderer->maxSamples() > 0 && !(m_moving && m_renderer->isSoftwareRasteriser());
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
    if (m_scene && view) {
        RenderOptions options = m_options;
        options.pixelRatio = devicePixelRatioF();
        if (multisampledFrame()) {
            drawThrough(m_multisampled, std::min(m_samples, m_renderer->maxSamples()), 1.0, *view, options);
            if (m_renderer->isSoftwareRasteriser() && !m_grabbing)
                m_warmUpTimer.start();
        } else if (const double scale = movingScale(options.pixelRatio); scale < 1.0) {
            drawThrough(m_reduced, 0, scale, *view, options);
        } else {
            m_renderer->render(*m_scene, *view, width(), height(), options);
            m_lastFrame = {framebufferSize(options.pixelRatio), 0};
        }
    }
    if (m_afterFrame) {
        QPainter painter(this);
        m_afterFrame(painter);
    }
    // The first frame is drawn as a moving one; the full one follows. The still delay counts from the
    // end of the moving frame: a software rasteriser may take longer than the delay for one (the first
    // compiles its shaders), and a timer that ran out meanwhile would have the full frame follow at
    // once, before the window could answer any input.
    if (m_moving)
        m_stillTimer.start();
}

QSize ViewerWidget::framebufferSize(double pixelRatio) const
{
    return {int(std::lround(width() * pixelRatio)), int(std::lround(height() * pixelRatio))};
}

double ViewerWidget::movingScale(double pixelRatio) const
{
    return m_moving ? reducedScale(pixelRatio) : 1.0;
}

double ViewerWidget::reducedScale(double pixelRatio) const
{
    if (!m_renderer->isSoftwareRasteriser())
        return 1.0;
    const QSize full = framebufferSize(pixelRatio);
    const double pixels = double(full.width()) * full.height();
    return pixels > kMovingPixels ? std::sqrt(kMovingPixels / pixels) : 1.0;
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
    // Not in the middle of a press, which may start a drag any moment.
    if (m_moving || m_covered || QGuiApplication::mouseButtons() != Qt::NoButton || !m_scene || !view || !isVisible()
        || built() == m_warmedUpFor)
        return;
    makeCurrent();
    RenderOptions options = m_options;
    options.pixelRatio = devicePixelRatioF();
    const double scale = reducedScale(options.pixelRatio);
    drawInto(m_reduced, 0, scale, *view, options);
    if (options.shadows) {
        options.shadows = false;
        drawInto(m_reduced, 0, scale, *view, options);
    }
    // What the unseen frames built themselves needs no second round.
    m_warmedUpFor = built();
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

void ViewerWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit mouseDoubleClicked(event->position().toPoint(), event->button(), event->buttons(), event->modifiers());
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

void ViewerWidget::leaveEvent(QEvent*)
{
    emit pointerLeft();
}

} // namespace duxo::render
