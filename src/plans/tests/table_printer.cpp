/*
 * Implements GoogleTest's PrintTo hooks so that a failing comparison of plan tables prints each
 * column's description and each row's values with their types. The Table overload prints one line
 * per column and one per row through the other two overloads. The Row overload prints a row's
 * state and values, and for a changed row also its original values.
 */
#include "table_printer.h"

#include <QDateTime>

namespace duxo::plans {

namespace {

const char* stateName(RowState state)
{
    switch (state) {
    case RowState::Unchanged:
        return "unchanged";
    case RowState::Inserted:
        return "inserted";
    case RowState::Changed:
        return "changed";
    case RowState::Deleted:
        return "deleted";
    }
    // A value outside the four enumerators still ends the switch, so it prints "?".
    return "?";
}

void printValues(const QVariantList& values, std::ostream* out)
{
    *out << "[";
    for (const QVariant& value : values) {
        // An invalid variant prints as "null" with no type name.
        if (!value.isValid()) {
            *out << " null";
            continue;
        }
        // Byte arrays print as hex and date-times as ISO text with milliseconds. Values that
        // differ only in bytes or in milliseconds therefore print differently.
        const QString text = value.typeId() == QMetaType::QByteArray ? QString::fromLatin1(value.toByteArray().toHex())
            : value.typeId() == QMetaType::QDateTime                 ? value.toDateTime().toString(Qt::ISODateWithMs)
                                                                     : value.toString();
        *out << " " << value.typeName() << ":'" << text.toStdString() << "'";
    }
    *out << " ]";
}

} // namespace

void PrintTo(const Column& column, std::ostream* out)
{
    *out << column.name.toStdString() << " type=0x" << std::hex << quint16(column.type) << " size=" << std::dec
         << column.size << " flags=0x" << std::hex << column.flags.toInt() << std::dec
         << " precision=" << column.precision << " scale=" << column.scale;
}

void PrintTo(const Row& row, std::ostream* out)
{
    *out << stateName(row.state) << " ";
    printValues(row.values, out);
    // Only a changed row carries meaningful originals, so only a changed row prints them after
    // "from".
    if (row.state == RowState::Changed) {
        *out << " from ";
        printValues(row.originals, out);
    }
}

void PrintTo(const Table& table, std::ostream* out)
{
    *out << "\n";
    for (const Column& column : table.columns) {
        *out << "  column ";
        PrintTo(column, out);
        *out << "\n";
    }
    for (const Row& row : table.rows) {
        *out << "  row ";
        PrintTo(row, out);
        *out << "\n";
    }
}

} // namespace duxo::plans
