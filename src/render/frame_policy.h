#pragma once

#include <QSize>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>

namespace duxo::render {

// When the viewer draws a frame reduced, when in full, and when it draws the next drag's frames
// unseen; the viewer keeps input and painting.
//
// While the view moves (a press, drag or the wheel over it, a resize, or whatever the owner reports
// with noteMoving()) a software rasteriser draws the frames without multisampling, which would make
// them several times dearer, and in about kMovingPixels, scaled up to the widget; once the view has
// been still for kStillDelay the frame is drawn again in full. The first frame after start counts as
// moving.
//
// A software rasteriser compiles code for each shader, picture and framebuffer the first time they
// are drawn together, which holds the first moving frame up for several frames' time. So once a still
// frame was drawn, the moving frames the next drag will draw are drawn unseen kStillDelay later, if
// the renderer built something new since they last were.
//
// Time comes from a clock in milliseconds, so that the policy runs without a window or a timer; the
// viewer arms one timer for untilNext() and asks take() what fell due.
class FramePolicy {
public:
    using Clock = std::function<qint64()>;

    static constexpr int kStillDelay = 150; // ms
    // The framebuffer pixels of a moving frame on a software rasteriser (about 400 × 400): its time
    // grows with the pixels it shades.
    static constexpr int kMovingPixels = 160'000;

    enum class Due { Nothing, Still, WarmUp };

    // samples: multisampling of a still frame (0 for none). Without a clock, the steady clock.
    explicit FramePolicy(int samples, Clock clock = {});

    // What the renderer can do, known once it is initialised.
    void setRasteriser(bool software, int maxSamples);
    bool isSoftwareRasteriser() const { return m_software; }

    // The view moves: the frames until it is still again may be drawn faster.
    void noteMoving();
    bool isMoving() const { return m_moving && !m_grabbing; }
    // A picture the logic takes is drawn in full, as a still view shows it, whether or not the view
    // moves, and changes no deadline.
    void setGrabbing(bool grabbing) { m_grabbing = grabbing; }

    // The multisampling of the next frame (0: drawn straight into the widget's framebuffer or reduced).
    int frameSamples() const;
    // The share of the framebuffer along each side the next frame is drawn in.
    double frameScale(QSize framebuffer) const;
    // That share for a moving frame.
    double reducedScale(QSize framebuffer) const;

    // A frame was painted (`drewScene`: with a scene through a camera). The still delay counts from its end: a software rasteriser may take longer
    // than the delay for one (the first compiles its shaders), and a delay that ran out meanwhile
    // would have the full frame follow at once, before the window could answer any input.
    void framePainted(bool drewScene);

    // What fell due by now; call until Nothing. A drag goes on while its button is held, however long
    // the pointer rests: a full frame in the middle of it would hold the view up for several moving
    // ones, and unseen frames there would delay the drag's first.
    Due take(bool buttonHeld);
    // Milliseconds until the next deadline (0 when one is due), none without one.
    std::optional<qint64> untilNext() const;

    // The unseen moving frames are worth drawing unless the renderer has built nothing since they
    // last were: `built` counts its shaders and pictures.
    bool needsWarmUp(std::pair<int, int> built) const { return built != m_warmedUpFor; }
    void warmedUp(std::pair<int, int> built) { m_warmedUpFor = built; }
    // A new renderer builds everything anew.
    void forgetWarmUp() { m_warmedUpFor = {-1, -1}; }

private:
    qint64 now() const { return m_clock(); }

    Clock m_clock;
    int m_samples;
    int m_maxSamples = 0;
    bool m_software = false;
    bool m_moving = true;
    bool m_grabbing = false;
    std::optional<qint64> m_stillAt;
    std::optional<qint64> m_warmUpAt;
    std::pair<int, int> m_warmedUpFor{-1, -1};
};

} // namespace duxo::render
