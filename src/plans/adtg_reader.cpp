/*
 * Parses a tablegram byte array into a Table of typed columns and rows, or into a bilingual error.
 * TablegramReader walks the bytes once with a ByteCursor. It checks the header, skips three
 * leading elements, collects the column descriptors, then reads rows until the done token. Every
 * step records its error through fail and returns false, so the first failure ends parsing and the
 * partial table is dropped. The row readers depend on the column list and on the bitmap sizes
 * derived from it.
 */
#include "plans/adtg_reader.h"

#include "plans/adtg_errors.h"
#include "plans/adtg_format.h"
#include "plans/byte_cursor.h"

#include <QStringDecoder>

#include <algorithm>
#include <bit>

namespace duxo::plans {

using namespace adtg;

namespace {

// Accepts exactly the types that readValue has a case for; any other number from a file, including
// one outside the enum, gives false.
bool isSupported(quint16 type)
{
    switch (ColumnType(type)) {
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::Single:
    case ColumnType::Double:
    case ColumnType::Currency:
    case ColumnType::Date:
    case ColumnType::Boolean:
    case ColumnType::Bytes:
    case ColumnType::NarrowText:
    case ColumnType::WideText:
        return true;
    }
    return false;
}

bool bitSet(QByteArrayView map, int index)
{
    // Bits run from the high bit of each byte: index 0 is 0x80 of byte 0 and index 9 is 0x40 of
    // byte 1. The map must hold at least index / 8 + 1 bytes.
    return (quint8(map[index / 8]) & (0x80 >> (index % 8))) != 0;
}

QString hex(quint32 value)
{
    return QStringLiteral("0x%1").arg(value, 2, 16, QLatin1Char('0'));
}

AdtgError nestedRecordsets()
{
    return unsupported(QStringLiteral("verschachtelte Tabellen werden nicht unterstützt"),
                       QStringLiteral("nested tables are not supported"));
}

class TablegramReader {
public:
    TablegramReader(QByteArrayView bytes, const char* narrowEncoding, const AdtgLimits& limits)
        : m_bytes(bytes), m_in(bytes), m_encodingName(narrowEncoding), m_narrow(narrowEncoding), m_limits(limits)
    {
    }

    AdtgReadResult read()
    {
        // The decoder is checked before any byte is read, so an unknown encoding name is reported
        // even for a foreign file.
        if (!m_narrow.isValid())
            return {{}, unknownEncoding(m_encodingName)};
        // The && chain fixes the order of a file's parts and stops at the first step that fails;
        // each skipped element must carry exactly the expected token.
        const bool done = readHeader() && skipElement(HandlerOptionsToken) && skipElement(ResultDescriptorToken)
            && skipElement(RecordSetContextToken) && readColumns() && readRows();
        if (!done)
            return {{}, m_error};
        return {std::move(m_table), std::nullopt};
    }

private:
    bool fail(AdtgError error)
    {
        m_error = std::move(error);
        return false;
    }

    bool failTruncated() { return fail(truncated(m_bytes.size())); }

    bool failUnexpected(qsizetype offset, quint8 token)
    {
        return fail(damaged(offset, QStringLiteral("unerwartetes Element %1").arg(hex(token)),
                            QStringLiteral("unexpected element %1").arg(hex(token))));
    }

    // Parsing inside an element stops at its declared end; running past it means the size is wrong.
    bool failElementTooShort(const ByteCursor& element)
    {
        return fail(damaged(element.fileOffset(), QStringLiteral("Element kürzer als sein Inhalt"),
                            QStringLiteral("element shorter than its content")));
    }

    // A file that begins like a tablegram but stops inside the header is incomplete, not foreign.
    bool startsLikeTablegram() const
    {
        // Looks only at the token, the header size byte and up to three signature bytes. The bytes
        // 01 07 'T' alone count as a started tablegram and end up reported as truncated. A size
        // byte below 7 or a differing signature byte marks the file as foreign.
        const QByteArrayView head = m_bytes.first(std::min<qsizetype>(m_bytes.size(), 5));
        if (head.isEmpty() || quint8(head[0]) != HeaderToken)
            return false;
        if (head.size() > 1 && quint8(head[1]) < kHeaderSize)
            return false;
        return head.size() <= 2 || QByteArrayView(kSignature).startsWith(head.sliced(2));
    }

    bool readHeader()
    {
        if (!startsLikeTablegram())
            return fail(notATablegram());
        // Token, size byte and the seven known header bytes: three signature bytes, two version
        // bytes, the byte order at index 7 and the text format at index 8.
        const QByteArrayView head = m_in.take(2 + kHeaderSize);
        if (m_in.overrun())
            return failTruncated();
        // The two version bytes vary between writers and change nothing in the layout.
        if (quint8(head[7]) != kLittleEndian)
            return fail(unsupported(QStringLiteral("Big-Endian-Bytereihenfolge wird nicht unterstützt"),
                                    QStringLiteral("big-endian byte order is not supported")));
        if (quint8(head[8]) != kNarrowTextInCodePage)
            return fail(unsupported(
                QStringLiteral("Texte im Unicode-Format für Mehrbyte-Zeichensätze werden nicht unterstützt"),
                QStringLiteral("text in the Unicode format for multibyte character sets is not supported")));
        // Skips header bytes beyond the seven known ones, so a size byte of 9 skips two;
        // startsLikeTablegram has already made sure the size byte is at least 7.
        m_in.take(quint8(head[1]) - kHeaderSize);
        return !m_in.overrun() || failTruncated();
    }

    // Reads the token and size of a sized element and returns a cursor over its body.
    std::optional<ByteCursor> element(Token token)
    {
        const qsizetype offset = m_in.fileOffset();
        const quint8 found = m_in.u8();
        // A token read past the end is not compared, so a file that stops before an element is
        // reported as truncated below, not as holding an unexpected element.
        if (!m_in.overrun() && found != token) {
            failUnexpected(offset, found);
            return std::nullopt;
        }
        const quint16 size = m_in.u16();
        // m_in moves past the whole body, so a caller may leave trailing fields unread and the
        // next element still starts in the right place.
        ByteCursor body = m_in.sub(size);
        if (m_in.overrun()) {
            failTruncated();
            return std::nullopt;
        }
        return body;
    }

    bool skipElement(Token token) { return element(token).has_value(); }

    bool readColumns()
    {
        // Base-table descriptors only matter for sending changes back to a database.
        while (m_in.peek() == TableDescriptorToken) {
            if (!skipElement(TableDescriptorToken))
                return false;
        }
        while (m_in.peek() == ColumnDescriptorToken) {
            if (!readColumnDescriptor())
                return false;
        }
        return true;
    }

    QString lengthPrefixedString(ByteCursor& in)
    {
        // The 16-bit count is in UTF-16 characters, so a count of 3 takes 6 bytes; an overrun here
        // is caught by the check after the flags.
        const quint16 length = in.u16();
        return wideText(in.take(2 * quint64(length)));
    }

    bool readColumnDescriptor()
    {
        const qsizetype offset = m_in.fileOffset();
        std::optional<ByteCursor> body = element(ColumnDescriptorToken);
        if (!body)
            return false;
        ByteCursor& in = *body;
        // The three presence bytes form a big-endian 24-bit number: bytes 80 00 04 give
        // FriendlyColumnNameBit | CalculationInfoBit.
        quint32 presence = in.u8();
        presence = (presence << 8) | in.u8();
        presence = (presence << 8) | in.u8();
        const quint16 ordinal = in.u16();
        Column column;
        // The optional fields must be read in this order, since each one present shifts the
        // position of every later field.
        if (presence & FriendlyColumnNameBit)
            column.name = lengthPrefixedString(in);
        if (presence & BaseTableOrdinalBit)
            in.u16();
        if (presence & BaseTableColumnOrdinalBit)
            in.u16();
        if (presence & BaseTableColumnNameBit) {
            const QString baseName = lengthPrefixedString(in);
            if (!(presence & FriendlyColumnNameBit))
                column.name = baseName;
        }
        const quint16 type = in.u16();
        column.size = in.u32();
        column.precision = in.u32();
        column.scale = qint32(in.u32());
        const quint32 flags = in.u32();
        column.flags = ColumnFlags::fromInt(flags);
        // The optional fields after the flags say nothing the table keeps.
        if (in.overrun())
            return failElementTooShort(in);
        // Descriptors must arrive numbered 1, 2, 3 in file order, so the third one read must carry
        // ordinal 3.
        const qsizetype place = m_table.columns.size() + 1;
        if (ordinal != place)
            return fail(damaged(offset, QStringLiteral("Spalte Nummer %1 an Stelle %2").arg(ordinal).arg(place),
                                QStringLiteral("column number %1 in place %2").arg(ordinal).arg(place)));
        // Chapter columns are caught before the type check, so they get the nested-table message
        // rather than an unknown type.
        if (type == kChapterType || (flags & kChapterFlag))
            return fail(nestedRecordsets());
        if (presence & CalculationInfoBit)
            return fail(unsupported(QStringLiteral("die Spalte „%1“ wird berechnet").arg(column.name),
                                    QStringLiteral("column \"%1\" is calculated").arg(column.name)));
        if (!isSupported(type))
            return fail(unsupported(QStringLiteral("die Spalte „%1“ hat den Typ %2").arg(column.name, hex(type)),
                                    QStringLiteral("column \"%1\" has the type %2").arg(column.name, hex(type))));
        column.type = ColumnType(type);
        m_table.columns.append(column);
        return true;
    }

    bool readRows()
    {
        m_presenceBytes = presenceMapBytes(m_table.columns);
        m_updateBytes = updateMapBytes(m_table.columns);
        for (;;) {
            const qsizetype offset = m_in.fileOffset();
            const quint8 token = m_in.u8();
            if (m_in.overrun())
                return failTruncated();
            Row row;
            // A top-level row opens with an original-row or insert token. Delete and change tokens
            // are read only inside readOriginal, so here they count as unexpected.
            switch (token) {
            case DoneToken:
                return true;
            case OriginalRowToken:
                if (!readOriginal(row))
                    return false;
                break;
            case InsertRowToken:
                row.state = RowState::Inserted;
                if (!readUpdate(QVariantList(m_table.columns.size()), row.values))
                    return false;
                break;
            default:
                // A new result descriptor or a token with kChildRowTokenBit set belongs to a
                // nested recordset.
                if (token == ResultDescriptorToken || (token & kChildRowTokenBit))
                    return fail(nestedRecordsets());
                return failUnexpected(offset, token);
            }
            if (!withinLimits(row, offset))
                return false;
            m_table.rows.append(std::move(row));
        }
    }

    // A value that costs no input (a fixed text of no characters, a column the update row leaves out)
    // must not let a small file build a huge table: rows and values count against the bytes read.
    bool withinLimits(const Row& row, qsizetype offset)
    {
        // A row counts its values plus its originals, and at least one. With 5 columns an
        // unchanged row adds 5 and a changed row 10; a row of a table without columns adds 1.
        m_values += std::max<qsizetype>(1, row.values.size() + row.originals.size());
        // rows.size() does not yet include this row, so with maxRows 100000 the row that would be
        // number 100001 is refused.
        if (m_table.rows.size() >= m_limits.maxRows)
            return fail(tooLarge(QStringLiteral("mehr als %1 Zeilen").arg(m_limits.maxRows),
                                 QStringLiteral("more than %1 rows").arg(m_limits.maxRows)));
        if (m_values > m_limits.maxValues)
            return fail(tooLarge(QStringLiteral("mehr als %1 Werte").arg(m_limits.maxValues),
                                 QStringLiteral("more than %1 values").arg(m_limits.maxValues)));
        // fileOffset is the count of bytes consumed so far; a file that has produced 200 values
        // from 150 bytes is refused as damaged.
        if (m_values > m_in.fileOffset())
            return fail(damaged(offset, QStringLiteral("mehr Werte als Bytes"), QStringLiteral("more values than bytes")));
        return true;
    }

    // An original row stands alone (unchanged) or is followed by its deletion or its change.
    bool readOriginal(Row& row)
    {
        QVariantList original;
        if (!readOriginalValues(original))
            return false;
        // The delete or change token that follows is consumed here as part of the same row, so
        // readRows never sees it.
        if (m_in.peek() == DeleteRowToken) {
            m_in.u8();
            row.state = RowState::Deleted;
            row.values = std::move(original);
        } else if (m_in.peek() == ChangeRowToken) {
            m_in.u8();
            row.state = RowState::Changed;
            if (!readUpdate(original, row.values))
                return false;
            row.originals = std::move(original);
        } else {
            row.values = std::move(original);
        }
        return true;
    }

    bool readOriginalValues(QVariantList& values)
    {
        const QByteArrayView present = m_in.take(m_presenceBytes);
        if (m_in.overrun())
            return failTruncated();
        int nullable = 0;
        values.reserve(m_table.columns.size());
        for (const Column& column : std::as_const(m_table.columns)) {
            // nullable counts only nullable columns, so the n-th nullable column uses bit n of the
            // presence map. A nullable column with its bit clear becomes null and takes no data; a
            // column that is not nullable always reads data.
            if (column.isNullable() && !bitSet(present, nullable++)) {
                values.append(QVariant());
                continue;
            }
            std::optional<QVariant> value = readValue(column);
            if (!value)
                return false;
            values.append(*value);
        }
        return true;
    }

    // The update map marks columns with a new value in the row data, the force-null map columns set to
    // null; the other columns keep their value from base.
    bool readUpdate(const QVariantList& base, QVariantList& values)
    {
        const QByteArrayView updated = m_in.take(m_updateBytes);
        // Both maps are taken before the single overrun check; each has one bit per column, in
        // column order.
        const QByteArrayView forcedNull = m_in.take(m_updateBytes);
        if (m_in.overrun())
            return failTruncated();
        values = base;
        for (int i = 0; i < m_table.columns.size(); ++i) {
            // When both bits are set, the force-null bit wins and no data is read for that column.
            if (bitSet(forcedNull, i)) {
                values[i] = QVariant();
            } else if (bitSet(updated, i)) {
                std::optional<QVariant> value = readValue(m_table.columns[i]);
                if (!value)
                    return false;
                values[i] = *value;
            }
        }
        return true;
    }

    std::optional<QVariant> readValue(const Column& column)
    {
        const qsizetype offset = m_in.fileOffset();
        QVariant value;
        switch (column.type) {
        case ColumnType::SmallInt:
            value = int(qint16(m_in.u16()));
            break;
        case ColumnType::Integer:
            value = int(qint32(m_in.u32()));
            break;
        case ColumnType::Single:
            value = std::bit_cast<float>(m_in.u32());
            break;
        case ColumnType::Double:
            value = std::bit_cast<double>(m_in.u64());
            break;
        case ColumnType::Currency:
            // Currency is a signed 64-bit count of ten-thousandths: 12345 reads as 1.2345.
            value = double(qint64(m_in.u64())) / kCurrencyScale;
            break;
        case ColumnType::Date: {
            const QDateTime date = dateFromDays(std::bit_cast<double>(m_in.u64()));
            // A date read past the end is left to the truncation check below, so a short file is
            // reported as truncated rather than as holding an invalid date.
            if (!m_in.overrun() && !date.isValid()) {
                fail(damaged(offset, QStringLiteral("ungültiges Datum"), QStringLiteral("invalid date")));
                return std::nullopt;
            }
            value = date;
            break;
        }
        case ColumnType::Boolean:
            value = m_in.u16() != 0;
            break;
        case ColumnType::Bytes:
        case ColumnType::NarrowText:
        case ColumnType::WideText:
            return readVariableValue(column, offset);
        }
        if (m_in.overrun()) {
            failTruncated();
            return std::nullopt;
        }
        return value;
    }

    std::optional<QVariant> readVariableValue(const Column& column, qsizetype offset)
    {
        // Without a prefix the value always takes the column's full byte width, for example 20
        // bytes for a fixed-length wide text column of size 10.
        quint64 length = maxValueBytes(column);
        switch (lengthPrefix(column)) {
        case LengthPrefix::None:
            break;
        case LengthPrefix::Short:
            length = m_in.u8();
            break;
        case LengthPrefix::Long:
            length = m_in.u32();
            // A 32-bit length above 0x7FFFFFFF is refused before take, because it does not fit a
            // signed 32-bit count.
            if (length > 0x7FFFFFFF) {
                fail(damaged(offset, QStringLiteral("negative Länge"), QStringLiteral("negative length")));
                return std::nullopt;
            }
            break;
        }
        const QByteArrayView data = m_in.take(length);
        if (m_in.overrun()) {
            failTruncated();
            return std::nullopt;
        }
        switch (column.type) {
        case ColumnType::WideText:
            if (data.size() % 2 != 0) {
                fail(damaged(offset, QStringLiteral("Unicode-Text mit ungerader Bytezahl"),
                             QStringLiteral("Unicode text with an odd number of bytes")));
                return std::nullopt;
            }
            return QVariant(wideText(data));
        case ColumnType::NarrowText:
            // Resetting the decoder keeps an incomplete byte sequence at the end of one value from
            // running into the next value.
            m_narrow.resetState();
            return QVariant(QString(m_narrow.decode(data)));
        default:
            return QVariant(data.toByteArray());
        }
    }

    static QString wideText(QByteArrayView data)
    {
        // An empty view may have no storage at all, and copying from nowhere is undefined even for 0 bytes.
        if (data.size() < 2)
            return QString();
        QString text(data.size() / 2, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(data.data(), text.size(), text.data());
        return text;
    }

    QByteArrayView m_bytes;
    ByteCursor m_in;
    const char* m_encodingName;
    QStringDecoder m_narrow;
    Table m_table;
    std::optional<AdtgError> m_error;
    AdtgLimits m_limits;
    qsizetype m_values = 0;
    int m_presenceBytes = 0;
    int m_updateBytes = 0;
};

} // namespace

AdtgReadResult readAdtg(const QByteArray& bytes, const char* narrowEncoding, const AdtgLimits& limits)
{
    return TablegramReader(bytes, narrowEncoding, limits).read();
}

} // namespace duxo::plans
