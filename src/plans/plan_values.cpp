/*
 * Checks and repairs the numbers of a plan read from disk before the plan is rebuilt from them.
 * Position records are checked against the kRules table, where each field has an allowed range and
 * a Fix that says what becomes of an impossible value. A Report gathers one line per change in
 * German and English. Room measures in the header are clamped separately. repairPlanValues runs
 * both checks and joins their messages into one that names the file; holdsInteger and holdsNumber
 * decide which QVariant counts as a number throughout.
 */
#include "plans/plan_values.h"

#include "plans/plan_pair.h"
#include "scene/room.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace duxo::plans {

using planner::TextPair;

namespace {

// Refuse keeps the whole record as it was read and stops checking it; Zero writes 0.0; Empty
// writes a null QVariant, so the catalogue size applies.
enum class Fix { Refuse, Zero, Empty };

// One checked field: a value is possible only when it is a finite number with min <= value <= max,
// both bounds included.
struct Rule {
    const char* field;
    Fix fix;
    double min;
    double max;
};

// The four Refuse fields come first, so a refused record is checked no further than its placement.
const std::array<Rule, 14> kRules{{
    {"X", Fix::Refuse, -kMaxMeasure, kMaxMeasure},
    {"Y", Fix::Refuse, -kMaxMeasure, kMaxMeasure},
    {"Z", Fix::Refuse, -kMaxMeasure, kMaxMeasure},
    // The engine brings any finite angle into a turn of its own.
    {"WINKEL", Fix::Refuse, -HUGE_VAL, HUGE_VAL},
    {"PITCHANGLE", Fix::Zero, -HUGE_VAL, HUGE_VAL},
    {"BREITE", Fix::Empty, 0.0, kMaxMeasure},
    {"TIEFE", Fix::Empty, 0.0, kMaxMeasure},
    {"HOEHE", Fix::Empty, 0.0, kMaxMeasure},
    {"SOCKELHINTEN", Fix::Zero, -kMaxMeasure, kMaxMeasure},
    {"SOCKELLINKS", Fix::Zero, -kMaxMeasure, kMaxMeasure},
    {"SOCKELRECHTS", Fix::Zero, -kMaxMeasure, kMaxMeasure},
    {"APLLINKS", Fix::Zero, -kMaxMeasure, kMaxMeasure},
    {"APLRECHTS", Fix::Zero, -kMaxMeasure, kMaxMeasure},
    {"APLHINTEN", Fix::Zero, -kMaxMeasure, kMaxMeasure},
}};

// Lines of the message beyond these are counted, not listed.
constexpr int kListed = 20;


// The number a text spells, with a decimal point or a decimal comma.
std::optional<double> spelledNumber(const QString& text)
{
    // The C locale reads a decimal point ("12.5"); a text it rejects is tried as German, where the
    // comma is the decimal sign.
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok)
        return d;
    const double comma = QLocale(QLocale::German).toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(comma) : std::nullopt;
}

// How a value appears in a message: a number with six significant digits (12345.678 shows as
// "12345.7"), any other value quoted and cut to 20 characters.
QString shown(const QVariant& value)
{
    if (holdsNumber(value))
        return QString::number(value.toDouble(), 'g', 6);
    return QStringLiteral("\"%1\"").arg(value.toString().left(20));
}

struct Report {
    QStringList de;
    QStringList en;

    // Adds one line per language in the form "record: field = value – outcome".
    void add(const QString& record, const char* field, const QVariant& value, const TextPair& outcome)
    {
        const QString what = QStringLiteral("%1: %2 = %3").arg(record, QLatin1StringView(field), shown(value));
        de << QStringLiteral("%1 – %2").arg(what, outcome.de);
        en << QStringLiteral("%1 – %2").arg(what, outcome.en);
    }

    std::optional<TextPair> message() const
    {
        if (de.isEmpty())
            return std::nullopt;
        // Keeps the first kListed lines and adds a count of the rest: 25 lines give 20 lines and
        // "… and 5 more". Lines are joined with carriage returns.
        const auto listed = [](const QStringList& lines, const QString& more) {
            QStringList shownLines = lines.mid(0, kListed);
            if (lines.size() > kListed)
                shownLines << more.arg(lines.size() - kListed);
            return shownLines.join(u'\r');
        };
        return TextPair{QStringLiteral("Einige Positionen enthielten unmögliche Werte:\r%1")
                            .arg(listed(de, QStringLiteral("… und %1 weitere"))),
                        QStringLiteral("Some positions held impossible values:\r%1")
                            .arg(listed(en, QStringLiteral("… and %1 more")))};
    }
};

const TextPair kLeftOut{QStringLiteral("nicht geladen"), QStringLiteral("not loaded")};
const TextPair kZero{QStringLiteral("auf 0 gesetzt"), QStringLiteral("set to 0")};
const TextPair kCatalogueSize{QStringLiteral("Katalogmaß verwendet"), QStringLiteral("catalogue size used")};
const TextPair kReadAsNumber{QStringLiteral("als Zahl gelesen"), QStringLiteral("read as a number")};

} // namespace

std::optional<TextPair> repairPositionValues(catalogue::PlainTable& pos)
{
    // Each column is looked up once per table; a missing field gives a negative index, and that
    // field is skipped for every row.
    std::array<int, kRules.size()> columns{};
    for (std::size_t i = 0; i < kRules.size(); ++i)
        columns[i] = pos.columnIndex(QLatin1StringView(kRules[i].field));
    const int ident = pos.columnIndex(QStringLiteral("IDENT"));

    Report report;
    for (QVariantList& row : pos.rows) {
        // The record is named by its IDENT; the name is empty when the column is missing or the
        // row is too short.
        const QString record = ident >= 0 && ident < row.size() ? row[ident].toString() : QString();
        // A record that cannot be placed stays in the list as it was read, so that saving keeps it.
        const QVariantList asRead = row;
        bool refused = false;
        for (std::size_t i = 0; i < kRules.size(); ++i) {
            const Rule& rule = kRules[i];
            // A missing column, a short row or a null value is left alone, so empty fields stay
            // empty.
            if (columns[i] < 0 || columns[i] >= row.size() || row[columns[i]].isNull())
                continue;
            QVariant& value = row[columns[i]];
            // Only a numeric variant or text can give a number; any other type leaves number empty
            // and counts as impossible.
            std::optional<double> number;
            if (holdsNumber(value))
                number = value.toDouble();
            else if (value.typeId() == QMetaType::QString)
                number = spelledNumber(value.toString());
            // For an Empty rule, 0 is impossible as well, because an article cannot have a size of
            // 0.
            const bool possible = number && std::isfinite(*number) && *number >= rule.min && *number <= rule.max
                && !(rule.fix == Fix::Empty && *number == 0.0);
            if (possible) {
                // A text that spells a possible number is replaced by the double and reported, so
                // later code sees a number.
                if (!holdsNumber(value)) {
                    report.add(record, rule.field, value, kReadAsNumber);
                    value = *number;
                }
                continue;
            }
            switch (rule.fix) {
            case Fix::Refuse:
                report.add(record, rule.field, value, kLeftOut);
                refused = true;
                break;
            case Fix::Zero:
                report.add(record, rule.field, value, kZero);
                value = 0.0;
                break;
            case Fix::Empty:
                report.add(record, rule.field, value, kCatalogueSize);
                value = QVariant();
                break;
            }
            // A refused record is not checked further; its remaining fields are neither changed
            // nor reported.
            if (refused)
                break;
        }
        // Restoring the copy undoes any change made earlier in this row, so the record is saved
        // back exactly as it was read.
        if (refused)
            row = asRead;
    }
    return report.message();
}

bool placeable(double coordinate)
{
    // This uses the same bound as the X, Y and Z rules, so a record those rules accepted is always
    // placeable.
    return std::isfinite(coordinate) && std::abs(coordinate) <= kMaxMeasure;
}

std::optional<TextPair> tooManyPositions(const QString& file, const catalogue::PlainTable& pos)
{
    // A list of exactly kMaxPositions records is still accepted.
    if (pos.rows.size() <= kMaxPositions)
        return std::nullopt;
    const QString count = QString::number(pos.rows.size());
    const QString most = QString::number(kMaxPositions);
    return aboutFile(file,
                     QStringLiteral("Die Planung hat %1 Artikel; eine Planung kann höchstens %2 haben.").arg(count, most),
                     QStringLiteral("The plan has %1 articles; a plan can have at most %2.").arg(count, most));
}

std::optional<TextPair> repairRoomValues(catalogue::PlainTable& kopf)
{
    // Only the first row is checked. With no rows there is nothing to check.
    if (kopf.rows.isEmpty())
        return std::nullopt;
    struct Measure {
        const char* field;
        float min;
        float max;
    };
    const std::array<Measure, 3> measures{{{"RAUMBREITE", scene::kMinRoomSide, scene::kMaxRoomSide},
                                           {"RAUMTIEFE", scene::kMinRoomSide, scene::kMaxRoomSide},
                                           {"RAUMHOEHE", scene::kMinRoomHeight, scene::kMaxRoomHeight}}};
    QStringList de;
    QStringList en;
    QVariantList& header = kopf.rows.first();
    for (const Measure& measure : measures) {
        const int column = kopf.columnIndex(QLatin1StringView(measure.field));
        // A missing column or a value that is not numeric is skipped. Unlike the position check,
        // text is not read as a number here.
        if (column < 0 || column >= header.size() || !holdsNumber(header[column]))
            continue;
        const double value = header[column].toDouble();
        if (std::isfinite(value) && value >= measure.min && value <= measure.max)
            continue;
        // NaN has no nearest allowed value, so it becomes the minimum. Infinities and other values
        // clamp to the nearer bound: a width of 0 becomes kMinRoomSide, and 1e38 becomes
        // kMaxRoomSide.
        const double limited = std::isnan(value) ? measure.min : std::clamp(value, double(measure.min), double(measure.max));
        const QString what = QStringLiteral("%1 = %2").arg(QLatin1StringView(measure.field), shown(header[column]));
        de << QStringLiteral("%1 – auf %2 gesetzt").arg(what, QString::number(limited));
        en << QStringLiteral("%1 – set to %2").arg(what, QString::number(limited));
        header[column] = limited;
    }
    if (de.isEmpty())
        return std::nullopt;
    return TextPair{QStringLiteral("Der Planungskopf enthielt unmögliche Raummaße (erlaubt: Breite und Tiefe %1 bis "
                                   "%2 cm, Höhe %3 bis %4 cm):\r%5")
                        .arg(scene::kMinRoomSide).arg(scene::kMaxRoomSide).arg(scene::kMinRoomHeight)
                        .arg(scene::kMaxRoomHeight).arg(de.join(u'\r')),
                    QStringLiteral("The plan header held impossible room measures (allowed: width and depth %1 to %2 "
                                   "cm, height %3 to %4 cm):\r%5")
                        .arg(scene::kMinRoomSide).arg(scene::kMaxRoomSide).arg(scene::kMinRoomHeight)
                        .arg(scene::kMaxRoomHeight).arg(en.join(u'\r'))};
}

std::optional<TextPair> repairPlanValues(const QString& headerFile, catalogue::PlainTable& kopf,
                                         catalogue::PlainTable& pos)
{
    QStringList de;
    QStringList en;
    // The room message comes before the position message in the joined text.
    for (const std::optional<TextPair>& part : {repairRoomValues(kopf), repairPositionValues(pos)}) {
        if (!part)
            continue;
        de << part->de;
        en << part->en;
    }
    if (de.isEmpty())
        return std::nullopt;
    return aboutFile(headerFile, de.join(u'\r'), en.join(u'\r'));
}

// Only integer types of these widths count as integers; bool and character types do not.
bool holdsInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Double and Float count as numbers besides the integer types. Text never counts, even when it
// spells a number.
bool holdsNumber(const QVariant& value)
{
    return holdsInteger(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

} // namespace duxo::plans
