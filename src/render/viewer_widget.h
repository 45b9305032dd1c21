#pragma once

#include "frame_policy.h"
#include "render_options.h"
#include "renderer.h"

#include "engine/camera.h"
#include "engine/scene.h"

#include <QOpenGLWidget>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <memory>

class QOpenGLFramebufferObject;
class QPainter;

namespace duxo::render {

// The viewer: draws a scene through the current camera and reports the pointer as plain signals
// in pixel coordinates (origin top left). What a click means is decided elsewhere; when a frame is
// drawn reduced, in full or unseen, the frame policy.
//
// Frames asked for with renderNow() while the view moves join the next paint, so that a burst of
// pointer moves costs one frame.
class ViewerWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    // Painted with QPainter over each frame (the rubber band, a picture at a pixel).
    using AfterFrame = std::function<void(QPainter& painter)>;
    // The framebuffer a frame was drawn in before it reached the widget's.
    struct FrameQuality {
        QSize pixels;
        int samples = 0;
    };

    static constexpr int kStillDelay = FramePolicy::kStillDelay;
    static constexpr int kMovingPixels = FramePolicy::kMovingPixels;

    // samples: multisampling of the frame (0 for none; software rasterisers pay for it fully).
    explicit ViewerWidget(QWidget* parent = nullptr, int samples = 4);
    ~ViewerWidget() override;

    // The scene must outlive the widget or be replaced first; the camera may be deleted at any
    // time (nothing is drawn then).
    void setScene(const engine::Scene* scene);
    const engine::Scene* scene() const { return m_scene; }
    void setCamera(engine::CameraNode* camera);
    engine::CameraNode* camera() const;
    void setOptions(const RenderOptions& options);
    const RenderOptions& options() const { return m_options; }
    void setAfterFrame(AfterFrame afterFrame);

    // Draws the frame now instead of at the next paint event; while the view moves, at the next
    // paint event.
    void renderNow();
    // The view moves: the frames until it is still again may be drawn faster.
    void noteMoving();
    // A panel that hides the whole view lies over it while the logic rebuilds the scene: the frames
    // asked for meanwhile would never be seen and are not drawn; the pictures the logic takes are.
    // Once the panel goes, the view is drawn.
    void setCovered(bool covered);
    bool isMoving() const { return m_policy.isMoving(); }
    FrameQuality lastFrame() const { return m_lastFrame; }
    // The frame in full, as a still view shows it (a picture the logic works on), whether or not the
    // view moves.
    QImage grabStillFramebuffer();
    // Draws the frame through this camera with this look now and gives it in full, as
    // grabStillFramebuffer() does, without asking for another paint as the setters do; later frames
    // keep camera and look.
    QImage snapshot(engine::CameraNode* camera, const RenderOptions& options);
    // The current view at another size (a print snapshot), drawn offscreen; null before the
    // widget was first shown or without scene and camera.
    QImage renderToImage(QSize size);

    // Empty while the OpenGL set-up works; the reason otherwise.
    QString errorString() const { return m_renderer->errorString(); }
    RenderStats renderStats() const { return m_renderer->stats(); }

signals:
    void mousePressed(QPoint pixel, Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mouseMoved(QPoint pixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mouseReleased(QPoint pixel, Qt::MouseButton button, Qt::MouseButtons buttons,
                       Qt::KeyboardModifiers modifiers);
    // delta in eighths of a degree, positive away from the user.
    void wheelTurned(QPoint pixel, int delta, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void pointerEntered();
    void resized(int width, int height);
    // The OpenGL set-up failed; the view stays empty.
    void initializationFailed(const QString& message);

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void releaseRenderer();
    // Arms the timer for the policy's next deadline.
    void armDeadline();
    // Does what fell due.
    void deadlinePassed();
    QSize framebufferSize(double pixelRatio) const;
    // Draws the frame into `target` (made anew unless it has the size and samples) at `scale` of
    // the widget's size and copies it into the widget's framebuffer, scaled up to fill it.
    void drawThrough(std::unique_ptr<QOpenGLFramebufferObject>& target, int samples, double scale,
                     const engine::CameraNode& view, RenderOptions options);
    // Draws the frame into `target` as drawThrough() does, and gives its size in pixels.
    QSize drawInto(std::unique_ptr<QOpenGLFramebufferObject>& target, int samples, double scale,
                   const engine::CameraNode& view, RenderOptions options);
    // Draws the moving frames unseen (see above), unless the view moves again.
    void warmUpMovingFrames();

    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<QOpenGLFramebufferObject> m_multisampled;
    std::unique_ptr<QOpenGLFramebufferObject> m_reduced;
    int m_samples;
    FrameQuality m_lastFrame;
    FramePolicy m_policy;
    // The frame Qt asks for inside a resize, before the widget shows.
    bool m_unseenFrame = false;
    bool m_covered = false;
    bool m_grabbing = false; // a picture for the logic is drawn
    QTimer m_deadline;
    const engine::Scene* m_scene = nullptr;
    engine::NodeRef m_camera;
    RenderOptions m_options;
    AfterFrame m_afterFrame;
};

} // namespace duxo::render
