#include "history_commands.h"

#include "history/recovery.h"
#include "planner/long_job.h"
#include "planner/state.h"
#include "ui/main_window.h"

#include <QGuiApplication>

namespace duxo::app {

namespace {

bool mouseHeld()
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

// How the action that has just ended began; a drop outweighs a drag, a drag a command.
history::Gesture gestureOf(const QString& what)
{
    if (what == u"selectorDragRelease" || what == u"selectorKeyPlace")
        return history::Gesture::CatalogueDrop;
    if (what == u"viewer3DMouseUp")
        return history::Gesture::Pointer;
    return history::Gesture::Command;
}

const QStringList kOwnHandlers{QStringLiteral("Rueckgaengig1Click"), QStringLiteral("Wiederholen1Click"),
                               QStringLiteral("speedbuttonRUECKGAENGIGClick"),
                               QStringLiteral("speedbuttonWIEDERHOLENClick")};

} // namespace

HistoryCommands::HistoryCommands(ui::MainWindow& window, const QString& recoveryRoot)
    : m_window(window)
    , m_p(window.planner())
    , m_root(recoveryRoot)
    , m_history(m_p)
    , m_autosave(m_p, recoveryRoot)
{
    m_record.setSingleShot(true);
    connect(&m_record, &QTimer::timeout, this, &HistoryCommands::recordPending);
    connect(&window, &ui::MainWindow::acted, this, &HistoryCommands::acted);
    m_history.setListener([this] {
        showState();
        m_autosave.planChanged();
    });
    // Long work (a rebuild under the cover panel) lets events run; the autosave waits for its end.
    m_autosave.setBusy([this] {
        return mouseHeld() || m_p.dragstart || m_history.restoring() || planner::LongJob::running(m_p) ||
               m_p.controls.isVisible(QStringLiteral("panelABDECK"));
    });
    m_p.routines.planReplaced = [this] {
        m_autosave.discard();
        m_history.reset();
    };

    ui::Handlers& h = window.handlers();
    for (const char* name : {"Rueckgaengig1Click", "speedbuttonRUECKGAENGIGClick"})
        h.install(QLatin1StringView(name), [this] { undo(); });
    for (const char* name : {"Wiederholen1Click", "speedbuttonWIEDERHOLENClick"})
        h.install(QLatin1StringView(name), [this] { redo(); });
    showState();
}

HistoryCommands::~HistoryCommands()
{
    m_p.routines.planReplaced = nullptr;
}

void HistoryCommands::start()
{
    m_history.reset();
    if (m_p.data)
        history::offerRecovery(m_p, m_autosave, m_history, m_root);
    m_autosave.planChanged();
}

void HistoryCommands::acted(const QString& what)
{
    if (kOwnHandlers.contains(what))
        return;
    // The panel applies every digit typed; what is typed into one of its fields in a row is one step.
    if (what == u"panelOBJEKTEIGENSCHAFTENEnter" || what == u"panelOBJEKTEIGENSCHAFTENExit")
        m_panelStep = false;
    m_pending = std::max(m_pending, gestureOf(what));
    if (!m_record.isActive())
        m_record.start(0);
}

void HistoryCommands::recordPending()
{
    // Never half-way: not while a button is held, nor while long work lets events run.
    if (mouseHeld() || planner::LongJob::running(m_p)) {
        m_record.start(50);
        return;
    }
    m_record.stop();
    const history::Gesture gesture = std::exchange(m_pending, history::Gesture::Command);
    const bool inPanel = m_p.panelOBJEKTEIGENSCHAFTENaktiv;
    const QString field = m_window.focusedControl();
    if (m_history.record(gesture, inPanel && m_panelStep && field == m_panelField)) {
        m_panelStep = inPanel;
        m_panelField = field;
    }
    // A save clears `modified` without a new step.
    m_autosave.planChanged();
}

void HistoryCommands::undo()
{
    step(&history::History::undo);
}

void HistoryCommands::redo()
{
    step(&history::History::redo);
}

void HistoryCommands::step(bool (history::History::*move)())
{
    if (mouseHeld() || planner::LongJob::running(m_p))
        return;
    // An action that has just ended is a step before anything is taken back.
    if (m_record.isActive())
        recordPending();
    m_panelStep = false;
    // The rebuild is long work: nothing else may rebuild the scene under it.
    const planner::LongJob job(m_p);
    (m_history.*move)();
}

void HistoryCommands::showState()
{
    const history::UndoStack& stack = m_history.stack();
    planner::ControlModel& c = m_p.controls;
    const auto entry = [this](const planner::TextPair& command, const planner::TextPair& action) {
        const QString name = planner::text(m_p, action);
        return name.isEmpty() ? planner::text(m_p, command) : planner::text(m_p, command) + QStringLiteral(": ") + name;
    };
    const QString undoText = entry({QStringLiteral("Rückgängig"), QStringLiteral("Undo")}, stack.undoName());
    const QString redoText = entry({QStringLiteral("Wiederholen"), QStringLiteral("Redo")}, stack.redoName());
    c.setCaption(QStringLiteral("Rueckgaengig1"), undoText);
    c.setCaption(QStringLiteral("Wiederholen1"), redoText);
    c.setHint(QStringLiteral("speedbuttonRUECKGAENGIG"), undoText + m_p.tr(QStringLiteral(" (Strg+Z)"), QStringLiteral(" (Ctrl+Z)")));
    c.setHint(QStringLiteral("speedbuttonWIEDERHOLEN"), redoText + m_p.tr(QStringLiteral(" (Strg+Y)"), QStringLiteral(" (Ctrl+Y)")));
    for (const char* control : {"Rueckgaengig1", "speedbuttonRUECKGAENGIG"})
        c.setEnabled(QLatin1StringView(control), stack.canUndo());
    for (const char* control : {"Wiederholen1", "speedbuttonWIEDERHOLEN"})
        c.setEnabled(QLatin1StringView(control), stack.canRedo());
}

} // namespace duxo::app
