/*
 * Holds the layout rules that the reader and the writer share: the byte width of a variable value
 * and its length prefix, the size of the row bitmaps, and the mapping between date doubles and
 * calendar times.
 */
#include "plans/adtg_format.h"

#include <cmath>

namespace duxo::plans::adtg {

namespace {

constexpr qint64 kMsecsPerDay = 86400000;

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

} // namespace

quint64 maxValueBytes(const Column& column)
{
    return column.type == ColumnType::WideText ? 2 * quint64(column.size) : quint64(column.size);
}

LengthPrefix lengthPrefix(const Column& column)
{
    if (fixedWidth(column.type) != 0 || column.flags.testFlag(ColumnFlag::FixedLength))
        return LengthPrefix::None;
    return maxValueBytes(column) <= 255 ? LengthPrefix::Short : LengthPrefix::Long;
}

int presenceMapBytes(const QList<Column>& columns)
{
    int nullable = 0;
    for (const Column& column : columns)
        nullable += column.isNullable() ? 1 : 0;
    // Rounds up: 9 nullable columns take 2 bytes, and none take 0.
    return (nullable + 7) / 8;
}

int updateMapBytes(const QList<Column>& columns)
{
    return int((columns.size() + 7) / 8);
}

QDateTime dateFromDays(double days)
{
    // Far beyond the years 100 to 9999 the day count no longer names a calendar day.
    if (!(std::fabs(days) < 1e8))
        return {};
    const double whole = std::trunc(days);
    // The fraction is taken unsigned and always added forward, so -1.25 gives 29 December 1899
    // plus 6 hours, that is 06:00.
    const qint64 msecs = std::llround(std::fabs(days - whole) * kMsecsPerDay);
    const QDate date = dayZero().addDays(qint64(whole));
    return QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(msecs);
}

double daysFromDate(const QDateTime& dateTime)
{
    const qint64 whole = dayZero().daysTo(dateTime.date());
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / kMsecsPerDay;
    return whole < 0 ? double(whole) - fraction : double(whole) + fraction;
}

} // namespace duxo::plans::adtg
