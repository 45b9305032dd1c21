#pragma once

#include "step_names.h"
#include "undo_stack.h"

#include <functional>

namespace duxo::planner {
class Planner;
}

namespace duxo::history {

// Undo and redo of the user's actions on the plan. After each completed action the window calls
// record(); the plan is compared with the state before and, when it changed, kept as one step. Undo and
// redo rebuild the plan of that step as opening a plan does. The history starts anew with every plan
// ("Neu", "Öffnen").
class History {
public:
    explicit History(planner::Planner& p, int limit = UndoStack::kDefaultLimit);

    // The plan on screen is a new start: the only state, saved unless it is modified.
    void reset();
    // After a completed action: a changed plan becomes a step and counts as modified; a plan without
    // unsaved changes (after a save) is the state last saved. With `continued` the change carries on the
    // newest step instead (the next digit typed into the same field). False when the plan had not
    // changed, and while a step is being rebuilt.
    bool record(Gesture gesture = Gesture::Command, bool continued = false);
    // One step back or forth. The plan counts as modified unless it is the state last saved. False when
    // there was no step or it could not be rebuilt.
    bool undo();
    bool redo();

    const UndoStack& stack() const { return m_stack; }
    // An undo or a redo is rebuilding the plan.
    bool restoring() const { return m_restoring; }
    // Runs after every change of the history (a step, undo, redo, a new start).
    void setListener(std::function<void()> listener) { m_listener = std::move(listener); }

private:
    bool restore(const Snapshot* state);
    void changed();

    planner::Planner& m_p;
    UndoStack m_stack;
    std::function<void()> m_listener;
    bool m_restoring = false;
};

} // namespace duxo::history
