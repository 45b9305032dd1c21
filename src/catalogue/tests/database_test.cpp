/*
 * Tests cover four things. The first is opening a catalogue directory with Database, and the
 * German and English error texts it gives. The others are the working tables each connection gets,
 * the LIKE matcher with its umlaut case folding, and the match-code queries over ALIST. Most tests
 * build a real catalogue through CatalogueFixture, change the file through the fixture's own
 * connection, and then open a Database on the directory. The failure tests write a bad file
 * directly or leave the file out. The match-code articles carry ARTNR and ARTNRNEU values that
 * differ, so listing the results by ARTNRNEU shows both which column matched and the order rows
 * come back in.
 */
#include "fixture.h"

#include "catalogue/dataset.h"
#include "catalogue/like.h"
#include "catalogue/queries.h"
#include "catalogue/table_dataset.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace duxo::catalogue {
namespace {

using test::CatalogueFixture;

// A failing ASSERT_TRUE in a void helper only returns from the helper, so a file that cannot be
// opened is left unwritten while the calling test goes on and fails later at open().
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The temporary directory is empty, so open() finds no catalogue file at all. text() then picks
// the English message for "E" and the German one for "D".
TEST(CatalogueDatabase, MissingFileNamesTheFileInBothLanguages)
{
    QTemporaryDir dir;
    Database db;
    const std::optional<DatabaseError> error = db.open(dir.path());
    ASSERT_TRUE(error);
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(error->de.contains(u"HMZ.VCD") && error->de.contains(u"nicht gefunden")) << error->de.toStdString();
    EXPECT_TRUE(error->en.contains(u"HMZ.VCD") && error->en.contains(u"not found")) << error->en.toStdString();
    EXPECT_EQ(error->text(QStringLiteral("E")), error->en);
    EXPECT_EQ(error->text(QStringLiteral("D")), error->de);
}

TEST(CatalogueDatabase, RefusesFilesThatAreNotOurCatalogue)
{
    struct Case {
        const char* what;
        void (*make)(const QString& path);
        const char* en;
    };
    // Both cases produce a file that fails differently. 4096 'x' bytes do not begin with a SQLite
    // header. The second is a real SQLite file, but it holds only a bare ALIST table. Either way
    // the message must still name HMZ.VCD in both languages.
    const Case cases[] = {
        {"text file", [](const QString& path) { writeFile(path, QByteArray(4096, 'x')); }, "not a SQLite database"},
        {"foreign SQLite file",
         [](const QString& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.toUtf8().constData(), &db);
             sqlite3_exec(db, "CREATE TABLE ALIST (ARTNR TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "not a DUXO catalogue"},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case keeps one case's file out of the next.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("HMZ.VCD"));
        c.make(path);
        Database db;
        const std::optional<DatabaseError> error = db.open(dir.path());
        ASSERT_TRUE(error) << c.what;
        EXPECT_TRUE(error->en.contains(QLatin1String(c.en))) << c.what << ": " << error->en.toStdString();
        EXPECT_TRUE(error->en.contains(u"HMZ.VCD") && error->de.contains(u"HMZ.VCD")) << c.what;
        EXPECT_FALSE(db.isOpen());
    }
}

TEST(CatalogueDatabase, RefusesAnotherSchemaVersion)
{
    CatalogueFixture fixture;
    // user_version lives in the file header, so the Database opened afterwards reads 99 and has to
    // quote that number back.
    fixture.exec(QStringLiteral("PRAGMA user_version = 99"));
    Database db;
    const std::optional<DatabaseError> error = db.open(fixture.directory());
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->en.contains(u"version 99")) << error->en.toStdString();
}

// Each connection edits its plan in working tables of its own, which start empty whatever the
// catalogue's tables hold; the catalogue itself is never written.
TEST(CatalogueDatabase, EachConnectionHasItsOwnWorkingTables)
{
    CatalogueFixture fixture;
    fixture.insert(QStringLiteral("POS"), {{QStringLiteral("IDENT"), QStringLiteral("LEFT_IN_THE_FILE")}});
    Database first;
    Database second;
    fixture.open(first);
    TableDataset firstPos(first, QStringLiteral("tablePOS"), QStringLiteral("POS"));
    ASSERT_TRUE(firstPos.open());
    EXPECT_EQ(firstPos.count(), 0);
    // The ASSERTs inside the lambda only return from the lambda, so a failed append or post
    // surfaces through the count checks further down.
    const auto place = [](TableDataset& pos, const QString& ident) {
        ASSERT_TRUE(pos.append());
        pos.setField(QStringLiteral("IDENT"), ident);
        ASSERT_TRUE(pos.post()) << pos.lastError().en.toStdString();
    };
    place(firstPos, QStringLiteral("ARTIKEL_U60_1000"));

    // A second planner starting on the same file wipes nothing of the first one's plan.
    fixture.open(second);
    TableDataset secondPos(second, QStringLiteral("tablePOS"), QStringLiteral("POS"));
    ASSERT_TRUE(secondPos.open());
    EXPECT_EQ(secondPos.count(), 0);
    place(secondPos, QStringLiteral("ARTIKEL_U30_1000"));
    // Each dataset re-reads its rows so that it reflects the other connection's post, and the
    // counts of 1 prove that neither post crossed over.
    for (TableDataset* pos : {&firstPos, &secondPos})
        ASSERT_TRUE(pos->requery());
    ASSERT_EQ(firstPos.count(), 1);
    EXPECT_EQ(firstPos.text(QStringLiteral("IDENT")), u"ARTIKEL_U60_1000");
    ASSERT_EQ(secondPos.count(), 1);
    EXPECT_EQ(secondPos.text(QStringLiteral("IDENT")), u"ARTIKEL_U30_1000");

    // The catalogue's own table is as it was; a layout change there reaches the next connection's copy.
    fixture.exec(QStringLiteral("ALTER TABLE POS ADD COLUMN NOTIZ TEXT"));
    Database third;
    fixture.open(third);
    TableDataset thirdPos(third, QStringLiteral("tablePOS"), QStringLiteral("POS"));
    ASSERT_TRUE(thirdPos.open());
    EXPECT_TRUE(thirdPos.hasField(QStringLiteral("NOTIZ")));
    // The name is qualified with main so the read reaches the file's own POS and not a working
    // table of the same name. Exactly one Row followed by Done shows that only the fixture's row
    // is there.
    Statement inFile(third.handle(), QStringLiteral("SELECT IDENT FROM main.POS"));
    ASSERT_EQ(inFile.step(), Statement::Step::Row);
    EXPECT_EQ(inFile.column(0).toString(), u"LEFT_IN_THE_FILE");
    EXPECT_EQ(inFile.step(), Statement::Step::Done);
}

TEST(CatalogueDatabase, ACatalogueWithoutItsWorkingTablesIsNamedDamaged)
{
    CatalogueFixture fixture;
    // Without KOPF the file otherwise looks like a catalogue, so open() must name the missing
    // table in both languages and stay closed.
    fixture.exec(QStringLiteral("DROP TABLE KOPF"));
    Database db;
    const std::optional<DatabaseError> error = db.open(fixture.directory());
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->en.contains(u"working table KOPF is missing")) << error->en.toStdString();
    EXPECT_TRUE(error->de.contains(u"Arbeitstabelle KOPF fehlt")) << error->de.toStdString();
    EXPECT_FALSE(db.isOpen());
}

TEST(CatalogueLike, FoldsCaseOfUmlautsBothWaysButKeepsSharpS)
{
    struct Case {
        const char16_t* pattern;
        const char16_t* text;
        bool matches;
    };
    // Each case is read as pattern, text and expected result. "%straße%" against "STRASSE" fails
    // because ß is not folded to SS, yet "%STRAßE%" matches "straße" since ß equals itself and the
    // other letters fold. "%ü%" against "u" fails because no accent is stripped. "%" matches the
    // empty text, while "_" needs exactly one character. "%%%x" behaves like "%x".
    const Case cases[] = {
        {u"%küche%", u"EINBAUKÜCHE 60", true},
        {u"%KÜCHE%", u"Einbauküche", true},
        {u"%öl%", u"ÖLFLASCHE", true},
        {u"ä_", u"Äx", true},
        {u"%straße%", u"STRASSE", false},
        {u"%STRAßE%", u"straße", true},
        {u"%ü%", u"u", false},
        {u"a%b%c", u"AxxBxxC", true},
        {u"a%b%c", u"AxxBxx", false},
        {u"%", u"", true},
        {u"_", u"", false},
        {u"%%%x", u"abcx", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(likeMatches(QString::fromUtf16(c.pattern), QString::fromUtf16(c.text)), c.matches)
            << QString::fromUtf16(c.pattern).toStdString() << " / " << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(CatalogueLike, ContainsPatternTakesWildcardsLiterally)
{
    // The search text holds both wildcards and the backslash that the matcher is given as escape
    // character. The first text contains it verbatim. The second would only match if % and _ still
    // acted as wildcards.
    const QString pattern = containsPattern(QStringLiteral("50%_\\"));
    EXPECT_TRUE(likeMatches(pattern, QStringLiteral("Auszug 50%_\\ offen"), u'\\'));
    EXPECT_FALSE(likeMatches(pattern, QStringLiteral("Auszug 500x_\\"), u'\\'));
}

// Three ALIST articles are inserted. X100, X200 and X300 carry ARTNRNEU B300, A200 and C100, so
// ARTNRNEU order differs from insertion order. The third T1 holds a quote followed by SQL-like
// text.
class CatalogueMatchCode : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto article = [this](const char* artnr, const char* artnrneu, const char16_t* t1,
                                    const char16_t* t1e) {
            fixture.insert(QStringLiteral("ALIST"), {{QStringLiteral("ARTNR"), QString::fromLatin1(artnr)},
                                                     {QStringLiteral("ARTNRNEU"), QString::fromLatin1(artnrneu)},
                                                     {QStringLiteral("T1"), QString::fromUtf16(t1)},
                                                     {QStringLiteral("T1E"), QString::fromUtf16(t1e)},
                                                     {QStringLiteral("T2"), QVariant()},
                                                     {QStringLiteral("KAT"), QStringLiteral("U60")}});
        };
        article("X100", "B300", u"Unterschrank Tür", u"base unit door");
        article("X200", "A200", u"SPÜLENSCHRANK", u"sink unit");
        article("X300", "C100", u"Hängeschrank \" OR 1=1 --", u"wall unit");
        fixture.open(db);
    }

    // The query runs through a Dataset named queryALIST, and ARTNRNEU is collected in the
    // dataset's own order. A failed open is only recorded, and whatever rows were read are still
    // returned.
    QStringList artnrneu(const QuerySpec& statement)
    {
        Dataset alist(db, QStringLiteral("queryALIST"), statement);
        EXPECT_TRUE(alist.open()) << alist.lastError().en.toStdString();
        QStringList out;
        for (alist.first(); !alist.eof(); alist.next())
            out << alist.text(QStringLiteral("ARTNRNEU"));
        return out;
    }

    CatalogueFixture fixture;
    Database db;
};

TEST_F(CatalogueMatchCode, GermanSearchLooksAtTextsAndBothNumbersInArtnrneuOrder)
{
    // "spülen" finds SPÜLENSCHRANK only through case folding, and "TÜR" finds "Tür" the same way.
    // "x" matches every ARTNR and comes back sorted by ARTNRNEU. "b3" can only match an ARTNRNEU.
    EXPECT_EQ(artnrneu(matchCodeQueryDE(QStringLiteral("spülen"))), QStringList{"A200"});
    EXPECT_EQ(artnrneu(matchCodeQueryDE(QStringLiteral("TÜR"))), QStringList{"B300"});
    EXPECT_EQ(artnrneu(matchCodeQueryDE(QStringLiteral("x"))), (QStringList{"A200", "B300", "C100"}));
    EXPECT_EQ(artnrneu(matchCodeQueryDE(QStringLiteral("b3"))), QStringList{"B300"});
}

TEST_F(CatalogueMatchCode, EnglishSearchIgnoresArtnr)
{
    // X100 appears only in ARTNR, so an empty result shows the English search skips that column.
    // "UNIT" is in every T1E.
    EXPECT_TRUE(artnrneu(matchCodeQueryEN(QStringLiteral("X100"))).isEmpty());
    EXPECT_EQ(artnrneu(matchCodeQueryEN(QStringLiteral("b300"))), QStringList{"B300"});
    EXPECT_EQ(artnrneu(matchCodeQueryEN(QStringLiteral("UNIT"))), (QStringList{"A200", "B300", "C100"}));
}

TEST_F(CatalogueMatchCode, HostileTextIsOnlySearchedFor)
{
    // Were these texts spliced into the SQL, they would return every article. As search values,
    // the first fails only because of its trailing x, which C100's T1 lacks.
    EXPECT_TRUE(artnrneu(matchCodeQueryDE(QStringLiteral("\" OR 1=1 --x"))).isEmpty());
    EXPECT_TRUE(artnrneu(matchCodeQueryEN(QStringLiteral("' OR '1'='1"))).isEmpty());
    // The text itself is found where the catalogue really holds it, and nowhere else.
    EXPECT_EQ(artnrneu(matchCodeQueryDE(QStringLiteral("\" OR 1=1 --"))), QStringList{"C100"});
    // "%" is searched for as a literal character, and no seeded field contains one.
    EXPECT_TRUE(artnrneu(matchCodeQueryDE(QStringLiteral("%"))).isEmpty());
}

} // namespace
} // namespace duxo::catalogue
