#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

namespace duxo::planner {
class Planner;
}

namespace duxo::history {

class Autosave;
class History;

// A recovery pair a planner left behind without ending cleanly. While this is held, its folder is
// locked, so no other planner offers it at the same time.
struct LeftPair {
    QString folder;
    QDateTime written;
    // The plan's file name in the save dialog when it was written; empty for a plan never saved.
    QString name;
    std::shared_ptr<QLockFile> lock;
};

// The pairs under `root` whose planners are no longer running, newest first; `ownFolder` is skipped.
// Folders of ended planners without a pair are removed on the way.
std::vector<LeftPair> leftPairs(const QString& root, const QString& ownFolder);

// At start: for each pair a planner left, asks "Ungespeicherte Planung vom <Datum Uhrzeit>
// wiederherstellen?". Yes opens it as a changed plan (with its former file name in the caption when it
// had one), keeps it in this planner's own pair and removes the old one; No removes it after a second
// confirmation. After one plan was restored the others wait for the next start. True when one was.
bool offerRecovery(planner::Planner& p, Autosave& autosave, History& history, const QString& root);

} // namespace duxo::history
