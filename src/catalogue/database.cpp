#include "database.h"

#include "like.h"
#include "schema.h"
#include "statement.h"

#include <QFileInfo>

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

    if (!QFileInfo(m_filePath).isFile()) {
        return DatabaseError{QStringLiteral("Die Katalogdatenbank %1 wurde nicht gefunden.").arg(file),
                             QStringLiteral("The catalogue database %1 was not found.").arg(file)};
    }

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(m_filePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const auto refuse = [db](const QString& de, const QString& en) {
        sqlite3_close_v2(db);
        return DatabaseError{de, en};
    };
    if (rc != SQLITE_OK) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
        return refuse(QStringLiteral("Die Katalogdatenbank %1 lässt sich nicht öffnen: %2").arg(file, reason),
                      QStringLiteral("The catalogue database %1 cannot be opened: %2").arg(file, reason));
    }

    // Another process (a second planner, a test running beside this one) may hold a lock for a moment.
    sqlite3_busy_timeout(db, 2000);

    // SQLite reads the header only on the first statement; that is where a foreign file shows itself.
    const auto pragma = [db](const char* name) -> std::optional<qlonglong> {
        Statement statement(db, QString::fromLatin1(name));
        if (statement.step() != Statement::Step::Row)
            return std::nullopt;
        return statement.column(0).toLongLong();
    };
    const std::optional<qlonglong> applicationId = pragma("PRAGMA application_id");
    if (!applicationId) {
        return refuse(
            QStringLiteral("Die Datei %1 ist keine Katalogdatenbank (keine SQLite-Datenbank).").arg(file),
            QStringLiteral("The file %1 is not a catalogue database (not a SQLite database).").arg(file));
    }
    if (*applicationId != kCatalogueApplicationId) {
        return refuse(QStringLiteral("Die Datenbank %1 ist kein DUXO-Katalog.").arg(file),
                      QStringLiteral("The database %1 is not a DUXO catalogue.").arg(file));
    }
    const qlonglong schemaVersion = pragma("PRAGMA user_version").value_or(0);
    if (schemaVersion != kSchemaVersion) {
        const QString found = QString::number(schemaVersion);
        const QString expected = QString::number(kSchemaVersion);
        return refuse(
            QStringLiteral("Der Katalog %1 hat die Version %2, erwartet wird %3.").arg(file, found, expected),
            QStringLiteral("The catalogue %1 has version %2; version %3 is expected.").arg(file, found, expected));
    }

    // The plan being edited lives in POS and KOPF, so a catalogue we cannot write is of no use.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return refuse(QStringLiteral("Die Katalogdatenbank %1 ist schreibgeschützt.").arg(file),
                      QStringLiteral("The catalogue database %1 is read-only.").arg(file));
    }
    if (!registerFoldingLike(db)) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
        return refuse(QStringLiteral("Katalogdatenbank %1: %2").arg(file, reason),
                      QStringLiteral("Catalogue database %1: %2").arg(file, reason));
    }
    // Every placement and move posts a POS record. With a rollback journal each post waits for the disk
    // (about 20 ms here), which a group move multiplies; the working tables are emptied at every start
    // anyway, so losing the last posts on a power cut costs nothing, while a corrupt catalogue would.
    // WAL with NORMAL sync gives exactly that: no waiting per post, no corruption.
    execute(db, QStringLiteral("PRAGMA journal_mode = WAL"));
    execute(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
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
