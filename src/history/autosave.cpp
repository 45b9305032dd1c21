#include "autosave.h"

#include "planner/state.h"
#include "plans/plan_pair.h"
#include "plans/safe_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QStandardPaths>

namespace duxo::history {

namespace {

// A drag holds a mouse button down.
bool mouseHeld()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::mouseButtons() != Qt::NoButton;
}

// The pair goes with whatever an interrupted write left beside it, the name last, so that a copy is
// never left without it.
void removePair(const QString& folder)
{
    const plans::PairFiles pair(QDir(folder).filePath(kRecoveryHeader));
    for (const QString& file : {pair.header, pair.newHeader, pair.positions, pair.newPositions, pair.oldPositions,
                                QDir(folder).filePath(kRecoveryName)})
        QFile::remove(file);
}

} // namespace

QString recoveryRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

std::chrono::milliseconds autosaveInterval()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("DUXO_AUTOSAVE_SECONDS", &ok);
    return std::chrono::seconds(ok && seconds > 0 ? seconds : 60);
}

Autosave::Autosave(planner::Planner& p, const QString& root, std::chrono::milliseconds interval)
    : m_p(p)
    , m_busy(mouseHeld)
{
    m_writer.setMaxThreadCount(1);
    m_timer.setSingleShot(true);
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &Autosave::due);

    // One folder per run: the process id and the start time keep two planners, and a later run that
    // gets a crashed one's id, apart.
    const QString name = QStringLiteral("planner-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch());
    if (!QDir().mkpath(root + u'/' + name))
        return;
    m_folder = QDir(root).filePath(name);
    auto lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(kRecoveryLock));
    // Only a planner that is no longer running leaves a stale lock, however old the lock is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        m_lock = std::move(lock);
}

Autosave::~Autosave()
{
    m_timer.stop();
    m_writer.waitForDone();
    if (m_folder.isEmpty())
        return;
    removePair(m_folder);
    if (m_lock)
        m_lock->unlock();
    QDir().rmdir(m_folder);
}

void Autosave::planChanged()
{
    if (!m_p.modified) {
        discard();
        return;
    }
    if (active() && !m_timer.isActive())
        m_timer.start();
}

void Autosave::discard()
{
    m_timer.stop();
    m_writer.waitForDone();
    if (!m_folder.isEmpty())
        removePair(m_folder);
}

void Autosave::due()
{
    if (!m_p.modified)
        return;
    if (m_busy && m_busy()) {
        m_timer.start(std::chrono::seconds(1));
        return;
    }
    saveNow();
}

void Autosave::saveNow(bool wait)
{
    if (!active() || !m_p.data)
        return;
    m_timer.stop();
    Snapshot plan = takeSnapshot(m_p);
    const QString name = m_p.controls.text(QStringLiteral("SaveDialog"));
    const QString folder = m_folder;
    m_writer.start([this, plan = std::move(plan), name, folder] {
        // The name first: a copy is offered as soon as any of its files is there, and must come back
        // under its own name.
        const QString nameFile = QDir(folder).filePath(kRecoveryName);
        std::optional<planner::TextPair> error = plans::replaceFile(nameFile, name.toUtf8());
        if (error)
            error = plans::cannotWrite(nameFile, *error);
        else
            error = plans::writePlanFiles(QDir(folder).filePath(kRecoveryHeader), plan.kopf, plan.pos);
        {
            const QMutexLocker locker(&m_errorLock);
            m_error = error.value_or(planner::TextPair{});
        }
        if (!error)
            emit written();
    });
    if (wait)
        m_writer.waitForDone();
}

planner::TextPair Autosave::lastError() const
{
    const QMutexLocker locker(&m_errorLock);
    return m_error;
}

} // namespace duxo::history
