/*
 * Checks what a selector click does in each mode. Session3D starts a German planner, puts it in 3D
 * mode and swaps the front, handle and 3D-mode routines for counters, so passes can be counted
 * without running them. Each test lists a category through the 3D tree, moves queryALIST onto one
 * article, clicks, and compares the settings, the scene materials and the counters with what the
 * click should have done. The last test adds oversized records to show that stored settings are
 * shortened and that textures follow the shortened value.
 */
#include "browse_fixture.h"

#include "browse/dispatch.h"
#include "catalogue/datasets.h"
#include "engine/material.h"
#include "scene/material_library.h"

#include <gtest/gtest.h>

namespace duxo::browse {
namespace {

// A planner in 3D mode with the front and handle passes counted.
struct Session3D : test::Session {
    explicit Session3D(const QStringList& changes = {})
        : Session(QStringLiteral("D"), QStringLiteral("A"), changes)
    {
        // A plain Session starts in planning mode; this swaps the buttons to 3D.
        p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), false);
        p.controls.setDown(QStringLiteral("speedbutton3D"), true);
        // Set after start-up, so only clicks made by the tests are counted.
        p.routines.FRONTWECHSEL = [this] { ++frontPasses; };
        // Keeps the argument of each handle pass so the tests can see the value passed on.
        p.routines.GRIFFWECHSEL = [this](const QString& griff) { handles << griff; };
        p.routines.PLANUNGSMODUS3D = [this] { ++lookResets; };
    }

    // Lists the category from the tree node of that branch and clicks the cell of `artnr`.
    void pick(const QString& kat, const QString& artnr, const QString& branch = {})
    {
        // Selecting the node lists its category in queryALIST; locate then makes the article the
        // current record. A failed ASSERT ends pick early, and the click does not happen.
        ASSERT_NE(selectKAT(b().tv3D, kat, branch), nullptr) << kat.toStdString();
        ASSERT_TRUE(alist().locate(QStringLiteral("ARTNR"), artnr)) << artnr.toStdString();
        selectorClick(p);
    }

    engine::Material& material(const char* name)
    {
        // Dereferences without a check, so it may be used only for materials the scene has.
        return *p.scene.materials().find(QString::fromLatin1(name));
    }

    int frontPasses = 0;
    int lookResets = 0;
    QStringList handles;
};

TEST(Dispatch, PlanningModeOnlyRemembersTheArticle)
{
    test::Session s(QStringLiteral("D"), QStringLiteral("A"));
    const planner::CurrentSettings before = s.p.settings;
    int repaints = 0;
    // Counts Change::Cells only, which selectorClick sends once through repaint.
    s.b().selector.addListener([&repaints](Selector::Change c) { repaints += c == Selector::Change::Cells; });
    ASSERT_TRUE(s.alist().locate(QStringLiteral("ARTNR"), QStringLiteral("U6065S")));
    selectorClick(s.p);
    EXPECT_TRUE(s.p.modified);
    EXPECT_EQ(s.p.artnrPLANEN, u"U6065S");
    // Planning mode does not touch the 3D article or any colour setting.
    EXPECT_TRUE(s.p.artnr3D.isEmpty());
    EXPECT_EQ(s.p.settings.aktAPL, before.aktAPL);
    EXPECT_EQ(repaints, 1);
}

TEST(Dispatch, OtherModesOnlyMarkThePlan)
{
    Session3D s;
    s.p.controls.setDown(QStringLiteral("speedbutton3D"), false);
    // Neither planning nor 3D: the click may only mark the plan.
    s.p.controls.setDown(QStringLiteral("speedbuttonVOLLBILD"), true);
    s.pick(QStringLiteral("KATAPL"), QStringLiteral("AP05"));
    EXPECT_TRUE(s.p.modified);
    EXPECT_NE(s.p.settings.aktAPL, u"AP05");
    EXPECT_TRUE(s.p.artnr3D.isEmpty());
    EXPECT_EQ(s.lookResets, 0);
}

TEST(Dispatch, WorktopColourTakesItsTextureAndReflectionAtOnce)
{
    Session3D s;
    const struct {
        const char* artnr;
        const char* reflection;
    } cases[] = {{"AP02", "matFRONTREFDUNKEL"}, {"AP03", "matFRONTREF"}, {"AP01", ""}};
    for (const auto& c : cases) {
        s.pick(QStringLiteral("KATAPL"), QString::fromLatin1(c.artnr));
        EXPECT_EQ(s.p.settings.aktAPL, QString::fromLatin1(c.artnr));
        EXPECT_EQ(s.p.artnr3D, QString::fromLatin1(c.artnr));
        const engine::Material& apl = s.material("matAPL");
        // The worktop texture is the catalogue picture "TX" + article number, e.g. TXAP02.
        EXPECT_EQ(apl.texture.image, scene::texturePicture(s.p, QStringLiteral("TX") + QString::fromLatin1(c.artnr)));
        EXPECT_EQ(apl.secondTexture, QString::fromLatin1(c.reflection)) << c.artnr;
    }
    // One 3D pass per click; no worktop pick runs the front pass.
    EXPECT_EQ(s.lookResets, 3);
    EXPECT_EQ(s.frontPasses, 0);
    EXPECT_TRUE(s.p.modified);
}

TEST(Dispatch, EachColourCategoryGoesToItsSettingAndMaterial)
{
    Session3D s;
    const struct {
        const char* kat;
        const char* artnr;
        const char* field;
        const char* material;
    } cases[] = {
        {"KATKORPUS_ECHTHOLZ", "KO04", "KORPUS", "matKORPUS"},
        {"KATSOCKEL_LACKHOCHGLANZ", "SO13", "SOCKEL", "matSOCKEL"},
        {"KATNISCHE_KUNSTSTOFFGLAENZEND", "NI06", "NISCHE", "matNISCHE"},
        {"KATREGAL_KUNSTSTOFFGLAENZEND", "RE07", "REGAL", "matREGAL"},
        {"KATDEKOFARBE", "DK04", "DEKOFARBE", "matDEKOFARBE"},
    };
    for (const auto& c : cases) {
        s.pick(QString::fromLatin1(c.kat), QString::fromLatin1(c.artnr));
        EXPECT_EQ(*s.p.settings.byField(QString::fromLatin1(c.field)), QString::fromLatin1(c.artnr));
        engine::Material expected;
        // The expected picture and reflection come from loading the same article into a fresh
        // material.
        scene::loadColourTexture(s.p, QString::fromLatin1(c.artnr), expected);
        EXPECT_FALSE(expected.texture.image.isNull()) << c.artnr;
        EXPECT_EQ(s.material(c.material).texture.image, expected.texture.image) << c.artnr;
        EXPECT_EQ(s.material(c.material).secondTexture, expected.secondTexture) << c.artnr;
    }
}

TEST(Dispatch, RoomSurfacesNameTheirTexture)
{
    Session3D s;
    catalogue::Dataset& all = s.p.data->queryALLEARTIKEL;
    // Takes the first article of that KAT from the full article list, so the test needs no fixed
    // article numbers.
    const auto firstOf = [&all](const QString& kat) {
        for (all.first(); !all.eof(); all.next())
            if (all.text(QStringLiteral("KAT")) == kat)
                return all.text(QStringLiteral("ARTNR"));
        return QString();
    };
    const struct {
        const char* kat;
        const char* field;
        QString (*ident)(const QString&);
        std::vector<const char*> materials;
    } cases[] = {
        {"KATBODEN", "BODEN", [](const QString& a) { return a; }, {"matBODEN"}},
        {"KATWAND", "WAND", [](const QString& a) { return a; }, {"matWANDVORNHINTEN", "matWANDLINKSRECHTS"}},
        {"KATWELE", "WELE", [](const QString& a) { return QStringLiteral("W") + a.mid(4, 3); }, {"matWELE"}},
        {"KATDECKE", "DECKE", [](const QString& a) { return a + QStringLiteral("NACHT"); }, {"matDECKE"}},
        {"KATFLIESE", "FLIESE", [](const QString& a) { return a; }, {"matFLIESE"}},
        {"KATLH", "LH", [](const QString& a) { return a; }, {"matLH"}},
    };
    for (const auto& c : cases) {
        const QString kat = QString::fromLatin1(c.kat);
        const QString artnr = firstOf(kat);
        ASSERT_FALSE(artnr.isEmpty()) << c.kat;
        // Start from another picture so the pick visibly changes it.
        for (const char* m : c.materials)
            s.material(m).texture.image = QImage();
        s.pick(kat, artnr);
        EXPECT_EQ(*s.p.settings.byField(QString::fromLatin1(c.field)), artnr);
        const QImage expected = scene::texturePicture(s.p, c.ident(artnr));
        EXPECT_FALSE(expected.isNull()) << c.kat;
        // Both wall materials must show the same picture after one pick.
        for (const char* m : c.materials)
            EXPECT_EQ(s.material(m).texture.image, expected) << c.kat << " " << m;
    }
}

TEST(Dispatch, FrontColourGoesToTheFrontOfItsBranch)
{
    Session3D s;
    const QString main = s.p.settings.aktFRONT;
    // The branch caption "Frontfarbe 2" sends the colour to FRONT2 and leaves the main front
    // alone.
    s.pick(QStringLiteral("FRONTMelamin"), QStringLiteral("FME03"), QStringLiteral("Frontfarbe 2"));
    EXPECT_EQ(s.p.settings.aktFRONT2, u"FME03");
    EXPECT_EQ(s.p.settings.aktFRONT, main);
    EXPECT_EQ(s.frontPasses, 1);

    s.pick(QStringLiteral("FRONTMelamin"), QStringLiteral("FME04"), QStringLiteral("Frontfarbe 1"));
    EXPECT_EQ(s.p.settings.aktFRONT, u"FME04");
    EXPECT_EQ(s.p.settings.aktFRONT2, u"FME03");
    EXPECT_EQ(s.frontPasses, 2);

    // Listed by a search while a top-level node is selected: there is no branch to read the front from.
    s.b().tv3D.select(s.b().tv3D.topLevel()[0].get());
    // A search relists queryALIST but keeps the top-level node selected in the tree.
    s.p.controls.setText(QStringLiteral("editMATCHCODE"), QStringLiteral("FME02"));
    editMATCHCODEChange(s.p);
    ASSERT_TRUE(s.alist().locate(QStringLiteral("ARTNR"), QStringLiteral("FME02")));
    selectorClick(s.p);
    EXPECT_EQ(s.p.settings.aktFRONT, u"FME04");
    EXPECT_EQ(s.p.settings.aktFRONT2, u"FME03");
    // No branch means no front change and no front pass, yet the article is still remembered
    // below.
    EXPECT_EQ(s.frontPasses, 2);
    EXPECT_EQ(s.p.artnr3D, u"FME02");
}

TEST(Dispatch, HandleRunsTheHandlePass)
{
    Session3D s;
    // KNOPF is one of the handle categories, so the click stores the handle and runs the handle
    // pass with it.
    s.pick(QStringLiteral("KNOPF"), QStringLiteral("G120"));
    EXPECT_EQ(s.p.settings.aktGRIFF, u"G120");
    EXPECT_EQ(s.handles, QStringList{QStringLiteral("G120")});
    EXPECT_EQ(s.frontPasses, 0);
}

TEST(Dispatch, ValuesAreCutToTheirCapacities)
{
    // Each record is longer than its setting field: a worktop with a six-character number whose
    // MAP points at another texture, a long front number, and a six-character handle.
    Session3D s({QStringLiteral(
        "INSERT INTO ALIST (ARTNR, ARTNRNEU, KAT, TYP, SORTFELD, MAP, SHAPE) VALUES "
        "('AP02XY', 'AP02XY', 'KATAPL', 'FARBE', '0', 'TXAP03', '1'),"
        "('FME01-ABCDEFGHIJKLMNOPQRST', 'FME01-ABCDEFGHIJKLMNOPQRST', 'FRONTMelamin', 'FRONT', '0', NULL, NULL),"
        "('G12345', 'G12345', 'STANGE', 'GRIFF', '0', NULL, NULL)")});
    // The cut value is what the texture is looked up by: AP02 and its dark reflection, not AP02XY's.
    s.pick(QStringLiteral("KATAPL"), QStringLiteral("AP02XY"));
    EXPECT_EQ(s.p.settings.aktAPL, u"AP02");
    // The texture follows the stored AP02, not the record's MAP of TXAP03.
    EXPECT_EQ(s.material("matAPL").texture.image, scene::texturePicture(s.p, QStringLiteral("TXAP02")));
    EXPECT_EQ(s.material("matAPL").secondTexture, u"matFRONTREFDUNKEL");
    EXPECT_EQ(s.p.artnr3D, u"AP02XY") << "the remembered article keeps its number";

    s.pick(QStringLiteral("FRONTMelamin"), QStringLiteral("FME01-ABCDEFGHIJKLMNOPQRST"), QStringLiteral("Frontfarbe 1"));
    EXPECT_EQ(s.p.settings.aktFRONT, u"FME01-ABCDEFGHIJKLMN");
    // The front setting keeps 20 characters.
    EXPECT_EQ(s.p.settings.aktFRONT.size(), 20);

    s.pick(QStringLiteral("STANGE"), QStringLiteral("G12345"));
    // The handle setting keeps 5 characters, and the handle pass gets that same value.
    EXPECT_EQ(s.p.settings.aktGRIFF, u"G1234");
    EXPECT_EQ(s.handles, QStringList{QStringLiteral("G1234")});
}

} // namespace
} // namespace duxo::browse
