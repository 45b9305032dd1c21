#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace duxo::plans {

// Column types by the OLE DB type code a recordset file stores. Whether a text or byte column is fixed,
// variable or long comes from its flags, not from the type. The comment names the value type a Table
// holds for the column.
enum class ColumnType : quint16 {
    SmallInt = 0x02,   // int, -32768..32767
    Integer = 0x03,    // int
    Single = 0x04,     // float
    Double = 0x05,     // double
    Currency = 0x06,   // double; the file keeps ten-thousandths in 64 bits
    Date = 0x07,       // QDateTime in UTC; the file knows no time zone
    Boolean = 0x0B,    // bool
    Bytes = 0x80,      // QByteArray
    NarrowText = 0x81, // QString, stored in a Windows code page
    WideText = 0x82,   // QString, stored as UTF-16
};

enum class ColumnFlag : quint32 {
    MayDefer = 0x0002,
    Write = 0x0004,
    WriteUnknown = 0x0008,
    FixedLength = 0x0010,
    Nullable = 0x0020,
    MayBeNull = 0x0040,
    Long = 0x0080,
    RowId = 0x0100,
    RowVersion = 0x0200,
    CacheDeferred = 0x1000,
    KeyColumn = 0x8000,
};
Q_DECLARE_FLAGS(ColumnFlags, ColumnFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ColumnFlags)

struct Column {
    QString name;
    ColumnType type = ColumnType::WideText;
    // Maximum length: characters for text, bytes for Bytes, the value's width for the other types.
    quint32 size = 0;
    ColumnFlags flags;
    quint32 precision = 0;
    qint32 scale = 0;

    bool isNullable() const { return flags & (ColumnFlag::Nullable | ColumnFlag::MayBeNull); }
    bool operator==(const Column&) const = default;
};

// Byte width of a value of a fixed-width type; 0 for text and bytes.
quint32 fixedWidth(ColumnType type);

enum class TextKind { Variable, Fixed, Long };

// Columns as a freshly appended recordset field describes itself: writable and nullable.
Column numberColumn(const QString& name, ColumnType type);
Column textColumn(const QString& name, quint32 maxChars, TextKind kind = TextKind::Variable);

enum class RowState { Unchanged, Inserted, Changed, Deleted };

struct Row {
    RowState state = RowState::Unchanged;
    // One value per column; an invalid QVariant is null. A deleted row keeps the values it had.
    QVariantList values;
    // Changed rows only: the values the row had before the change, one per column.
    QVariantList originals;

    bool operator==(const Row&) const = default;
};

struct Table {
    QList<Column> columns;
    QList<Row> rows;

    // Index of the column with this name, or -1; field names ignore case, as in the database.
    int columnIndex(QStringView name) const;
    bool operator==(const Table&) const = default;
};

// The value as the column stores it (see ColumnType), the way the database converts what the program
// writes into a field: 2 into a text column becomes "2", "2" into an integer column becomes 2. Null
// stays null. Empty when the value has no such form ("abc" for a number, 70000 for a SmallInt).
std::optional<QVariant> toColumnValue(const Column& column, const QVariant& value);

} // namespace duxo::plans
