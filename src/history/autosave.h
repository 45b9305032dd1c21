#pragma once

#include "snapshot.h"

#include <QLockFile>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace duxo::planner {
class Planner;
}

namespace duxo::history {

// Where the recovery pairs of all planners live: the user's application data folder + "/recovery".
QString recoveryRoot();
// The autosave interval: 60 s, or the whole seconds in DUXO_AUTOSAVE_SECONDS (for tests).
std::chrono::milliseconds autosaveInterval();

// The file names inside a planner's recovery folder.
inline const QString kRecoveryHeader = QStringLiteral("PLAN.HMZ");
inline const QString kRecoveryLock = QStringLiteral("planner.lock");
// The name the plan had in the save dialog, when it had one.
inline const QString kRecoveryName = QStringLiteral("name.txt");

// Keeps a copy of the plan with unsaved changes in a recovery pair of this planner's own folder under
// `root`, at most `interval` after a change, so that a crash loses no work. The folder is marked as this
// running planner's by a lock file holding its process id. The plan is taken on the user-interface thread
// and written on a worker thread; a drag in progress (`busy`) is never interrupted, the write waits for it.
class Autosave : public QObject {
    Q_OBJECT
public:
    Autosave(planner::Planner& p, const QString& root = recoveryRoot(),
             std::chrono::milliseconds interval = autosaveInterval());
    // A clean end: the folder with its pair and lock goes.
    ~Autosave() override;

    // After every change of the plan or of its saved state: with unsaved changes the write is due within
    // the interval; without them the pair goes.
    void planChanged();
    // The pair goes at once (a clean save, "Neu").
    void discard();
    // Takes the plan now and writes it; waits for the write when `wait` is set.
    void saveNow(bool wait = false);

    QString folder() const { return m_folder; }
    // False when the folder could not be made or marked (autosave is then off).
    bool active() const { return m_lock != nullptr; }
    // The last write failed: what went wrong in both languages (empty after a good one).
    planner::TextPair lastError() const;
    // While this holds, the write waits (a drag is in progress).
    void setBusy(std::function<bool()> busy) { m_busy = std::move(busy); }

signals:
    // A pair was written completely (from the worker thread).
    void written();

private:
    void due();

    planner::Planner& m_p;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QTimer m_timer;
    QThreadPool m_writer;
    std::function<bool()> m_busy;
    mutable QMutex m_errorLock;
    planner::TextPair m_error;
};

} // namespace duxo::history
