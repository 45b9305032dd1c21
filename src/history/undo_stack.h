#pragma once

#include "snapshot.h"

#include "planner/texts.h"

#include <deque>
#include <optional>

namespace duxo::history {

// The states of the plan one user action apart, oldest first, and where the plan on screen stands among
// them. Each state after the first carries the name of the action that led to it. The oldest states go
// when more than `limit` actions are kept.
class UndoStack {
public:
    static constexpr int kDefaultLimit = 200;

    explicit UndoStack(int limit = kDefaultLimit);

    // Forgets every step: `base` is the only state, saved or not.
    void reset(Snapshot base, bool saved);
    // The state after an action named `name`, unless it holds the same plan as the current one; the
    // states that could have been redone are dropped. True when it was added.
    bool push(Snapshot state, const planner::TextPair& name);
    // Replaces the newest state by `state`, as the continuation of the action that led to it (typing a
    // number into a field digit by digit); the step goes when the plan is back as it was before it.
    // Pushes when the newest state is not the current one, is the first or is the state last saved.
    bool amend(Snapshot state, const planner::TextPair& name);

    bool canUndo() const { return m_index > 0; }
    bool canRedo() const { return m_index + 1 < int(m_steps.size()); }
    // The action an undo or a redo would take back or do again.
    planner::TextPair undoName() const;
    planner::TextPair redoName() const;
    // Moves one state back or forth and gives it; nullptr when there is none.
    const Snapshot* undo();
    const Snapshot* redo();

    const Snapshot& current() const { return m_steps[std::size_t(m_index)].state; }
    // The current state is the one last saved.
    void markSaved() { m_saved = m_index; }
    bool atSaved() const { return m_saved == m_index; }
    // Actions that can be undone from the newest state.
    int steps() const { return int(m_steps.size()) - 1; }

private:
    struct Step {
        Snapshot state;
        planner::TextPair name;
    };
    int m_limit;
    std::deque<Step> m_steps;
    int m_index = 0;
    std::optional<int> m_saved;
};

} // namespace duxo::history
