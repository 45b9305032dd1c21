#pragma once

#include "plans/table.h"

#include "planner/texts.h"

#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace duxo::plans {

// The position file beside a header file: the header's full path with its last three characters
// replaced by "POS" ("KUECHE.HMZ" gives "KUECHE.POS"; a plan saved the old way without a suffix,
// "KUECHE1", has "KUECPOS"). Empty when that would not name another file in the same folder: a file
// name of fewer than three characters, or one that already ends in "POS" (the pair would be one file).
QString positionFileName(const QString& headerFile);

// The files of one pair on disk: the pair itself and the files a save keeps beside it while it replaces
// the pair (they are gone again once a save or an opening has finished).
struct PairFiles {
    explicit PairFiles(const QString& headerFile);

    QString header;
    QString positions;
    QString newHeader;    // header + ".new"
    QString newPositions; // positions + ".new"
    QString oldPositions; // positions + ".bak"
};

// The steps of a save, in order. What is on disk when a save stops before a step is described at
// writePair in plan_pair.cpp.
enum class SaveStep {
    WritePositions,
    WriteHeader,
    SyncFolder,
    KeepOldPositions,
    PlacePositions,
    PlaceHeader,
    DropOldPositions,
};

// Asked before every step of a save; false stops the save right there and leaves the disk as a crash
// at that point would (for testing what opening makes of it).
using SaveCheckpoint = std::function<bool(SaveStep)>;

// The header field that links a header to its position file: the SHA-256 of the position file's bytes,
// as hexadecimal text. Plans saved before it was introduced lack it and open as they are.
inline constexpr char kPositionStampField[] = "POSPRUEFSUMME";

// Replaces the pair at headerFile by the two recordsets crash-safely: both files are written and synced
// under temporary names, the old position file is kept as a backup until the new pair is in place, and
// the folder is synced after every rename. Every write, sync and rename is checked; when one fails the
// temporary files are removed and the old pair is as it was. The header gets the stamp of the position
// file. Nothing when the pair is on disk, otherwise why not, in both languages, naming the file.
std::optional<planner::TextPair> writePair(const QString& headerFile, Table header, const Table& positions,
                                           const SaveCheckpoint& checkpoint = {});

// One table file read whole and bounded (a file too large for a plan is refused before it is read);
// what is wrong with it (unreadable, too large, not a recordset, truncated, damaged) is said in both
// languages, naming the file.
std::variant<Table, planner::TextPair> readRecordsetFile(const QString& file);

// A pair as opening takes it: the header (without its stamp) and the position list, and what the user
// should be told about an interrupted save that opening found and settled.
struct PairRead {
    Table header;
    Table positions;
    std::optional<planner::TextPair> notice;
};

// Reads the complete pair at headerFile. A pair left half-replaced by an interrupted save gives the
// complete new or old plan that is on disk (with a notice saying which) and the files are put in order
// as far as the folder allows; a position file whose stamp does not match the header is refused.
std::variant<PairRead, planner::TextPair> readPair(const QString& headerFile);

// "„file“: text" / "\"file\": text", the file named the way the platform writes paths.
planner::TextPair aboutFile(const QString& file, const QString& de, const QString& en);

} // namespace duxo::plans
