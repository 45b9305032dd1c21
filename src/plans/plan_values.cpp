#include "plans/plan_values.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace duxo::plans {

using planner::TextPair;

namespace {

enum class Fix { Refuse, Zero, Empty };

struct Rule {
    const char* field;
    Fix fix;
    double min;
    double max;
};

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
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok)
        return d;
    const double comma = QLocale(QLocale::German).toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(comma) : std::nullopt;
}

QString shown(const QVariant& value)
{
    if (holdsNumber(value))
        return QString::number(value.toDouble(), 'g', 6);
    return QStringLiteral("\"%1\"").arg(value.toString().left(20));
}

struct Report {
    QStringList de;
    QStringList en;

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
    std::array<int, kRules.size()> columns{};
    for (std::size_t i = 0; i < kRules.size(); ++i)
        columns[i] = pos.columnIndex(QLatin1StringView(kRules[i].field));
    const int ident = pos.columnIndex(QStringLiteral("IDENT"));

    Report report;
    for (QVariantList& row : pos.rows) {
        const QString record = ident >= 0 && ident < row.size() ? row[ident].toString() : QString();
        // A record that cannot be placed stays in the list as it was read, so that saving keeps it.
        const QVariantList asRead = row;
        bool refused = false;
        for (std::size_t i = 0; i < kRules.size(); ++i) {
            const Rule& rule = kRules[i];
            if (columns[i] < 0 || columns[i] >= row.size() || row[columns[i]].isNull())
                continue;
            QVariant& value = row[columns[i]];
            std::optional<double> number;
            if (holdsNumber(value))
                number = value.toDouble();
            else if (value.typeId() == QMetaType::QString)
                number = spelledNumber(value.toString());
            const bool possible = number && std::isfinite(*number) && *number >= rule.min && *number <= rule.max
                && !(rule.fix == Fix::Empty && *number == 0.0);
            if (possible) {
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
            if (refused)
                break;
        }
        if (refused)
            row = asRead;
    }
    return report.message();
}

bool placeable(double coordinate)
{
    return std::isfinite(coordinate) && std::abs(coordinate) <= kMaxMeasure;
}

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

bool holdsNumber(const QVariant& value)
{
    return holdsInteger(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

} // namespace duxo::plans
