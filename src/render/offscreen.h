#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QString>

namespace duxo::render {

// The surface format every view of the planner asks for: OpenGL 3.3 core with depth and stencil.
QSurfaceFormat surfaceFormat(int samples = 0);

// An OpenGL context without a window, for tools and tests that render pictures. Needs a
// QGuiApplication; the context is current after construction when isValid().
class OffscreenContext {
public:
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    bool makeCurrent();
    QOpenGLContext& context() { return m_context; }

private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    QString m_error;
};

} // namespace duxo::render
