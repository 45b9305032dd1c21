/*
 * Decides the quality of each frame and when follow-up frames are due, timing everything with an
 * injectable millisecond clock. noteMoving marks motion and schedules a still frame kStillDelay
 * ahead; while moving, a software rasteriser drops multisampling and shrinks large framebuffers.
 * take() reports the still frame once the delay has passed with no button held, and a warm-up
 * frame scheduled after a multisampled still frame. untilNext gives the wait until the earlier of
 * the two.
 */
#include "frame_policy.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace duxo::render {

FramePolicy::FramePolicy(int samples, Clock clock)
    : m_clock(std::move(clock))
    , m_samples(samples)
{
    // Without a clock, milliseconds from steady_clock are used.
    if (!m_clock)
        m_clock = [] {
            using namespace std::chrono;
            return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        };
}

void FramePolicy::setRasteriser(bool software, int maxSamples)
{
    m_software = software;
    m_maxSamples = maxSamples;
}

void FramePolicy::noteMoving()
{
    m_moving = true;
    m_stillAt = now() + kStillDelay;
}

int FramePolicy::frameSamples() const
{
    // Multisampling is off when none is asked for, none is supported, or the scene is moving under
    // software rasterisation.
    if (m_samples <= 0 || m_maxSamples <= 0 || (isMoving() && m_software))
        return 0;
    return std::min(m_samples, m_maxSamples);
}

double FramePolicy::frameScale(QSize framebuffer) const
{
    return isMoving() ? reducedScale(framebuffer) : 1.0;
}

double FramePolicy::reducedScale(QSize framebuffer) const
{
    if (!m_software)
        return 1.0;
    const double pixels = double(framebuffer.width()) * framebuffer.height();
    // With four times kMovingPixels the scale is sqrt(1/4) = 0.5, halving each side so the pixel
    // count drops to kMovingPixels.
    return pixels > kMovingPixels ? std::sqrt(kMovingPixels / pixels) : 1.0;
}

void FramePolicy::framePainted(bool drewScene)
{
    // Frames painted while grabbing leave both timers alone.
    if (m_grabbing)
        return;
    // A still frame has just compiled whatever it needed; the next drag's frames may need more.
    if (drewScene && m_software && frameSamples() > 0)
        m_warmUpAt = now() + kStillDelay;
    if (m_moving)
        m_stillAt = now() + kStillDelay;
}

FramePolicy::Due FramePolicy::take(bool buttonHeld)
{
    const qint64 t = now();
    if (m_stillAt && t >= *m_stillAt) {
        if (buttonHeld) {
            // A held button postpones the still frame by another delay.
            m_stillAt = t + kStillDelay;
        } else {
            m_stillAt.reset();
            m_moving = false;
            return Due::Still;
        }
    }
    if (m_warmUpAt && t >= *m_warmUpAt) {
        m_warmUpAt.reset();
        // The warm-up time is consumed even while moving or holding, so the warm-up is dropped
        // rather than postponed.
        if (!m_moving && !buttonHeld)
            return Due::WarmUp;
    }
    return Due::Nothing;
}

std::optional<qint64> FramePolicy::untilNext() const
{
    std::optional<qint64> next;
    for (const auto& at : {m_stillAt, m_warmUpAt})
        if (at)
            next = next ? std::min(*next, *at) : *at;
    if (!next)
        return std::nullopt;
    // An overdue frame gives 0, never a negative wait.
    return std::max<qint64>(0, *next - now());
}

} // namespace duxo::render
