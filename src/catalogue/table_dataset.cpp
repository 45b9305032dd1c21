/*
 * Adds writing to Dataset for one whole table. edit and append fill m_buffer, setField records
 * which slots changed, and post writes only those columns with an INSERT or a rowid-keyed UPDATE.
 * post then reads the row back into the inherited snapshot, m_rowIds plus the flat m_values. While
 * m_state is not Browse, currentValues serves the buffer, and beforeMove posts it before the base
 * class moves. deleteCurrent, emptyTable and load change the table first and the snapshot after
 * it. load works inside one transaction and ends with requery.
 */
#include "table_dataset.h"

#include <sqlite3.h>

namespace duxo::catalogue {

// No condition and no order, so the records come in stored order.
TableDataset::TableDataset(Database& db, QString name, QString table)
    : Dataset(db, std::move(name), QuerySpec{std::move(table), {}, {}, {}}, BlobLoading::InSnapshot)
{
}

void TableDataset::close()
{
    // Any record being written is dropped without posting before the base class closes.
    m_state = State::Browse;
    m_buffer.clear();
    m_changedSlots.clear();
    Dataset::close();
}

const QVariant* TableDataset::currentValues() const
{
    // During Edit or Insert, readers see the unposted buffer, including an appended record that
    // has no snapshot row yet.
    if (m_state != State::Browse)
        return m_buffer.data();
    return Dataset::currentValues();
}

bool TableDataset::beforeMove()
{
    // A failed post blocks the move, so the record being written stays current with its values.
    return m_state == State::Browse || post();
}

bool TableDataset::append()
{
    if (!isOpen() || !beforeMove())
        return false;
    // Remembered so that cancel can return to the record that was current before.
    m_positionBeforeInsert = m_position;
    m_buffer.assign(std::size_t(m_slotCount), QVariant());
    m_changedSlots.clear();
    m_state = State::Insert;
    m_pendingInsert = true;
    // The appended record takes the position one past the last stored row: with three stored rows
    // it becomes position 3.
    m_position = int(m_rowIds.size());
    return true;
}

bool TableDataset::edit()
{
    // Already editing, so the buffer and its changes are kept. From Insert, beforeMove first posts
    // the appended record, and editing then continues on that stored row.
    if (m_state == State::Edit)
        return true;
    if (!isOpen() || !beforeMove())
        return false;
    const QVariant* values = Dataset::currentValues();
    if (!values)
        return false;
    // The buffer starts as a copy of the stored row, so unchanged fields keep their values, yet
    // only the slots setField touches are written.
    m_buffer.assign(values, values + m_slotCount);
    m_changedSlots.clear();
    m_state = State::Edit;
    return true;
}

bool TableDataset::setField(const QString& name, const QVariant& value)
{
    const int slot = fieldIndex(name);
    // Setting a field twice keeps the last value; the set holds its slot only once.
    if (m_state == State::Browse || slot < 0)
        return false;
    m_buffer[std::size_t(slot)] = value;
    m_changedSlots.insert(slot);
    return true;
}

bool TableDataset::post()
{
    if (m_state == State::Browse)
        return true;
    clearError();

    QStringList names;
    // A std::set yields slots in ascending order. The bind loop walks the same set, so names and
    // placeholders line up. The double quotes let names such as 3DS work.
    for (const int slot : m_changedSlots)
        names << QLatin1Char('"') + m_columns[std::size_t(slot)].name + QLatin1Char('"');

    QString sql;
    if (m_state == State::Insert) {
        // With no field set, an insert still creates a record of default values, while an edit
        // builds no SQL and writes nothing.
        sql = names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable())
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quotedTable(), names.join(QStringLiteral(", ")),
                       QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    } else if (!names.isEmpty()) {
        // Joining with " = ?, " puts a placeholder after every name: for X and Y it gives UPDATE …
        // SET "X" = ?, "Y" = ? WHERE rowid = ?.
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                  .arg(quotedTable(), names.join(QStringLiteral(" = ?, ")));
    }

    // -1 until the INSERT supplies the new rowid.
    std::int64_t rowId = m_state == State::Insert ? -1 : m_rowIds[std::size_t(m_position)];
    if (!sql.isEmpty()) {
        Statement write(m_db.handle(), sql);
        int position = 1;
        bool bound = write.isValid();
        for (auto it = m_changedSlots.begin(); bound && it != m_changedSlots.end(); ++it)
            bound = write.bind(position++, m_buffer[std::size_t(*it)]);
        // The rowid takes the last position, after the changed values; an insert has no such
        // parameter.
        if (bound && m_state == State::Edit)
            bound = write.bind(position, qlonglong(rowId));
        if (!bound || !write.exec())
            return fail(sql, write.error());
        if (m_state == State::Insert)
            rowId = sqlite3_last_insert_rowid(m_db.handle());
    }

    // Read the record back so the snapshot holds what the database made of the values (its types).
    std::vector<QVariant> stored;
    // Even an edit that wrote nothing reads its row back, which refreshes the snapshot from the
    // database.
    if (!readRow(rowId, stored))
        return fail(sql, QStringLiteral("record %1 not found after writing").arg(rowId));
    bool changed = true;
    if (m_state == State::Insert) {
        // The new row goes at the end, the position append gave it.
        m_rowIds.push_back(rowId);
        m_values.insert(m_values.end(), stored.begin(), stored.end());
        m_pendingInsert = false;
    } else {
        // Values are stored flat, m_slotCount per record: with 5 columns, record 2 starts at index
        // 10.
        const auto row = m_values.begin() + std::ptrdiff_t(m_position) * m_slotCount;
        // Compared as stored, so that writing the values a record already holds changes nothing.
        changed = !std::equal(stored.begin(), stored.end(), row);
        std::copy(stored.begin(), stored.end(), row);
    }
    m_state = State::Browse;
    m_buffer.clear();
    m_changedSlots.clear();
    // Runs only once the snapshot holds the stored row, and before the change callback.
    invalidate();
    if (changed)
        reportChange();
    return true;
}

void TableDataset::reportChange() const
{
    if (m_recordChanged)
        m_recordChanged();
}

void TableDataset::cancel()
{
    // Only an Insert moves the position back, because an Edit never changed it. Nothing reaches
    // the database.
    if (m_state == State::Insert) {
        m_pendingInsert = false;
        m_position = m_positionBeforeInsert;
    }
    m_state = State::Browse;
    m_buffer.clear();
    m_changedSlots.clear();
}

bool TableDataset::deleteCurrent()
{
    // An appended record exists only in the buffer, so deleting it just drops it.
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    // An edit in progress is discarded, not posted, before the delete.
    cancel();
    const std::int64_t id = rowId();
    // A negative id means there is no current record, and nothing is written.
    if (id < 0)
        return false;
    clearError();
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quotedTable());
    Statement remove(m_db.handle(), sql);
    if (!remove.bind(1, qlonglong(id)) || !remove.exec())
        return fail(sql, remove.error());
    // The snapshot row and its values are removed together, so the two stay aligned.
    m_rowIds.erase(m_rowIds.begin() + m_position);
    const auto firstValue = m_values.begin() + std::ptrdiff_t(m_position) * m_slotCount;
    m_values.erase(firstValue, firstValue + m_slotCount);
    // Deleting the last of 3 records at position 2 leaves 2 past the end, so the position moves to
    // 1. Deleting the only record leaves position 0.
    if (m_position >= int(m_rowIds.size()) && m_position > 0)
        --m_position;
    invalidate();
    reportChange();
    return true;
}

bool TableDataset::emptyTable()
{
    // Cancelling first drops an unposted record instead of writing it.
    cancel();
    clearError();
    const QString sql = QStringLiteral("DELETE FROM %1").arg(quotedTable());
    QString message;
    if (!execute(m_db.handle(), sql, &message))
        return fail(sql, message);
    // The snapshot is emptied to match the table, with position 0 and no rows.
    m_rowIds.clear();
    m_values.clear();
    m_position = 0;
    invalidate();
    return true;
}

PlainTable TableDataset::dump() const
{
    // Rows are counted by m_rowIds, so an appended record that has not been posted is left out.
    PlainTable table;
    for (const Column& column : m_columns)
        table.columns.append({column.name, column.declaredType});
    table.rows.reserve(qsizetype(m_rowIds.size()));
    for (int row = 0; row < int(m_rowIds.size()); ++row) {
        const QVariant* values = rowValues(row);
        table.rows.append(QVariantList(values, values + m_slotCount));
    }
    return table;
}

bool TableDataset::load(const PlainTable& table)
{
    // Any record being written is dropped without posting.
    cancel();
    clearError();
    if (!isOpen())
        return fail(quotedTable(), QStringLiteral("table not open"));

    // Which column of `table` feeds each column of ours.
    std::vector<std::pair<int, int>> sources; // (our slot, their column)
    QStringList names;
    for (int slot = 0; slot < m_slotCount; ++slot) {
        // columnIndex matches without case and returns the first match, so when `table` has a name
        // twice, its first column wins.
        const int source = table.columnIndex(m_columns[std::size_t(slot)].name);
        if (source >= 0) {
            sources.emplace_back(slot, source);
            names << QLatin1Char('"') + m_columns[std::size_t(slot)].name + QLatin1Char('"');
        }
    }
    // Built once and reused for every row.
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable())
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(quotedTable(), names.join(QStringLiteral(", ")),
                   QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));

    // All or nothing: a plan that fails half-way must not leave half a plan behind.
    QString message;
    if (!execute(m_db.handle(), QStringLiteral("BEGIN"), &message))
        return fail(QStringLiteral("BEGIN"), message);
    // Every failure after BEGIN comes through here: the transaction is rolled back and the dataset
    // requeried before fail records the reason.
    const auto rollback = [this](const QString& failedSql, const QString& reason) {
        execute(m_db.handle(), QStringLiteral("ROLLBACK"));
        requery();
        return fail(failedSql, reason);
    };
    const QString empty = QStringLiteral("DELETE FROM %1").arg(quotedTable());
    if (!execute(m_db.handle(), empty, &message))
        return rollback(empty, message);
    Statement insert(m_db.handle(), sql);
    if (!insert.isValid())
        return rollback(sql, insert.error());
    for (const QVariantList& row : table.rows) {
        // Clears the previous row's bindings before this row's values are bound.
        insert.reset(true);
        int position = 1;
        for (const auto& [slot, source] : sources) {
            // A row shorter than the column list gives NULL for the missing values; extra values
            // in a row are ignored.
            const QVariant value = source < row.size() ? row[source] : QVariant();
            if (!insert.bind(position++, value))
                return rollback(sql, insert.error());
        }
        if (!insert.exec())
            return rollback(sql, insert.error());
    }
    // A failed COMMIT is rolled back as well.
    if (!execute(m_db.handle(), QStringLiteral("COMMIT"), &message))
        return rollback(QStringLiteral("COMMIT"), message);
    // The snapshot is read afresh from the table, and the result of that read is the result of
    // load.
    return requery();
}

} // namespace duxo::catalogue
