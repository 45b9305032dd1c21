#pragma once

#include <QDir>
#include <QString>

#include <optional>

struct sqlite3;

namespace duxo::catalogue {

// A failure of the catalogue layer in both languages; the caller shows the one of its language.
struct DatabaseError {
    QString de;
    QString en;

    // `sprache` is the language code "D" or "E".
    const QString& text(const QString& sprache) const { return sprache == u"E" ? en : de; }
};

// The connection to the catalogue file HMZ.VCD. It stays open for the whole run; every dataset works on it.
class Database {
public:
    static constexpr const char* kFileName = "HMZ.VCD";

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens HMZ.VCD in `directory` (a `directory` that is no folder names the catalogue file itself) for
    // reading only, so an installed catalogue in a folder nobody may write works, and gives this
    // connection its own empty working tables POS and KOPF, which every statement on it reaches in place
    // of the catalogue's: planners on one catalogue each edit their own plan. A missing or unreadable
    // file, a file that is not a SQLite database, a SQLite file that is not a catalogue of ours or lacks
    // the working tables are refused with a message naming the file and what is wrong.
    std::optional<DatabaseError> open(const QString& directory = QDir::currentPath());
    void close();

    bool isOpen() const { return m_db != nullptr; }
    const QString& filePath() const { return m_filePath; }
    sqlite3* handle() const { return m_db; }

    // An error of a statement run on this connection, with SQLite's message and the statement.
    DatabaseError statementError(const QString& sql, const QString& message) const;

private:
    sqlite3* m_db = nullptr;
    QString m_filePath;
};

} // namespace duxo::catalogue
