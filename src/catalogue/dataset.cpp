/*
 * Builds a static snapshot of one query: readColumns lists the table's columns and gives each
 * snapshot column a slot, open reads every matching row into one flat value vector (m_slotCount
 * values per row) beside a vector of row ids, and on-demand blob columns are read later by row id
 * through prepared statements kept per column. Every move first asks beforeMove, so a subclass can
 * post an edit or refuse the move. locate and locatePrefix build per-column indexes lazily;
 * invalidate, called by open and close, drops them and bumps the generation that outside caches
 * compare.
 */
#include "dataset.h"

#include <QDebug>

#include <algorithm>

namespace duxo::catalogue {

namespace {

// Quotes an SQL identifier by doubling each embedded double quote and wrapping the whole in double
// quotes, so a"b becomes "a""b".
QString quoted(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

// The key under which a value is found by locate: texts as they are, numbers by value so that 60 and
// 60.0 meet. NULL has no key and is never found.
QString lookupKey(const QVariant& value)
{
    // A null QString here is what exactIndex skips and locate rejects, so NULL never matches
    // anything.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        // Numbers of every width become a double printed with 17 significant digits, so Int 60 and
        // Double 60.0 both give the same key; the leading control character keeps that key apart
        // from the text "60".
        return u'\x01' + QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        // Byte arrays are keyed by their hex form behind a different leading character, so they
        // never collide with text or number keys.
        return u'\x02' + QString::fromLatin1(value.toByteArray().toHex());
    default:
        // Every other type is keyed by its text, so the match is case-sensitive.
        return value.toString();
    }
}

} // namespace

// Without an explicit choice, blob columns are read from the database only when asked for.
Dataset::Dataset(Database& db, QString name, QuerySpec query)
    : Dataset(db, std::move(name), std::move(query), BlobLoading::OnDemand)
{
}

Dataset::Dataset(Database& db, QString name, QuerySpec query, BlobLoading blobs)
    : m_db(db)
    , m_name(std::move(name))
    , m_query(std::move(query))
    , m_blobLoading(blobs)
{
}

void Dataset::setQuery(QuerySpec query)
{
    // Closing first drops the old snapshot and its indexes before the new statement takes effect.
    close();
    m_query = std::move(query);
}

bool Dataset::fail(const QString& sql, const QString& message)
{
    // Records the error and returns false so that callers can write return fail(...).
    m_error = m_db.statementError(sql, message);
    return false;
}

QString Dataset::quotedTable() const
{
    return quoted(m_query.table);
}

bool Dataset::readColumns()
{
    // Everything derived from the column list is rebuilt, since each open reads the table's
    // columns again.
    m_columns.clear();
    m_fieldNames.clear();
    m_fieldByUpperName.clear();
    m_blobStatements.clear();
    m_slotCount = 0;

    const QString sql = QStringLiteral("SELECT name, type FROM pragma_table_info(?)");
    Statement info(m_db.handle(), sql);
    info.bind(1, m_query.table);
    Statement::Step step;
    while ((step = info.step()) == Statement::Step::Row) {
        Column column{info.column(0).toString(), info.column(1).toString()};
        // Only a declared type of exactly BLOB (case ignored) is deferred; other types stay in the
        // snapshot.
        const bool onDemand = m_blobLoading == BlobLoading::OnDemand
            && column.declaredType.compare(u"BLOB", Qt::CaseInsensitive) == 0;
        // Snapshot slots are numbered consecutively; for columns IDENT TEXT, JPG BLOB, NAME TEXT
        // the slots are 0, -1, 1 and m_slotCount ends at 2.
        column.slot = onDemand ? -1 : m_slotCount++;
        m_fieldByUpperName.insert(column.name.toUpper(), int(m_columns.size()));
        m_fieldNames << column.name;
        m_columns.push_back(std::move(column));
    }
    if (step == Statement::Step::Error)
        return fail(sql, info.error());
    if (m_columns.empty())
        return fail(sql, QStringLiteral("no such table: %1").arg(m_query.table));
    return true;
}

QString Dataset::selectList() const
{
    // rowid comes first, so result column 0 is the row id and slot k is result column k+1; open
    // and readRow both depend on this.
    QStringList names{QStringLiteral("rowid")};
    for (const Column& column : m_columns) {
        if (column.slot >= 0)
            names << quoted(column.name);
    }
    return names.join(QStringLiteral(", "));
}

bool Dataset::open()
{
    close();
    clearError();
    // With no SQL statement to report, the table name stands in the statement's place in the
    // message.
    if (!m_db.isOpen())
        return fail(m_query.table, QStringLiteral("not connected"));
    if (!readColumns())
        return false;

    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(), quotedTable());
    if (!m_query.where.isEmpty())
        sql += QStringLiteral(" WHERE (%1)").arg(m_query.where);
    sql += QStringLiteral(" ORDER BY ");
    if (!m_query.orderBy.isEmpty())
        sql += m_query.orderBy + QStringLiteral(", ");
    // rowid is always the last sort key, so records with equal ORDER BY keys, or a query without
    // one, keep a fixed order on every requery.
    sql += QStringLiteral("rowid");

    Statement select(m_db.handle(), sql);
    if (!select.isValid())
        return fail(sql, select.error());
    // Parameters are bound in order to the 1-based ? placeholders of the where clause.
    for (int i = 0; i < m_query.params.size(); ++i) {
        if (!select.bind(i + 1, m_query.params[i]))
            return fail(sql, select.error());
    }
    Statement::Step step;
    while ((step = select.step()) == Statement::Step::Row) {
        m_rowIds.push_back(select.column(0).toLongLong());
        for (int slot = 0; slot < m_slotCount; ++slot)
            m_values.push_back(select.column(slot + 1));
    }
    // Rows read before the error are dropped, so a failed open leaves the dataset closed and
    // empty.
    if (step == Statement::Step::Error) {
        m_rowIds.clear();
        m_values.clear();
        return fail(sql, select.error());
    }
    m_open = true;
    m_position = 0;
    // Bumping the generation makes picture and mesh caches built on this dataset forget their
    // entries.
    invalidate();
    return true;
}

void Dataset::close()
{
    m_open = false;
    m_pendingInsert = false;
    m_rowIds.clear();
    m_values.clear();
    m_position = 0;
    invalidate();
}

bool Dataset::requery()
{
    // beforeMove runs first, so a pending edit is posted, or a refusal stops the requery, before
    // the rows are read again.
    return beforeMove() && open();
}

int Dataset::count() const
{
    // A pending insert counts as one extra record after the stored ones; with 3 stored rows and a
    // pending insert, count is 4.
    return int(m_rowIds.size()) + (m_pendingInsert ? 1 : 0);
}

bool Dataset::first()
{
    if (!beforeMove())
        return false;
    m_position = 0;
    // On an empty dataset the position still becomes 0 and the result is false.
    return !eof();
}

bool Dataset::next()
{
    // At eof beforeMove is not called at all.
    if (eof() || !beforeMove())
        return false;
    ++m_position;
    return !eof();
}

bool Dataset::moveTo(int row)
{
    // Only stored rows are reachable; the pending-insert position cannot be chosen here.
    if (!beforeMove() || row < 0 || row >= int(m_rowIds.size()))
        return false;
    m_position = row;
    return true;
}

int Dataset::fieldIndex(const QString& name) const
{
    return m_fieldByUpperName.value(name.toUpper(), -1);
}

const QVariant* Dataset::currentValues() const
{
    // At the pending-insert position, just past the stored rows, the base class has no values to
    // return.
    if (m_position < 0 || m_position >= int(m_rowIds.size()))
        return nullptr;
    return rowValues(m_position);
}

std::int64_t Dataset::rowId() const
{
    if (m_position < 0 || m_position >= int(m_rowIds.size()))
        return -1;
    return m_rowIds[std::size_t(m_position)];
}

QVariant Dataset::field(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0) {
        qWarning() << "dataset" << m_name << "has no field" << name;
        return {};
    }
    const Column& column = m_columns[std::size_t(index)];
    // On-demand blob columns go to the database on every call, using the current row id.
    if (column.slot < 0)
        return fetchBlob(index);
    const QVariant* values = currentValues();
    return values ? values[column.slot] : QVariant();
}

QString Dataset::text(const QString& name) const
{
    return field(name).toString();
}

double Dataset::number(const QString& name) const
{
    return field(name).toDouble();
}

int Dataset::integer(const QString& name) const
{
    const QVariant value = field(name);
    // Text is trimmed, parsed as a double and rounded, so " 12.6" gives 13 and text that does not
    // parse gives 0; other values are converted directly.
    if (value.typeId() == QMetaType::QString)
        return qRound(value.toString().trimmed().toDouble());
    return int(value.toLongLong());
}

QByteArray Dataset::blob(const QString& name) const
{
    return field(name).toByteArray();
}

QVariant Dataset::fetchBlob(int column) const
{
    const std::int64_t id = rowId();
    if (id < 0)
        return {};
    // One prepared statement per blob column is kept and reused; readColumns discards them all.
    auto it = m_blobStatements.find(column);
    if (it == m_blobStatements.end()) {
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                .arg(quoted(m_columns[std::size_t(column)].name), quotedTable());
        it = m_blobStatements.emplace(column, Statement(m_db.handle(), sql)).first;
    }
    Statement& statement = it->second;
    // Reset before binding so the statement starts afresh, and again afterwards so it is not left
    // mid-step between calls.
    statement.reset();
    QVariant value;
    // A failed bind or a missing row leaves the result invalid.
    if (statement.bind(1, qlonglong(id)) && statement.step() == Statement::Step::Row)
        value = statement.column(0);
    statement.reset();
    return value;
}

bool Dataset::readRow(std::int64_t rowId, std::vector<QVariant>& values)
{
    // Reads the same columns as open for a single row; the caller's vector is cleared only once
    // the row was found.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(selectList(), quotedTable());
    Statement select(m_db.handle(), sql);
    if (!select.bind(1, qlonglong(rowId)) || select.step() != Statement::Step::Row)
        return false;
    values.clear();
    for (int slot = 0; slot < m_slotCount; ++slot)
        values.push_back(select.column(slot + 1));
    return true;
}

const QHash<QString, int>& Dataset::exactIndex(int column) const
{
    // Each column's index is built on its first lookup and kept until invalidate clears it.
    auto it = m_exactIndex.find(column);
    if (it != m_exactIndex.end())
        return it->second;
    QHash<QString, int> index;
    const int slot = m_columns[std::size_t(column)].slot;
    index.reserve(qsizetype(m_rowIds.size()));
    // Walk backwards so that the first record of equal keys is the one that stays.
    for (int row = int(m_rowIds.size()) - 1; row >= 0; --row) {
        const QString key = lookupKey(rowValues(row)[slot]);
        if (!key.isNull())
            index.insert(key, row);
    }
    // The returned reference stays valid until invalidate clears the map.
    return m_exactIndex.emplace(column, std::move(index)).first->second;
}

const std::vector<std::pair<QString, int>>& Dataset::prefixIndex(int column) const
{
    auto it = m_prefixIndex.find(column);
    if (it != m_prefixIndex.end())
        return it->second;
    std::vector<std::pair<QString, int>> index;
    const int slot = m_columns[std::size_t(column)].slot;
    index.reserve(m_rowIds.size());
    for (int row = 0; row < int(m_rowIds.size()); ++row) {
        const QVariant& value = rowValues(row)[slot];
        // NULL values are left out, and numbers are matched by their text form.
        if (value.isValid())
            index.emplace_back(value.toString(), row);
    }
    // Sorted by text, then by row, so equal texts lie in record order.
    std::sort(index.begin(), index.end());
    return m_prefixIndex.emplace(column, std::move(index)).first->second;
}

bool Dataset::locate(const QString& field, const QVariant& value)
{
    const int column = fieldIndex(field);
    // Deferred blob columns have no snapshot values and cannot be located; beforeMove is asked
    // only after the other checks pass.
    if (!m_open || column < 0 || m_columns[std::size_t(column)].slot < 0 || !beforeMove())
        return false;
    const QString key = lookupKey(value);
    if (key.isNull())
        return false;
    const QHash<QString, int>& index = exactIndex(column);
    const auto found = index.constFind(key);
    if (found == index.constEnd())
        return false;
    m_position = found.value();
    return true;
}

bool Dataset::locatePrefix(const QString& field, const QString& prefix)
{
    const int column = fieldIndex(field);
    if (!m_open || column < 0 || m_columns[std::size_t(column)].slot < 0 || !beforeMove())
        return false;
    const auto& index = prefixIndex(column);
    // All values that begin with the prefix sit together in sorted order, starting at the prefix itself;
    // of those, the record that comes first in the dataset's own order wins.
    auto it = std::lower_bound(index.begin(), index.end(), std::pair<QString, int>(prefix, -1));
    // Example: entries ("AB",5), ("ABC",2), ("AC",0) with prefix "AB": lower_bound lands on
    // ("AB",5), the loop takes the rows 5 and 2 and stops at "AC", and row 2 wins. An empty prefix
    // matches every non-NULL value.
    int best = -1;
    for (; it != index.end() && it->first.startsWith(prefix); ++it) {
        if (best < 0 || it->second < best)
            best = it->second;
    }
    if (best < 0)
        return false;
    // The position changes only on a hit, as the class comment promises.
    m_position = best;
    return true;
}

} // namespace duxo::catalogue
