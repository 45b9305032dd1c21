// Plinth and worktop against the sample catalogue: the base unit U6065R is 60 wide and 65 deep, its
// plinth part "S_SOCKEL" stands 11 cm behind the front, its worktop part "A_APL" is as deep as it.

#include "fittings_fixture.h"

#include "fittings/plinth_worktop.h"

#include "engine/nodes.h"

namespace duxo::fittings::test {
namespace {

using engine::MeshNode;
using engine::Node;

// Scale and position of a part, taken once right after loading so the fitted values can be
// compared with them axis by axis.
struct Placement {
    QVector3D scale;
    QVector3D position;
};

Placement placementOf(const Node& node)
{
    return {node.scale(), node.position()};
}

// Checks all three axes of scale and position within 1e-5, naming the node and the axis in any
// failure.
void expectPlacement(const Node& node, const Placement& expected)
{
    const Placement actual = placementOf(node);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual.scale[i], expected.scale[i], 1e-5) << node.name().toStdString() << " scale " << i;
        EXPECT_NEAR(actual.position[i], expected.position[i], 1e-5) << node.name().toStdString() << " position " << i;
    }
}

// One row of the parameterised test: the overhangs typed for plinth and worktop, and the x/y scale
// and x/y position each part must end with.
struct OverhangCase {
    const char* name;
    Overhang plinth; // left, right, rear
    Overhang worktop;
    QVector2D plinthScale; // x, y
    QVector2D plinthAt;
    QVector2D worktopScale;
    QVector2D worktopAt;
};

class Overhangs : public testing::TestWithParam<OverhangCase> {};

// Places the article, takes the first "S_" and first "A_" part, writes the six overhang fields
// into the article's record, then runs both fitting passes.
TEST_P(Overhangs, StretchThePartsAlongWidthAndDepth)
{
    const OverhangCase& c = GetParam();
    Session s;
    MeshNode& article = s.place(QStringLiteral("U6065R"));
    // Index 0 assumes the catalogue article has at least one part with each prefix.
    Node& plinth = *s.parts(article, QStringLiteral("S_"))[0];
    Node& worktop = *s.parts(article, QStringLiteral("A_"))[0];
    const Placement plinthLoaded = placementOf(plinth);
    const Placement worktopLoaded = placementOf(worktop);
    // Field names map onto the Overhang members: LINKS is left, RECHTS right, HINTEN rear, for the
    // plinth (SOCKEL) and the worktop (APL).
    const std::pair<const char*, float> fields[] = {
        {"SOCKELLINKS", c.plinth.left},  {"SOCKELRECHTS", c.plinth.right},  {"SOCKELHINTEN", c.plinth.rear},
        {"APLLINKS", c.worktop.left},     {"APLRECHTS", c.worktop.right},     {"APLHINTEN", c.worktop.rear},
    };
    for (const auto& [field, value] : fields)
        s.setRecord(article, QLatin1StringView(field), value);

    // Twice: the parts are set, not moved further.
    for (int pass = 0; pass < 2; ++pass) {
        // The passes take their input from the record fields written above; a second run that
        // changed anything would show up as scale or position drifting from the expected row.
        SOCKELLINKSRECHTSHINTEN(s.p);
        APLLINKSRECHTSHINTEN(s.p);
    }
    // Height and everything of a part without overhangs stay as loaded.
    const auto expected = [](const Placement& loaded, const QVector2D& scale, const QVector2D& at) {
        // Only x and y come from the case; z of scale and position must match what was loaded.
        return Placement{{scale.x(), scale.y(), loaded.scale.z()}, {at.x(), at.y(), loaded.position.z()}};
    };
    expectPlacement(plinth, expected(plinthLoaded, c.plinthScale, c.plinthAt));
    expectPlacement(worktop, expected(worktopLoaded, c.worktopScale, c.worktopAt));
}

// The rows follow scale = (size + overhangs) / size and position x = −left, y = +rear, with the
// plinth 54 deep (65 − 11): "all" gives (60 + 2 + 4) / 60 = 66/60 at x −2 and (54 + 1) / 54 at y 1
// for the plinth, (60 + 3 + 1.5) / 60 at x −3 and (65 + 2) / 65 at y 2 for the worktop.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overhangs,
    testing::Values(OverhangCase{"none", {}, {}, {1, 1}, {0, 0}, {1, 1}, {0, 0}},
                    OverhangCase{"plinthLeft", {5, 0, 0}, {}, {65.0f / 60, 1}, {-5, 0}, {1, 1}, {0, 0}},
                    OverhangCase{"worktopRear", {}, {0, 0, 3}, {1, 1}, {0, 0}, {1, 68.0f / 65}, {0, 3}},
                    OverhangCase{"all", {2, 4, 1}, {3, 1.5f, 2}, {66.0f / 60, 55.0f / 54}, {-2, 1},
                                 {64.5f / 60, 67.0f / 65}, {-3, 2}}),
    [](const testing::TestParamInfo<OverhangCase>& info) { return std::string(info.param.name); });

// On an article stretched in the plan the parts sit inside the stretch: the overhang seen must still be
// the one typed, whatever the stretch.
TEST(Overhang, IsTheTypedOneOnAStretchedArticle)
{
    Session s;
    MeshNode& article = s.place(QStringLiteral("U6065R"));
    // With the article stretched 1.2 wide and 1.5 deep, the part scales must divide the overhang
    // by the stretch so it comes out in plan centimetres unchanged.
    const QVector3D stretch(1.2f, 1.5f, 1.0f);
    article.setScale(stretch);
    const std::pair<const char*, float> fields[] = {
        {"SOCKELLINKS", 5}, {"SOCKELRECHTS", 2}, {"SOCKELHINTEN", 3}, {"APLLINKS", 4}, {"APLRECHTS", 1}, {"APLHINTEN", 6},
    };
    for (const auto& [field, value] : fields)
        s.setRecord(article, QLatin1StringView(field), value);
    SOCKELLINKSRECHTSHINTEN(s.p);
    APLLINKSRECHTSHINTEN(s.p);

    struct Seen {
        float left, width, rear, depth; // in centimetres of the plan
    };
    // Converts a part back to plan centimetres: its local offset and its scale times the 60 cm
    // model width, or the given model depth, each multiplied by the article's stretch.
    const auto seen = [&](const Node& part, float depth) {
        return Seen{-part.position().x() * stretch.x(), 60.0f * part.scale().x() * stretch.x(),
                    part.position().y() * stretch.y(), depth * part.scale().y() * stretch.y()};
    };
    const Seen plinth = seen(*s.parts(article, QStringLiteral("S_"))[0], 65.0f - 11.0f);
    EXPECT_NEAR(plinth.left, 5.0f, 1e-4);
    // 60 × 1.2 = 72 cm of stretched article plus 5 left and 2 right.
    EXPECT_NEAR(plinth.width, 72.0f + 5.0f + 2.0f, 1e-4);
    EXPECT_NEAR(plinth.rear, 3.0f, 1e-4);
    // The plinth's 54 cm model depth stretched by 1.5 is 81, plus 3 rear.
    EXPECT_NEAR(plinth.depth, 54.0f * 1.5f + 3.0f, 1e-4);
    const Seen worktop = seen(*s.parts(article, QStringLiteral("A_"))[0], 65.0f);
    EXPECT_NEAR(worktop.left, 4.0f, 1e-4);
    EXPECT_NEAR(worktop.width, 72.0f + 4.0f + 1.0f, 1e-4);
    EXPECT_NEAR(worktop.rear, 6.0f, 1e-4);
    EXPECT_NEAR(worktop.depth, 65.0f * 1.5f + 6.0f, 1e-4);
}

// Calls the fitting functions directly: each case returns false and leaves the node at its default
// scale and position.
TEST(Overhang, IsNotFittedToAnArticleWithoutWidthOrDepthForIt)
{
    const Overhang o{5, 5, 5};
    // Zero width, zero depth, or a depth of 11 that equals the plinth's setback and so leaves no
    // plinth depth.
    const std::pair<float, float> plinthless[] = {{0, 65}, {60, 11}, {60, 0}};
    for (const auto& [breite, tiefe] : plinthless) {
        Node plinth(QStringLiteral("S_SOCKEL"));
        EXPECT_FALSE(fitPlinth(plinth, breite, tiefe, o)) << breite << " x " << tiefe;
        EXPECT_EQ(plinth.scale(), QVector3D(1, 1, 1));
        EXPECT_EQ(plinth.position(), QVector3D());
    }
    Node worktop(QStringLiteral("A_APL"));
    EXPECT_FALSE(fitWorktop(worktop, 0, 65, o));
    EXPECT_FALSE(fitWorktop(worktop, 60, 0, o));
    // The worktop has no setback, so an 11 cm deep article still gets one: (11 + 5) / 11.
    EXPECT_TRUE(fitWorktop(worktop, 60, 11, o));
    EXPECT_NEAR(worktop.scale().y(), 16.0f / 11, 1e-6);
}

TEST(Overhang, SkipsAnArticleWhoseCatalogueDepthLeavesNoPlinth)
{
    // The session is opened with a catalogue depth of 11 for U6065R, so the pass must skip the
    // plinth even though the record asks for a 4 cm rear overhang.
    Session s({QStringLiteral("UPDATE ALIST SET TIEFE = 11 WHERE ARTNR = 'U6065R'")});
    MeshNode& article = s.place(QStringLiteral("U6065R"));
    s.setRecord(article, QStringLiteral("SOCKELHINTEN"), 4.0);
    SOCKELLINKSRECHTSHINTEN(s.p);
    EXPECT_EQ(s.parts(article, QStringLiteral("S_"))[0]->scale(), QVector3D(1, 1, 1));
}

// A plinth with a second plinth part, a plinth fitting and a glass front down in the plinth zone.
class PlinthParts : public testing::Test {
protected:
    // Adds three more mesh parts to the placed article, after the ones loaded from the catalogue,
    // so hidden() lists them in that order.
    PlinthParts()
    {
        for (const char* name : {"S_SOCKEL2", "ZV1016BLENDE", "S_FRONTGLAS"})
            article.addNew<MeshNode>(QLatin1StringView(name));
    }

    // The hidden part nodes of an article (the boxes and poles are hidden anyway).
    static QStringList hidden(const Node& of)
    {
        QStringList names;
        for (const auto& child : of.children()) {
            if (child->as<MeshNode>() && !child->isVisible())
                names << child->name();
        }
        return names;
    }

    // Members are initialised in declaration order, so the session exists before both articles are
    // placed in it.
    Session s;
    MeshNode& article = s.place(QStringLiteral("U6065R"));
    MeshNode& unrecorded = s.place(QStringLiteral("U6065R"), 60);
};

TEST_F(PlinthParts, OnlyTheFirstIsFitted)
{
    s.setRecord(article, QStringLiteral("SOCKELRECHTS"), 6.0);
    SOCKELLINKSRECHTSHINTEN(s.p);
    // 6 cm to the right on 60 gives 66/60 for the first plinth part; the second plinth part keeps
    // scale 1.
    EXPECT_FLOAT_EQ(s.parts(article, QStringLiteral("S_SOCKEL"))[0]->scale().x(), 66.0f / 60);
    EXPECT_EQ(s.parts(article, QStringLiteral("S_SOCKEL2"))[0]->scale(), QVector3D(1, 1, 1));
}

TEST_F(PlinthParts, RemovalPassesHideWhatTheRecordRemovedButKeepTheGlassFront)
{
    // Deletes the second article's record and renames it so that no record matches it; the removal
    // passes must then leave its parts alone.
    s.p.data->tablePOS.locate(QStringLiteral("IDENT"), unrecorded.name());
    ASSERT_TRUE(s.p.data->tablePOS.deleteCurrent());
    unrecorded.setName(QStringLiteral("ARTIKEL_U6065R_9999"));
    s.setRecord(article, QStringLiteral("SOCKEL"), 0);
    SOCKELENTFERNEN(s.p);
    APLENTFERNEN(s.p);
    // The plinth parts and the plinth fitting are hidden, the glass front is not, and the worktop
    // stays while its field is still on.
    EXPECT_EQ(hidden(article), (QStringList{"S_SOCKEL", "S_SOCKEL2", "ZV1016BLENDE"}));

    s.setRecord(article, QStringLiteral("APL"), 0);
    APLENTFERNEN(s.p);
    EXPECT_EQ(hidden(article), (QStringList{"S_SOCKEL", "A_APL", "S_SOCKEL2", "ZV1016BLENDE"}));
    EXPECT_TRUE(hidden(unrecorded).isEmpty());
}

// The handlers run after the box took its new state: the record follows the box.
TEST_F(PlinthParts, TheCheckBoxesRemoveAndBringBackAtOnce)
{
    // The click handlers act on the current article only, so the second article's SOCKEL field
    // must stay 1.
    s.p.aktARTIKEL = &article;
    s.p.modified = false;
    s.p.controls.setChecked(QStringLiteral("cbSOCKEL"), false);
    cbSOCKELClick(s.p);
    EXPECT_EQ(s.record(article).integer(QStringLiteral("SOCKEL")), 0);
    // Unlike the removal pass, the checkbox also hides the glass front.
    EXPECT_EQ(hidden(article), (QStringList{"S_SOCKEL", "S_SOCKEL2", "ZV1016BLENDE", "S_FRONTGLAS"}));
    EXPECT_TRUE(s.p.modified);

    s.p.controls.setChecked(QStringLiteral("cbAPL"), false);
    cbAPLClick(s.p);
    EXPECT_EQ(s.record(article).integer(QStringLiteral("APL")), 0);
    EXPECT_TRUE(hidden(article).contains(QStringLiteral("A_APL")));

    s.p.controls.setChecked(QStringLiteral("cbSOCKEL"), true);
    s.p.controls.setChecked(QStringLiteral("cbAPL"), true);
    cbSOCKELClick(s.p);
    cbAPLClick(s.p);
    EXPECT_EQ(s.record(article).integer(QStringLiteral("SOCKEL")), 1);
    EXPECT_EQ(s.record(article).integer(QStringLiteral("APL")), 1);
    // Turning both boxes back on shows every part again, the glass front included.
    EXPECT_TRUE(hidden(article).isEmpty()) << hidden(article).join(u' ').toStdString();
    EXPECT_EQ(s.record(unrecorded).integer(QStringLiteral("SOCKEL")), 1);
}

} // namespace
} // namespace duxo::fittings::test
