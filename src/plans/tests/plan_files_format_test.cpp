/*
 * Tests the pair of plan files: a header file and the position file named after it, both written
 * in the ADTG table format. The working tables go through `toRecordset` and `writeAdtg` into bytes
 * and come back through `readAdtg` and `toPlainTable`. `writePlanFiles` and `readPlanFiles` wrap
 * that path for both files at once. `readPlanFiles` returns either `PlanTables` or a
 * `planner::TextPair` that holds the German and English message. `repairPositionValues` is tested
 * on its own, case by case, on tables built with the fixture.
 */
#include "plan_files_fixture.h"

#include "plans/adtg_reader.h"
#include "plans/adtg_writer.h"
#include "plans/plan_files.h"
#include "plans/plan_values.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

#include <functional>

namespace duxo::plans {
namespace {

using test::addPosition;
using test::fileBytes;
using test::headerTable;
using test::positionTable;
using test::writeBytes;

TEST(PositionFileName, ReplacesTheLastThreeCharacters)
{
    // The last three characters are swapped for "POS", even with no extension, so "/plans/KUECHE1"
    // loses "HE1". The empty result marks a header with no position file of its own: one that
    // already ends in POS in either case, or one too short to cut without reaching past the
    // folder's slash.
    const std::pair<const char*, const char*> cases[] = {
        {"/plans/KUECHE.HMZ", "/plans/KUECHE.POS"},
        {"/plans/ALT.TJ3", "/plans/ALT.POS"},
        {"/plans/KUECHE1", "/plans/KUECPOS"}, // without an extension the name itself loses three characters
        {"ABC", "POS"},
        // No position file of its own beside the header: the pair would be one file, or the rule would
        // reach into the folder's name.
        {"/plans/KUECHE.POS", ""},
        {"/plans/kueche.pos", ""},
        {"/plans/AB", ""},
    };
    // The cases go in as Latin-1 views, so they stay plain ASCII; the header name is streamed with
    // each failure to tell the cases apart.
    for (const auto& [header, position] : cases)
        EXPECT_EQ(positionFileName(QLatin1StringView(header)), QLatin1StringView(position)) << header;
}

TEST(PlanFileName, GivesANameWithoutAPlanSuffixTheHeaderSuffix)
{
    // A name already ending in HMZ or TJ3, in either case, is kept as typed. Any other name gets
    // ".HMZ" appended after whatever extension it already has, ".POS" and ".txt" included.
    const std::pair<const char*, const char*> cases[] = {
        {"/plans/KUECHE.HMZ", "/plans/KUECHE.HMZ"}, {"/plans/kueche.hmz", "/plans/kueche.hmz"},
        {"/plans/ALT.TJ3", "/plans/ALT.TJ3"},       {"/plans/kitchen1", "/plans/kitchen1.HMZ"},
        {"/plans/KUECHE.POS", "/plans/KUECHE.POS.HMZ"}, {"/plans/Küche 2.txt", "/plans/Küche 2.txt.HMZ"},
    };
    // Read as UTF-8 because one case holds an umlaut.
    for (const auto& [typed, saved] : cases)
        EXPECT_EQ(planFileName(QString::fromUtf8(typed)), QString::fromUtf8(saved)) << typed;
}

// Each record with one value changed: what becomes of the record and how the message names it.
TEST(PositionValues, RepairsOrLeavesOutImpossibleValuesAndNamesThemInOneMessage)
{
    // An invalid QVariant marks the cases in which the record is not loaded and the broken value
    // must still be there afterwards.
    const QVariant leftOut;                // the record stays as read, for the rebuild to skip
    // A string marker for "the field ends up null"; no double result compares equal to it.
    const QVariant emptied = QStringLiteral("emptied");
    struct Case {
        const char* field;
        QVariant value;
        QVariant after;
        const char* line;
    };
    // The outcome depends on the field. X, Y, Z and WINKEL leave the record out when they are
    // non-finite, too large or unreadable text. Text with a decimal comma or spaces is read as a
    // number. Impossible sizes are emptied so the catalogue size applies. PITCHANGLE and APLHINTEN
    // fall back to 0.
    const Case cases[] = {
        {"X", 1e38, leftOut, "ARTIKEL_U6065R_1001: X = 1e+38 – not loaded"},
        {"Y", -qInf(), leftOut, "Y = -inf – not loaded"},
        {"Z", qQNaN(), leftOut, "Z = nan – not loaded"},
        {"WINKEL", qInf(), leftOut, "WINKEL = inf – not loaded"},
        {"X", "viel", leftOut, "X = \"viel\" – not loaded"},
        {"X", "120,5", 120.5, "X = \"120,5\" – read as a number"},
        {"WINKEL", " 90 ", 90.0, "read as a number"},
        {"BREITE", 1e30, emptied, "BREITE = 1e+30 – catalogue size used"},
        {"TIEFE", -65.0, emptied, "TIEFE = -65 – catalogue size used"},
        {"PITCHANGLE", qQNaN(), 0.0, "PITCHANGLE = nan – set to 0"},
        {"APLHINTEN", 1e12, 0.0, "APLHINTEN = 1e+12 – set to 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        catalogue::PlainTable pos = positionTable();
        // Only the first of two records is broken. The single carriage return in the German text
        // is then the break after the heading line, so the untouched record must not be named.
        addPosition(pos, "ARTIKEL_U6065R_1001", "U6065R", 60, 65, 92, 10, 20);
        addPosition(pos, "ARTIKEL_U6065R_1002", "U6065R", 60, 65, 92, 70, 20);
        const int column = pos.columnIndex(c.field);
        pos.rows[0][column] = c.value;
        const auto message = repairPositionValues(pos);
        ASSERT_TRUE(message.has_value());
        EXPECT_TRUE(message->en.startsWith("Some positions held impossible values:\r")) << message->en.toStdString();
        EXPECT_TRUE(message->en.contains(QString::fromUtf8(c.line))) << message->en.toStdString();
        EXPECT_EQ(message->de.count(u'\r'), 1) << "one record named, in German too";
        if (!c.after.isValid()) { // not loaded, kept unchanged
            ASSERT_EQ(pos.rows.size(), 2);
            EXPECT_EQ(pos.rows[0][pos.columnIndex("IDENT")], QStringLiteral("ARTIKEL_U6065R_1001"));
            const QVariant& kept = pos.rows[0][column];
            // NaN never equals itself, so a kept NaN is matched by testing both sides with isnan.
            EXPECT_TRUE(kept == c.value || (std::isnan(kept.toDouble()) && std::isnan(c.value.toDouble())))
                << kept.toString().toStdString();
        } else {
            ASSERT_EQ(pos.rows.size(), 2);
            const QVariant& now = pos.rows[0][column];
            if (c.after == emptied)
                EXPECT_TRUE(now.isNull());
            else
                EXPECT_EQ(now.toDouble(), c.after.toDouble());
        }
    }

    // A plan without impossible values, and empty fields, pass without a word.
    catalogue::PlainTable fine = positionTable();
    // A position far from the origin is still possible, and a null X counts as an empty field, not
    // as an impossible one.
    addPosition(fine, "ARTIKEL_U6065R_1001", "U6065R", 60, 65, 92, -3, 450);
    fine.rows[0][fine.columnIndex("X")] = QVariant();
    EXPECT_FALSE(repairPositionValues(fine).has_value());
    EXPECT_EQ(fine.rows.size(), 1);
}

// The working tables keep their values through a file: texts with umlauts, doubles, integers, nulls, and
// the hinge side that holds integers until the first update writes text.
TEST(PlanTableConversion, KeepsEveryValueThroughTheFileFormat)
{
    catalogue::PlainTable pos = positionTable();
    // Row 0 holds the hinge side as the integer 1, row 1 as the text "2". With these mixed values
    // the column becomes wide text, while `fresh` below, holding only integers, keeps Integer.
    addPosition(pos, "ARTIKEL_U6065R_1001", "U6065R", 60.0, 65.0, 92.0, 0.5, 120.25, qlonglong(1));
    addPosition(pos, "ARTIKEL_Kühl60_1002", "Kühl60", 59.7, 56.0, 85.0, -3.0, 0.0, QStringLiteral("2"));
    // A null must come back null, not as 0; the isNull comparison below checks this.
    pos.rows[1][pos.columnIndex("X")] = QVariant(); // never updated
    pos.rows[1][pos.columnIndex("SOCKEL")] = qlonglong(-1);

    // ANSCHLAG is declared with an empty type in `positionTable`, so its recordset type can only
    // come from the values it holds.
    const Table recordset = toRecordset(pos);
    const auto typeOf = [&](const char* column) { return recordset.columns[recordset.columnIndex(QString::fromLatin1(column))].type; };
    EXPECT_EQ(typeOf("IDENT"), ColumnType::WideText);
    EXPECT_EQ(typeOf("BREITE"), ColumnType::Double);
    EXPECT_EQ(typeOf("SOCKEL"), ColumnType::Integer);
    EXPECT_EQ(typeOf("ANSCHLAG"), ColumnType::WideText);

    // The full round trip through bytes, the same path the files take.
    const AdtgReadResult read = readAdtg(writeAdtg(recordset));
    ASSERT_TRUE(read.ok()) << read.error->english.toStdString();
    const catalogue::PlainTable back = toPlainTable(read.table);
    ASSERT_EQ(back.columns.size(), pos.columns.size());
    for (int c = 0; c < pos.columns.size(); ++c)
        EXPECT_EQ(back.columns[c].name, pos.columns[c].name);
    // On the way back each recordset type gets its declared SQL type again: WideText gives TEXT,
    // Double gives REAL, Integer gives INTEGER.
    EXPECT_EQ(back.columns[back.columnIndex("IDENT")].declaredType, "TEXT");
    EXPECT_EQ(back.columns[back.columnIndex("X")].declaredType, "REAL");
    EXPECT_EQ(back.columns[back.columnIndex("SOCKEL")].declaredType, "INTEGER");
    ASSERT_EQ(back.rows.size(), 2);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < pos.columns.size(); ++c) {
            const QVariant& before = pos.rows[r][c];
            const QVariant& after = back.rows[r][c];
            EXPECT_EQ(after.isNull(), before.isNull()) << r << " " << pos.columns[c].name.toStdString();
            // Values are compared by null state and text, so a number only has to read the same
            // after the trip. Row 0's integer hinge side therefore comes back as the text "1" from
            // the text column.
            EXPECT_EQ(after.toString(), before.toString()) << r << " " << pos.columns[c].name.toStdString();
        }
    }
    EXPECT_EQ(back.rows[0][back.columnIndex("ANSCHLAG")], QStringLiteral("1"));

    // A list whose hinge sides are all still the catalogue's integers keeps them as integers.
    catalogue::PlainTable fresh = positionTable();
    addPosition(fresh, "ARTIKEL_U6065R_1001", "U6065R", 60, 65, 92, 0, 0, qlonglong(1));
    const Table integers = toRecordset(fresh);
    EXPECT_EQ(integers.columns[integers.columnIndex(u"ANSCHLAG")].type, ColumnType::Integer);
}

TEST(PlanTableConversion, LeavesDeletedRowsOut)
{
    Table recordset;
    recordset.columns = {textColumn("IDENT", 50)};
    // Each row holds its state, its current values and its original values. The deleted row is
    // dropped, and the changed row keeps its current value, not the original one.
    recordset.rows = {{RowState::Deleted, {QStringLiteral("gone")}, {}},
                      {RowState::Inserted, {QStringLiteral("new")}, {}},
                      {RowState::Changed, {QStringLiteral("now")}, {QStringLiteral("before")}}};
    const catalogue::PlainTable table = toPlainTable(recordset);
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(table.rows[0][0], QStringLiteral("new"));
    EXPECT_EQ(table.rows[1][0], QStringLiteral("now"));
}

// The temporary folder is removed with the fixture, and the two names follow the "POS" rule. SetUp
// writes one valid pair; `writePlanFiles` returns an empty optional when it succeeds.
struct PlanPair : ::testing::Test {
    QTemporaryDir dir;
    QString header = dir.filePath("KUECHE.HMZ");
    QString position = dir.filePath("KUECHE.POS");

    void SetUp() override
    {
        catalogue::PlainTable pos = positionTable();
        addPosition(pos, "ARTIKEL_U6065R_1001", "U6065R", 60, 65, 92, 0, 0);
        ASSERT_FALSE(writePlanFiles(header, headerTable(), pos));
    }

    // Formats a failed read as "German|English" for failure output, or gives "read" when the pair
    // loaded.
    std::string error()
    {
        const auto read = readPlanFiles(header);
        const auto* text = std::get_if<planner::TextPair>(&read);
        return text ? (text->de + u'|' + text->en).toStdString() : std::string("read");
    }
};

TEST_F(PlanPair, ReadsBackWhatWasWritten)
{
    const auto read = readPlanFiles(header);
    ASSERT_TRUE(std::holds_alternative<PlanTables>(read)) << error();
    const PlanTables& plan = std::get<PlanTables>(read);
    EXPECT_EQ(plan.kopf.rows.size(), 1);
    EXPECT_EQ(plan.kopf.rows[0][plan.kopf.columnIndex("FRONT")], QStringLiteral("FME03"));
    EXPECT_EQ(plan.pos.rows.size(), 1);
    EXPECT_EQ(plan.pos.rows[0][plan.pos.columnIndex("IDENT")], QStringLiteral("ARTIKEL_U6065R_1001"));
    // Nothing is left beside the pair.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// Each broken pair is refused with a message in both languages that names the file and says what is
// wrong with it.
TEST_F(PlanPair, RefusesBrokenFilesWithAClearMessage)
{
    // The good bytes are taken once. Each case restores both files before breaking one, so no case
    // sees the damage of an earlier one.
    const QByteArray goodHeader = fileBytes(header);
    const QByteArray goodPositions = fileBytes(position);
    catalogue::PlainTable withoutX = positionTable();
    // Writing a list without X succeeds, as the case below asserts; the missing field is only
    // found on reading.
    withoutX.columns.removeAt(withoutX.columnIndex("X"));
    catalogue::PlainTable noRecord = headerTable();
    noRecord.rows.clear();

    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* file;
        const char* german;
        const char* english;
    };
    // The closure copies the file name and table, so it outlives this call inside the case array.
    const auto rewrite = [](const QString& file, const catalogue::PlainTable& table) {
        return [file, table] { writeBytes(file, writeAdtg(toRecordset(table))); };
    };
    const Case cases[] = {
        {"missing position file", [&] { QFile::remove(position); }, "KUECHE.POS", "kann nicht gelesen werden",
         "cannot be read"},
        {"truncated header", [&] { writeBytes(header, goodHeader.left(goodHeader.size() * 2 / 3)); }, "KUECHE.HMZ",
         "unvollständig", "incomplete"},
        // The header's stamp tells a position file changed behind its back, whatever it holds now.
        {"truncated positions", [&] { writeBytes(position, goodPositions.left(40)); }, "KUECHE.POS",
         "gehört nicht zu diesem Planungskopf", "does not belong to this plan header"},
        {"foreign file", [&] { writeBytes(header, "PK\x03\x04 a zip archive, not a table"); }, "KUECHE.HMZ",
         "keine im ADTG-Format", "not a table saved in the ADTG format"},
        {"empty file", [&] { writeBytes(header, {}); }, "KUECHE.HMZ", "ADTG", "ADTG"},
        {"swapped pair", [&] { writeBytes(header, goodPositions); }, "KUECHE.HMZ", "das Feld VERSION fehlt",
         "the field VERSION is missing"},
        {"no header record", rewrite(header, noRecord), "KUECHE.HMZ", "keinen Planungskopf", "no plan header"},
        {"unknown assortment", rewrite(header, headerTable({{"SORTIMENT", "X"}})), "KUECHE.HMZ",
         "SORTIMENT hat keinen gültigen Wert", "SORTIMENT holds no valid value"},
        {"room without width", rewrite(header, headerTable({{"RAUMBREITE", QVariant()}})), "KUECHE.HMZ",
         "RAUMBREITE", "RAUMBREITE holds no valid value"},
        {"room as text", rewrite(header, headerTable({{"RAUMTIEFE", "viel"}})), "KUECHE.HMZ", "RAUMTIEFE",
         "RAUMTIEFE holds no valid value"},
        {"view out of range", rewrite(header, headerTable({{"cam2Z", qInf()}})), "KUECHE.HMZ", "cam2Z",
         "cam2Z holds no valid value"},
        {"list without X", [&] { ASSERT_FALSE(writePlanFiles(header, headerTable(), withoutX)); }, "KUECHE.POS",
         "das Feld X fehlt", "the field X is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(header, goodHeader);
        writeBytes(position, goodPositions);
        c.breakIt();
        const auto read = readPlanFiles(header);
        const auto* text = std::get_if<planner::TextPair>(&read);
        // An ASSERT inside the loop ends the whole test, so later cases go unchecked once one read
        // succeeds.
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->de.contains(QLatin1StringView(c.file)) && text->en.contains(QLatin1StringView(c.file)))
            << text->en.toStdString();
        EXPECT_TRUE(text->de.contains(QString::fromUtf8(c.german))) << text->de.toStdString();
        EXPECT_TRUE(text->en.contains(QLatin1StringView(c.english))) << text->en.toStdString();
    }
}

TEST_F(PlanPair, AStoredViewMayBeEmpty)
{
    // Only the header is rewritten and the position file from SetUp is kept. An empty stored view
    // is accepted, where an infinite one is refused above.
    writeBytes(header, writeAdtg(toRecordset(headerTable({{"cam3Y", QVariant()}}))));
    EXPECT_TRUE(std::holds_alternative<PlanTables>(readPlanFiles(header))) << error();
}

TEST(PlanFiles, NamesWithoutAPositionFileAreRefused)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("KUECHE.POS");
    // A name that already ends in POS is refused before anything is written, and reading it fails
    // with a message about the position file.
    const auto error = writePlanFiles(name, headerTable(), positionTable());
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(QFile::exists(name));
    const auto read = readPlanFiles(name);
    ASSERT_TRUE(std::holds_alternative<planner::TextPair>(read));
    EXPECT_TRUE(std::get<planner::TextPair>(read).en.contains("position file"));
}

} // namespace
} // namespace duxo::plans
