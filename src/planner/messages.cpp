/*
 * Sends a report straight to the window, or adds it to the open batch once per text. When the
 * outermost batch closes, its texts show joined by newlines in one message.
 */
#include "messages.h"

#include "state.h"

namespace duxo::planner {

void report(Planner& p, const QString& text)
{
    if (p.pendingMessages.batches == 0)
        p.ui.message(text);
    else if (!p.pendingMessages.texts.contains(text))
        p.pendingMessages.texts << text;
}

MessageBatch::MessageBatch(Planner& p)
    : m_p(p)
{
    ++m_p.pendingMessages.batches;
}

MessageBatch::~MessageBatch()
{
    PendingMessages& pending = m_p.pendingMessages;
    if (--pending.batches > 0 || pending.texts.isEmpty())
        return;
    const QString text = pending.texts.join(u'\n');
    pending.texts.clear();
    m_p.ui.message(text);
}

} // namespace duxo::planner
