#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace duxo::catalogue {

// One prepared SQLite statement. Values travel as QVariant: an invalid QVariant is NULL, texts are
// bound as UTF-8, byte arrays as blobs, integers and doubles as such.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    // The SQLite message of the last failure (prepare or step).
    const QString& error() const { return m_error; }

    // Binds by 1-based position; returns false on an unsupported value type.
    bool bind(int position, const QVariant& value);
    // Resets the statement for another run, keeping the bindings unless told otherwise.
    void reset(bool clearBindings = false);

    enum class Step { Row, Done, Error };
    Step step();
    // Runs a statement that returns no rows; true when it completed.
    bool exec();

    int columnCount() const;
    QString columnName(int column) const;
    QVariant column(int column) const;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_error;
};

// Runs one statement without parameters; on failure returns false and puts SQLite's message in *error.
bool execute(sqlite3* db, const QString& sql, QString* error = nullptr);

} // namespace duxo::catalogue
