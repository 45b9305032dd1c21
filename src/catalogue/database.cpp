#include "database.h"

#include "like.h"
#include "schema.h"
#include "statement.h"

#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

namespace duxo::catalogue {

namespace {

QString argText(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

void foldingLike(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    std::optional<QChar> escape;
    if (argc == 3) {
        const QString esc = argText(argv[2]);
        if (esc.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = esc.front();
    }
    // like(pattern, text[, escape]) is how SQLite calls the function for "text LIKE pattern".
    sqlite3_result_int(context, likeMatches(argText(argv[0]), argText(argv[1]), escape) ? 1 : 0);
}

// Makes LIKE fold the case of all letters, umlauts included.
bool registerFoldingLike(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function(db, "like", 2, flags, nullptr, foldingLike, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function(db, "like", 3, flags, nullptr, foldingLike, nullptr, nullptr) == SQLITE_OK;
}

// Each planner keeps the plan it edits in working tables of its own: temporary tables of this
// connection, made with the layout of the catalogue's POS and KOPF, which they hide from every
// statement of the connection. They start empty and go with the connection, so planners on one
// catalogue never see or wipe each other's plan, and the catalogue itself is never written.
std::optional<DatabaseError> createWorkingTables(sqlite3* db, const QString& file)
{
    // A plan is small; memory spares every post a file write.
    execute(db, QStringLiteral("PRAGMA temp_store = MEMORY"));
    const QString tableStart = QStringLiteral("CREATE TABLE ");
    for (const QString& table : kWorkingTables) {
        Statement layout(db, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"));
        layout.bind(1, table);
        // SQLite keeps the statement that made a table, normalised to begin with "CREATE TABLE ".
        QString sql = layout.step() == Statement::Step::Row ? layout.column(0).toString() : QString();
        QString reason;
        if (!sql.startsWith(tableStart, Qt::CaseInsensitive)) {
            return DatabaseError{
                QStringLiteral("Der Katalog %1 ist beschädigt: die Arbeitstabelle %2 fehlt.").arg(file, table),
                QStringLiteral("The catalogue %1 is damaged: the working table %2 is missing.").arg(file, table)};
        }
        sql.replace(0, tableStart.size(), QStringLiteral("CREATE TEMP TABLE "));
        if (!execute(db, sql, &reason)) {
            return DatabaseError{
                QStringLiteral("Die Arbeitstabelle %2 des Katalogs %1 lässt sich nicht anlegen: %3").arg(file, table, reason),
                QStringLiteral("The working table %2 of the catalogue %1 cannot be made: %3").arg(file, table, reason)};
        }
    }
    return std::nullopt;
}

} // namespace

Database::~Database()
{
    close();
}

void Database::close()
{
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

std::optional<DatabaseError> Database::open(const QString& directory)
{
    close();
    m_filePath = QFileInfo(directory).isDir() ? QDir(directory).absoluteFilePath(QString::fromLatin1(kFileName))
                                              : QFileInfo(directory).absoluteFilePath();
    const QString file = QDir::toNativeSeparators(m_filePath);
    // The texts name the file at %1 and give SQLite's reason, where there is one, at %2.
    const auto refusal = [&file](const char* de, const char* en, const QString& reason = {}) {
        const auto fill = [&](const char* text) {
            const QString pattern = QString::fromUtf8(text);
            return reason.isEmpty() ? pattern.arg(file) : pattern.arg(file, reason);
        };
        return DatabaseError{fill(de), fill(en)};
    };

    const QFileInfo info(m_filePath);
    if (!info.isFile())
        return refusal("Die Katalogdatenbank %1 wurde nicht gefunden.", "The catalogue database %1 was not found.");
    if (!info.isReadable()) {
        return refusal("Die Katalogdatenbank %1 darf nicht gelesen werden (keine Leserechte).",
                       "The catalogue database %1 may not be read (no read permission).");
    }

    sqlite3* db = nullptr;
    const auto refuse = [&db](DatabaseError error) {
        sqlite3_close_v2(db);
        return error;
    };
    // SQLite reads the header only on the first statement; that is where a foreign or unreadable file
    // shows itself.
    const auto pragma = [&db](const char* name) -> std::optional<qlonglong> {
        Statement statement(db, QString::fromLatin1(name));
        if (statement.step() != Statement::Step::Row)
            return std::nullopt;
        return statement.column(0).toLongLong();
    };
    // The catalogue is only read: the plan lives in working tables of this connection (below). A plain
    // read-only open still takes the file's locks, so a catalogue rewritten meanwhile is never read
    // half-way; an installed catalogue in WAL mode needs its log files beside it, which a folder nobody
    // may write cannot hold, and only then is the file opened as unchangeable.
    std::optional<qlonglong> applicationId;
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        sqlite3_close_v2(db);
        db = nullptr;
        const QByteArray uri = QUrl::fromLocalFile(m_filePath).toEncoded() + '?' + mode;
        if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
            continue;
        // Another process (the catalogue tool rewriting the file) may hold a lock for a moment.
        sqlite3_busy_timeout(db, 2000);
        applicationId = pragma("PRAGMA application_id");
        if (applicationId || (sqlite3_errcode(db) & 0xff) == SQLITE_NOTADB)
            break;
    }
    if (!applicationId) {
        const int code = sqlite3_errcode(db) & 0xff;
        if (code == SQLITE_NOTADB) {
            return refuse(refusal("Die Datei %1 ist keine Katalogdatenbank (keine SQLite-Datenbank).",
                                  "The file %1 is not a catalogue database (not a SQLite database)."));
        }
        const QString reason = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(SQLITE_CANTOPEN));
        return refuse(refusal("Die Katalogdatenbank %1 lässt sich nicht lesen: %2",
                              "The catalogue database %1 cannot be read: %2", reason));
    }
    if (*applicationId != kCatalogueApplicationId)
        return refuse(refusal("Die Datenbank %1 ist kein DUXO-Katalog.", "The database %1 is not a DUXO catalogue."));
    const qlonglong schemaVersion = pragma("PRAGMA user_version").value_or(0);
    if (schemaVersion != kSchemaVersion) {
        const QString found = QString::number(schemaVersion);
        const QString expected = QString::number(kSchemaVersion);
        return refuse(
            {QStringLiteral("Der Katalog %1 hat die Version %2, erwartet wird %3.").arg(file, found, expected),
             QStringLiteral("The catalogue %1 has version %2; version %3 is expected.").arg(file, found, expected)});
    }
    if (!registerFoldingLike(db)) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
        return refuse(refusal("Katalogdatenbank %1: %2", "Catalogue database %1: %2", reason));
    }
    if (std::optional<DatabaseError> error = createWorkingTables(db, file))
        return refuse(*error);
    m_db = db;
    return std::nullopt;
}

DatabaseError Database::statementError(const QString& sql, const QString& message) const
{
    const QString file = QDir::toNativeSeparators(m_filePath);
    return {QStringLiteral("Fehler in der Katalogdatenbank %1: %2 (%3)").arg(file, message, sql),
            QStringLiteral("Error in the catalogue database %1: %2 (%3)").arg(file, message, sql)};
}

} // namespace duxo::catalogue
