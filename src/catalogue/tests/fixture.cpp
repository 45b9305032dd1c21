/*
 * Creates a schema-complete catalogue file under Database::kFileName in a temporary directory,
 * using a raw SQLite connection. That connection stays open for the fixture's life, so exec and
 * insert can change the file before or after a Database has opened it. insert builds a
 * parameterised INSERT from name and value pairs and hands it to exec. changedCatalogue works
 * differently: it copies the sample catalogue from the current working directory into the given
 * directory and applies raw SQL to the copy.
 */
#include "fixture.h"

#include "catalogue/schema.h"
#include "catalogue/statement.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace duxo::catalogue::test {

CatalogueFixture::CatalogueFixture()
{
    const QByteArray path = QDir(m_dir.path()).absoluteFilePath(QString::fromLatin1(Database::kFileName)).toUtf8();
    EXPECT_EQ(sqlite3_open(path.constData(), &m_setup), SQLITE_OK);
    // Filling a throw-away file needs no protection against power loss.
    exec(QStringLiteral("PRAGMA synchronous = OFF"));
    for (const QString& statement : schemaStatements())
        exec(statement);
}

CatalogueFixture::~CatalogueFixture()
{
    // The close_v2 form defers the actual close until any statements still open on the connection
    // are finalised.
    sqlite3_close_v2(m_setup);
}

void CatalogueFixture::exec(const QString& sql, const QVariantList& params)
{
    Statement statement(m_setup, sql);
    ASSERT_TRUE(statement.isValid()) << statement.error().toStdString();
    // SQLite parameter numbers start at 1, hence i + 1.
    for (int i = 0; i < params.size(); ++i)
        ASSERT_TRUE(statement.bind(i + 1, params[i]));
    ASSERT_TRUE(statement.exec()) << statement.error().toStdString();
}

void CatalogueFixture::insert(const QString& table, const QList<std::pair<QString, QVariant>>& fields)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [name, value] : fields) {
        // Field names are double-quoted because some, such as 3DS, begin with a digit and are not
        // valid bare identifiers.
        names << u'"' + name + u'"';
        marks << QStringLiteral("?");
        values << value;
    }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')),
         values);
}

void CatalogueFixture::open(Database& db)
{
    const std::optional<DatabaseError> error = db.open(directory());
    ASSERT_FALSE(error.has_value()) << error->en.toStdString();
}

QString changedCatalogue(const QTemporaryDir& dir, const QStringList& changes)
{
    const QString name = QString::fromLatin1(Database::kFileName);
    const QString target = dir.filePath(name);
    EXPECT_TRUE(QFile::copy(QDir::current().filePath(name), target));
    // The copy is made readable and writable by its owner so that the changes below can be written
    // to it.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(target.toUtf8().constData(), &db), SQLITE_OK);
    for (const QString& sql : changes)
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql.toStdString() << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
    return dir.path();
}

} // namespace duxo::catalogue::test
