/*
 * GoogleTest cases check three things: how generatePOS fills an article's record in the position
 * table from the catalogue, how updatePOS writes the article's placement into that record and
 * fills the property panel, and how GENERIEREKOPF writes the single plan header record. The
 * PositionList fixture adds helpers to ArticlePlanner and binds a reference to the planner's
 * position table. place loads an article and then calls generatePOS and updatePOS, in that order,
 * as a drop does. locate moves the table's cursor to the record whose IDENT is the article's name.
 * panel reads a number back from a control's text. Every field a test reads comes from the record
 * under the cursor, so each test calls locate before it checks fields.
 */
#include "planner/numbers.h"
#include "plans/position_list.h"

#include "scene/article_loading.h"
#include "scene/room.h"
#include "scene/tests/article_fixture.h"

#include <QLocale>

#include <stdexcept>

namespace duxo::plans {
namespace {

using engine::MeshNode;
using scene::test::ArticlePlanner;

struct PositionList : ArticlePlanner {
    // The reference is bound once, so the helpers and the tests all share one cursor. locate moves
    // that cursor, and the field reads that follow depend on it.
    catalogue::TableDataset& pos = p.data->tablePOS;

    // Placed the way a drop places it: loaded, its record appended and written.
    MeshNode& place(const char* artnr, QVector3D plan = {})
    {
        // The helper returns a reference, so it needs an article. A failed load throws rather than
        // hand a null pointer to the test.
        MeshNode* article = scene::LADEARTIKEL(p, QLatin1StringView(artnr), plan.x(), plan.y(), plan.z(), 0, false);
        if (!article)
            throw std::runtime_error("not loaded");
        // generatePOS appends the record with catalogue values only. The position fields stay null
        // until updatePOS writes them, as the first test shows.
        EXPECT_TRUE(generatePOS(p));
        EXPECT_TRUE(updatePOS(p));
        return *article;
    }

    void locate(const engine::Node& article)
    {
        // The article's name goes into the failure message, so a missing record says which article
        // it was. Because this is an ASSERT inside a void helper, it only leaves locate, not the
        // calling test.
        ASSERT_TRUE(pos.locate(QStringLiteral("IDENT"), article.name())) << article.name().toStdString();
    }

    double panel(const char* edit) const
    {
        // The text is parsed with the locale that numberLocale picks from p.german(), so the panel
        // is read the same way the planner formats it.
        const std::optional<double> value =
            planner::readNumber(p.controls.text(QLatin1StringView(edit)), planner::numberLocale(p.german()));
        // When the text does not parse, this check fails and shows the control's name and its
        // text. The helper then returns 0.0, so the caller's comparison still runs.
        EXPECT_TRUE(value) << edit << ": " << p.controls.text(QLatin1StringView(edit)).toStdString();
        return value.value_or(0.0);
    }
};

TEST(PositionRecord, TakesTheCatalogueValuesAtCreation)
{
    PositionList t;
    // LADEARTIKEL and generatePOS run without updatePOS, so the record holds only the values the
    // catalogue gives at creation.
    ASSERT_NE(scene::LADEARTIKEL(t.p, QStringLiteral("U60"), 0, 0, 0, 0, false), nullptr);
    ASSERT_TRUE(generatePOS(t.p));
    t.locate(*t.p.currentArticle());
    const catalogue::Dataset& r = t.pos;
    EXPECT_EQ(r.integer(QStringLiteral("POS")), 2); // the count after appending, plus one
    EXPECT_EQ(r.text(QStringLiteral("IDENT")), "ARTIKEL_U60_1001");
    EXPECT_EQ(r.text(QStringLiteral("ARTNR")), "U60");
    EXPECT_EQ(r.text(QStringLiteral("ARTNRNEU")), "U60");
    EXPECT_EQ(r.number(QStringLiteral("BREITE")), 60.0);
    EXPECT_EQ(r.number(QStringLiteral("HOEHE")), 85.0);
    EXPECT_EQ(r.number(QStringLiteral("TIEFE")), 56.0);
    EXPECT_EQ(r.field(QStringLiteral("ANSCHLAG")).toInt(), 2);
    // ANSCHLAG starts as a number, not a string. After an update it becomes the text "2", as
    // WritesPlacementAndHingeSideAsText checks.
    EXPECT_NE(r.field(QStringLiteral("ANSCHLAG")).typeId(), QMetaType::QString);
    EXPECT_EQ(r.integer(QStringLiteral("FRONTNR")), 1);
    for (const char* overhang : {"SOCKELHINTEN", "SOCKELLINKS", "SOCKELRECHTS", "APLLINKS", "APLRECHTS", "APLHINTEN"})
        EXPECT_EQ(r.field(QLatin1StringView(overhang)).toDouble(), 0.0) << overhang;
    // U60 gets 1 for SOCKEL and APL. The H60 in the next test gets -1 for both.
    EXPECT_EQ(r.integer(QStringLiteral("SOCKEL")), 1);
    EXPECT_EQ(r.integer(QStringLiteral("APL")), 1);
    // The placement comes with the first update.
    for (const char* unset : {"X", "Y", "Z", "WINKEL", "PITCHANGLE"})
        EXPECT_TRUE(r.field(QLatin1StringView(unset)).isNull()) << unset;
}

TEST(PositionRecord, MarksArticlesWithoutPlinthAndWorktopAndDisablesTheirSwitches)
{
    PositionList t;
    // cbSOCKEL is checked before the H60 is placed, so the test can show that placing it both
    // unchecks and disables the switch.
    t.p.controls.setChecked(QStringLiteral("cbSOCKEL"), true);
    const MeshNode& wall = t.place("H60");
    t.locate(wall);
    EXPECT_EQ(t.pos.integer(QStringLiteral("SOCKEL")), -1);
    EXPECT_EQ(t.pos.integer(QStringLiteral("APL")), -1);
    for (const char* control : {"cbSOCKEL", "editSOCKELHINTEN", "editSOCKELLINKS", "editSOCKELRECHTS", "cbAPL",
                                "editAPLHINTEN"})
        EXPECT_FALSE(t.p.controls.isEnabled(QLatin1StringView(control))) << control;
    EXPECT_FALSE(t.p.controls.isChecked(QStringLiteral("cbSOCKEL")));

    // cbSOCKEL is expected to be checked after the U60, although it was unchecked after the H60.
    // The switch therefore follows the article being placed.
    t.place("U60");
    EXPECT_TRUE(t.p.controls.isEnabled(QStringLiteral("cbSOCKEL")));
    EXPECT_TRUE(t.p.controls.isChecked(QStringLiteral("cbSOCKEL")));
    EXPECT_TRUE(t.p.controls.isEnabled(QStringLiteral("editAPLRECHTS")));
}

TEST(PositionRecord, GivesAWallElementTheRoomHeight)
{
    PositionList t;
    // The room height of 265 replaces the catalogue height in the HOEHE field of the wall element.
    t.p.aktRAUMHOEHE = 265;
    t.locate(t.place("WELE60"));
    EXPECT_EQ(t.pos.number(QStringLiteral("HOEHE")), 265.0);
}

TEST(PositionUpdate, WritesPlacementAndHingeSideAsText)
{
    PositionList t;
    MeshNode& article = t.place("H60", {10, 20, 147});
    // The article is moved and turned after place has already written it once. The record changes
    // only with the second updatePOS call.
    article.setRollAngle(90);
    article.setPitchAngle(5);
    article.setPosition({120.04f, -35.5f, 147});
    article.setTag(2); // the hinge flipped
    ASSERT_TRUE(updatePOS(t.p));

    t.locate(article);
    // The float 120.04f is not exactly 120.04 as a double, so X is compared within a tolerance.
    EXPECT_NEAR(t.pos.number(QStringLiteral("X")), 120.04, 1e-4);
    EXPECT_EQ(t.pos.number(QStringLiteral("Y")), 35.5); // from the front wall
    EXPECT_EQ(t.pos.number(QStringLiteral("Z")), 147.0);
    EXPECT_EQ(t.pos.number(QStringLiteral("WINKEL")), 90.0);
    EXPECT_EQ(t.pos.number(QStringLiteral("PITCHANGLE")), 5.0);
    // The tag set earlier (2) is stored in ANSCHLAG as the string "2", not as a number.
    EXPECT_EQ(t.pos.field(QStringLiteral("ANSCHLAG")), QVariant(QStringLiteral("2")));

    // The panel shows 120 for the recorded 120.04, so the X edit holds less precision than the
    // record.
    EXPECT_EQ(t.panel("editXPOS"), 120.0);
    EXPECT_EQ(t.panel("editYPOS"), 35.5);
    EXPECT_EQ(t.panel("editROLLANGLE"), 90.0);
    EXPECT_EQ(t.panel("editPITCHANGLE"), 5.0);
}

TEST(PositionUpdate, FillsThePanelFromRecordAndCatalogue)
{
    PositionList t;
    MeshNode& article = t.place("U60");
    // Only the X scale changes, so only the width shown in the panel is multiplied.
    article.setScale({1.5f, 1, 1});
    t.locate(article);
    // The record is edited directly and posted. updatePOS then reads FRONTNR and APLLINKS back
    // into the panel.
    t.pos.edit();
    t.pos.setField(QStringLiteral("FRONTNR"), 2);
    t.pos.setField(QStringLiteral("APLLINKS"), 2.26);
    t.pos.post();
    ASSERT_TRUE(updatePOS(t.p));

    const planner::ControlModel& c = t.p.controls;
    EXPECT_EQ(c.find(QStringLiteral("labelARTNR"))->caption, "U60");
    // "\r" splits the caption into two lines: the article type and its fronts.
    EXPECT_EQ(c.find(QStringLiteral("labelT1T2OBJEKTEIGENSCHAFTEN"))->caption, "Unterschrank\reine Tür");
    EXPECT_EQ(t.panel("editBREITE"), 90.0); // catalogue 60 times 1.5
    EXPECT_EQ(t.panel("editTIEFE"), 56.0);
    EXPECT_EQ(t.panel("editHOEHE"), 85.0);
    EXPECT_EQ(t.panel("editAPLLINKS"), 2.3); // shown with one decimal
    // FRONTNR 2 leaves buttonFRONT2 down and buttonFRONT1 up.
    EXPECT_TRUE(c.isDown(QStringLiteral("buttonFRONT2")));
    EXPECT_FALSE(c.isDown(QStringLiteral("buttonFRONT1")));

    // Switching SPRACHE to "E" and updating again changes the caption to English for the same
    // record.
    t.p.SPRACHE = QStringLiteral("E");
    ASSERT_TRUE(updatePOS(t.p));
    EXPECT_EQ(c.find(QStringLiteral("labelT1T2OBJEKTEIGENSCHAFTEN"))->caption, "Base unit\rone door");
}

TEST(PositionUpdate, NeverWritesIntoAnotherArticlesRecord)
{
    PositionList t;
    const MeshNode& placed = t.place("U60", {10, 20, 0});
    // The H60 is loaded after the U60 and never gets a record. The caption below still names U60,
    // as if the panel were stale.
    MeshNode* unrecorded = scene::LADEARTIKEL(t.p, QStringLiteral("H60"), 300, 30, 147, 90, false);
    ASSERT_NE(unrecorded, nullptr);
    t.p.controls.setCaption(QStringLiteral("labelARTNR"), QStringLiteral("U60"));

    // updatePOS fails here. The count, X and WINKEL of the U60 record stay as place wrote them, so
    // nothing was written into the U60's record.
    EXPECT_FALSE(updatePOS(t.p));
    EXPECT_EQ(t.pos.count(), 1);
    t.locate(placed);
    EXPECT_EQ(t.pos.number(QStringLiteral("X")), 10.0);
    EXPECT_EQ(t.pos.number(QStringLiteral("WINKEL")), 0.0);
    EXPECT_EQ(t.p.controls.find(QStringLiteral("labelARTNR"))->caption, "U60");
}

TEST(PlanHeader, HoldsRoomSettingsViewsAndSun)
{
    PositionList t;
    // A default-constructed QLocale captures the current default, so it can be restored after the
    // header is generated.
    const QLocale previous;
    // Under the German default locale, "412,5" is read as 412.5 when the room is generated.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    t.p.controls.setText(QStringLiteral("editRAUMBREITE"), QStringLiteral("500"));
    t.p.controls.setText(QStringLiteral("editRAUMTIEFE"), QStringLiteral("412,5"));
    t.p.controls.setText(QStringLiteral("editRAUMHOEHE"), QStringLiteral("250"));
    ASSERT_TRUE(scene::GENERIERERAUM(t.p));
    t.p.aktSORTIMENT = QStringLiteral("S");
    t.p.settings.aktFRONT = QStringLiteral("FME01");
    t.p.settings.aktGRIFF = QStringLiteral("G200");
    t.p.settings.aktDECKE = QStringLiteral("DECKE1");
    t.p.camSlots[2].pivotTurn = -130;
    t.p.nodes.sphereSONNE->setPosition({120, 5000, 80});
    catalogue::TableDataset& kopf = t.p.data->tableKOPF;
    // An older header record with VERSION "old" exists before generation. Afterwards the count is
    // 1 and VERSION is "17b", so the header is replaced, not appended.
    kopf.append();
    kopf.setField(QStringLiteral("VERSION"), QStringLiteral("old"));
    kopf.post();

    ASSERT_TRUE(GENERIEREKOPF(t.p));
    QLocale::setDefault(previous);
    // The table is queried again so the checks read what GENERIEREKOPF stored.
    ASSERT_TRUE(kopf.requery());
    ASSERT_EQ(kopf.count(), 1);
    EXPECT_EQ(kopf.text(QStringLiteral("VERSION")), "17b");
    EXPECT_EQ(kopf.text(QStringLiteral("SORTIMENT")), "S");
    EXPECT_EQ(kopf.number(QStringLiteral("RAUMBREITE")), 500.0);
    EXPECT_EQ(kopf.number(QStringLiteral("RAUMTIEFE")), 412.5);
    EXPECT_EQ(kopf.number(QStringLiteral("RAUMHOEHE")), 250.0);
    EXPECT_EQ(kopf.text(QStringLiteral("FRONT")), "FME01");
    EXPECT_EQ(kopf.text(QStringLiteral("GRIFF")), "G200");
    EXPECT_EQ(kopf.text(QStringLiteral("DECKE")), "DECKE1");
    // The stored cam1Z equals the room height of 250 generated above.
    EXPECT_EQ(kopf.number(QStringLiteral("cam1Z")), 250.0);
    EXPECT_EQ(kopf.number(QStringLiteral("cubeRAUMFIX1TURN")), 50.0);
    // camSlots[2] is stored under cubeRAUMFIX3TURN, so slot index 2 maps to the name ending in 3.
    EXPECT_EQ(kopf.number(QStringLiteral("cubeRAUMFIX3TURN")), -130.0);
    // Only the sun's X and Z are checked, 120 and 80 from the position set above.
    EXPECT_EQ(kopf.number(QStringLiteral("sphereSONNEX")), 120.0);
    EXPECT_EQ(kopf.number(QStringLiteral("sphereSONNEZ")), 80.0);
}

// Sizes typed into the room panel and then cancelled (or not numbers at all) are no room: the header
// holds the room on screen.
TEST(PlanHeader, HoldsTheGeneratedRoomNotThePanelTexts)
{
    PositionList t;
    t.p.controls.setText(QStringLiteral("editRAUMBREITE"), QStringLiteral("360"));
    t.p.controls.setText(QStringLiteral("editRAUMTIEFE"), QStringLiteral("290,5"));
    t.p.controls.setText(QStringLiteral("editRAUMHOEHE"), QStringLiteral("240"));
    ASSERT_TRUE(scene::GENERIERERAUM(t.p));
    // These texts change after GENERIERERAUM, and "vier" is not a number. The header still stores
    // 360, 290.5 and 240.
    t.p.controls.setText(QStringLiteral("editRAUMBREITE"), QStringLiteral("1000"));
    t.p.controls.setText(QStringLiteral("editRAUMTIEFE"), QStringLiteral("vier"));

    ASSERT_TRUE(GENERIEREKOPF(t.p));
    catalogue::TableDataset& kopf = t.p.data->tableKOPF;
    ASSERT_TRUE(kopf.requery());
    ASSERT_EQ(kopf.count(), 1);
    EXPECT_EQ(kopf.number(QStringLiteral("RAUMBREITE")), 360.0);
    EXPECT_EQ(kopf.number(QStringLiteral("RAUMTIEFE")), 290.5);
    EXPECT_EQ(kopf.number(QStringLiteral("RAUMHOEHE")), 240.0);
    // An unparsable panel text shows no message, because the header never reads these texts.
    EXPECT_TRUE(t.ui.messages.isEmpty());
}

} // namespace
} // namespace duxo::plans
