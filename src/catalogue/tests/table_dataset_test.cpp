/*
 * Exercises TableDataset as a working table over POS, each test against the catalogue that
 * CatalogueFixture opens into db. The fixture class opens the database before the dataset. place()
 * posts a record the way placing an article does, and storedIdents() reads through a second
 * dataset on the same connection, so it sees only what has been posted. The tests cover the
 * append, edit, post and delete cycle and which record becomes current afterwards, how stored
 * values come back typed, the rule that writing needs append or edit while moving posts first,
 * dump and load round trips including a foreign column layout, and that a load the database
 * refuses changes nothing.
 */
#include "fixture.h"

#include "catalogue/table_dataset.h"

#include <gtest/gtest.h>

namespace duxo::catalogue {
namespace {

using test::CatalogueFixture;

class CatalogueWorkingTable : public ::testing::Test {
protected:
    // Opens the fixture's database into db before pos, because pos reads through db; a failed open
    // stops the test before it runs.
    void SetUp() override
    {
        fixture.open(db);
        ASSERT_TRUE(pos.open());
    }

    // Appends and posts a position record like the planner does when an article is placed.
    void place(const QString& ident, double x)
    {
        ASSERT_TRUE(pos.append());
        // After append() the unposted record already counts, so count() + 1 is one past it: in the
        // round-trip test the two placed records get POS 3 and 4.
        ASSERT_TRUE(pos.setField(QStringLiteral("POS"), pos.count() + 1));
        ASSERT_TRUE(pos.setField(QStringLiteral("IDENT"), ident));
        ASSERT_TRUE(pos.setField(QStringLiteral("ANSCHLAG"), 1));
        ASSERT_TRUE(pos.setField(QStringLiteral("X"), x));
        // A refused post prints the dataset's English error text with the failure.
        ASSERT_TRUE(pos.post()) << pos.lastError().en.toStdString();
    }

    // What another reader on the connection sees.
    QStringList storedIdents()
    {
        // A separate dataset on the same connection shows only posted rows, never the record pos
        // is still writing.
        TableDataset reader(db, QStringLiteral("reader"), QStringLiteral("POS"));
        EXPECT_TRUE(reader.open());
        QStringList out;
        // Walks from first() until eof(), collecting IDENT in the reader's order.
        for (reader.first(); !reader.eof(); reader.next())
            out << reader.text(QStringLiteral("IDENT"));
        return out;
    }

    CatalogueFixture fixture;
    Database db;
    // pos is built from db, so db has to be declared above it.
    TableDataset pos{db, QStringLiteral("tablePOS"), QStringLiteral("POS")};
};

TEST_F(CatalogueWorkingTable, AppendEditPostDeleteEmptyRoundTrip)
{
    ASSERT_TRUE(pos.append());
    EXPECT_EQ(pos.state(), TableDataset::State::Insert);
    EXPECT_EQ(pos.count(), 1) << "the appended record counts before it is stored";
    ASSERT_TRUE(pos.setField(QStringLiteral("IDENT"), QStringLiteral("ARTIKEL_U60_1000")));
    EXPECT_EQ(pos.text(QStringLiteral("IDENT")), u"ARTIKEL_U60_1000") << "the record being written reads back";
    EXPECT_TRUE(storedIdents().isEmpty()) << "not stored before post";
    ASSERT_TRUE(pos.post());
    EXPECT_EQ(storedIdents(), QStringList{"ARTIKEL_U60_1000"});

    // Each call appends, numbers and posts, so the second placed record is current afterwards and
    // its POS is 4.
    place(QStringLiteral("ARTIKEL_U30_1001"), 10.0);
    place(QStringLiteral("ARTIKEL_U45_1002"), 20.0);
    EXPECT_EQ(pos.text(QStringLiteral("IDENT")), u"ARTIKEL_U45_1002") << "the new record is current";
    EXPECT_EQ(pos.integer(QStringLiteral("POS")), 4);

    // locate moves pos to the record with this IDENT so that edit() changes that one.
    ASSERT_TRUE(pos.locate(QStringLiteral("IDENT"), QStringLiteral("ARTIKEL_U30_1001")));
    ASSERT_TRUE(pos.edit());
    ASSERT_TRUE(pos.setField(QStringLiteral("X"), 123.5));
    // Y is written as the text "-90"; after the post the snapshot reports a Double, and the reader
    // below gets -90.0.
    ASSERT_TRUE(pos.setField(QStringLiteral("Y"), QStringLiteral("-90")));
    ASSERT_TRUE(pos.post());
    EXPECT_EQ(pos.number(QStringLiteral("X")), 123.5);
    EXPECT_EQ(pos.field(QStringLiteral("Y")).typeId(), QMetaType::Double) << "the snapshot holds what was stored";

    // A second dataset proves both values reached the table and not just pos's snapshot.
    TableDataset reader(db, QStringLiteral("reader"), QStringLiteral("POS"));
    ASSERT_TRUE(reader.open());
    ASSERT_TRUE(reader.locate(QStringLiteral("IDENT"), QStringLiteral("ARTIKEL_U30_1001")));
    EXPECT_EQ(reader.number(QStringLiteral("X")), 123.5);
    EXPECT_EQ(reader.number(QStringLiteral("Y")), -90.0);

    // Deleting a record in the middle makes the following one current; deleting the last one falls
    // back to the record before it.
    ASSERT_TRUE(pos.deleteCurrent());
    EXPECT_EQ(pos.text(QStringLiteral("IDENT")), u"ARTIKEL_U45_1002") << "the following record becomes current";
    EXPECT_EQ(storedIdents(), (QStringList{"ARTIKEL_U60_1000", "ARTIKEL_U45_1002"}));
    EXPECT_FALSE(pos.locate(QStringLiteral("IDENT"), QStringLiteral("ARTIKEL_U30_1001")));
    ASSERT_TRUE(pos.deleteCurrent());
    EXPECT_EQ(pos.text(QStringLiteral("IDENT")), u"ARTIKEL_U60_1000") << "after the last one, the one before";

    // emptyTable removes every row and leaves pos at eof with a count of zero, for other readers
    // too.
    ASSERT_TRUE(pos.emptyTable());
    EXPECT_EQ(pos.count(), 0);
    EXPECT_TRUE(pos.eof());
    EXPECT_TRUE(storedIdents().isEmpty());
}

// ANSCHLAG is posted as the integer 1 and reads back as LongLong; written as the text "2", it
// still comes back as that text after requery, while integer() converts it to 2.
TEST_F(CatalogueWorkingTable, HingeSideKeepsIntegerAndText)
{
    place(QStringLiteral("ARTIKEL_U60_1000"), 0.0);
    EXPECT_EQ(pos.field(QStringLiteral("ANSCHLAG")).typeId(), QMetaType::LongLong);
    ASSERT_TRUE(pos.edit());
    ASSERT_TRUE(pos.setField(QStringLiteral("ANSCHLAG"), QStringLiteral("2")));
    ASSERT_TRUE(pos.post());
    ASSERT_TRUE(pos.requery());
    EXPECT_EQ(pos.field(QStringLiteral("ANSCHLAG")), QVariant(QStringLiteral("2")));
    EXPECT_EQ(pos.integer(QStringLiteral("ANSCHLAG")), 2);
}

TEST_F(CatalogueWorkingTable, WritingNeedsAppendOrEditAndMovingPostsFirst)
{
    place(QStringLiteral("A"), 1.0);
    place(QStringLiteral("B"), 2.0);
    // In browse state setField refuses; in edit state a field the table does not have is refused.
    EXPECT_FALSE(pos.setField(QStringLiteral("X"), 5.0)) << "not in edit mode";
    ASSERT_TRUE(pos.edit());
    EXPECT_FALSE(pos.setField(QStringLiteral("NOFIELD"), 5.0));
    ASSERT_TRUE(pos.setField(QStringLiteral("X"), 5.0));
    // Moving with first() posts the pending edit and returns to Browse, which is why B's X reads 5
    // afterwards.
    ASSERT_TRUE(pos.first());
    EXPECT_EQ(pos.state(), TableDataset::State::Browse);
    ASSERT_TRUE(pos.locate(QStringLiteral("IDENT"), QStringLiteral("B")));
    EXPECT_EQ(pos.number(QStringLiteral("X")), 5.0);

    ASSERT_TRUE(pos.first());
    // Cancelling an append drops the new record: the count stays 2 and A, current before the
    // append, is current again.
    ASSERT_TRUE(pos.append());
    pos.setField(QStringLiteral("IDENT"), QStringLiteral("C"));
    pos.cancel();
    EXPECT_EQ(pos.count(), 2);
    EXPECT_EQ(pos.text(QStringLiteral("IDENT")), u"A") << "cancel returns to the record before the append";
    // Cancelling an edit restores the stored X of 1.0, and the reader still sees only A and B.
    ASSERT_TRUE(pos.edit());
    pos.setField(QStringLiteral("X"), 99.0);
    pos.cancel();
    EXPECT_EQ(pos.number(QStringLiteral("X")), 1.0);
    EXPECT_EQ(storedIdents(), (QStringList{"A", "B"}));
}

TEST_F(CatalogueWorkingTable, DumpAndLoadCarryEveryRecord)
{
    place(QStringLiteral("ARTIKEL_U60_1000"), 12.5);
    place(QStringLiteral("ARTIKEL_WELE_1001"), -90.0);
    ASSERT_TRUE(pos.edit());
    pos.setField(QStringLiteral("ANSCHLAG"), QStringLiteral("2"));
    pos.setField(QStringLiteral("ARTNR"), QStringLiteral("Küche ÄÖÜß"));
    ASSERT_TRUE(pos.post());

    // The dump holds both rows with the columns in table order, POS first. ANSCHLAG's declared
    // type is empty while X's is REAL, and columnIndex finds "x" regardless of case.
    const PlainTable dumped = pos.dump();
    ASSERT_EQ(dumped.rows.size(), 2);
    EXPECT_EQ(dumped.columns.front().name, u"POS");
    EXPECT_EQ(dumped.columns[dumped.columnIndex(QStringLiteral("ANSCHLAG"))].declaredType, QString());
    EXPECT_EQ(dumped.columns[dumped.columnIndex(QStringLiteral("x"))].declaredType, u"REAL");

    // Emptying and loading the dump back gives identical rows.
    ASSERT_TRUE(pos.emptyTable());
    ASSERT_TRUE(pos.load(dumped)) << pos.lastError().en.toStdString();
    EXPECT_EQ(pos.dump().rows, dumped.rows);
    EXPECT_EQ(storedIdents(), (QStringList{"ARTIKEL_U60_1000", "ARTIKEL_WELE_1001"}));

    // A table from elsewhere: other column order, a column we do not know, a column missing.
    PlainTable foreign;
    // Columns are matched by name regardless of case and OLDFIELD is dropped. After the load only
    // the foreign row remains, so load replaces the table's content, and WINKEL, which the foreign
    // table lacks, reads back invalid.
    foreign.columns = {{QStringLiteral("X"), {}}, {QStringLiteral("OLDFIELD"), {}}, {QStringLiteral("ident"), {}}};
    foreign.rows = {{7.0, QStringLiteral("?"), QStringLiteral("ARTIKEL_T_1")}};
    ASSERT_TRUE(pos.load(foreign));
    ASSERT_EQ(pos.count(), 1);
    EXPECT_EQ(pos.text(QStringLiteral("IDENT")), u"ARTIKEL_T_1");
    EXPECT_EQ(pos.number(QStringLiteral("X")), 7.0);
    EXPECT_FALSE(pos.field(QStringLiteral("WINKEL")).isValid());
}

TEST_F(CatalogueWorkingTable, FailedLoadLeavesThePlanAsItWas)
{
    place(QStringLiteral("KEEP"), 1.0);
    // The working table belongs to the planner's connection, so the trigger is made there.
    ASSERT_TRUE(execute(db.handle(), QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON POS "
                                                    "WHEN NEW.IDENT = 'BAD' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // GOOD is inserted before the trigger refuses BAD, yet afterwards only KEEP is stored and
    // count is 1: a load is all or nothing, and the dataset keeps its former rows.
    PlainTable table;
    table.columns = {{QStringLiteral("IDENT"), {}}};
    table.rows = {{QStringLiteral("GOOD")}, {QStringLiteral("BAD")}};
    EXPECT_FALSE(pos.load(table));
    EXPECT_TRUE(pos.lastError().en.contains(u"refused")) << pos.lastError().en.toStdString();
    EXPECT_EQ(storedIdents(), QStringList{"KEEP"});
    EXPECT_EQ(pos.count(), 1);
}

} // namespace
} // namespace duxo::catalogue
