#pragma once

#include "database.h"
#include "queries.h"
#include "statement.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace duxo::catalogue {

// A snapshot of the rows of one query with a current record, moved freely (a static cursor). The rows
// are read when the dataset is opened or re-queried; blob columns are not: their bytes are fetched from
// the database by row id when a caller asks for them, so the picture and mesh tables open quickly and
// stay small in memory.
//
// A lookup that finds nothing leaves the current record where it was; callers rely on that.
class Dataset {
public:
    Dataset(Database& db, QString name, QuerySpec query);
    virtual ~Dataset() = default;
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    const QString& name() const { return m_name; }
    const QuerySpec& query() const { return m_query; }
    // Replaces the statement; the dataset is closed and must be opened again.
    void setQuery(QuerySpec query);

    // Reads the rows; the first record becomes current. On failure the dataset stays closed.
    bool open();
    virtual void close();
    bool isOpen() const { return m_open; }
    // Reads the rows again with the same statement; the first record becomes current.
    bool requery();
    // The last failure of open, requery or a write; empty texts when the last operation succeeded.
    const DatabaseError& lastError() const { return m_error; }

    bool first();
    bool next();
    // Moves to the record at `row` (0-based in the dataset's order); false when out of range.
    bool moveTo(int row);
    bool eof() const { return position() >= count(); }
    bool isEmpty() const { return count() == 0; }
    int count() const;
    int position() const { return m_position; }

    // Moves to the first record whose field equals `value` exactly (texts case-sensitive, numbers by
    // value). Found: true and the record is current. Not found: false and the current record is kept.
    bool locate(const QString& field, const QVariant& value);
    // Moves to the first record, in the dataset's order, whose text field begins with `prefix`
    // (case-sensitive). Not found: false and the current record is kept.
    bool locatePrefix(const QString& field, const QString& prefix);

    const QStringList& fieldNames() const { return m_fieldNames; }
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // The value of a field of the current record: an invalid QVariant for NULL, for an unknown field
    // and when there is no current record. Field names are matched without case.
    QVariant field(const QString& name) const;
    QString text(const QString& name) const;
    double number(const QString& name) const;
    int integer(const QString& name) const;
    QByteArray blob(const QString& name) const;
    // SQLite's row id of the current record, or -1.
    std::int64_t rowId() const;

    // Changes whenever the rows may have changed (open, requery, close, writes): caches keyed by
    // record contents compare it to know when to forget.
    std::uint64_t generation() const { return m_generation; }

protected:
    struct Column {
        QString name;
        QString declaredType;
        int slot = -1; // index within a snapshot row, -1 for a blob fetched on demand
    };

    // Whether blob columns are fetched on demand or held in the snapshot like every other column.
    enum class BlobLoading { OnDemand, InSnapshot };
    Dataset(Database& db, QString name, QuerySpec query, BlobLoading blobs);

    // The values of the current record as the fields read them; null when there is no current record.
    virtual const QVariant* currentValues() const;
    // Called before the current record changes; a dataset that edits posts here. False stops the move.
    virtual bool beforeMove() { return true; }

    int fieldIndex(const QString& name) const;
    const QVariant* rowValues(int row) const { return m_values.data() + std::size_t(row) * m_slotCount; }
    QString selectList() const;
    QString quotedTable() const;
    // Reads the row with `rowId` into a new row of values; false when it does not exist.
    bool readRow(std::int64_t rowId, std::vector<QVariant>& values);
    void invalidate() { ++m_generation; m_exactIndex.clear(); m_prefixIndex.clear(); }
    bool fail(const QString& sql, const QString& message);
    void clearError() { m_error = {}; }

    Database& m_db;
    std::vector<Column> m_columns;
    int m_slotCount = 0;
    std::vector<std::int64_t> m_rowIds;
    std::vector<QVariant> m_values; // m_slotCount values per row
    int m_position = 0;
    bool m_pendingInsert = false; // a table's appended record that is not stored yet, current at the end

private:
    bool readColumns();
    const QHash<QString, int>& exactIndex(int column) const;
    const std::vector<std::pair<QString, int>>& prefixIndex(int column) const;
    QVariant fetchBlob(int column) const;

    QString m_name;
    QuerySpec m_query;
    BlobLoading m_blobLoading;
    bool m_open = false;
    DatabaseError m_error;
    QStringList m_fieldNames;
    QHash<QString, int> m_fieldByUpperName;
    std::uint64_t m_generation = 0;
    mutable std::unordered_map<int, QHash<QString, int>> m_exactIndex;
    mutable std::unordered_map<int, std::vector<std::pair<QString, int>>> m_prefixIndex;
    mutable std::unordered_map<int, Statement> m_blobStatements;
};

} // namespace duxo::catalogue
