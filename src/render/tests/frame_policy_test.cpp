#include "render/frame_policy.h"

#include <gtest/gtest.h>

namespace duxo::render {
namespace {

using Due = FramePolicy::Due;
constexpr int kDelay = FramePolicy::kStillDelay;
const QSize kLarge(1000, 800); // more than a moving frame's pixels

// The policy on a clock the test turns.
struct Clocked {
    qint64 now = 1000;
    FramePolicy policy{4, [this] { return now; }};

    explicit Clocked(bool software = true, int maxSamples = 8) { policy.setRasteriser(software, maxSamples); }
    void paintAt(qint64 t, bool drewScene = true)
    {
        now = t;
        policy.framePainted(drewScene);
    }
    Due takeAt(qint64 t, bool buttonHeld = false)
    {
        now = t;
        return policy.take(buttonHeld);
    }
};

TEST(FramePolicy, TheFirstFrameIsReducedAndTheFullOneFollowsAfterTheDelay)
{
    Clocked c;
    ASSERT_TRUE(c.policy.isMoving());
    EXPECT_EQ(c.policy.frameSamples(), 0);
    EXPECT_NEAR(c.policy.frameScale(kLarge) * c.policy.frameScale(kLarge) * 1000 * 800, FramePolicy::kMovingPixels, 1);
    EXPECT_FALSE(c.policy.untilNext()) << "nothing is due before the first frame was painted";

    c.paintAt(1000);
    EXPECT_EQ(c.policy.untilNext(), kDelay);
    EXPECT_EQ(c.takeAt(1000 + kDelay - 1), Due::Nothing);
    EXPECT_EQ(c.takeAt(1000 + kDelay), Due::Still);
    EXPECT_FALSE(c.policy.isMoving());
    EXPECT_EQ(c.policy.frameSamples(), 4);
    EXPECT_EQ(c.policy.frameScale(kLarge), 1.0);
}

TEST(FramePolicy, TheDelayCountsFromTheEndOfASlowFrame)
{
    Clocked c;
    c.policy.noteMoving();          // at 1000
    c.paintAt(1000 + 2 * kDelay);   // a frame that took longer than the delay
    EXPECT_EQ(c.takeAt(1000 + 2 * kDelay), Due::Nothing) << "the full frame must not follow the slow one at once";
    EXPECT_EQ(c.takeAt(1000 + 3 * kDelay), Due::Still);
}

TEST(FramePolicy, NoFullFrameWhileAButtonIsHeld)
{
    Clocked c;
    c.paintAt(1000);
    for (qint64 t = 1000 + kDelay; t < 1000 + 10 * kDelay; t += kDelay)
        EXPECT_EQ(c.takeAt(t, true), Due::Nothing);
    EXPECT_TRUE(c.policy.isMoving());
    ASSERT_TRUE(c.policy.untilNext());
    EXPECT_EQ(c.takeAt(c.now + *c.policy.untilNext()), Due::Still) << "released";
}

TEST(FramePolicy, MovingAgainPutsTheFullFrameOff)
{
    Clocked c;
    c.paintAt(1000);
    c.now = 1100;
    c.policy.noteMoving();
    EXPECT_EQ(c.takeAt(1000 + kDelay), Due::Nothing);
    EXPECT_EQ(c.takeAt(1100 + kDelay), Due::Still);
}

TEST(FramePolicy, AStillFrameOnASoftwareRasteriserWarmsTheMovingFramesUpOnce)
{
    Clocked c;
    c.paintAt(1000);
    ASSERT_EQ(c.takeAt(1000 + kDelay), Due::Still);
    c.paintAt(1200); // the full frame
    EXPECT_EQ(c.takeAt(1200 + kDelay - 1), Due::Nothing);
    EXPECT_EQ(c.takeAt(1200 + kDelay), Due::WarmUp);
    EXPECT_EQ(c.takeAt(1200 + 2 * kDelay), Due::Nothing) << "once";
    EXPECT_FALSE(c.policy.untilNext());

    EXPECT_TRUE(c.policy.needsWarmUp({3, 5}));
    c.policy.warmedUp({3, 5});
    EXPECT_FALSE(c.policy.needsWarmUp({3, 5}));
    EXPECT_TRUE(c.policy.needsWarmUp({4, 5})) << "a new shader";
    c.policy.forgetWarmUp();
    EXPECT_TRUE(c.policy.needsWarmUp({3, 5})) << "a new renderer";
}

TEST(FramePolicy, NoWarmUpWhereItWouldCostTheDrag)
{
    struct Case {
        const char* what;
        bool software;
        bool grabbing;
        bool drewScene;
        bool movesBeforeDue;
        bool buttonHeld;
    };
    const Case cases[] = {
        {"a graphics card compiles nothing per frame", false, false, true, false, false},
        {"a picture for the logic", true, true, true, false, false},
        {"a frame without a scene", true, false, false, false, false},
        {"the view moves again", true, false, true, true, false},
        {"a press may start a drag", true, false, true, false, true},
    };
    for (const Case& k : cases) {
        Clocked c(k.software);
        c.paintAt(1000);
        c.takeAt(1000 + kDelay);
        ASSERT_FALSE(c.policy.isMoving()) << k.what;
        c.policy.setGrabbing(k.grabbing);
        c.paintAt(2000, k.drewScene);
        c.policy.setGrabbing(false);
        if (k.movesBeforeDue) {
            c.now = 2100;
            c.policy.noteMoving();
        }
        bool warmUp = false;
        for (qint64 t = 2000; t <= 3000; t += 10)
            while (true) {
                const Due due = c.takeAt(t, k.buttonHeld);
                if (due == Due::Nothing)
                    break;
                warmUp |= due == Due::WarmUp;
            }
        EXPECT_FALSE(warmUp) << k.what;
    }
}

TEST(FramePolicy, AGraphicsCardDrawsEveryFrameInFull)
{
    Clocked c(false, 8);
    ASSERT_TRUE(c.policy.isMoving());
    EXPECT_EQ(c.policy.frameSamples(), 4);
    EXPECT_EQ(c.policy.frameScale(kLarge), 1.0);

    Clocked capped(false, 2);
    EXPECT_EQ(capped.policy.frameSamples(), 2) << "no more samples than the driver offers";
}

TEST(FramePolicy, APictureForTheLogicIsDrawnInFullAndChangesNoDeadline)
{
    Clocked c;
    c.paintAt(1000);
    c.policy.setGrabbing(true);
    EXPECT_FALSE(c.policy.isMoving());
    EXPECT_EQ(c.policy.frameSamples(), 4);
    EXPECT_EQ(c.policy.frameScale(kLarge), 1.0);
    c.paintAt(1100);
    c.policy.setGrabbing(false);
    EXPECT_TRUE(c.policy.isMoving());
    EXPECT_EQ(c.takeAt(1000 + kDelay), Due::Still);
}

} // namespace
} // namespace duxo::render
