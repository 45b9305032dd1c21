#pragma once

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

// The position file beside a header file: the header's full path with its last three characters
// replaced by "POS" ("KUECHE.HMZ" gives "KUECHE.POS", "KUECHE1" gives "KUECPOS"). Empty when that
// would not name another file in the same folder: a file name of fewer than three characters, or one
// that already ends in "POS" (the pair would be one file).
QString positionFileName(const QString& headerFile);

// A working table as a recordset and back. Texts become wide-text columns, REAL columns doubles and
// INTEGER columns integers; a column that holds a value its declared type cannot take, or has no
// declared type and holds texts (the hinge side ANSCHLAG is an integer until the first update writes
// it as text), is written as text, so no value is lost. Deleted rows of a recordset are left out.
Table toRecordset(const catalogue::PlainTable& table);
catalogue::PlainTable toPlainTable(const Table& recordset);

// One table file read whole; what is wrong with it (unreadable, not a recordset, truncated, damaged) is
// said in both languages, naming the file.
std::variant<Table, planner::TextPair> readRecordsetFile(const QString& file);

// Both tables of a plan pair, read and checked.
struct PlanTables {
    catalogue::PlainTable kopf;
    catalogue::PlainTable pos;
};

// Reads the header file and its position file completely and checks that they hold a plan: readable
// recordsets, a header record with a known assortment and room measures, and every field that opening
// reads. What is wrong is said in both languages, naming the file.
std::variant<PlanTables, planner::TextPair> readPlanFiles(const QString& headerFile);

// Writes the pair so that a failure never destroys the pair that was there: both tables go to temporary
// files beside their targets first, and only when both are complete do they replace the old files.
// Nothing when it worked, otherwise what went wrong in both languages.
std::optional<planner::TextPair> writePlanFiles(const QString& headerFile, const catalogue::PlainTable& kopf,
                                                const catalogue::PlainTable& pos);

// The plan on screen made anew from `plan`, the way opening makes it: both working tables take its
// records, then the room, the settings, the stored views, every article and the front and handle passes
// follow from them; the planning tool button is down. Captions, file names, cameras and `modified` stay
// as they are. What a table refused is said in both languages; the tables and the plan on screen are
// then unchanged.
std::optional<planner::TextPair> rebuildPlan(planner::Planner& p, const PlanTables& plan);

// Builds the articles of the rows `rows` of the loaded position list `pos` the way opening builds every
// article (placement, stored name, hinge side, sizes, texture density), then runs the front and handle
// passes. The other articles are left as they are.
void rebuildArticles(planner::Planner& p, const catalogue::PlainTable& pos, const QSet<int>& rows);

// "Neu": asks whether to save a modified plan (Yes saves, No goes on, Cancel keeps the plan), then
// removes every article and its position record and shows the planning view. False when the plan
// stayed, because the user cancelled or the save did not happen.
bool neu2Click(planner::Planner& p);

// "Öffnen": asks for a plan file (.HMZ or .TJ3), reads and checks the pair before anything changes
// (a bad pair is reported and the plan on screen stays), asks to save the current plan as "Neu" does,
// then rebuilds room, settings, stored views and every article from the files, applies the plan's
// assortment and shows it in the planning view. The cover panel is up while it works and gone after,
// also when it stops. An older plan version is opened after a warning. `modified` is left as it was.
void oeffnenClick(planner::Planner& p);
// "Öffnen" of the plan file `name`, as chosen in the dialog (a plan given on the command line).
void openPlan(planner::Planner& p, const QString& name);

// "Speichern": asks for the file name; a modified plan gets its header rebuilt and the pair written
// (the previous files stay whole if that fails, and the plan stays modified). A plan without changes
// writes nothing.
void SpeichernClick(planner::Planner& p);

} // namespace duxo::plans
