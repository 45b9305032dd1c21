/*
 * Tests cover the Dataset and Datasets layer: sort order of category queries, the fixed datasets
 * opened at startup, locate and locatePrefix, field conversion, blob reads and parts lists. The
 * fixture inserts eight ALIST articles in three categories, with SORTFELD values that are out of
 * order, duplicated or null. It also inserts four MESH rows whose IDENTs share beginnings. Each
 * test opens datasets on the fixture's Database and walks or searches them, so the results depend
 * on the order each query returns.
 */
#include "fixture.h"

#include "catalogue/dataset.h"
#include "catalogue/datasets.h"
#include "catalogue/queries.h"

#include <gtest/gtest.h>

namespace duxo::catalogue {
namespace {

using test::CatalogueFixture;

// The walk ends at eof, so a caller that needs a current record afterwards has to locate or move
// again.
QStringList column(Dataset& dataset, const QString& field)
{
    QStringList out;
    for (dataset.first(); !dataset.eof(); dataset.next())
        out << dataset.text(field);
    return out;
}

class CatalogueDataset : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every article gets BREITE 60.0, ANSCHLAG 1 and T1 equal to ARTNR plus " text". T2 is
        // never set and so stays null. TYP defaults to ARTIKEL, and only G1 and G2 pass GRIFF.
        const auto article = [this](const QString& artnr, const QString& artnrneu, const QString& kat,
                                    const QVariant& sortfeld, const QString& typ = QStringLiteral("ARTIKEL")) {
            fixture.insert(QStringLiteral("ALIST"),
                           {{QStringLiteral("ARTNR"), artnr}, {QStringLiteral("ARTNRNEU"), artnrneu},
                            {QStringLiteral("KAT"), kat}, {QStringLiteral("SORTFELD"), sortfeld},
                            {QStringLiteral("TYP"), typ}, {QStringLiteral("T1"), artnr + QStringLiteral(" text")},
                            {QStringLiteral("BREITE"), 60.0}, {QStringLiteral("ANSCHLAG"), 1}});
        };
        // The four U6065 SORTFELD values are "20", "10", null and "10". The null sorts first, and
        // the two "10" rows tie, so ARTNRNEU decides between N30 and N40.
        article(QStringLiteral("U60"), QStringLiteral("N60"), QStringLiteral("U6065"), QStringLiteral("20"));
        article(QStringLiteral("U30"), QStringLiteral("N30"), QStringLiteral("U6065"), QStringLiteral("10"));
        article(QStringLiteral("U45"), QStringLiteral("N45"), QStringLiteral("U6065"), QVariant());
        article(QStringLiteral("U40"), QStringLiteral("N40"), QStringLiteral("U6065"), QStringLiteral("10"));
        // W60 sorts after W61 because their SORTFELD values are "B" and "A".
        article(QStringLiteral("W60"), QStringLiteral("W60"), QStringLiteral("FRONTMelamin"), QStringLiteral("B"));
        article(QStringLiteral("W61"), QStringLiteral("W61"), QStringLiteral("FRONTMelamin"), QStringLiteral("A"));
        article(QStringLiteral("G2"), QStringLiteral("G2"), QStringLiteral("GRIFFE"), QVariant(), QStringLiteral("GRIFF"));
        article(QStringLiteral("G1"), QStringLiteral("G1"), QStringLiteral("GRIFFE"), QVariant(), QStringLiteral("GRIFF"));

        // The idents are inserted out of ident order, and each one gets distinct blob bytes so a
        // blob read shows which record was current.
        for (const auto& [ident, bytes] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"F_TU60_ART", "art"}, {"F_TU60", "plain"}, {"F_TU60_PLAN", "plan"}, {"K_60", "k"}}) {
            fixture.insert(QStringLiteral("MESH"),
                           {{QStringLiteral("IDENT"), QString::fromLatin1(ident)},
                            {QStringLiteral("3DS"), QByteArray(bytes)}});
        }
        fixture.open(db);
    }

    CatalogueFixture fixture;
    Database db;
};

TEST_F(CatalogueDataset, CategoryQueryOrdersBySortfeldThenArtnrneuAndEmptySortfeldFirst)
{
    Dataset alist(db, QStringLiteral("queryALIST"), categoryQuery(QStringLiteral("U6065")));
    ASSERT_TRUE(alist.open());
    EXPECT_EQ(column(alist, QStringLiteral("ARTNRNEU")), (QStringList{"N45", "N30", "N40", "N60"}));

    // The same dataset is reopened with a code that matches nothing. It is then open with zero
    // rows, at eof, and any field reads as invalid.
    alist.setQuery(categoryQuery(QStringLiteral("NOSUCHCODE")));
    ASSERT_TRUE(alist.open());
    EXPECT_EQ(alist.count(), 0);
    EXPECT_TRUE(alist.eof());
    EXPECT_FALSE(alist.field(QStringLiteral("ARTNR")).isValid());

    alist.setQuery(frontCategoryQuery(QStringLiteral("FRONTMelamin")));
    ASSERT_TRUE(alist.open());
    EXPECT_EQ(column(alist, QStringLiteral("ARTNR")), (QStringList{"W61", "W60"}));
}

TEST_F(CatalogueDataset, FixedDatasetsOpenInStartupOrderAndEmptyTheWorkingTables)
{
    fixture.insert(QStringLiteral("POS"), {{QStringLiteral("IDENT"), QStringLiteral("ARTIKEL_U60_1000")}});
    fixture.insert(QStringLiteral("KOPF"), {{QStringLiteral("VERSION"), QStringLiteral("17b")}});
    Datasets datasets(db);
    QList<int> progress;
    // The progress values are compared exactly, so adding, dropping or reordering a startup
    // dataset changes this list.
    const auto error = datasets.openAtStartup([&progress](int p) { progress << p; });
    ASSERT_FALSE(error) << error->en.toStdString();
    EXPECT_EQ(progress, (QList<int>{42, 44, 46, 48, 50, 52, 54, 56, 60, 65}));
    EXPECT_EQ(datasets.tablePOS.count(), 0);
    EXPECT_EQ(datasets.tableKOPF.count(), 0);
    // Only the table is given, so the spec has no filter or order. On the same connection it still
    // sees no POS row after startup.
    Dataset pos(db, QStringLiteral("check"), QuerySpec{QStringLiteral("POS"), {}, {}, {}});
    ASSERT_TRUE(pos.open());
    EXPECT_EQ(pos.count(), 0);

    EXPECT_EQ(column(datasets.queryGRIFF, QStringLiteral("ARTNR")), (QStringList{"G1", "G2"}));
    // The count of 8 is every article inserted in SetUp, with no filter by TYP or KAT.
    EXPECT_EQ(datasets.queryALLEARTIKEL.count(), 8);
    EXPECT_FALSE(datasets.queryALIST.isOpen());
    EXPECT_EQ(datasets.byName(QStringLiteral("queryMESH")), &datasets.queryMESH);
    EXPECT_EQ(datasets.byName(QStringLiteral("tablePOS")), &datasets.tablePOS);
    EXPECT_EQ(datasets.byName(QStringLiteral("nothing")), nullptr);
}

TEST_F(CatalogueDataset, FailedLocateKeepsTheCurrentRecord)
{
    Dataset all(db, QStringLiteral("queryALLEARTIKEL"), queryALLEARTIKELSpec());
    ASSERT_TRUE(all.open());
    // After the failed lookups below, the record must still be U45.
    ASSERT_TRUE(all.locate(QStringLiteral("ARTNR"), QStringLiteral("U45")));
    EXPECT_EQ(all.text(QStringLiteral("ARTNRNEU")), u"N45");

    // A colour item is stored by ARTNR but found again by ARTNRNEU: a differing pair is not found.
    EXPECT_FALSE(all.locate(QStringLiteral("ARTNRNEU"), QStringLiteral("U60")));
    // ARTNR is compared case-sensitively, and a null key or an unknown field finds nothing.
    EXPECT_FALSE(all.locate(QStringLiteral("ARTNR"), QStringLiteral("u45")));
    EXPECT_FALSE(all.locate(QStringLiteral("ARTNR"), QVariant()));
    EXPECT_FALSE(all.locate(QStringLiteral("NOFIELD"), QStringLiteral("U45")));
    EXPECT_EQ(all.text(QStringLiteral("ARTNR")), u"U45");

    // Every article has BREITE 60.0, so the integer 60 matches stored numbers as equal, and the
    // first row in the query's order is taken.
    EXPECT_TRUE(all.locate(QStringLiteral("BREITE"), 60));
    EXPECT_EQ(all.position(), 0) << "the first record of equal keys in the dataset's order";
    // The field name is written in lower case and still resolves.
    EXPECT_TRUE(all.locate(QStringLiteral("artnrneu"), QStringLiteral("W61")));
    EXPECT_EQ(all.text(QStringLiteral("ARTNR")), u"W61");
}

TEST_F(CatalogueDataset, FieldsConvertAndNullReadsAsNothing)
{
    Dataset all(db, QStringLiteral("queryALLEARTIKEL"), queryALLEARTIKELSpec());
    ASSERT_TRUE(all.open());
    ASSERT_TRUE(all.locate(QStringLiteral("ARTNR"), QStringLiteral("U60")));
    // T2 was never set, so it is null. That gives an invalid field and a null QString, not an
    // error.
    EXPECT_FALSE(all.field(QStringLiteral("T2")).isValid());
    EXPECT_EQ(all.text(QStringLiteral("T2")), QString());
    EXPECT_TRUE(all.text(QStringLiteral("T2")).isEmpty());
    EXPECT_EQ(all.number(QStringLiteral("BREITE")), 60.0);
    EXPECT_EQ(all.integer(QStringLiteral("ANSCHLAG")), 1);
    // The stored 60.0 reads as text without a decimal part.
    EXPECT_EQ(all.text(QStringLiteral("BREITE")), u"60");
    EXPECT_EQ(all.text(QStringLiteral("T1")), u"U60 text");
}

TEST_F(CatalogueDataset, MeshPrefixLookupTakesTheFirstInIdentOrder)
{
    Dataset mesh(db, QStringLiteral("queryMESH"), queryMESHSpec());
    ASSERT_TRUE(mesh.open());
    struct Case {
        const char* asked;
        const char* found; // null: not found, record unchanged
    };
    const Case cases[] = {
        {"F_TU60", "F_TU60"},     // exact match before the longer idents that begin with it
        {"F_TU6", "F_TU60"},      // only a beginning: the first of the longer ones
        {"F_TU60_", "F_TU60_ART"},
        {"F_TU60_P", "F_TU60_PLAN"},
        {"K", "K_60"},
        {"f_tu60", nullptr},      // case-sensitive
        {"F_TU61", nullptr},
        {"L", nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts on K_60, so a failed prefix lookup shows up as the record staying K_60.
        ASSERT_TRUE(mesh.locate(QStringLiteral("IDENT"), QStringLiteral("K_60")));
        const bool found = mesh.locatePrefix(QStringLiteral("IDENT"), QString::fromLatin1(c.asked));
        EXPECT_EQ(found, c.found != nullptr) << c.asked;
        EXPECT_EQ(mesh.text(QStringLiteral("IDENT")), QString::fromLatin1(c.found ? c.found : "K_60")) << c.asked;
    }
}

TEST_F(CatalogueDataset, BlobsAreReadOnDemandFromTheCurrentRecord)
{
    Dataset mesh(db, QStringLiteral("queryMESH"), queryMESHSpec());
    ASSERT_TRUE(mesh.open());
    EXPECT_TRUE(mesh.hasField(QStringLiteral("3DS")));
    // The field order follows queryMESHSpec's columns.
    EXPECT_EQ(mesh.fieldNames(), (QStringList{"IDENT", "3DS"}));
    ASSERT_TRUE(mesh.locate(QStringLiteral("IDENT"), QStringLiteral("F_TU60_PLAN")));
    EXPECT_EQ(mesh.blob(QStringLiteral("3DS")), QByteArray("plan"));
    ASSERT_TRUE(mesh.locate(QStringLiteral("IDENT"), QStringLiteral("K_60")));
    EXPECT_EQ(mesh.blob(QStringLiteral("3DS")), QByteArray("k"));

    // The new row is only seen after requery, which also puts the dataset back on its first
    // record. A null blob then reads as an empty byte array.
    fixture.insert(QStringLiteral("MESH"), {{QStringLiteral("IDENT"), QStringLiteral("NULLMESH")}});
    ASSERT_TRUE(mesh.requery());
    EXPECT_EQ(mesh.position(), 0);
    ASSERT_TRUE(mesh.locate(QStringLiteral("IDENT"), QStringLiteral("NULLMESH")));
    EXPECT_FALSE(mesh.field(QStringLiteral("3DS")).isValid());
    EXPECT_TRUE(mesh.blob(QStringLiteral("3DS")).isEmpty());
}

TEST_F(CatalogueDataset, PartsListFollowsPos)
{
    // U60's parts go in with POS 3, 1, 2 and an unrelated U30 row mixed in. The query must both
    // filter by ARTNR and order by POS.
    for (const auto& [artnr, pos, child] : std::initializer_list<std::tuple<const char*, int, const char*>>{
             {"U60", 3, "S_SOCKEL"}, {"U60", 1, "K_60"}, {"U30", 1, "K_30"}, {"U60", 2, "F_TU60"}}) {
        fixture.insert(QStringLiteral("PLIST"), {{QStringLiteral("ARTNR"), QString::fromLatin1(artnr)},
                                                 {QStringLiteral("POS"), pos},
                                                 {QStringLiteral("CHILD"), QString::fromLatin1(child)}});
    }
    Dataset plist(db, QStringLiteral("queryPLIST"), queryPLISTSpec());
    plist.setQuery(partsListQuery(QStringLiteral("U60")));
    ASSERT_TRUE(plist.open());
    EXPECT_EQ(column(plist, QStringLiteral("CHILD")), (QStringList{"K_60", "F_TU60", "S_SOCKEL"}));
    // The article number contains quotes; bound as a value, it matches no ARTNR, so no row comes
    // back.
    plist.setQuery(partsListQuery(QStringLiteral("\" OR \"\"=\"")));
    ASSERT_TRUE(plist.open());
    EXPECT_EQ(plist.count(), 0);
}

TEST_F(CatalogueDataset, StatementErrorsAreReported)
{
    // The table does not exist, so preparing fails. The English text names the table and the
    // German text names the catalogue file.
    Dataset broken(db, QStringLiteral("broken"), QuerySpec{QStringLiteral("NOTABLE"), {}, {}, {}});
    EXPECT_FALSE(broken.open());
    EXPECT_FALSE(broken.isOpen());
    EXPECT_TRUE(broken.lastError().en.contains(u"NOTABLE")) << broken.lastError().en.toStdString();
    EXPECT_TRUE(broken.lastError().de.contains(u"HMZ.VCD"));
}

} // namespace
} // namespace duxo::catalogue
