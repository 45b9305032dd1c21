/*
 * Reads article records from an SQLite catalogue opened read-only, turns a plan's position table
 * into a CSV article list and writes it as one file. CatalogueReader prepares its lookup statement
 * in open and its size statement on first use, and reuses each by resetting and rebinding it per
 * call. articleListCsv gets catalogue records only through the ArticleLookup function, so a
 * CatalogueReader or any other source can feed it. Fields are quoted only when they must be,
 * formula-like texts get an apostrophe, and numbering counts only the lines written.
 */
#include "article_list.h"

#include "planner/numbers.h"
#include "plans/safe_files.h"

#include <QLocale>

#include <sqlite3.h>

#include <array>

namespace duxo::exports {

// sqlite3_finalize and sqlite3_close accept null, so a reader that was never opened, or failed in
// open, is destroyed without checks.
CatalogueReader::~CatalogueReader()
{
    sqlite3_finalize(m_lookup);
    sqlite3_finalize(m_sizes);
    sqlite3_close(m_db);
}

bool CatalogueReader::open(const QString& file, QString& error)
{
    // Opening and preparing the lookup must both succeed; the message for either failure comes
    // from the connection's error text, and a connection left half open is closed by the
    // destructor.
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(m_db, "SELECT TYP, T1, T1E, PHINWEIS, PHINWEISE FROM ALIST WHERE ARTNR = ?", -1,
                              &m_lookup, nullptr)
            != SQLITE_OK) {
        error = QStringLiteral("%1 is no readable catalogue (%2)").arg(file, QString::fromUtf8(sqlite3_errmsg(m_db)));
        return false;
    }
    return true;
}

std::optional<CatalogueArticle> CatalogueReader::article(const QString& artnr)
{
    // Resetting lets the statement run again after the previous call; SQLITE_TRANSIENT makes
    // SQLite copy the key, which dies when this call returns.
    sqlite3_reset(m_lookup);
    const QByteArray key = artnr.toUtf8();
    sqlite3_bind_text(m_lookup, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    // No matching row, or a failing step, gives nothing; only the first matching row is read.
    if (sqlite3_step(m_lookup) != SQLITE_ROW)
        return std::nullopt;
    const auto text = [this](int column) {
        // A NULL column gives a null pointer and becomes an empty string.
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(m_lookup, column));
        return chars ? QString::fromUtf8(chars) : QString();
    };
    return CatalogueArticle{text(0), text(1), text(2), text(3), text(4)};
}

std::array<std::optional<double>, 3> CatalogueReader::sizes(const QString& artnr)
{
    std::array<std::optional<double>, 3> found;
    // Prepared lazily on the first call; when preparing fails all three sizes stay empty, and
    // since m_sizes stays null the next call tries again.
    if (!m_sizes
        && sqlite3_prepare_v2(m_db, "SELECT BREITE, TIEFE, HOEHE FROM ALIST WHERE ARTNR = ?", -1, &m_sizes, nullptr)
            != SQLITE_OK)
        return found;
    sqlite3_reset(m_sizes);
    const QByteArray key = artnr.toUtf8();
    sqlite3_bind_text(m_sizes, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(m_sizes) != SQLITE_ROW)
        return found;
    // Only numeric columns count: BREITE 60, TIEFE NULL, HOEHE 80 gives {60, nothing, 80}, with
    // integers returned as doubles.
    for (int column = 0; column < 3; ++column) {
        const int type = sqlite3_column_type(m_sizes, column);
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            found[std::size_t(column)] = sqlite3_column_double(m_sizes, column);
    }
    return found;
}

namespace {

struct CsvStyle {
    QChar separator;
    QLocale locale;
    QStringList header;
};

// The seven header names match the seven fields each line gets; German uses ";" so that a decimal
// comma does not split a number into two fields.
CsvStyle style(Language language)
{
    if (language == Language::German) {
        return {u';', planner::numberLocale(true),
                {QStringLiteral("Nr"), QStringLiteral("Artikelnummer"), QStringLiteral("Beschreibung"),
                 QStringLiteral("Hinweis"), QStringLiteral("Breite"), QStringLiteral("Tiefe"), QStringLiteral("Höhe")}};
    }
    return {u',', planner::numberLocale(false),
            {QStringLiteral("No"), QStringLiteral("Article number"), QStringLiteral("Description"),
             QStringLiteral("Note"), QStringLiteral("Width"), QStringLiteral("Depth"), QStringLiteral("Height")}};
}

// Texts come from plan files of any origin: one that begins like a formula stays a text in a spreadsheet.
QString plainText(const QString& text)
{
    // Tab and carriage return also count as formula starts; "-5 cm" becomes "'-5 cm", and an empty
    // text stays empty.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && formulaStarts.contains(text.front()) ? u'\'' + text : text;
}

QString field(const QString& value, QChar separator)
{
    // Quoted only when the value holds the separator, a quote or a line break; inside quotes each
    // quote is doubled, so A "B" becomes "A ""B""".
    if (!value.contains(separator) && !value.contains(u'"') && !value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString line(const QStringList& fields, QChar separator)
{
    QStringList out;
    for (const QString& f : fields)
        out << field(f, separator);
    // Every line, the last included, ends in CR LF.
    return out.join(separator) + QStringLiteral("\r\n");
}

} // namespace

QString articleListCsv(const catalogue::PlainTable& pos, const ArticleLookup& lookup, Language language,
                       QStringList& warnings)
{
    const CsvStyle s = style(language);
    const bool german = language == Language::German;
    const auto column = [&pos](const char* name) { return pos.columnIndex(QLatin1StringView(name)); };
    const int artnr = column("ARTNR");
    const int artnrneu = column("ARTNRNEU");
    const std::array<int, 3> sizes{column("BREITE"), column("TIEFE"), column("HOEHE")};
    // An index below zero or past the row's end yields an empty value, so a missing column or a
    // short row gives empty fields rather than an error.
    const auto value = [](const QVariantList& row, int c) { return c >= 0 && c < row.size() ? row[c] : QVariant(); };

    QString csv = line(s.header, s.separator);
    int number = 0;
    // The catalogue is looked up by ARTNR while the list shows ARTNRNEU; an unknown record is
    // warned about and still listed with empty description and note, while a known record of
    // another type is skipped without taking a number.
    for (const QVariantList& row : pos.rows) {
        const QString key = value(row, artnr).toString();
        const std::optional<CatalogueArticle> article = lookup(key);
        if (!article)
            warnings << (german ? QStringLiteral("%1: nicht im Katalog") : QStringLiteral("%1: not in the catalogue")).arg(key);
        else if (article->typ != u"ARTIKEL")
            continue;
        // Pre-increment numbers the written lines from 1; skipped records leave no gaps.
        QStringList fields{QString::number(++number), plainText(value(row, artnrneu).toString())};
        fields << plainText(article ? (german ? article->t1 : article->t1e) : QString())
               << plainText(article ? (german ? article->phinweis : article->phinweise) : QString());
        // The sizes come from the position record, not from the catalogue, formatted in the list's
        // locale.
        for (const int c : sizes)
            fields << planner::sizeText(value(row, c), s.locale);
        csv += line(fields, s.separator);
    }
    return csv;
}

std::optional<planner::TextPair> writeCsvFile(const QString& file, const QString& csv)
{
    // replaceFile reports a reason on failure, which cannotWrite turns into the two-language
    // message naming the file; the three leading bytes are the UTF-8 byte-order mark.
    if (std::optional<planner::TextPair> reason = plans::replaceFile(file, QByteArrayLiteral("\xEF\xBB\xBF") + csv.toUtf8()))
        return plans::cannotWrite(file, *reason);
    return std::nullopt;
}

} // namespace duxo::exports
