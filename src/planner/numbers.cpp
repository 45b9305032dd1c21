/*
 * Reads typed numbers and writes stored sizes in the chosen language. The reader accepts the
 * foreign decimal mark only where it cannot be a thousands separator; the writers give the
 * shortest text that reads back as the same float.
 */
#include "numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace duxo::planner {

namespace {

bool digitsOnly(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Whether the mark at `at` may be a thousands separator: a leading group of one to three digits (not
// a lone 0) before it and exactly three digits after it.
bool mayGroup(QStringView text, qsizetype at)
{
    QStringView before = text.left(at);
    if (before.startsWith(u'-') || before.startsWith(u'+'))
        before = before.mid(1);
    const QStringView after = text.mid(at + 1);
    // Example: "1.000" gives before "1" and after "000", so the mark may group; "0.500" is
    // excluded by the lone 0, and "2.5" by a one-digit tail.
    return digitsOnly(before) && before.size() <= 3 && before != u"0" && digitsOnly(after) && after.size() == 3;
}

} // namespace

QLocale numberLocale(bool german)
{
    QLocale locale = german ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedStates);
    // Writing omits group separators and reading refuses them, so neither the planner's output nor
    // its input can show a thousand as "1.000".
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

std::optional<double> readNumber(const QString& typed, const QLocale& language)
{
    const QString decimal = language.decimalPoint();
    const QString other = decimal == u"," ? QStringLiteral(".") : QStringLiteral(",");
    QString text = typed.trimmed();
    if (const qsizetype at = text.indexOf(other); at >= 0) {
        // German, "2.5": decimal ",", other ".", at 1, one mark, no comma, mayGroup false, so the
        // text becomes "2,5" and reads as 2.5; "1.000" and "1.2,5" are refused.
        if (text.count(other) > 1 || text.contains(decimal) || mayGroup(text, at))
            return std::nullopt;
        text.replace(at, 1, decimal);
    }
    QLocale reader = language;
    reader.setNumberOptions(reader.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = reader.toDouble(text, &ok);
    // The limit keeps every accepted value representable as a float, which is how the planner
    // stores it.
    if (!ok || !std::isfinite(value) || std::abs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return value;
}

QString sizeText(const QVariant& value, const QLocale& language)
{
    bool ok = false;
    const double stored = value.isNull() ? 0.0 : value.toDouble(&ok);
    if (!ok || !std::isfinite(stored))
        return {};
    // A null variant or a non-numeric one leaves ok false and gives an empty text.
    const float kept = float(stored);
    if (std::isfinite(kept))
        return exactText(kept == 0.0f ? 0.0f : kept, language); // no "-0"
    // Beyond what a single float holds: written as stored rather than as an infinity.
    QLocale writer = language;
    writer.setNumberOptions(writer.numberOptions() | QLocale::OmitGroupSeparator);
    return writer.toString(stored, 'g', QLocale::FloatingPointShortest);
}

QString exactText(float value, const QLocale& language)
{
    char digits[64];
    // Without a precision, to_chars writes the shortest fixed-point text that round-trips the
    // float; 412.3f gives "412.3", so one decimal is passed to the locale writer.
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    const std::string_view shortest(digits, std::size_t(result.ptr - digits));
    const std::size_t point = shortest.find('.');
    const int decimals = point == std::string_view::npos ? 0 : int(shortest.size() - point - 1);
    QLocale writer = language;
    writer.setNumberOptions(writer.numberOptions() | QLocale::OmitGroupSeparator);
    return writer.toString(double(value), 'f', decimals);
}

} // namespace duxo::planner
