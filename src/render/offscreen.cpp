/*
 * Asks for a 3.3 core-profile OpenGL format with depth and stencil, and opens a context on an
 * offscreen surface for work without a window. Each step is tried only if the one before it
 * succeeded, and the first failure is kept as an error message instead of being thrown.
 */
#include "offscreen.h"

namespace duxo::render {

QSurfaceFormat surfaceFormat(int samples)
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSamples(samples);
    return format;
}

OffscreenContext::OffscreenContext()
{
    const QSurfaceFormat format = surfaceFormat();
    m_surface.setFormat(format);
    m_surface.create();
    m_context.setFormat(format);
    if (!m_surface.isValid())
        m_error = QStringLiteral("OffscreenContext: the platform offers no offscreen surface");
    else if (!m_context.create())
        m_error = QStringLiteral("OffscreenContext: the platform offers no OpenGL context");
    else if (!m_context.makeCurrent(&m_surface))
        m_error = QStringLiteral("OffscreenContext: the OpenGL context cannot be made current");
}

OffscreenContext::~OffscreenContext()
{
    // The context is released only when it is the current one, so a different context current on
    // this thread is left alone.
    if (QOpenGLContext::currentContext() == &m_context)
        m_context.doneCurrent();
}

bool OffscreenContext::makeCurrent()
{
    return m_context.makeCurrent(&m_surface);
}

} // namespace duxo::render
