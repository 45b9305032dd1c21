#include "interaction_fixture.h"

#include "interaction/properties.h"

#include "engine/nodes.h"
#include "plans/position_list.h"
#include "scene/room.h"

namespace duxo::interaction::test {
namespace {

using engine::MeshNode;
using engine::Node;

constexpr float kTolerance = 0.001f;

// The texture coordinates of every mesh object of the article's parts whose names contain `mark`.
std::vector<std::vector<QVector2D>> textures(const Node& article, const char* mark)
{
    std::vector<std::vector<QVector2D>> found;
    for (const auto& child : article.children()) {
        if (const auto* part = child->as<MeshNode>(); part && part->name().contains(QLatin1StringView(mark))) {
            for (const engine::MeshObject& object : part->mesh())
                found.push_back(object.texCoords);
        }
    }
    return found;
}

// Types a text into a panel field as the user does, each keystroke a change.
void type(Session& s, const QString& edit, const QString& text)
{
    for (qsizetype i = 1; i <= text.size(); ++i) {
        s.p.controls.setText(edit, text.left(i));
        updateFORM1(s.p);
    }
}

// A 60 cm base unit at plan (100, 60), selected, its panel filled and focused.
struct PanelSession : Session {
    explicit PanelSession(const QStringList& changes = {})
        : Session(changes)
    {
        article = &place(QStringLiteral("U6065L"), 100, 60);
        p.aktARTIKEL = article;
        plans::updatePOS(p);
        p.panelOBJEKTEIGENSCHAFTENaktiv = true;
    }
    Node* article = nullptr;
};

// The panel reads numbers as the step boxes do, in the chosen language whatever the system's format;
// a text that may hold a thousands separator or is no finite number reads as 0.
struct PanelNumberCase {
    QLocale system;
    const char* sprache;
    const char* text;
    float x;
};

class PanelNumbers : public ::testing::TestWithParam<PanelNumberCase> {};

TEST_P(PanelNumbers, FollowTheChosenLanguage)
{
    const PanelNumberCase& c = GetParam();
    PanelSession s;
    s.p.SPRACHE = QLatin1StringView(c.sprache);
    QLocale::setDefault(c.system);
    s.p.controls.setText(QStringLiteral("editXPOS"), QLatin1StringView(c.text));
    updateFORM1(s.p);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Session::plan(*s.article).x(), c.x);
    EXPECT_EQ(s.recordValue(*s.article, QStringLiteral("X")), double(c.x));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PanelNumbers,
    ::testing::Values(PanelNumberCase{QLocale(QLocale::German), "D", "1.000", 0.0f},
                      PanelNumberCase{QLocale::c(), "D", "112,5", 112.5f},
                      PanelNumberCase{QLocale(QLocale::German), "E", "112.5", 112.5f},
                      PanelNumberCase{QLocale(QLocale::German), "E", "112,5", 112.5f},
                      PanelNumberCase{QLocale::c(), "E", "1,000", 0.0f},
                      PanelNumberCase{QLocale::c(), "E", "inf", 0.0f}));

TEST(PropertiesTest, NothingAppliesWithoutTheFocusInThePanel)
{
    PanelSession s;
    s.p.panelOBJEKTEIGENSCHAFTENaktiv = false;
    type(s, QStringLiteral("editXPOS"), QStringLiteral("150"));
    EXPECT_EQ(Session::plan(*s.article).x(), 100.0f);
}

TEST(PropertiesTest, TypedWidthScalesAndKeepsTheTextureDensity)
{
    PanelSession s;
    const auto worktopBefore = textures(*s.article, "A_");
    const auto plinthBefore = textures(*s.article, "S_");
    ASSERT_FALSE(worktopBefore.empty());
    type(s, QStringLiteral("editBREITE"), QStringLiteral("120"));
    EXPECT_NEAR(s.article->scale().x(), 2.0f, kTolerance);
    EXPECT_NEAR(s.recordValue(*s.article, QStringLiteral("BREITE")), 120.0, kTolerance);

    // Each object's coordinates end multiplied by what its name asks for; the intermediate texts "1" and
    // "12" multiply out. The worktop's pattern is then lined up with the room along t, which shifts every
    // t of an object alike, so t is compared as the distance from the object's first coordinate.
    const auto check = [&](const char* mark, const std::vector<std::vector<QVector2D>>& before) {
        const auto after = textures(*s.article, mark);
        ASSERT_EQ(after.size(), before.size());
        size_t i = 0;
        for (const auto& child : s.article->children()) {
            const auto* part = child->as<MeshNode>();
            if (!part || !part->name().contains(QLatin1StringView(mark)))
                continue;
            for (const engine::MeshObject& object : part->mesh()) {
                const bool stretchesV = object.name.contains(u"F_TUVH") || object.name.contains(u"F_TUOU");
                const QVector2D factor(1.0f, stretchesV ? 2.0f : 1.0f);
                for (size_t k = 0; k < object.texCoords.size(); ++k) {
                    EXPECT_NEAR(after[i][k].x(), before[i][k].x() * factor.x(), kTolerance) << object.name.toStdString();
                    EXPECT_NEAR(after[i][k].y() - after[i][0].y(), (before[i][k].y() - before[i][0].y()) * factor.y(),
                                kTolerance)
                        << object.name.toStdString();
                }
                ++i;
            }
        }
    };
    check("A_", worktopBefore);
    check("S_", plinthBefore);
}

TEST(PropertiesTest, FactoryDimensionsGiveScale1AndKeepTheTexturePlacement)
{
    PanelSession s;
    type(s, QStringLiteral("editBREITE"), QStringLiteral("90"));
    type(s, QStringLiteral("editHOEHE"), QStringLiteral("46"));
    const auto stretched = textures(*s.article, "A_");
    s.p.modified = false;
    buttonHERSTELLERMASSEClick(s.p);
    EXPECT_TRUE(s.p.modified);
    EXPECT_EQ(s.article->scale(), QVector3D(1, 1, 1));
    EXPECT_EQ(s.p.controls.text(QStringLiteral("editBREITE")).trimmed(), QStringLiteral("60,0"));
    EXPECT_EQ(s.p.controls.text(QStringLiteral("editHOEHE")).trimmed(), QStringLiteral("92,0"));
    EXPECT_NEAR(s.recordValue(*s.article, QStringLiteral("BREITE")), 60.0, kTolerance);
    const auto after = textures(*s.article, "A_");
    ASSERT_EQ(after.size(), stretched.size());
    for (size_t i = 0; i < after.size(); ++i) {
        for (size_t k = 0; k < after[i].size(); ++k)
            EXPECT_NEAR((after[i][k] - stretched[i][k]).length(), 0.0f, kTolerance);
    }
}

// What is typed into the panel is what a save keeps: every field reaches the position record, the
// angles included, and the plan counts as changed.
TEST(PropertiesTest, EveryFieldReachesTheRecordAndMarksThePlan)
{
    const struct {
        const char* edit;
        const char* text;
        const char* field;
        double value;
    } cases[] = {
        {"editROLLANGLE", "90", "WINKEL", 90.0},   {"editPITCHANGLE", "15", "PITCHANGLE", 15.0},
        {"editXPOS", "150", "X", 150.0},           {"editYPOS", "75", "Y", 75.0},
        {"editZPOS", "10", "Z", 10.0},             {"editHOEHE", "46", "HOEHE", 46.0},
        {"editAPLHINTEN", "4", "APLHINTEN", 4.0},  {"editSOCKELRECHTS", "3", "SOCKELRECHTS", 3.0},
    };
    for (const auto& c : cases) {
        PanelSession s;
        ASSERT_FALSE(s.p.modified);
        type(s, QString::fromLatin1(c.edit), QString::fromLatin1(c.text));
        EXPECT_NEAR(s.recordValue(*s.article, QString::fromLatin1(c.field)), c.value, kTolerance) << c.edit;
        EXPECT_TRUE(s.p.modified) << c.edit;
    }
}

struct ApplyCase {
    const char* edit;
    const char* text;
    QVector3D position; // article space
    QVector3D scale;
    float roll;
};

class ApplyTest : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyTest, EveryFieldAppliesAtOnce)
{
    const ApplyCase c = GetParam();
    PanelSession s;
    type(s, QString::fromLatin1(c.edit), QString::fromLatin1(c.text));
    EXPECT_EQ(s.article->position(), c.position);
    EXPECT_EQ(s.article->scale(), c.scale);
    EXPECT_FLOAT_EQ(s.article->rollAngle(), c.roll);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ApplyTest,
    ::testing::Values(ApplyCase{"editXPOS", "150", {150, -60, 0}, {1, 1, 1}, 0},
                      ApplyCase{"editYPOS", "75", {100, -75, 0}, {1, 1, 1}, 0},
                      ApplyCase{"editZPOS", "10", {100, -60, 10}, {1, 1, 1}, 0},
                      ApplyCase{"editROLLANGLE", "90", {100, -60, 0}, {1, 1, 1}, 90},
                      ApplyCase{"editTIEFE", "130", {100, -60, 0}, {1, 2, 1}, 0},
                      // a size of 0 means the catalogue size
                      ApplyCase{"editBREITE", "0", {100, -60, 0}, {1, 1, 1}, 0}));

TEST(PropertiesTest, PlinthOverhangStretchesThePlinth)
{
    PanelSession s;
    type(s, QStringLiteral("editSOCKELLINKS"), QStringLiteral("5"));
    Node* plinth = nullptr;
    for (const auto& child : s.article->children()) {
        if (child->name().startsWith(u"S_")) {
            plinth = child.get();
            break;
        }
    }
    ASSERT_NE(plinth, nullptr);
    EXPECT_NEAR(plinth->scale().x(), 65.0f / 60.0f, kTolerance);
    EXPECT_NEAR(plinth->position().x(), -5.0f, kTolerance);
    EXPECT_NEAR(s.recordValue(*s.article, QStringLiteral("SOCKELLINKS")), 5.0, kTolerance);
}

TEST(PropertiesTest, OverhangTypedOnAWidenedArticleIsTheOverhangSeen)
{
    PanelSession s;
    type(s, QStringLiteral("editBREITE"), QStringLiteral("72"));
    type(s, QStringLiteral("editAPLLINKS"), QStringLiteral("5"));
    const Node* worktop = nullptr;
    for (const auto& child : s.article->children()) {
        if (child->name().contains(u"A_")) {
            worktop = child.get();
            break;
        }
    }
    ASSERT_NE(worktop, nullptr);
    const float stretch = s.article->scale().x();
    ASSERT_NEAR(stretch, 1.2f, kTolerance);
    EXPECT_NEAR(-worktop->position().x() * stretch, 5.0f, kTolerance);
    EXPECT_NEAR(60.0f * worktop->scale().x() * stretch, 72.0f + 5.0f, kTolerance);
    EXPECT_NEAR(s.recordValue(*s.article, QStringLiteral("APLLINKS")), 5.0, kTolerance);
}

// A negative size would mirror the cabinet and a huge one fill the plan: neither is taken, the article
// and its record keep their size, and the message says so once in the chosen language.
struct RefusedSizeCase {
    const char* sprache;
    const char* edit;
    const char* text;
    const char* message;
};

class RefusedSizeTest : public ::testing::TestWithParam<RefusedSizeCase> {};

TEST_P(RefusedSizeTest, IsNotAppliedAndSaidOnce)
{
    const RefusedSizeCase c = GetParam();
    PanelSession s;
    s.p.SPRACHE = QString::fromLatin1(c.sprache);
    const QVector3D scale = s.article->scale();
    const QString field = QString::fromLatin1(c.edit).mid(4);
    const double recorded = s.recordValue(*s.article, field);
    // Pasted, then changed again while still refused.
    s.p.controls.setText(QString::fromLatin1(c.edit), QString::fromLatin1(c.text));
    updateFORM1(s.p);
    s.p.controls.setText(QString::fromLatin1(c.edit), QString::fromLatin1(c.text) + u'0');
    updateFORM1(s.p);
    EXPECT_EQ(s.article->scale(), scale);
    EXPECT_EQ(s.recordValue(*s.article, field), recorded);
    EXPECT_EQ(s.ui.messages, QStringList{QString::fromUtf8(c.message)});

    // A size the article can take applies again.
    type(s, QString::fromLatin1(c.edit), QStringLiteral("30"));
    EXPECT_NE(s.article->scale(), scale);
    EXPECT_NEAR(s.recordValue(*s.article, field), 30.0, kTolerance);
    EXPECT_EQ(s.ui.messages.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RefusedSizeTest,
    ::testing::Values(
        RefusedSizeCase{"D", "editBREITE", "-50",
                        "Die Breite muss größer als 0 cm und höchstens 500 cm sein; 0 steht für die Herstellermaße."},
        RefusedSizeCase{"E", "editBREITE", "99999",
                        "The width must be more than 0 cm and at most 500 cm; 0 stands for the factory dimensions."},
        RefusedSizeCase{"E", "editHOEHE", "-1",
                        "The height must be more than 0 cm and at most 250 cm; 0 stands for the factory dimensions."}));

// A refusal concerns the refused field alone: the other fields go on applying, and a size the article
// already has (typed before the room shrank) is no refusal.
TEST(PropertiesTest, ARefusedSizeLeavesTheOtherFieldsWorking)
{
    PanelSession s;
    type(s, QStringLiteral("editBREITE"), QStringLiteral("450"));
    ASSERT_NEAR(s.article->scale().x(), 7.5f, kTolerance);
    s.p.controls.setText(QStringLiteral("editRAUMBREITE"), QStringLiteral("300"));
    s.p.controls.setText(QStringLiteral("editRAUMTIEFE"), QStringLiteral("300"));
    ASSERT_TRUE(scene::GENERIERERAUM(s.p));
    s.ui.messages.clear();

    type(s, QStringLiteral("editXPOS"), QStringLiteral("20"));
    EXPECT_NEAR(s.article->position().x(), 20.0f, kTolerance);
    EXPECT_NEAR(s.recordValue(*s.article, QStringLiteral("X")), 20.0, kTolerance);
    EXPECT_NEAR(s.article->scale().x(), 7.5f, kTolerance);
    EXPECT_EQ(s.ui.messages, QStringList());

    // A width the shrunken room refuses: said once, the width stays, the depth and the place still apply.
    s.p.controls.setText(QStringLiteral("editBREITE"), QStringLiteral("460"));
    updateFORM1(s.p);
    EXPECT_EQ(s.ui.messages.size(), 1);
    type(s, QStringLiteral("editTIEFE"), QStringLiteral("30"));
    type(s, QStringLiteral("editYPOS"), QStringLiteral("70"));
    EXPECT_NEAR(s.article->scale().x(), 7.5f, kTolerance);
    EXPECT_NEAR(s.recordValue(*s.article, QStringLiteral("BREITE")), 450.0, kTolerance);
    EXPECT_NEAR(s.recordValue(*s.article, QStringLiteral("TIEFE")), 30.0, kTolerance);
    EXPECT_NEAR(s.recordValue(*s.article, QStringLiteral("Y")), 70.0, kTolerance);
    EXPECT_NEAR(Session::plan(*s.article).y(), 70.0f, kTolerance);
    EXPECT_EQ(s.ui.messages.size(), 1) << s.ui.messages.join('\n').toStdString();
}

TEST(PropertiesTest, ACatalogueSizeOf0KeepsThatAxis)
{
    PanelSession s({QStringLiteral("UPDATE ALIST SET BREITE = 0 WHERE ARTNR = 'U6065L'")});
    type(s, QStringLiteral("editBREITE"), QStringLiteral("120"));
    type(s, QStringLiteral("editTIEFE"), QStringLiteral("130"));
    EXPECT_EQ(s.article->scale().x(), 1.0f);
    EXPECT_NEAR(s.article->scale().y(), 2.0f, kTolerance);
}

} // namespace
} // namespace duxo::interaction::test
