#pragma once

#include "catalogue/plain_table.h"
#include "planner/texts.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace duxo::exports {

// What the article list takes from an article's catalogue record.
struct CatalogueArticle {
    QString typ;
    QString t1;
    QString t1e;
    QString phinweis;
    QString phinweise;
};

// A catalogue file opened for reading only; the tool never writes to it.
class CatalogueReader {
public:
    CatalogueReader() = default;
    ~CatalogueReader();
    CatalogueReader(const CatalogueReader&) = delete;
    CatalogueReader& operator=(const CatalogueReader&) = delete;

    // False with `error` (English) when the file is missing or holds no article table.
    bool open(const QString& file, QString& error);
    // The record whose ARTNR is `artnr`, or nothing.
    std::optional<CatalogueArticle> article(const QString& artnr);
    // The catalogue's width, depth and height of the article `artnr` (ALIST), where it has them.
    std::array<std::optional<double>, 3> sizes(const QString& artnr);

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_lookup = nullptr;
    sqlite3_stmt* m_sizes = nullptr;
};

enum class Language { German, English };

using ArticleLookup = std::function<std::optional<CatalogueArticle>(const QString& artnr)>;

// The plan's article list as CSV, the way the printed list shows it: one line per position record whose
// catalogue type is "ARTIKEL" (appliances, room elements and the like are left out), numbered from 1 in
// the list's order, with article number, description, note and the record's width, depth and height.
// German: ";" between fields and a decimal comma; English: "," and a decimal point. Lines end in CR LF.
// A record the catalogue does not know is listed without description and named in `warnings`.
// A text that a spreadsheet would take for a formula is written with a leading apostrophe.
QString articleListCsv(const catalogue::PlainTable& pos, const ArticleLookup& lookup, Language language,
                       QStringList& warnings);

// Writes the CSV text to `file` as UTF-8 with a byte-order mark, so that spreadsheet programs keep the
// umlauts; the file is replaced whole or not at all (a full disk leaves an earlier file as it was).
// Nothing when it is on disk, otherwise what went wrong in both languages, naming the file.
std::optional<planner::TextPair> writeCsvFile(const QString& file, const QString& csv);

} // namespace duxo::exports
