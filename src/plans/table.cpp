/*
 * Gives columns their byte widths and default flags, and converts any QVariant to the value type a
 * Table holds for each ColumnType. toColumnValue checks values written into a column: it leaves
 * integer range checks to toInteger and number parsing to toReal. A value out of range comes back
 * empty instead of clipped or wrapped. columnIndex finds columns by name regardless of case.
 */
#include "plans/table.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace duxo::plans {

// The widths are the value's size in the file: 2 for SmallInt and Boolean, 4 for Integer and
// Single, 8 for the other fixed types.
quint32 fixedWidth(ColumnType type)
{
    switch (type) {
    case ColumnType::SmallInt:
    case ColumnType::Boolean:
        return 2;
    case ColumnType::Integer:
    case ColumnType::Single:
        return 4;
    case ColumnType::Double:
    case ColumnType::Currency:
    case ColumnType::Date:
        return 8;
    case ColumnType::Bytes:
    case ColumnType::NarrowText:
    case ColumnType::WideText:
        break;
    }
    return 0;
}

Column numberColumn(const QString& name, ColumnType type)
{
    // A fixed-width column gets its width as size and FixedLength besides Write and Nullable.
    return {name, type, fixedWidth(type), ColumnFlag::Write | ColumnFlag::FixedLength | ColumnFlag::Nullable};
}

// Every text column is WideText; kind adds FixedLength or Long, and Variable adds neither.
Column textColumn(const QString& name, quint32 maxChars, TextKind kind)
{
    ColumnFlags flags = ColumnFlag::Write | ColumnFlag::Nullable;
    if (kind == TextKind::Fixed)
        flags |= ColumnFlag::FixedLength;
    if (kind == TextKind::Long)
        flags |= ColumnFlag::Long;
    return {name, ColumnType::WideText, maxChars, flags};
}

int Table::columnIndex(QStringView name) const
{
    // A linear search where the first match wins, so of two names differing only in case the
    // earlier column is found.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace {

// Doubles and floats are rounded half away from zero before the range check, so 2.5 becomes 3 and
// 32767.4 still fits a SmallInt; the negated comparison also refuses NaN. Other types go through
// toLongLong, so "12" is taken and "1.5" is not.
std::optional<qint64> toInteger(const QVariant& value, qint64 min, qint64 max)
{
    qint64 result = 0;
    const int typeId = value.typeId();
    if (typeId == QMetaType::Double || typeId == QMetaType::Float) {
        const double d = std::round(value.toDouble());
        if (!(d >= double(min) && d <= double(max)))
            return std::nullopt;
        result = qint64(d);
    } else {
        bool ok = false;
        result = value.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Checks the range for the non-floating path too: 70000 against SmallInt's -32768..32767 is
    // refused.
    if (result < min || result > max)
        return std::nullopt;
    return result;
}

std::optional<double> toReal(const QVariant& value)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

} // namespace

std::optional<QVariant> toColumnValue(const Column& column, const QVariant& value)
{
    if (!value.isValid())
        return QVariant();
    switch (column.type) {
    case ColumnType::SmallInt:
        if (auto i = toInteger(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()))
            return QVariant(int(*i));
        return std::nullopt;
    case ColumnType::Integer:
        if (auto i = toInteger(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()))
            return QVariant(int(*i));
        return std::nullopt;
    case ColumnType::Single:
        if (auto d = toReal(value))
            return QVariant(float(*d));
        return std::nullopt;
    case ColumnType::Double:
        if (auto d = toReal(value))
            return QVariant(*d);
        return std::nullopt;
    case ColumnType::Currency:
        // The file holds the amount times 10000 in a signed 64-bit integer.
        if (auto d = toReal(value); d && *d * 10000.0 >= -0x1p63 && *d * 10000.0 < 0x1p63)
            return QVariant(*d);
        return std::nullopt;
    case ColumnType::Date: {
        const QDateTime dateTime = value.toDateTime();
        if (!dateTime.isValid())
            return std::nullopt;
        // The date and time are kept as they read and only labelled UTC, not converted, so 10:00
        // stays 10:00.
        return QVariant(QDateTime(dateTime.date(), dateTime.time(), Qt::UTC));
    }
    case ColumnType::Boolean:
        if (!value.canConvert<bool>())
            return std::nullopt;
        return QVariant(value.toBool());
    case ColumnType::Bytes:
        if (!value.canConvert<QByteArray>())
            return std::nullopt;
        return QVariant(value.toByteArray());
    case ColumnType::NarrowText:
    case ColumnType::WideText:
        if (!value.canConvert<QString>())
            return std::nullopt;
        return QVariant(value.toString());
    }
    // Reached only for a type value outside the enum.
    return std::nullopt;
}

} // namespace duxo::plans
