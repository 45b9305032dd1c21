#pragma once

#include "dataset.h"
#include "plain_table.h"

#include <functional>
#include <set>

namespace duxo::catalogue {

// A working table (POS, KOPF) opened directly: every column, in the order the records were stored, and
// writable. The snapshot follows every write, so it always shows what the database holds.
//
// Writing works as with a record buffer: append() or edit() starts, setField() fills, post() stores.
// Moving to another record while a record is being written stores it first.
class TableDataset : public Dataset {
public:
    enum class State { Browse, Edit, Insert };

    TableDataset(Database& db, QString name, QString table);

    void close() override;
    State state() const { return m_state; }

    // Starts a new record at the end; it becomes current but is stored only by post(). The record
    // count includes it from now on.
    bool append();
    // Starts changing the current record; false when there is none.
    bool edit();
    // Sets a field of the record being written; false outside append/edit or for an unknown field.
    bool setField(const QString& name, const QVariant& value);
    // Stores the record being written (INSERT for an appended record, UPDATE otherwise).
    bool post();
    // Drops the record being written; an appended record disappears, the record before it is current.
    void cancel();
    // Deletes the current record; the following record (or the last one) becomes current.
    bool deleteCurrent();
    // Deletes every record of the table.
    bool emptyTable();

    // Called after each stored change of a record: an appended or a deleted record, or a post that
    // changed a value. Not by emptyTable() and load(), which replace the whole table.
    void setRecordChanged(std::function<void()> changed) { m_recordChanged = std::move(changed); }

    // Every column and every stored record, in table order.
    PlainTable dump() const;
    // Replaces every record of the table with the rows of `table`. Columns are matched by name without
    // case; columns the table does not have are skipped, columns `table` lacks stay NULL.
    bool load(const PlainTable& table);

protected:
    const QVariant* currentValues() const override;
    bool beforeMove() override;

private:
    void reportChange() const;

    State m_state = State::Browse;
    std::vector<QVariant> m_buffer;
    std::set<int> m_changedSlots;
    int m_positionBeforeInsert = 0;
    std::function<void()> m_recordChanged;
};

} // namespace duxo::catalogue
