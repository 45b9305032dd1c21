/*
 * Checks readAdtg against the test vectors. Each vector is read and compared with the table loaded
 * from its XML twin, with deleted rows moved to the end. Two vectors are also compared with tables
 * written out by hand. A file made by writeAdtg is spliced with extra table and column descriptor
 * elements, built by the little-endian helpers, to check that the reader takes only the column
 * flags from them.
 */
#include "ado_xml.h"
#include "table_printer.h"
#include "test_files.h"

#include "plans/adtg_reader.h"
#include "plans/adtg_writer.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>

namespace duxo::plans {
namespace {

using test::kVectorEncoding;

// ADO's XML lists deleted rows last, its tablegram first.
Table withDeletedRowsLast(Table table)
{
    // stable_partition keeps each group in its own order. For example, [Deleted A, Changed B,
    // Unchanged C] becomes [B, C, A], so rows that are not deleted stay in file order.
    std::stable_partition(table.rows.begin(), table.rows.end(),
                          [](const Row& row) { return row.state != RowState::Deleted; });
    return table;
}

TEST(AdtgRead, everyVectorHoldsTheRecordsetOfItsXml)
{
    const QStringList paths = test::adtgVectorPaths();
    // Without this guard, an empty vector list would let the loop below pass after zero
    // iterations.
    ASSERT_FALSE(paths.isEmpty()) << "no vectors; DUXO_TEST_DATA must name the repository root";
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // read.error is dereferenced only when read.ok() is false, because gtest evaluates the
        // streamed message only on failure.
        const AdtgReadResult read = readAdtg(test::readFile(path), kVectorEncoding);
        ASSERT_TRUE(read.ok()) << read.error->english.toStdString();
        QString error;
        const std::optional<Table> expected = test::tableFromAdoXml(test::readFile(test::xmlTwin(path)), &error);
        ASSERT_TRUE(expected.has_value()) << error.toStdString();
        // Only the read table is reordered, because the table loaded from XML already lists
        // deleted rows last.
        EXPECT_EQ(withDeletedRowsLast(read.table), *expected);
    }
}

// Spelled out by hand so that a misreading shared by the reader and the XML loader shows up too.
TEST(AdtgRead, rowStatesKeepTheFileOrderWithTheirOriginals)
{
    // Exactly one vector path may contain this name; with any other count the test stops here.
    const QStringList paths = test::adtgVectorPaths().filter(QStringLiteral("flat_Integer_states."));
    ASSERT_EQ(paths.size(), 1);
    // The one-argument form of readAdtg is used here, unlike the encoding-specific call in the
    // loop above.
    const AdtgReadResult read = readAdtg(test::readFile(paths.first()));
    ASSERT_TRUE(read.ok());

    const Column id{QStringLiteral("ID"), ColumnType::Integer, 4, ColumnFlag::Write | ColumnFlag::FixedLength};
    const Column value{QStringLiteral("VALUE_FIELD"), ColumnType::Integer, 4,
                       ColumnFlag::Write | ColumnFlag::FixedLength | ColumnFlag::Nullable};
    // Each row holds its state, its current values and its original values. Only the Changed row
    // has originals. The Deleted row comes first, as it does in the file, and the values include
    // both ends of the signed 32-bit range.
    const QList<Row> rows{
        {RowState::Deleted, {2, -1}, {}},
        {RowState::Changed, {1, 1}, {1, int(0x80000001)}},
        {RowState::Unchanged, {3, 0}, {}},
        {RowState::Inserted, {4, 0x7FFFFFFF}, {}},
    };
    EXPECT_EQ(read.table, (Table{{id, value}, rows}));
}

TEST(AdtgRead, nullsComeFromThePresenceAndForceNullMaps)
{
    // Every current value reads as a null QVariant. The Changed row's original is a null QString
    // held in a QVariant, which compares unequal to a plain null QVariant.
    const QStringList paths = test::adtgVectorPaths().filter(QStringLiteral("flat_VarWChar_null_states."));
    ASSERT_EQ(paths.size(), 1);
    const AdtgReadResult read = readAdtg(test::readFile(paths.first()));
    ASSERT_TRUE(read.ok());
    const QList<Row> rows{
        {RowState::Deleted, {2, QVariant()}, {}},
        {RowState::Changed, {1, QVariant()}, {1, QString()}},
        {RowState::Unchanged, {3, QVariant()}, {}},
        {RowState::Inserted, {4, QVariant()}, {}},
    };
    EXPECT_EQ(read.table.rows, rows);
}

QByteArray le16(quint16 value)
{
    // Qt::Uninitialized is enough here because qToLittleEndian overwrites both bytes.
    QByteArray bytes(2, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Writes a 16-bit count of UTF-16 units followed by each unit in little-endian order. For example,
// "POS" gives 03 00 50 00 4F 00 53 00, which is 8 bytes.
QByteArray lengthPrefixed(const QString& text)
{
    QByteArray bytes = le16(quint16(text.size()));
    for (QChar c : text)
        bytes += le16(c.unicode());
    return bytes;
}

// Builds one token byte, a 16-bit little-endian body length and then the body. A 12-byte body
// becomes a 15-byte element.
QByteArray element(char token, const QByteArray& body)
{
    return token + le16(quint16(body.size())) + body;
}

// Saved from a database table, a recordset also describes the base table, where each column comes from
// and more column properties; none of it changes the table read.
TEST(AdtgRead, baseTableDetailsAreSkipped)
{
    const Table plain{{textColumn(QStringLiteral("IDENT"), 50)},
                      {{RowState::Unchanged, {QStringLiteral("ARTIKEL_HS60_1000")}, {}}}};
    const QByteArray written = writeAdtg(plain);
    const qsizetype columnAt = test::columnDescriptorsOffset(written);
    // The column descriptor element spans a 3-byte head plus the body length stored at columnAt +
    // 1. With a 40-byte body, rowsAt is columnAt + 43, the first byte after the descriptor.
    const qsizetype rowsAt = columnAt + 3 + qFromLittleEndian<quint16>(written.constData() + columnAt + 1);

    const QByteArray tableDescriptor = element(0x05, le16(1) + lengthPrefixed(QStringLiteral("POS"))
                                                         + lengthPrefixed(QStringLiteral("POS")) + le16(0) + le16(1)
                                                         + le16(1) + le16(1));
    const quint32 flags = 0x68; // write unknown, nullable, may be null
    const QByteArray columnDescriptor = element(
        0x06, QByteArray::fromHex("f001b8") + le16(1) + lengthPrefixed(QStringLiteral("IDENT")) + le16(1) + le16(1)
                  + lengthPrefixed(QStringLiteral("IDENT")) + le16(0x82) + le32(50) + le32(0) + le32(0) + le32(flags)
                  + le16(0) + le16(0) + le32(1) + le16(0) + le32(100) + le16(0xFFFF));
    // Keeps the writer's bytes up to the column descriptor, puts the two new elements in place of
    // the writer's own descriptor, and then continues with the original rows.
    const QByteArray fromDatabase = written.left(columnAt) + tableDescriptor + columnDescriptor + written.mid(rowsAt);

    const AdtgReadResult read = readAdtg(fromDatabase);
    ASSERT_TRUE(read.ok()) << read.error->english.toStdString();
    Table expected = plain;
    // The column flags come from the spliced descriptor, so they are the only part of the expected
    // table that differs from plain.
    expected.columns[0].flags = ColumnFlags::fromInt(flags);
    EXPECT_EQ(read.table, expected);
}

} // namespace
} // namespace duxo::plans
