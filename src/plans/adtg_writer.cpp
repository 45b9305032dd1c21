/*
 * Serialises a Table as a tablegram in the layout that readAdtg parses. TablegramWriter first
 * converts each row's values to its columns' types and moves deleted rows to the front. It then
 * widens column sizes and nullable flags to fit those values. Only after that does write emit the
 * header, three descriptor elements with fixed property sets, one descriptor per column, the rows
 * and the done token. ByteWriter appends little-endian numbers to a single buffer and back-patches
 * the 16-bit size of each sized element once its body is complete.
 */
#include "plans/adtg_writer.h"

#include <QStringEncoder>
#include <QtEndian>

#include <bit>
#include <cmath>

namespace duxo::plans {

using namespace adtg;

namespace {

// Identifiers ADO writes into every saved recordset, in file byte order.
const QByteArray kRowsetHandlerGuid = QByteArray::fromHex("b692f23f04b2cf118d2300aa005ffe58");
const QByteArray kResultDescriptorGuid = QByteArray::fromHex("d2ad63f602ebcf11b0e300aa003f000f");
const QByteArray kRowsetPropertySet = QByteArray::fromHex("be22b5c8f35cce11ade500aa0044773d");
const QByteArray kRemoteDataPropertySet = QByteArray::fromHex("c13c8eb6eb6dd0118df600aa005ffe58");

constexpr quint8 kUpdateColumnsOnly = 0x01;
constexpr quint32 kPropertyTrue = 0xFFFF;

// Appends to one growing buffer; beginElement and endElement must be paired around the body of
// each sized element.
class ByteWriter {
public:
    void u8(quint8 value) { m_bytes.append(char(value)); }
    void u16(quint16 value) { number(value); }
    void u32(quint32 value) { number(value); }
    void u64(quint64 value) { number(value); }
    void bytes(QByteArrayView data) { m_bytes.append(data); }

    void lengthPrefixedString(const QString& text)
    {
        // The count is in UTF-16 code units, matching the reader, which takes twice that many
        // bytes.
        u16(quint16(text.size()));
        bytes(utf16(text));
    }

    // A sized element: token, 16-bit size of the body, body. Returns where the body starts.
    qsizetype beginElement(quint8 token)
    {
        // A zero size is written as a placeholder for endElement to overwrite.
        u8(token);
        u16(0);
        return m_bytes.size();
    }

    void endElement(qsizetype bodyStart)
    {
        // The two size bytes sit just before bodyStart; they receive the number of bytes appended
        // since beginElement, cast to 16 bits.
        qToLittleEndian<quint16>(quint16(m_bytes.size() - bodyStart), m_bytes.data() + bodyStart - 2);
    }

    void intProperty(quint32 id, qint32 value)
    {
        // Each property is its id, then the 16-bit byte length of its value, then the value: four
        // bytes here, two for a boolean, none for an empty string.
        u32(id);
        u16(4);
        u32(quint32(value));
    }

    void boolProperty(quint32 id, bool value)
    {
        u32(id);
        u16(2);
        u16(value ? kPropertyTrue : 0);
    }

    void emptyStringProperty(quint32 id)
    {
        u32(id);
        u16(0);
    }

    static QByteArray utf16(const QString& text)
    {
        QByteArray data(text.size() * 2, Qt::Uninitialized);
        qToLittleEndian<char16_t>(text.utf16(), text.size(), data.data());
        return data;
    }

    // Moves the buffer out, leaving the writer empty.
    QByteArray take() { return std::move(m_bytes); }

private:
    template<typename T>
    void number(T value)
    {
        char raw[sizeof(T)];
        // Writes little-endian whatever the host byte order, as the header declares.
        qToLittleEndian<T>(value, raw);
        m_bytes.append(raw, sizeof(T));
    }

    QByteArray m_bytes;
};

bool isVariableWidth(ColumnType type)
{
    return fixedWidth(type) == 0;
}

class TablegramWriter {
public:
    TablegramWriter(const Table& table, const char* narrowEncoding)
        : m_narrow(narrowEncoding), m_columns(table.columns)
    {
        m_rows.reserve(table.rows.size());
        // ADO keeps deleted rows apart and saves them first.
        for (const Row& row : table.rows) {
            if (row.state == RowState::Deleted)
                m_rows.append(converted(row));
        }
        for (const Row& row : table.rows) {
            if (row.state != RowState::Deleted)
                m_rows.append(converted(row));
        }
        // Sizes and flags are fitted after conversion, so they are measured on the values actually
        // written.
        fitColumnsToValues();
    }

    QByteArray write()
    {
        writeHeader();
        writeHandlerOptions();
        writeResultDescriptor();
        writeRecordSetContext();
        for (int i = 0; i < m_columns.size(); ++i)
            writeColumnDescriptor(i);
        for (const Row& row : std::as_const(m_rows))
            writeRow(row);
        m_out.u8(DoneToken);
        return m_out.take();
    }

private:
    QVariantList convertedValues(const QVariantList& values) const
    {
        QVariantList result;
        result.reserve(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i)
            result.append(toColumnValue(m_columns[i], values.value(i)).value_or(QVariant()));
        return result;
    }

    Row converted(const Row& row) const
    {
        // Originals are kept only for changed rows; rows in other states write no second value
        // list.
        Row result{row.state, convertedValues(row.values), {}};
        if (row.state == RowState::Changed)
            result.originals = convertedValues(row.originals);
        return result;
    }

    // The values a row carries in the original-row section, where only nullable columns may be null.
    static const QVariantList* originalValues(const Row& row)
    {
        switch (row.state) {
        case RowState::Unchanged:
        case RowState::Deleted:
            return &row.values;
        case RowState::Changed:
            return &row.originals;
        case RowState::Inserted:
            break;
        }
        // An inserted row has no original section.
        return nullptr;
    }

    void fitColumnsToValues()
    {
        for (int i = 0; i < m_columns.size(); ++i) {
            Column& column = m_columns[i];
            if (!isVariableWidth(column.type))
                column.size = fixedWidth(column.type);
            for (const Row& row : std::as_const(m_rows)) {
                const QVariantList* original = originalValues(row);
                // A null in the original section can only be written through the presence map, so
                // the column becomes nullable. A null in an update needs only the force-null map
                // and leaves the flag alone.
                if (original && !original->at(i).isValid() && !column.isNullable())
                    column.flags |= ColumnFlag::Nullable;
                if (isVariableWidth(column.type)) {
                    // Sizes only grow: a narrow text column declared as 10 whose longest value
                    // encodes to 14 bytes is written with size 14.
                    column.size = std::max(column.size, valueLength(column, row.values.at(i)));
                    if (original)
                        column.size = std::max(column.size, valueLength(column, original->at(i)));
                }
            }
        }
    }

    // Length in the column's size unit: characters for wide text, bytes otherwise.
    quint32 valueLength(const Column& column, const QVariant& value)
    {
        if (!value.isValid())
            return 0;
        // Measures the encoded form, so narrow text counts code-page bytes and wide text counts
        // UTF-16 units.
        const qsizetype bytes = valueData(column, value).size();
        return quint32(column.type == ColumnType::WideText ? bytes / 2 : bytes);
    }

    QByteArray valueData(const Column& column, const QVariant& value)
    {
        switch (column.type) {
        case ColumnType::WideText:
            return ByteWriter::utf16(value.toString());
        case ColumnType::NarrowText:
            // Resetting keeps encoder state from one value out of the next.
            m_narrow.resetState();
            return m_narrow.encode(value.toString());
        default:
            return value.toByteArray();
        }
    }

    void writeHeader()
    {
        m_out.u8(HeaderToken);
        m_out.u8(kHeaderSize);
        m_out.bytes(kSignature);
        m_out.u16(0); // version
        m_out.u8(kLittleEndian);
        m_out.u8(kNarrowTextInCodePage);
    }

    void writeHandlerOptions()
    {
        const qsizetype body = m_out.beginElement(HandlerOptionsToken);
        m_out.bytes(kRowsetHandlerGuid);
        m_out.u8(kUpdateColumnsOnly);
        m_out.lengthPrefixedString({}); // original URL
        m_out.lengthPrefixedString({}); // update URL
        m_out.lengthPrefixedString({}); // friendly name
        m_out.u16(0);                   // load synchronously
        m_out.endElement(body);
    }

    void writeResultDescriptor()
    {
        qsizetype rowCount = 0;
        for (const Row& row : std::as_const(m_rows))
            rowCount += row.state == RowState::Deleted ? 0 : 1;
        const qsizetype body = m_out.beginElement(ResultDescriptorToken);
        m_out.bytes(kResultDescriptorGuid);
        m_out.u8(0); // reserved
        m_out.u8(0); // snapshot cursor
        m_out.u8(0); // not normalised
        m_out.u16(quint16(m_columns.size())); // visible columns
        m_out.u16(quint16(m_columns.size())); // all columns
        m_out.u16(0);                         // computed columns
        m_out.u16(0);                         // base tables
        m_out.u16(0);                         // order-by columns
        m_out.u32(quint32(rowCount));
        m_out.u16(1); // property sets
        m_out.bytes(kRemoteDataPropertySet);
        m_out.u16(7);
        m_out.intProperty(0x0B, 1); // recalculate always
        m_out.intProperty(0x13, 1); // resynchronise auto-increment columns after an update
        m_out.emptyStringProperty(0x0D); // unique table
        m_out.emptyStringProperty(0x0E); // unique schema
        m_out.emptyStringProperty(0x0F); // unique catalogue
        m_out.emptyStringProperty(0x10); // resync command
        m_out.emptyStringProperty(0x12); // reshape name
        m_out.endElement(body);
    }

    void writeRecordSetContext()
    {
        const qsizetype body = m_out.beginElement(RecordSetContextToken);
        m_out.u16(2); // property sets
        m_out.bytes(kRowsetPropertySet);
        m_out.u16(4);
        m_out.boolProperty(0x7F, true); // the rows can be changed
        m_out.boolProperty(0x86, true); // changes can be sent back
        m_out.intProperty(0x22, 0);     // command time-out
        m_out.intProperty(0x49, 0);     // maximum rows
        m_out.bytes(kRemoteDataPropertySet);
        m_out.u16(5);
        m_out.intProperty(0x04, 15); // batch size
        m_out.intProperty(0x05, 2);  // update criteria: changed columns
        m_out.intProperty(0x03, 15); // background fetch size
        m_out.intProperty(0x07, 50); // initial fetch size
        m_out.intProperty(0x08, 3);  // background thread priority: normal
        m_out.endElement(body);
    }

    void writeColumnDescriptor(int index)
    {
        const Column& column = m_columns[index];
        // Only a friendly name and the auto-increment field are declared, so the reader finds the
        // name right after the ordinal.
        const quint32 presence = FriendlyColumnNameBit | IsAutoIncrementBit;
        const qsizetype body = m_out.beginElement(ColumnDescriptorToken);
        m_out.u8(quint8(presence >> 16));
        m_out.u8(quint8(presence >> 8));
        m_out.u8(quint8(presence));
        // Ordinals count from 1 in column order, as the reader requires.
        m_out.u16(quint16(index + 1));
        m_out.lengthPrefixedString(column.name);
        m_out.u16(quint16(column.type));
        m_out.u32(column.size);
        m_out.u32(column.precision);
        m_out.u32(quint32(column.scale));
        m_out.u32(column.flags.toInt());
        m_out.u16(0); // not auto-increment
        m_out.u16(kPropertyTrue); // visible
        m_out.endElement(body);
    }

    void writeRow(const Row& row)
    {
        // Each state writes the token sequence the reader expects: original; original then delete;
        // original then change and update; or insert and update.
        switch (row.state) {
        case RowState::Unchanged:
            writeOriginal(row.values);
            break;
        case RowState::Deleted:
            writeOriginal(row.values);
            m_out.u8(DeleteRowToken);
            break;
        case RowState::Changed:
            writeOriginal(row.originals);
            m_out.u8(ChangeRowToken);
            writeUpdate(row.values, &row.originals);
            break;
        case RowState::Inserted:
            m_out.u8(InsertRowToken);
            writeUpdate(row.values, nullptr);
            break;
        }
    }

    // Presence bits of present values stay set, as do the unused bits of the last byte.
    void writeOriginal(const QVariantList& values)
    {
        m_out.u8(OriginalRowToken);
        // The map starts all ones, and the bits of null values are cleared. With 10 nullable
        // columns it takes 2 bytes, and the last 6 bits stay set.
        QByteArray present(presenceMapBytes(m_columns), char(0xFF));
        int nullable = 0;
        for (int i = 0; i < m_columns.size(); ++i) {
            // nullable counts only nullable columns, so the n-th nullable column owns bit n,
            // counted from the high bit of each byte.
            if (m_columns[i].isNullable()) {
                if (!values.at(i).isValid())
                    present[nullable / 8] = char(quint8(present[nullable / 8]) & ~(0x80 >> (nullable % 8)));
                ++nullable;
            }
        }
        m_out.bytes(present);
        // A null has only its cleared bit and writes no data.
        for (int i = 0; i < m_columns.size(); ++i) {
            if (values.at(i).isValid())
                writeValue(m_columns[i], values.at(i));
        }
    }

    // A new value sets the column's update bit and follows in the data; a new null sets its force-null
    // bit only. Without originals (an inserted row) every column is new.
    void writeUpdate(const QVariantList& values, const QVariantList* originals)
    {
        QByteArray updated(updateMapBytes(m_columns), 0);
        QByteArray forcedNull(updated.size(), 0);
        QList<int> written;
        for (int i = 0; i < m_columns.size(); ++i) {
            // A value equal to its original appears in neither map, so the reader keeps the
            // original. For an inserted row originals is null and every column is marked.
            if (originals && values.at(i) == originals->at(i))
                continue;
            QByteArray& map = values.at(i).isValid() ? updated : forcedNull;
            map[i / 8] = char(quint8(map[i / 8]) | (0x80 >> (i % 8)));
            if (values.at(i).isValid())
                written.append(i);
        }
        m_out.bytes(updated);
        m_out.bytes(forcedNull);
        // Data follows both maps, in column order, only for the columns marked in the update map.
        for (int i : std::as_const(written))
            writeValue(m_columns[i], values.at(i));
    }

    void writeValue(const Column& column, const QVariant& value)
    {
        switch (column.type) {
        case ColumnType::SmallInt:
            // Values outside the 16-bit range keep only their low 16 bits.
            m_out.u16(quint16(qint16(value.toInt())));
            return;
        case ColumnType::Integer:
            m_out.u32(quint32(value.toInt()));
            return;
        case ColumnType::Single:
            m_out.u32(std::bit_cast<quint32>(value.toFloat()));
            return;
        case ColumnType::Double:
            m_out.u64(std::bit_cast<quint64>(value.toDouble()));
            return;
        case ColumnType::Currency:
            // Rounded to ten-thousandths: 1.23456 is stored as 12346.
            m_out.u64(quint64(std::llround(value.toDouble() * kCurrencyScale)));
            return;
        case ColumnType::Date:
            m_out.u64(std::bit_cast<quint64>(daysFromDate(value.toDateTime())));
            return;
        case ColumnType::Boolean:
            // True is written as 0xFFFF; the reader treats any nonzero value as true.
            m_out.u16(value.toBool() ? 0xFFFF : 0);
            return;
        case ColumnType::Bytes:
        case ColumnType::NarrowText:
        case ColumnType::WideText:
            writeVariableValue(column, valueData(column, value));
            return;
        }
    }

    void writeVariableValue(const Column& column, QByteArray data)
    {
        switch (lengthPrefix(column)) {
        case LengthPrefix::None: {
            // Fixed-length values fill the column: text with blanks, bytes with zeros.
            const qsizetype missing = qsizetype(maxValueBytes(column)) - data.size();
            if (missing > 0 && column.type == ColumnType::WideText)
                data += ByteWriter::utf16(QString(missing / 2, QLatin1Char(' ')));
            else if (missing > 0)
                data += QByteArray(missing, column.type == ColumnType::Bytes ? '\0' : ' ');
            break;
        }
        case LengthPrefix::Short:
            // Short is chosen only when the column's maximum fits in 255 bytes, and
            // fitColumnsToValues has grown the size to cover each value, so the byte count fits.
            m_out.u8(quint8(data.size()));
            break;
        case LengthPrefix::Long:
            m_out.u32(quint32(data.size()));
            break;
        }
        m_out.bytes(data);
    }

    QStringEncoder m_narrow;
    QList<Column> m_columns;
    QList<Row> m_rows;
    ByteWriter m_out;
};

} // namespace

QByteArray writeAdtg(const Table& table, const char* narrowEncoding)
{
    // Each call builds a fresh writer, so no state carries over between tables.
    return TablegramWriter(table, narrowEncoding).write();
}

} // namespace duxo::plans
