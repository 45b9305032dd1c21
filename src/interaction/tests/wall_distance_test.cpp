/*
 * Tests the wall-distance strips: each test places a base unit, selects it, calls ZEIGEWANDABSTAND
 * and reads back the captions and geometry of the strip controls. The captions are checked by
 * roll, the segment sizes against the room's pixel mapping, and the number format against the
 * planner's language rather than the default QLocale.
 */
#include "interaction_fixture.h"

#include "interaction/wall_distance.h"

#include "engine/nodes.h"

#include <QLocale>

namespace duxo::interaction::test {
namespace {

using engine::Node;

// Each strip's three segments in order: distance before the article, the article's own extent,
// distance after it; at roll 0 and plan (100, 60) the top reads 100 + 60 + 340 = 500, the room's
// width.
const QStringList kTop{QStringLiteral("statictextLINKS"), QStringLiteral("statictextMITTE"),
                       QStringLiteral("statictextRECHTS")};
const QStringList kSide{QStringLiteral("panelOBEN"), QStringLiteral("panelMITTE"), QStringLiteral("panelUNTEN")};

// Captions come back in the order of `names`, and each control is dereferenced, so every name must
// exist.
QStringList captions(const planner::Planner& p, const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names)
        texts << p.controls.find(name)->caption;
    return texts;
}

struct StripCase {
    float roll;
    QVector2D at;
    QStringList top;
    QStringList side;
};

// The machine's language differs from the planner's: the strips write numbers as the panel does.
class StripTest : public ::testing::TestWithParam<StripCase> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German)); }
    // Restores the C locale so the German default does not leak into other tests.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// A 60 × 65 base unit in the 500 × 500 room, the planner in English.
TEST_P(StripTest, StripsShowTheDistancesByRoll)
{
    const StripCase c = GetParam();
    Session s;
    s.p.SPRACHE = QStringLiteral("E");
    Node& article = s.place(QStringLiteral("U6065L"), c.at.x(), c.at.y(), 0, c.roll);
    s.p.aktARTIKEL = &article;
    ZEIGEWANDABSTAND(s.p);
    EXPECT_EQ(captions(s.p, kTop), c.top);
    EXPECT_EQ(captions(s.p, kSide), c.side);
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("panelABSTANDOBEN")));
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("panelABSTANDLINKS")));

    // The segments line up with the room in the plan.
    const planner::Control& top = s.p.controls[QStringLiteral("panelABSTANDOBEN")];
    EXPECT_NEAR(top.left, s.pixel(0, 0).x(), 1);
    EXPECT_NEAR(top.width, s.pixel(500, 0).x() - s.pixel(0, 0).x(), 1);
    EXPECT_NEAR(s.p.controls[QStringLiteral("panelABSTANDLINKS")].top, s.pixel(0, 0).y(), 1);
    // Scale of the plan derived from the top strip spanning the 500 cm room, so a segment of n cm
    // should be n * pixelsPerCm wide.
    const float pixelsPerCm = float(top.width) / 500.0f;
    const QStringList numbers = c.top;
    // A negative distance (the -10 case) is drawn on a segment of width 0, hence the clamp.
    EXPECT_NEAR(s.p.controls[kTop[0]].width, std::max(0.0f, numbers[0].toFloat()) * pixelsPerCm, 1.0);
    EXPECT_NEAR(s.p.controls[kTop[1]].width, numbers[1].toFloat() * pixelsPerCm, 1.0);
    int sum = 0;
    for (const QString& name : kTop)
        sum += s.p.controls[name].width;
    // Only without a negative distance do the three widths fill the strip exactly.
    if (numbers[0].toFloat() >= 0 && numbers[2].toFloat() >= 0) {
        EXPECT_EQ(sum, top.width);
    }
    EXPECT_NEAR(s.p.controls[kSide[0]].height, std::max(0.0f, c.side[0].toFloat()) * pixelsPerCm, 2.5);
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, StripTest,
    ::testing::Values(
        StripCase{0, {100, 60}, {"100.0", "60.0", "340.0"}, {"60.0", "65.0", "375.0"}},
        StripCase{90, {100, 60}, {"100.0", "65.0", "335.0"}, {" 0.0", "60.0", "440.0"}},
        StripCase{180, {200, 200}, {"140.0", "60.0", "300.0"}, {"135.0", "65.0", "300.0"}},
        StripCase{-90, {200, 200}, {"135.0", "65.0", "300.0"}, {"200.0", "60.0", "240.0"}},
        // reaching into the left wall: the number shows on a segment of size 0
        StripCase{0, {-10, 60}, {"-10.0", "60.0", "450.0"}, {"60.0", "65.0", "375.0"}}));

TEST(StripTest, AtAnotherRollTheStripsKeepTheirValues)
{
    Session s;
    Node& article = s.place(QStringLiteral("U6065L"), 100, 60);
    s.p.aktARTIKEL = &article;
    ZEIGEWANDABSTAND(s.p);
    const QStringList before = captions(s.p, kTop);
    const int width = s.p.controls[kTop[0]].width;
    // At 45 degrees the strips keep the previous captions and widths even though the article also
    // moved.
    article.setRollAngle(45);
    article.setPosition({300, -300, 0});
    ZEIGEWANDABSTAND(s.p);
    EXPECT_EQ(captions(s.p, kTop), before);
    EXPECT_EQ(s.p.controls[kTop[0]].width, width);
}

TEST(StripTest, GermanPlannerWritesADecimalCommaOnAnEnglishMachine)
{
    QLocale::setDefault(QLocale(QLocale::English));
    Session s;
    s.p.aktARTIKEL = &s.place(QStringLiteral("U6065L"), 100.5f, 60);
    ZEIGEWANDABSTAND(s.p);
    // Reset before the checks, so a failing expectation cannot leave the English default in place.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(captions(s.p, kTop), (QStringList{"100,5", "60,0", "339,5"}));
}

} // namespace
} // namespace duxo::interaction::test
