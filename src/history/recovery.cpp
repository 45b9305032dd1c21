#include "recovery.h"

#include "autosave.h"
#include "history.h"
#include "snapshot.h"

#include "planner/numbers.h"
#include "planner/state.h"
#include "plans/pair_stamp.h"
#include "plans/plan_files.h"
#include "scene/camera_reset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace duxo::history {

namespace {

const QString kFolderPattern = QStringLiteral("planner-*");

// The time in the chosen language's short form, as the printed pages date the plan.
QString question(const planner::Planner& p, const QDateTime& written)
{
    const QString when = planner::numberLocale(p.german()).toString(written, QLocale::ShortFormat);
    if (p.german())
        return QStringLiteral("Ungespeicherte Planung vom %1 wiederherstellen?").arg(when);
    return QStringLiteral("Restore the unsaved plan from %1?").arg(when);
}

const planner::TextPair kConfirmDelete{
    QStringLiteral("Die ungespeicherte Planung wird endgültig gelöscht. Wirklich löschen?"),
    QStringLiteral("The unsaved plan will be deleted for good. Delete it?")};
const planner::TextPair kNotRestored{QStringLiteral("Die ungespeicherte Planung kann nicht wiederhergestellt werden."),
                                     QStringLiteral("The unsaved plan cannot be restored.")};

void removeFolder(LeftPair& left)
{
    left.lock->unlock();
    QDir(left.folder).removeRecursively();
}

QString readName(const QString& folder)
{
    QFile file(QDir(folder).filePath(kRecoveryName));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool restore(planner::Planner& p, const LeftPair& left)
{
    const auto read = plans::readPlanFiles(QDir(left.folder).filePath(kRecoveryHeader));
    if (const planner::TextPair* error = std::get_if<planner::TextPair>(&read)) {
        p.ui.message(planner::text(p, kNotRestored) + u'\r' + planner::text(p, *error));
        return false;
    }
    if (!restoreSnapshot(p, std::get<Snapshot>(read), ViewKept::No))
        return false;
    p.controls.setText(QStringLiteral("SaveDialog"), left.name);
    // What the named pair held when the copy was taken is not known here.
    plans::rememberPair(p, {});
    const QString shown = left.name.isEmpty() ? QStringLiteral("PLAN1.HMZ") : left.name;
    p.controls.setCaption(planner::kMainWindow, p.captionFORM1 + QStringLiteral("  >>  ") + shown);
    p.modified = true;
    return true;
}

} // namespace

std::vector<LeftPair> leftPairs(const QString& root, const QString& ownFolder)
{
    std::vector<LeftPair> found;
    const QFileInfoList folders = QDir(root).entryInfoList({kFolderPattern}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        const QString path = folder.absoluteFilePath();
        if (!ownFolder.isEmpty() && QFileInfo(ownFolder).absoluteFilePath() == path)
            continue;
        auto lock = std::make_shared<QLockFile>(QDir(path).filePath(kRecoveryLock));
        lock->setStaleLockTime(0);
        // A running planner holds its lock; a crashed one's lock is stale and taken over.
        if (!lock->tryLock(0))
            continue;
        // A save interrupted at any step leaves files that opening can take (a new header still beside
        // its name, say), so any of them is a copy to offer. Only a folder without one holds nothing of
        // the user's.
        const plans::PairFiles pair(QDir(path).filePath(kRecoveryHeader));
        QDateTime written;
        for (const QString& file : {pair.header, pair.positions, pair.newHeader, pair.newPositions, pair.oldPositions}) {
            const QFileInfo info(file);
            if (info.exists() && (!written.isValid() || info.lastModified() > written))
                written = info.lastModified();
        }
        LeftPair left{path, written, readName(path), lock};
        if (!written.isValid()) {
            removeFolder(left);
            continue;
        }
        found.push_back(std::move(left));
    }
    std::sort(found.begin(), found.end(), [](const LeftPair& a, const LeftPair& b) { return a.written > b.written; });
    return found;
}

bool offerRecovery(planner::Planner& p, Autosave& autosave, History& history, const QString& root)
{
    for (LeftPair& left : leftPairs(root, autosave.folder())) {
        if (p.ui.question(question(p, left.written)) == planner::Answer::Yes) {
            // A copy that cannot be read goes only when the user says so.
            if (!restore(p, left)) {
                if (p.ui.question(planner::text(p, kConfirmDelete)) == planner::Answer::Yes)
                    removeFolder(left);
                continue;
            }
            history.reset();
            // The plan is safe in this planner's own pair before the old one goes.
            autosave.saveNow(true);
            if (autosave.lastError().de.isEmpty())
                removeFolder(left);
            return true;
        }
        if (p.ui.question(planner::text(p, kConfirmDelete)) == planner::Answer::Yes)
            removeFolder(left);
    }
    return false;
}

} // namespace duxo::history
