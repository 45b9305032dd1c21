#pragma once

#include "plans/plan_pair.h"
#include "plans/table.h"

#include "catalogue/plain_table.h"
#include "planner/texts.h"

#include <QSet>
#include <QString>

#include <optional>
#include <variant>

namespace duxo::planner {
class Planner;
}

namespace duxo::plans {

// The name a plan is saved under: the name as given when it ends in a plan suffix (".HMZ", or ".TJ3"
// of older plans, in any case), otherwise with ".HMZ" appended ("KUECHE1" is saved as "KUECHE1.HMZ"
// beside "KUECHE1.POS"), so that every header has a position file of its own.
QString planFileName(const QString& name);

// A working table as a recordset and back (the values are moved out of the recordset). Texts become
// wide-text columns, REAL columns doubles and INTEGER columns integers; a column that holds a value its declared type cannot take, or has no
// declared type and holds texts (the hinge side ANSCHLAG is an integer until the first update writes
// it as text), is written as text, so no value is lost. Deleted rows of a recordset are left out.
Table toRecordset(const catalogue::PlainTable& table);
catalogue::PlainTable toPlainTable(Table recordset);

// Both tables of a plan pair, read and checked.
struct PlanTables {
    catalogue::PlainTable kopf;
    catalogue::PlainTable pos;
    // What opening found of an interrupted save and which plan it took (see readPair).
    std::optional<planner::TextPair> notice;
};

// Reads the header file and its position file completely and checks that they hold a plan: readable
// recordsets of bounded size, a header record with a known assortment and room measures, and every field
// that opening reads. A pair left half-replaced by an interrupted save gives the complete old or new plan
// (readPair). What is wrong is said in both languages, naming the file.
std::variant<PlanTables, planner::TextPair> readPlanFiles(const QString& headerFile);

// Writes the pair crash-safely (writePair): the previous pair stays whole unless the new one is
// completely on disk. Nothing when it worked, otherwise what went wrong in both languages. This is the
// one way the program writes a pair of plan tables, also for copies kept outside the user's plans.
std::optional<planner::TextPair> writePlanFiles(const QString& headerFile, const catalogue::PlainTable& kopf,
                                                const catalogue::PlainTable& pos,
                                                const SaveCheckpoint& checkpoint = {});

// The plan on screen made anew from `plan`, the way opening makes it: both working tables take its
// records, then the room, the settings, the stored views, every article and the front and handle passes
// follow from them; the planning tool button is down. Captions, file names, cameras and `modified` stay
// as they are. What a table refused is said in both languages; the tables and the plan on screen are
// then unchanged.
std::optional<planner::TextPair> rebuildPlan(planner::Planner& p, const PlanTables& plan);

// Builds the articles of the rows `rows` of the loaded position list `pos` the way opening builds every
// article (placement, stored name, hinge side, sizes, texture density). The other articles are left as
// they are; the front and handle passes are the caller's.
void rebuildArticles(planner::Planner& p, const catalogue::PlainTable& pos, const QSet<int>& rows);

// Takes the room, the assortment, the colour settings, the stored views and the sun's position from the
// plan header `kopf` and loads the library's textures for them, as opening does; the front and handle
// passes are the caller's.
void applyHeader(planner::Planner& p, const catalogue::PlainTable& kopf);

// "Neu": asks whether to save a modified plan (Yes saves, No goes on, Cancel keeps the plan), then
// removes every article and its position record and shows the planning view. False when the plan
// stayed, because the user cancelled or the save did not happen.
bool neu2Click(planner::Planner& p);

// "Öffnen": asks for a plan file (.HMZ or .TJ3) in the folder plans were last used in, reads and checks
// the pair before anything changes (a bad pair is reported and the plan on screen stays), asks to save
// the current plan as "Neu" does, then rebuilds room, settings, stored views and every article from the
// files, applies the plan's assortment and shows it in the planning view. Records with impossible values
// are repaired or left out, and one message names them. The cover panel is up while it works and gone
// after, also when it stops. An older plan version is opened after a warning. `modified` is left as it was.
void oeffnenClick(planner::Planner& p);
// "Öffnen" of the plan file `name`, as chosen in the dialog (a plan given on the command line).
void openPlan(planner::Planner& p, const QString& name);

// "Speichern": asks for the file name (starting in the folder plans were last used in), gives it the plan
// suffix when it has none, rebuilds the header and writes the pair, also for a plan without changes.
// True when the pair is on disk; false when the user cancelled or the save failed (said in a message;
// the previous files stay whole and the plan stays modified).
bool SpeichernClick(planner::Planner& p);

} // namespace duxo::plans
