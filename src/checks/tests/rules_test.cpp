// Each rule on small plans placed from the sample catalogue as the planner places them: the plan where
// it fires and its nearest neighbour where it does not, around the rule's threshold.

#include "checks/checker.h"
#include "checks/thresholds.h"

#include "interaction/tests/interaction_fixture.h"

#include "app/sample_kitchen.h"
#include "scene/article_ops.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace duxo::checks {
namespace {

using interaction::test::Session;

struct Placement {
    const char* artnr;
    double x;
    double y;
    double z = 0;
    double roll = 0;
};

using Layout = std::function<std::vector<Placement>(double v)>;

struct Result {
    Plan plan;
    std::vector<Finding> findings;

    std::vector<const Finding*> of(const QString& rule) const
    {
        std::vector<const Finding*> found;
        for (const Finding& f : findings) {
            if (f.rule == rule)
                found.push_back(&f);
        }
        return found;
    }
    QString all() const
    {
        QString text;
        for (const Finding& f : findings)
            text += f.rule + u' ' + positionsText(f, plan) + u' ' + f.text.en + u'\n';
        return text;
    }
};

Result check(Session& s)
{
    Checker checker(s.p);
    Result r;
    r.plan = checker.plan();
    r.findings = checker.findings(r.plan);
    return r;
}

Result checkLayout(const std::vector<Placement>& layout)
{
    Session s;
    for (const Placement& a : layout)
        s.place(QString::fromLatin1(a.artnr), float(a.x), float(a.y), float(a.z), float(a.roll));
    return check(s);
}

struct RuleCase {
    const char* name;
    const char* rule;
    Layout layout;
    double fires;  // the layout's value where the rule fires
    double silent; // and its nearest neighbour where it does not
};

void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.name;
}

class RuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, FiresBeforeTheThresholdAndNotAfterIt)
{
    const RuleCase& c = GetParam();
    const QString rule = QString::fromLatin1(c.rule);
    const Result fires = checkLayout(c.layout(c.fires));
    EXPECT_FALSE(fires.of(rule).empty()) << c.name << " at " << c.fires << ":\n" << fires.all().toStdString();
    for (const Finding* f : fires.of(rule)) {
        EXPECT_FALSE(f->items.empty());
        EXPECT_FALSE(f->text.de.isEmpty());
        EXPECT_FALSE(f->text.en.isEmpty());
        EXPECT_TRUE(f->spot.isValid() || f->spot.width() >= 0);
    }
    const Result silent = checkLayout(c.layout(c.silent));
    EXPECT_TRUE(silent.of(rule).empty()) << c.name << " at " << c.silent << ":\n" << silent.all().toStdString();
}

using namespace limits;

// A hob unit (90 wide, its hob 10 cm in from either side) with a hood above it, for the rules that
// look beside and above a hob.
std::vector<Placement> hobWithHood(double x)
{
    return {{"UH9065K", x, 0}, {"DH90W", x, 0, 155}};
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleTest,
    ::testing::Values(
        // Two units side by side, the second pushed v cm into the first.
        RuleCase{"overlap of two units", "overlap",
                 [](double v) { return std::vector<Placement>{{"U6065L", 100, 0}, {"U6065L", 160 - v, 0}}; },
                 kOverlap + 1, kOverlap - 1},
        RuleCase{"overlap with the left wall", "overlap",
                 [](double v) { return std::vector<Placement>{{"U6065L", -v, 0}}; }, kOverlap + 1, kOverlap - 1},
        // The drawers of a unit come out 55 cm from its front (at 63 cm): an island unit's back v cm
        // beyond their reach.
        RuleCase{"drawers run into an island", "door-clash",
                 [](double v) { return std::vector<Placement>{{"U6065M", 100, 0}, {"U6065L", 100, 63 + 55 + v}}; }, -1, 1},
        // A dishwasher in the corner: its door, let down, reaches 60 cm from its front (at 63 cm) toward
        // a tall unit on the left wall whose side begins v cm beyond that.
        RuleCase{"dishwasher door against the side of a tall unit", "door-clash",
                 [](double v) { return std::vector<Placement>{{"UH6065G", 0, 0}, {"S6015L", 0, 63 + 60 + v + 60, 0, 90}}; }, -1, 1},
        // Facing runs across the room, their fronts v cm apart.
        RuleCase{"aisle between facing runs", "aisle",
                 [](double v) {
                     return std::vector<Placement>{{"U6065L", 100, 0}, {"U6065L", 160, 0},
                                                   {"U6065L", 160, 65 + v + 65, 0, 180}, {"U6065L", 220, 65 + v + 65, 0, 180}};
                 },
                 kWorkAisle - 1, kWorkAisle + 1},
        // A run facing the side of a tall unit standing free.
        RuleCase{"walkway in front of a run", "aisle",
                 [](double v) { return std::vector<Placement>{{"U6065L", 100, 0}, {"U6065L", 160, 0}, {"S6015L", 130, 65 + v + 60, 0, 90}}; },
                 kWalkway - 1, kWalkway + 1},
        // A hob unit beside a tall unit, v cm of worktop between the hob and the tall unit.
        RuleCase{"hob beside a tall unit", "hob-side",
                 [](double v) {
                     auto l = hobWithHood(50 + v);
                     l.push_back({"S6015L", 0, 0});
                     l.push_back({"yyAPL60", 60, 0, 88});
                     l.push_back({"U6065L", 50 + v + 90, 0});
                     return l;
                 },
                 kHobToTall - 1, kHobToTall + 1},
        // Worktop to the left of the hob: its own 10 cm and a unit of v cm; 50 cm on the right.
        RuleCase{"landing beside a hob", "hob-side",
                 [](double v) {
                     auto l = hobWithHood(200);
                     l.push_back({v < 20 ? "U1565A" : "U3065L", 200 - v, 0});
                     l.push_back({"U4065L", 290, 0});
                     return l;
                 },
                 15, 30},
        RuleCase{"hob under a window", "hob-window",
                 [](double v) { auto l = hobWithHood(200); l.push_back({"xxF090", 280 - v, 0}); return l; }, 1, -1},
        // A narrow wall unit over the hob's left end, the hood beside it.
        RuleCase{"wall unit low above a hob", "hood",
                 [](double v) {
                     return std::vector<Placement>{{"U6065L", 140, 0}, {"UH9065K", 200, 0}, {"U6065L", 290, 0},
                                                   {"H3073L", 200, 0, 92 + v}, {"DH60W", 230, 0, 155}};
                 },
                 kWallUnitOverHob - 1, kWallUnitOverHob + 1},
        RuleCase{"hob without a hood", "hood",
                 [](double v) {
                     std::vector<Placement> l{{"U6065L", 140, 0}, {"UH9065K", 200, 0}, {"U6065L", 290, 0}};
                     if (v > 0)
                         l.push_back({"DH90W", 200, 0, 155});
                     return l;
                 },
                 0, 1},
        // A sink set into a run of 180 cm, v cm of worktop on its left.
        RuleCase{"sink without worktop beside it", "sink-side",
                 [](double v) {
                     return std::vector<Placement>{{"U6065L", 100, 0}, {"SP6065L", 160, 0}, {"U6065L", 220, 0},
                                                   {"SPL60E", 100 + v, 0, 92}};
                 },
                 kSinkSideSmall - 1, kSinkSideSmall + 1},
        RuleCase{"dishwasher far from the sink", "dishwasher-sink",
                 [](double v) { return std::vector<Placement>{{"SP6065L", 100, 0}, {"UH6065G", 160 + v, 0}}; },
                 kDishwasherToSink + 1, kDishwasherToSink - 1},
        // Sink, hob and fridge in one run: from the sink's front to the hob's v cm.
        RuleCase{"work triangle with a short leg", "triangle",
                 [](double v) {
                     return std::vector<Placement>{{"SP6065L", 100, 0}, {"UH9065K", 85 + v, 0},
                                                   {"DH90W", 85 + v, 0, 155}, {"S6015EK", 350, 0}};
                 },
                 kTriangleLegMin - 1, kTriangleLegMin + 1},
        RuleCase{"tall unit in front of a window", "window-blocked",
                 [](double v) { return std::vector<Placement>{{"xxF090", 200, 0}, {"S6015L", 140 + v, 0}}; },
                 kOverlap + 1, kOverlap - 1},
        RuleCase{"unit in a door's swing", "door-blocked",
                 [](double v) { return std::vector<Placement>{{"xxT090L", 200, 0}, {"U6065L", 290 + v, 0}}; }, -1, 1}));

// Every rule is silent on a plan without the articles it needs.
TEST(Rules, AnEmptyPlanHasNoFindings)
{
    Session s;
    EXPECT_TRUE(check(s).findings.empty());
}

// A worktop piece laid on units and a plinth panel set into their plinth recess belong there.
TEST(Rules, FittedPiecesDoNotOverlap)
{
    const Result r = checkLayout({{"U6065L", 100, 0}, {"U6065L", 160, 0}, {"yyAPL120", 100, 0, 88}, {"yyS60", 100, 52}});
    EXPECT_TRUE(r.of(QStringLiteral("overlap")).empty()) << r.all().toStdString();
}

TEST(Rules, PositionsFollowThePositionList)
{
    const Result r = checkLayout({{"U6065L", 0, 0}, {"U6065L", 100, 0}, {"U6065L", 158, 0}});
    const auto overlaps = r.of(QStringLiteral("overlap"));
    ASSERT_EQ(overlaps.size(), 1u) << r.all().toStdString();
    EXPECT_EQ(positionsText(*overlaps.front(), r.plan), QStringLiteral("2,3"));
    EXPECT_TRUE(overlaps.front()->text.de.contains(QStringLiteral("Pos. 2")));
    // The dump for the command line: one line per finding, and the JSON objects.
    EXPECT_EQ(findingsAsLines(r.findings, r.plan, false).count(u'\n'), qsizetype(r.findings.size()));
    const QJsonArray json = QJsonDocument::fromJson(findingsAsJson(r.findings, r.plan, true).toUtf8()).array();
    ASSERT_EQ(json.size(), qsizetype(r.findings.size()));
    EXPECT_EQ(json.first().toObject().value(QStringLiteral("positions")).toArray().size(), 2);
}

TEST(Rules, ADismissedFindingIsNotShown)
{
    const Result r = checkLayout({{"U6065L", 100, 0}, {"U6065L", 158, 0}});
    ASSERT_FALSE(r.findings.empty());
    const QSet<QString> dismissed{findingKey(r.findings.front(), r.plan)};
    EXPECT_EQ(shownFindings(r.findings, r.plan, dismissed).size(), r.findings.size() - 1);
}

// The kitchens the README and the window's tests show give no finding.
TEST(Rules, TheSampleKitchenHasNoFindings)
{
    Session s;
    ASSERT_GT(app::placeSampleKitchen(s.p), 0);
    const Result r = check(s);
    EXPECT_TRUE(r.findings.empty()) << r.all().toStdString();
}

// A newcomer's galley: a 100 cm aisle, a dishwasher in the corner with a drawer unit on the side wall
// in front of it, a hob right beside a tall unit. Three findings, each naming its articles; moving the
// articles to sound places takes them away one by one.
TEST(Rules, TheNewcomersGalleyShowsThreeFindingsThatGoOneByOne)
{
    Session s;
    const std::vector<Placement> front{{"UH6065G", 0, 0},  {"UB6P15", 60, 0},  {"U6065L", 75, 0},
                                       {"U6065L", 135, 0}, {"S6015L", 195, 0}, {"UH9065K", 255, 0},
                                       {"DH90W", 255, 0, 155}, {"U6065L", 345, 0}};
    for (const Placement& a : front)
        s.place(QString::fromLatin1(a.artnr), float(a.x), float(a.y), float(a.z), float(a.roll));
    engine::Node& drawers = s.place(QStringLiteral("U6065M"), 0, 125, 0, 90);
    std::vector<engine::Node*> across;
    for (const float x : {200.0f, 260.0f, 320.0f})
        across.push_back(&s.place(QStringLiteral("U6065L"), x, 230, 0, 180));

    Result r = check(s);
    ASSERT_EQ(r.findings.size(), 3u) << r.all().toStdString();
    const std::pair<const char*, const char*> expected[] = {
        {"door-clash", "1,9"}, {"aisle", "4,5,6,10,11,12"}, {"hob-side", "5,6"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.findings[i].rule, QLatin1StringView(expected[i].first));
        EXPECT_EQ(positionsText(r.findings[i], r.plan), QLatin1StringView(expected[i].second));
        for (int item : r.findings[i].items)
            EXPECT_TRUE(r.findings[i].text.en.contains(r.plan.items[item].label)) << r.findings[i].text.en.toStdString();
    }

    // The drawer unit along the side wall, out of the dishwasher door's way.
    drawers.setPosition(drawers.position() + QVector3D(0, -60, 0));
    r = check(s);
    EXPECT_TRUE(r.of(QStringLiteral("door-clash")).empty()) << r.all().toStdString();
    EXPECT_EQ(r.findings.size(), 2u) << r.all().toStdString();

    // The opposite run 20 cm further back: a 120 cm aisle.
    for (engine::Node* unit : across)
        unit->setPosition(unit->position() + QVector3D(0, -20, 0));
    r = check(s);
    EXPECT_EQ(r.findings.size(), 1u) << r.all().toStdString();

    // The hob unit and its hood one place on, a base unit between it and the tall unit.
    for (engine::Node* article : scene::articleNodes(*s.p.nodes.freeformARTIKEL)) {
        const QString number = scene::articleNumber(article->name());
        const float x = article->position().x();
        if (number == u"UH9065K" || number == u"DH90W")
            article->setPosition(article->position() + QVector3D(60, 0, 0));
        else if (number == u"U6065L" && x == 345.0f)
            article->setPosition(article->position() + QVector3D(-90, 0, 0));
    }
    s.place(QStringLiteral("U6065L"), 405, 0);
    r = check(s);
    EXPECT_TRUE(r.findings.empty()) << r.all().toStdString();
}

} // namespace
} // namespace duxo::checks
