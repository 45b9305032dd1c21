#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

namespace duxo::planner {

// How the chosen language writes numbers: German with a decimal comma, English with a decimal point.
QLocale numberLocale(bool german);

// A number as the user types it, in the language `language` writes numbers in. Its decimal separator
// reads as one; so does the other mark ("2.5" in German, "2,5" in English) where it cannot separate
// thousands: once, without the language's own separator, and not as in "1.000" or "12,500", where
// the reader could not tell a thousand from a fraction. Thousands separators are never accepted, so
// such a text is no number rather than a thousand. Surrounding blanks are ignored; NaN, infinities and
// numbers beyond the single-precision range, in which the planner keeps its values, are no numbers.
std::optional<double> readNumber(const QString& typed, const QLocale& language);

// A stored size as the printed list, the PDF and the CSV article list write it: the shortest text that
// reads back as the single-precision value the planner keeps ("62,3" for 62.2999992, "62,25", "0,04",
// "60"), without thousands separators. Empty for an empty field or one that holds no number, so every
// output shows a missing size alike.
QString sizeText(const QVariant& value, const QLocale& language);

// The shortest text that reads back as the same single-precision value, for fields whose text is
// read again and stored (a room measure of 412.3 stays "412.3", not "412.299987792969").
QString exactText(float value, const QLocale& language);

} // namespace duxo::planner
