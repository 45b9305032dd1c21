/*
 * Names an undo step by comparing the plan before and after it, returning the first match in a
 * fixed order of checks. New or missing IDENTs decide first, then header fields (room, range,
 * settings, colours), then per-field differences of position records present in both, then the sun
 * position, and otherwise the generic change. Every field is read by column name through `value`,
 * so a column missing from a table never fails a lookup. The gesture only decides between names
 * for the same difference.
 */
#include "step_names.h"

#include <QSet>

namespace duxo::history {

using catalogue::PlainTable;
using planner::TextPair;

namespace {

const TextPair kPlace{QStringLiteral("Artikel einfügen"), QStringLiteral("Place article")};
const TextPair kCopy{QStringLiteral("Kopieren"), QStringLiteral("Copy")};
const TextPair kDelete{QStringLiteral("Löschen"), QStringLiteral("Delete")};
const TextPair kMove{QStringLiteral("Verschieben"), QStringLiteral("Move")};
const TextPair kTurn{QStringLiteral("Drehen"), QStringLiteral("Turn")};
const TextPair kProperties{QStringLiteral("Objekteigenschaften"), QStringLiteral("Object properties")};
const TextPair kFront{QStringLiteral("Frontfarbe zuweisen"), QStringLiteral("Assign front colour")};
const TextPair kHinge{QStringLiteral("Anschlag wechseln"), QStringLiteral("Change hinge")};
const TextPair kPlinth{QStringLiteral("Sockel"), QStringLiteral("Plinth")};
const TextPair kWorktop{QStringLiteral("Arbeitsplatte"), QStringLiteral("Worktop")};
const TextPair kRoom{QStringLiteral("Raummaße"), QStringLiteral("Room measures")};
const TextPair kSun{QStringLiteral("Sonne verschieben"), QStringLiteral("Move sun")};
// The lighting presets by their buttons.
const std::pair<QLatin1StringView, TextPair> kPresets[] = {
    {QLatin1StringView("speedbuttonKUNSTLICHT"), {QStringLiteral("Kunstlicht"), QStringLiteral("Artificial light")}},
    {QLatin1StringView("speedbuttonBEWOELKT"), {QStringLiteral("Bewölkt"), QStringLiteral("Cloudy")}},
    {QLatin1StringView("speedbuttonSONNIG"), {QStringLiteral("Sonnig"), QStringLiteral("Sunny")}},
};
const TextPair kRange{QStringLiteral("Sortiment"), QStringLiteral("Range")};
const TextPair kColour{QStringLiteral("Farbwahl"), QStringLiteral("Colour choice")};
const TextPair kChange{QStringLiteral("Änderung"), QStringLiteral("Change")};

// The header settings by field, in the order a name is looked for.
struct SettingName {
    const char* field;
    TextPair name;
};
// Order decides when several settings changed at once: if FRONT and GRIFF both differ, the step is
// named Front colour.
const SettingName kSettings[] = {
    {"FRONT", {QStringLiteral("Frontfarbe"), QStringLiteral("Front colour")}},
    {"FRONT2", {QStringLiteral("Einstreu-Frontfarbe"), QStringLiteral("Front colour 2")}},
    {"GRIFF", {QStringLiteral("Griff"), QStringLiteral("Handle")}},
    {"APL", {QStringLiteral("Arbeitsplatte"), QStringLiteral("Worktop")}},
    {"SOCKEL", {QStringLiteral("Sockel"), QStringLiteral("Plinth")}},
};

// The column is looked up by name on each call. A missing column or a short row gives an invalid
// QVariant, and two of those compare equal, so a field absent from both snapshots never counts as
// changed.
QVariant value(const PlainTable& table, const QVariantList& row, const char* field)
{
    const int column = table.columnIndex(QLatin1StringView(field));
    return column >= 0 && column < row.size() ? row[column] : QVariant();
}

// Duplicate IDENTs collapse into one entry, and rows without an IDENT column all give the empty
// string.
QSet<QString> idents(const PlainTable& pos)
{
    QSet<QString> names;
    for (const QVariantList& row : pos.rows)
        names.insert(value(pos, row, "IDENT").toString());
    return names;
}

// The fields of the position records that differ between before and after, for articles in both.
QSet<QString> changedFields(const PlainTable& before, const PlainTable& after)
{
    QHash<QString, const QVariantList*> old;
    for (const QVariantList& row : before.rows)
        old.insert(value(before, row, "IDENT").toString(), &row);
    QSet<QString> fields;
    for (const QVariantList& row : after.rows) {
        const QVariantList* was = old.value(value(after, row, "IDENT").toString());
        // Articles new in `after` are skipped here, because they were already handled by the IDENT
        // sets. A whole-row comparison first spares the column-by-column check for unchanged
        // records.
        if (!was || *was == row)
            continue;
        for (const auto& column : after.columns) {
            const int b = before.columnIndex(column.name);
            const int a = after.columnIndex(column.name);
            // A column that `before` lacks, or a row too short to hold it, counts as changed.
            // Names are upper-cased so that the exact lookups below match.
            if (b < 0 || b >= was->size() || a >= row.size() || (*was)[b] != row[a])
                fields.insert(column.name.toUpper());
        }
    }
    return fields;
}

bool headerDiffers(const Snapshot& before, const Snapshot& after, const char* field)
{
    // Without a header on either side, no header field counts as changed, and naming falls through
    // to the position records.
    if (before.kopf.rows.isEmpty() || after.kopf.rows.isEmpty())
        return false;
    return value(before.kopf, before.kopf.rows.first(), field) != value(after.kopf, after.kopf.rows.first(), field);
}

} // namespace

TextPair stepName(const Snapshot& before, const Snapshot& after, Gesture gesture, const QString& preset)
{
    const QSet<QString> was = idents(before.pos);
    const QSet<QString> is = idents(after.pos);
    // An addition wins even when another article was removed in the same step. For example, before
    // {A,B} and after {A,C} gives Place for a catalogue drop and Copy otherwise.
    if (!(is - was).isEmpty())
        return gesture == Gesture::CatalogueDrop ? kPlace : kCopy;
    if (!(was - is).isEmpty())
        return kDelete;
    for (const char* measure : {"RAUMBREITE", "RAUMTIEFE", "RAUMHOEHE"}) {
        if (headerDiffers(before, after, measure))
            return kRoom;
    }
    if (headerDiffers(before, after, "SORTIMENT"))
        return kRange;
    for (const SettingName& setting : kSettings) {
        if (headerDiffers(before, after, setting.field))
            return setting.name;
    }
    for (const char* colour : {"KORPUS", "REGAL", "NISCHE", "LH", "FLIESE", "DEKOFARBE", "BODEN", "WAND", "WELE", "DECKE"}) {
        if (headerDiffers(before, after, colour))
            return kColour;
    }

    // The sets match whole field names only, so "SOCKEL" below never matches SOCKELLINKS.
    const QSet<QString> fields = changedFields(before.pos, after.pos);
    const auto any = [&fields](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (fields.contains(QLatin1StringView(name)))
                return true;
        }
        return false;
    };
    const bool moved = any({"X", "Y", "Z"});
    // A drag that meets a wall also turns the article: it stays a move.
    if (moved && gesture == Gesture::Pointer)
        return kMove;
    // For a command, WINKEL is checked before X/Y/Z, so a turn that also shifts the article is
    // named a turn.
    if (any({"WINKEL"}))
        return kTurn;
    if (moved)
        return kMove;
    if (any({"BREITE", "TIEFE", "HOEHE", "PITCHANGLE", "SOCKELHINTEN", "SOCKELLINKS", "SOCKELRECHTS", "APLLINKS",
             "APLRECHTS", "APLHINTEN"}))
        return kProperties;
    if (any({"FRONTNR"}))
        return kFront;
    if (any({"ANSCHLAG"}))
        return kHinge;
    if (any({"SOCKEL"}))
        return kPlinth;
    if (any({"APL"}))
        return kWorktop;
    // A preset's name is used only for a command whose `preset` equals that button's name. A drag
    // of the sun, or a command with no matching preset, is named Move sun.
    if (headerDiffers(before, after, "sphereSONNEX") || headerDiffers(before, after, "sphereSONNEZ")) {
        for (const auto& [button, name] : kPresets) {
            if (gesture == Gesture::Command && preset == button)
                return name;
        }
        return kSun;
    }
    // Reached when only fields not listed above changed, for example a header field outside these
    // checks.
    return kChange;
}

} // namespace duxo::history
