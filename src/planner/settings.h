#pragma once

#include <QString>

namespace duxo::planner {

// The current colour and fitting choices. They come from the default-settings record at start-up,
// from a pick in the catalogue and from an opened plan; the plan header stores them. Several hold
// only a few characters: a longer value is cut to that capacity wherever it is assigned, because
// stored plans and the catalogue's colour numbers rely on the short form.
struct CurrentSettings {
    QString aktKATPLANEN;
    QString aktKAT3D;
    QString aktBODEN;
    QString aktWAND;
    QString aktWELE;
    QString aktDECKE;
    QString aktFRONT;  // 20
    QString aktFRONT2; // 20
    QString aktSOCKEL; // 4
    QString aktAPL;    // 4
    QString aktKORPUS; // 4
    QString aktREGAL;  // 4
    QString aktNISCHE; // 4
    QString aktLH;     // 4
    QString aktDEKOFARBE; // 4
    QString aktFLIESE; // 4
    QString aktGRIFF;  // 5
    // Set by the front pass.
    QString aktFRONTCORE = QStringLiteral("_PLAN");  // 20
    QString aktFRONTCORE2 = QStringLiteral("_PLAN"); // 20
    QString aktFRONTREF = QStringLiteral("0");       // 5
    QString aktFRONTREF2 = QStringLiteral("0");      // 5

    // The setting stored under a default-settings / plan-header field name ("FRONT", "GRIFF",
    // "KATPLANEN", ...), or nullptr for a name that is not a setting.
    QString* byField(const QString& field);
    // 0 for the unbounded texts.
    static int capacity(const QString& field);
    // Assigns under a field name, cut to its capacity; false for an unknown field.
    bool assign(const QString& field, const QString& value);
    // The field names in the order of the default-settings record (KATPLANEN first, GRIFF last).
    static const QStringList& vorgabeFields();
};

QString capped(const QString& value, int capacity);

} // namespace duxo::planner
