/*
 * Checks writeAdtg against ADO's bytes in two ways. Tables loaded from each vector's XML twin must
 * be written byte for byte as the vector, and tables read from a vector must be written back
 * unchanged. Hand-built tables then go through readBack, a write followed by a read, to check row
 * state order, values beyond the column declarations and conversion to the column type.
 * firstDifference turns a byte mismatch into a short failure message.
 */
#include "ado_xml.h"
#include "table_printer.h"
#include "test_files.h"

#include "plans/adtg_reader.h"
#include "plans/adtg_writer.h"

#include <gtest/gtest.h>

namespace duxo::plans {
namespace {

using test::kVectorEncoding;

// at stops at the first unequal byte or at the shorter length. For example, if 10 written bytes
// match the first 10 of a 12-byte expected array, at is 10: written shows nothing and ADO shows
// the last 2 bytes. Each side shows at most 16 bytes in hex.
std::string firstDifference(const QByteArray& written, const QByteArray& expected)
{
    qsizetype at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at])
        ++at;
    return "sizes " + std::to_string(written.size()) + " and " + std::to_string(expected.size())
        + ", first difference at byte " + std::to_string(at) + ": written "
        + written.mid(at, 16).toHex(' ').toStdString() + ", ADO " + expected.mid(at, 16).toHex(' ').toStdString();
}

TEST(AdtgWrite, tablesRebuiltFromTheXmlGiveAdosBytes)
{
    const QStringList paths = test::adtgVectorPaths();
    // This guard keeps the loop from passing with no vectors.
    ASSERT_FALSE(paths.isEmpty()) << "no vectors; DUXO_TEST_DATA must name the repository root";
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        const std::optional<Table> table = test::tableFromAdoXml(test::readFile(test::xmlTwin(path)), &error);
        ASSERT_TRUE(table.has_value()) << error.toStdString();
        const QByteArray expected = test::readFile(path);
        const QByteArray written = writeAdtg(*table, kVectorEncoding);
        // EXPECT_TRUE on == is used instead of EXPECT_EQ, so a failure prints firstDifference
        // rather than both arrays in full.
        EXPECT_TRUE(written == expected) << firstDifference(written, expected);
    }
}

TEST(AdtgWrite, aReadTableWritesBackTheSameBytes)
{
    for (const QString& path : test::adtgVectorPaths()) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray original = test::readFile(path);
        const AdtgReadResult read = readAdtg(original, kVectorEncoding);
        ASSERT_TRUE(read.ok());
        // Writing with the same encoding used for reading is what lets the bytes match the
        // original exactly.
        const QByteArray written = writeAdtg(read.table, kVectorEncoding);
        EXPECT_TRUE(written == original) << firstDifference(written, original);
    }
}

Table readBack(const Table& table)
{
    // Both writing and reading use the default encoding.
    const AdtgReadResult read = readAdtg(writeAdtg(table));
    // A failed read is recorded and the test continues, and the table of the failed read is still
    // returned.
    EXPECT_TRUE(read.ok()) << read.error->english.toStdString();
    return read.table;
}

// The position list as the planner keeps it: texts, measures, states and the hinge side that holds the
// catalogue's integer at first and the node's tag as text after an update.
TEST(AdtgWrite, aPositionListSurvivesTheRoundTrip)
{
    Table pos;
    pos.columns = {
        numberColumn(QStringLiteral("POS"), ColumnType::Integer),
        textColumn(QStringLiteral("IDENT"), 50),
        textColumn(QStringLiteral("ARTNR"), 20),
        textColumn(QStringLiteral("ARTNRNEU"), 20),
        numberColumn(QStringLiteral("BREITE"), ColumnType::Double),
        textColumn(QStringLiteral("ANSCHLAG"), 10),
        numberColumn(QStringLiteral("SOCKEL"), ColumnType::SmallInt),
        numberColumn(QStringLiteral("X"), ColumnType::Double),
        numberColumn(QStringLiteral("WINKEL"), ColumnType::Double),
        textColumn(QStringLiteral("HINWEIS"), 4000, TextKind::Long),
    };
    // Thirty repetitions of non-ASCII text fill the long text column well beyond a short value.
    const QString longNote = QStringLiteral("Hängeschrank über der Spüle; Maße prüfen. ").repeated(30);
    // The second row puts the integer 1 into the text column ANSCHLAG, and both rows mix null
    // QVariants with empty QStrings. The round trip has to keep these two kinds of empty value
    // apart.
    pos.rows = {
        {RowState::Unchanged,
         {1, QStringLiteral("ARTIKEL_HS60_1000"), QStringLiteral("HS60"), QStringLiteral("Hängeschrank Ä Ö Ü ß"),
          12.5, QStringLiteral("2"), -1, -90.0, -90.0, longNote},
         {}},
        {RowState::Unchanged,
         {2, QStringLiteral("ARTIKEL_US60_1001"), QStringLiteral("US60"), QString(), 60.0, 1, 1, QVariant(),
          QVariant(), QVariant()},
         {}},
        {RowState::Inserted,
         {3, QStringLiteral("ARTIKEL_WELE_1002"), QStringLiteral("WELE"), QVariant(), 265.0, QVariant(), 0, 0.0,
          180.0, QString()},
         {}},
    };

    Table expected = pos;
    expected.rows[1].values[5] = QStringLiteral("1"); // the integer lands in the text column as text
    EXPECT_EQ(readBack(pos), expected);
    // This line reads the table back again and checks that ANSCHLAG holds the text "2", not a
    // number.
    EXPECT_EQ(readBack(pos).rows[0].values[pos.columnIndex(u"ANSCHLAG")], QVariant(QStringLiteral("2")));
}

TEST(AdtgWrite, changedAndDeletedRowsKeepTheirOriginalsAndDeletedRowsGoFirst)
{
    Table table{{numberColumn(QStringLiteral("ID"), ColumnType::Integer), textColumn(QStringLiteral("NAME"), 20),
                 numberColumn(QStringLiteral("MASS"), ColumnType::Double)},
                {}};
    // The second Changed row has a null current value with a non-null original and the other way
    // round. The Deleted row is last in the input.
    table.rows = {
        {RowState::Changed, {1, QStringLiteral("neu"), 12.5}, {1, QStringLiteral("alt"), 12.5}},
        {RowState::Changed, {2, QVariant(), 3.0}, {2, QStringLiteral("weg"), QVariant()}},
        {RowState::Deleted, {3, QStringLiteral("gelöscht"), -90.0}, {}},
    };
    const Table read = readBack(table);
    ASSERT_EQ(read.rows.size(), 3);
    // Input [Changed 1, Changed 2, Deleted] comes back as [Deleted, Changed 1, Changed 2]. The
    // changed rows keep their relative order.
    EXPECT_EQ(read.rows[0], table.rows[2]);
    EXPECT_EQ(read.rows[1], table.rows[0]);
    EXPECT_EQ(read.rows[2], table.rows[1]);
}

// Values the declared columns cannot hold are kept by writing the column wider or nullable.
TEST(AdtgWrite, valuesBeyondTheColumnDeclarationAreNotLost)
{
    // ID is declared without Nullable, yet the first row gives it a null value.
    Column id{QStringLiteral("ID"), ColumnType::Integer, 4, ColumnFlag::Write | ColumnFlag::FixedLength};
    Table table{{id, textColumn(QStringLiteral("SHORT"), 10), textColumn(QStringLiteral("CODE"), 4, TextKind::Fixed)},
                {}};
    const QString tooLong = QStringLiteral("ü").repeated(200); // 400 bytes, more than a short length holds
    table.rows = {
        {RowState::Unchanged, {QVariant(), tooLong, QStringLiteral("A")}, {}},
        {RowState::Unchanged, {7, QStringLiteral("kurz"), QStringLiteral("ABCDEF")}, {}},
    };

    const Table read = readBack(table);
    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_TRUE(read.columns[0].isNullable());
    // 200 is the character count of tooLong, so the 10-character declaration was widened to fit
    // it.
    EXPECT_EQ(read.columns[1].size, 200u);
    // The fixed column comes back six characters wide, as long as "ABCDEF", and the shorter "A" is
    // padded with spaces.
    EXPECT_EQ(read.rows[0].values, (QVariantList{QVariant(), tooLong, QStringLiteral("A     ")}));
    EXPECT_EQ(read.rows[1].values, (QVariantList{7, QStringLiteral("kurz"), QStringLiteral("ABCDEF")}));
}

TEST(AdtgWrite, valuesAreConvertedToTheColumnType)
{
    Table table{{numberColumn(QStringLiteral("ANZAHL"), ColumnType::SmallInt),
                 numberColumn(QStringLiteral("BREITE"), ColumnType::Double),
                 textColumn(QStringLiteral("ANSCHLAG"), 10)},
                {}};
    table.rows = {
        {RowState::Unchanged, {QStringLiteral("2"), QStringLiteral("12.5"), 2}, {}},
        {RowState::Unchanged, {70000, QStringLiteral("12,5"), 1.5}, {}},
    };
    const Table read = readBack(table);
    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_EQ(read.rows[0].values, (QVariantList{2, 12.5, QStringLiteral("2")}));
    // 70000 lies beyond the small integer column's range and "12,5" with a comma is not taken as a
    // number, so both read back as null. The double 1.5 becomes the text "1.5".
    EXPECT_EQ(read.rows[1].values, (QVariantList{QVariant(), QVariant(), QStringLiteral("1.5")}));
}

} // namespace
} // namespace duxo::plans
