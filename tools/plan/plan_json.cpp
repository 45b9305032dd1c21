/*
 * Turns a plan table into a JSON object for output. typeName gives each column type a lowercase
 * name, and jsonValue converts each cell by its variant type. tableJson lists the columns in order
 * and builds one object per row that is not deleted.
 */
#include "plan_json.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>

#include <cmath>

namespace duxo::tools {

namespace {

QString typeName(plans::ColumnType type)
{
    using plans::ColumnType;
    switch (type) {
    case ColumnType::SmallInt:
        return QStringLiteral("smallint");
    case ColumnType::Integer:
        return QStringLiteral("integer");
    case ColumnType::Single:
        return QStringLiteral("single");
    case ColumnType::Double:
        return QStringLiteral("double");
    case ColumnType::Currency:
        return QStringLiteral("currency");
    case ColumnType::Date:
        return QStringLiteral("date");
    case ColumnType::Boolean:
        return QStringLiteral("boolean");
    case ColumnType::Bytes:
        return QStringLiteral("bytes");
    // Both text kinds, and any value the switch does not list, fall through to "text".
    case ColumnType::NarrowText:
    case ColumnType::WideText:
        break;
    }
    return QStringLiteral("text");
}

QJsonValue jsonValue(const QVariant& value)
{
    // A null variant becomes JSON null whatever its type, so it is never written as 0 or an empty
    // string.
    if (value.isNull())
        return QJsonValue::Null;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = value.toDouble();
        // JSON has no NaN or infinity, so such values become null instead.
        return std::isfinite(d) ? QJsonValue(d) : QJsonValue(QJsonValue::Null);
    }
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QByteArray:
        // Bytes are Base64-encoded; the result is ASCII, so reading it as Latin-1 is exact.
        return QString::fromLatin1(value.toByteArray().toBase64());
    default:
        // Any other type, including strings, is written as its toString text.
        return value.toString();
    }
}

} // namespace

QJsonObject tableJson(const QString& file, const plans::Table& table)
{
    QJsonArray columns;
    for (const plans::Column& column : table.columns)
        columns.append(QJsonObject{{QStringLiteral("name"), column.name}, {QStringLiteral("type"), typeName(column.type)}});
    QJsonArray rows;
    for (const plans::Row& row : table.rows) {
        if (row.state == plans::RowState::Deleted)
            continue;
        QJsonObject object;
        // Bounded by both sizes: a short row leaves out its trailing columns, and extra values
        // beyond the columns are dropped.
        for (int c = 0; c < table.columns.size() && c < row.values.size(); ++c)
            object.insert(table.columns[c].name, jsonValue(row.values[c]));
        rows.append(object);
    }
    // The path is given with the platform's separators, for example backslashes on Windows.
    return {{QStringLiteral("file"), QDir::toNativeSeparators(file)},
            {QStringLiteral("columns"), columns},
            {QStringLiteral("rows"), rows}};
}

} // namespace duxo::tools
