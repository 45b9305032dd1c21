/*
 * Checks how articles get their roles. The parameterised ClassifyTest feeds hand-built
 * ArticleFacts to classify and expects a role from type, words, tree branch or size. RoleIds
 * checks that each role's id maps back to the same role. SampleRolesTest opens a writable copy of
 * the sample catalogue with sqlite and builds a RoleBook twice, once from the ROLLE table and once
 * with that table dropped, and expects the same role for every listed article both ways.
 */
#include "checks/roles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace duxo::checks {
namespace {

// One case: `what` is printed when the case fails, `facts` go to classify, and `expected` is the
// role it must return.
struct ClassifyCase {
    const char* what;
    ArticleFacts facts;
    Role expected;
};

// Every case gets a width of 60. The depth defaults to 60, h is the height and above is the height
// above the floor. For example, the wall unit case passes h 72, above 147 and d 35, and the shelf
// case passes 4, 150 and 25; both are expected to read as Role::Wall.
ArticleFacts facts(const char* typ, const char* texts, const char* tree, double h, double above, double d = 60)
{
    ArticleFacts f;
    f.typ = QString::fromUtf8(typ);
    f.texts = QString::fromUtf8(texts);
    f.treePath = QString::fromUtf8(tree);
    f.breite = 60;
    f.tiefe = d;
    f.hoehe = h;
    f.abstandBoden = above;
    return f;
}

class ClassifyTest : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyTest, ReadsTypeWordsAndSize)
{
    EXPECT_EQ(classify(GetParam().facts), GetParam().expected) << GetParam().what;
}

// The cases expect type words such as FENSTER, TUER and DEKO to decide first. An appliance word
// beats the sink word, the tree branch can name a sink, and a corner counts only when low: a tall
// corner is Tall. Size and height above the floor settle the rest.
INSTANTIATE_TEST_SUITE_P(
    Fallback, ClassifyTest,
    ::testing::Values(
        ClassifyCase{"window by type", facts("FENSTER", "Fenster Window", "", 120, 95, 10), Role::Window},
        ClassifyCase{"door by type", facts("TUER", "Zimmertür Door", "", 207, 0, 12), Role::Door},
        ClassifyCase{"decoration by type", facts("DEKO", "Stuhl Chair", "", 90, 0, 48), Role::Decoration},
        // The appliance's word wins over the sink's of "Geschirrspüler".
        ClassifyCase{"dishwasher", facts("ARTIKEL", "Geräte-Unterschrank für Geschirrspüler", "Unterschränke für Geräte", 92, 0), Role::Dishwasher},
        ClassifyCase{"hob in English", facts("ARTIKEL", "Appliance base unit with hob", "", 92, 0), Role::Hob},
        ClassifyCase{"sink base by its tree branch", facts("ARTIKEL", "Unterschrank 60 cm", "Unterschränke für Spülen:Base units for sinks", 92, 0), Role::Sink},
        ClassifyCase{"fridge housing", facts("ARTIKEL", "Geräte-Hochschrank Kühlschrank", "", 195, 0), Role::Fridge},
        ClassifyCase{"corner base", facts("ARTIKEL", "Eck-Unterschrank", "", 92, 0), Role::Corner},
        ClassifyCase{"tall corner stands in the way as a tall unit", facts("ARTIKEL", "Eck-Hochschrank", "", 195, 0), Role::Tall},
        ClassifyCase{"niche panel is no filler", facts("NISCHE", "Nischenrückwand panel", "", 55, 92, 1), Role::Other},
        ClassifyCase{"filler", facts("ARTIKEL", "Passblende Filler panel", "", 92, 0), Role::Filler},
        ClassifyCase{"wall unit by its height above the floor", facts("ARTIKEL", "Oberschrank", "", 72, 147, 35), Role::Wall},
        ClassifyCase{"tall unit by its height", facts("ARTIKEL", "Hochschrank", "", 195, 0), Role::Tall},
        ClassifyCase{"base unit by its size", facts("ARTIKEL", "Unterschrank", "", 92, 0), Role::Base},
        ClassifyCase{"a shelf high on the wall hangs like a wall unit", facts("ARTIKEL", "Wandboard", "", 4, 150, 25), Role::Wall},
        ClassifyCase{"low thing on the floor", facts("ARTIKEL", "Sockelblende", "", 10, 0, 2), Role::Filler}));

TEST(RoleIds, RoundTrip)
{
    // Walks each enumerator from 0 through Other. An id that is not a role, such as "cupboard",
    // must convert to false.
    for (int r = 0; r <= int(Role::Other); ++r)
        EXPECT_EQ(roleFromId(roleId(Role(r))), Role(r));
    EXPECT_FALSE(roleFromId(QStringLiteral("cupboard")));
}

// The sample catalogue's role table, and the fall-back reading of the same articles once the table is gone.
class SampleRolesTest : public ::testing::TestWithParam<bool> {};

TEST_P(SampleRolesTest, NamesTheArticlesTheRulesNeed)
{
    const bool withTable = GetParam();
    // The test works on a copy because the fall-back run drops a table. Owner write permission
    // lets that DROP and the sqlite open succeed.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("HMZ.VCD"));
    ASSERT_TRUE(QFile::copy(QDir::current().filePath(QStringLiteral("HMZ.VCD")), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    if (!withTable)
        ASSERT_EQ(sqlite3_exec(db, "DROP TABLE ROLLE", nullptr, nullptr, nullptr), SQLITE_OK);
    else {
        // Every stored role is one the planner knows.
        sqlite3_stmt* all = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ARTNR, ROLLE FROM ROLLE", -1, &all, nullptr), SQLITE_OK);
        int rows = 0;
        while (sqlite3_step(all) == SQLITE_ROW) {
            ++rows;
            const QString role = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)));
            EXPECT_TRUE(roleFromId(role)) << role.toStdString();
        }
        sqlite3_finalize(all);
        // The table must hold more than 500 rows, each with a role that roleFromId accepts.
        EXPECT_GT(rows, 500);
    }
    // The same expectations hold with and without the table, so for these articles the fall-back
    // reading must agree with the stored roles.
    RoleBook book(db);
    const std::pair<const char*, Role> expected[] = {
        {"U6065L", Role::Base},     {"U6065M", Role::Base},       {"UH6065G", Role::Dishwasher}, {"UH6065B", Role::Oven},
        {"UH9065K", Role::Hob},     {"SP6065L", Role::Sink},      {"UE6110", Role::Corner},     {"UB6P5", Role::Filler},
        {"H6073L", Role::Wall},     {"S6015L", Role::Tall},       {"S6015EK", Role::Fridge},    {"S6015EB", Role::Oven},
        {"xxF090", Role::Window},   {"xxT090L", Role::Door},      {"SPL60E", Role::Sink},      {"DH90W", Role::Hood},
        {"yyCERAN60", Role::Hob},   {"yyAPL60", Role::WorktopOnly}, {"KSOL60", Role::Fridge},   {"DEKOSTUHL1", Role::Decoration},
        {"TU6065L", Role::Base},    {"TVS6015EK", Role::Fridge},
    };
    for (const auto& [artnr, role] : expected)
        EXPECT_EQ(book.role(QString::fromLatin1(artnr)), role) << artnr << (withTable ? " from the table" : " by fall-back");
    EXPECT_EQ(book.entry(QStringLiteral("U6065L")).breite, 60);
    // An article number the catalogue lacks gives Role::Other.
    EXPECT_EQ(book.role(QStringLiteral("NOSUCHARTICLE")), Role::Other);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(TableAndFallback, SampleRolesTest, ::testing::Bool());

} // namespace
} // namespace duxo::checks
