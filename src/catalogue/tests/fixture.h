#pragma once

#include "catalogue/database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

struct sqlite3;

namespace duxo::catalogue::test {

// A real catalogue file HMZ.VCD in a temporary directory, made with the schema, filled by the test
// through its own connection and then opened with Database like the planner does.
class CatalogueFixture {
public:
    CatalogueFixture();
    ~CatalogueFixture();

    QString directory() const { return m_dir.path(); }
    // Runs a statement on the fixture's own connection, values bound in order.
    void exec(const QString& sql, const QVariantList& params = {});
    // Inserts one record: insert("ALIST", {{"ARTNR", "U60"}, ...}).
    void insert(const QString& table, const QList<std::pair<QString, QVariant>>& fields);

    // Opens `db` on the fixture's file; fails the test when that does not work.
    void open(Database& db);

private:
    QTemporaryDir m_dir;
    sqlite3* m_setup = nullptr;
};

// Copies the sample catalogue of the working folder into `dir`, runs `changes` on the copy and gives
// the directory to start a planner on: tests that empty the working tables or alter records never touch
// the shared file.
QString changedCatalogue(const QTemporaryDir& dir, const QStringList& changes = {});

} // namespace duxo::catalogue::test
