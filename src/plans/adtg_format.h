#pragma once

#include "plans/table.h"

#include <QDateTime>

namespace duxo::plans::adtg {

// Narrow text columns are stored in the code page of the Windows machine that saved the recordset; the
// planner's plan files come from German Windows.
inline constexpr char kDefaultNarrowEncoding[] = "windows-1252";

// Element tokens of a tablegram, in the order they appear in a file.
enum Token : quint8 {
    HeaderToken = 0x01,
    HandlerOptionsToken = 0x02,
    ResultDescriptorToken = 0x03,
    RecordSetContextToken = 0x10,
    TableDescriptorToken = 0x05,
    ColumnDescriptorToken = 0x06,
    OriginalRowToken = 0x07,
    ChangeRowToken = 0x0A,
    DeleteRowToken = 0x0C,
    InsertRowToken = 0x0D,
    DoneToken = 0x0F,
};

// Rows of nested (shaped) recordsets carry tokens with the high bit set.
inline constexpr quint8 kChildRowTokenBit = 0x80;

inline constexpr char kSignature[] = "TG!";
inline constexpr int kHeaderSize = 7;
inline constexpr quint8 kLittleEndian = 0x00;
inline constexpr quint8 kNarrowTextInCodePage = 0x00;

// Bits of the three-byte column descriptor presence map, read as a big-endian number.
enum PresenceBit : quint32 {
    FriendlyColumnNameBit = 0x800000,
    BaseTableOrdinalBit = 0x400000,
    BaseTableColumnOrdinalBit = 0x200000,
    BaseTableColumnNameBit = 0x100000,
    IsAutoIncrementBit = 0x000100,
    CalculationInfoBit = 0x000004,
};

inline constexpr quint16 kChapterType = 0x88;
inline constexpr quint32 kChapterFlag = 0x2000;

// Values of a text or byte column are prefixed by their byte count: one byte when every value of the
// column fits in 255 bytes, four bytes otherwise. Fixed-length columns and the number types have none.
enum class LengthPrefix { None, Short, Long };

quint64 maxValueBytes(const Column& column);
LengthPrefix lengthPrefix(const Column& column);

// Bytes of the row bitmaps: one bit per nullable column (presence map) or per column (update maps).
int presenceMapBytes(const QList<Column>& columns);
int updateMapBytes(const QList<Column>& columns);

// Dates are days since 30 December 1899; the fraction is the time of day, also for negative days.
QDateTime dateFromDays(double days);
double daysFromDate(const QDateTime& dateTime);

inline constexpr double kCurrencyScale = 10000.0;

} // namespace duxo::plans::adtg
