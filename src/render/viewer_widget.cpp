#include "viewer_widget.h"

#include "offscreen.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace duxo::render {

ViewerWidget::ViewerWidget(QWidget* parent, int samples)
    : QOpenGLWidget(parent)
    , m_renderer(std::make_unique<Renderer>())
{
    setFormat(surfaceFormat(samples));
    setMouseTracking(true);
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
    m_renderer = std::make_unique<Renderer>();
    doneCurrent();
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
    repaint();
}

QImage ViewerWidget::snapshot(engine::CameraNode* camera, const RenderOptions& options)
{
    m_camera = camera;
    m_options = options;
    return grabFramebuffer();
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
    emit resized(width, height);
}

void ViewerWidget::paintGL()
{
    const engine::CameraNode* view = camera();
    if (m_scene && view) {
        RenderOptions options = m_options;
        options.pixelRatio = devicePixelRatioF();
        m_renderer->render(*m_scene, *view, width(), height(), options);
    }
    if (m_afterFrame) {
        QPainter painter(this);
        m_afterFrame(painter);
    }
}

void ViewerWidget::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->position().toPoint(), event->button(), event->buttons(), event->modifiers());
}

void ViewerWidget::mouseMoveEvent(QMouseEvent* event)
{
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
