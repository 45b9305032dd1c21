/*
 * Maps default-settings and plan-header field names to the members of CurrentSettings, with the
 * number of characters each one keeps. assign looks the member up by name and cuts the value to
 * that capacity before storing it.
 */
#include "settings.h"

#include <QStringList>

namespace duxo::planner {

QString capped(const QString& value, int capacity)
{
    // A capacity of 0 or less leaves the value whole; "ABCDE" with capacity 4 becomes "ABCD".
    return capacity > 0 && value.size() > capacity ? value.left(capacity) : value;
}

const QStringList& CurrentSettings::vorgabeFields()
{
    // FRONTCORE, FRONTCORE2, FRONTREF and FRONTREF2 are absent, so walking this list never touches
    // the values the front pass sets.
    static const QStringList fields{
        "KATPLANEN", "KAT3D", "BODEN", "WAND", "WELE", "DECKE", "FRONT", "FRONT2", "SOCKEL",
        "APL", "KORPUS", "REGAL", "NISCHE", "LH", "DEKOFARBE", "FLIESE", "GRIFF"};
    return fields;
}

int CurrentSettings::capacity(const QString& field)
{
    if (field == u"FRONT" || field == u"FRONT2" || field == u"FRONTCORE" || field == u"FRONTCORE2")
        return 20;
    if (field == u"GRIFF" || field == u"FRONTREF" || field == u"FRONTREF2")
        return 5;
    static const QStringList four{"SOCKEL", "APL", "KORPUS", "REGAL", "NISCHE", "LH", "DEKOFARBE", "FLIESE"};
    // Every other name, KATPLANEN or an unknown one alike, gets 0 and stays unbounded.
    return four.contains(field) ? 4 : 0;
}

QString* CurrentSettings::byField(const QString& field)
{
    struct Entry {
        const char16_t* name;
        QString CurrentSettings::*member;
    };
    // The names here must match those in capacity(); a field added only here would be stored
    // uncut.
    static const Entry entries[] = {
        {u"KATPLANEN", &CurrentSettings::aktKATPLANEN}, {u"KAT3D", &CurrentSettings::aktKAT3D},
        {u"BODEN", &CurrentSettings::aktBODEN},         {u"WAND", &CurrentSettings::aktWAND},
        {u"WELE", &CurrentSettings::aktWELE},           {u"DECKE", &CurrentSettings::aktDECKE},
        {u"FRONT", &CurrentSettings::aktFRONT},         {u"FRONT2", &CurrentSettings::aktFRONT2},
        {u"SOCKEL", &CurrentSettings::aktSOCKEL},       {u"APL", &CurrentSettings::aktAPL},
        {u"KORPUS", &CurrentSettings::aktKORPUS},       {u"REGAL", &CurrentSettings::aktREGAL},
        {u"NISCHE", &CurrentSettings::aktNISCHE},       {u"LH", &CurrentSettings::aktLH},
        {u"DEKOFARBE", &CurrentSettings::aktDEKOFARBE}, {u"FLIESE", &CurrentSettings::aktFLIESE},
        {u"GRIFF", &CurrentSettings::aktGRIFF},         {u"FRONTCORE", &CurrentSettings::aktFRONTCORE},
        {u"FRONTCORE2", &CurrentSettings::aktFRONTCORE2}, {u"FRONTREF", &CurrentSettings::aktFRONTREF},
        {u"FRONTREF2", &CurrentSettings::aktFRONTREF2},
    };
    // A linear search over a small static table; the first matching name wins.
    for (const Entry& e : entries)
        if (field == e.name)
            return &(this->*e.member);
    return nullptr;
}

bool CurrentSettings::assign(const QString& field, const QString& value)
{
    QString* target = byField(field);
    // An unknown field changes nothing.
    if (!target)
        return false;
    *target = capped(value, capacity(field));
    return true;
}

} // namespace duxo::planner
