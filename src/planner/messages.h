#pragma once

#include <QString>

namespace duxo::planner {

class Planner;

// Shows `text` to the user, or, while a batch is open, keeps it for the batch's one message.
void report(Planner& p, const QString& text);

// The messages of one operation in one box: building an article, opening a plan or a front pass may
// miss many catalogue records, and the user wants to read about them once, not click away a box per
// part. While the outermost batch is open, `report` collects; when it closes, the texts collected
// (each once, in their order) show in one message. Batches nest: an article loaded while a plan opens
// reports with the plan.
class MessageBatch {
public:
    explicit MessageBatch(Planner& p);
    ~MessageBatch();
    MessageBatch(const MessageBatch&) = delete;
    MessageBatch& operator=(const MessageBatch&) = delete;

private:
    Planner& m_p;
};

} // namespace duxo::planner
