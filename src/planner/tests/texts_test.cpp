/*
 * Checks three things: the German texts that initialTexts puts on a fresh planner's controls, the
 * English texts that SPRACHWECHSEL writes over them, and the shape of the shared control text
 * table. The Texts fixture builds a planner on a ScriptedUi and applies initialTexts before each
 * test, so each test starts from the German design. The English test sets SPRACHE to "E" before it
 * calls SPRACHWECHSEL. Spot values are compared through field, which reads a control's caption or
 * hint by role.
 */
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"
#include "planner/texts.h"

#include <QSet>

#include <gtest/gtest.h>

namespace duxo::planner {
namespace {

// Reads the text a ControlText points at: the caption or the hint, chosen by role, with its de and
// en ignored. A control the model does not know reads as an empty string.
QString field(const ControlModel& controls, const ControlText& t)
{
    const Control* c = controls.find(t.control);
    return c ? (t.role == TextRole::Caption ? c->caption : c->hint) : QString();
}

// Spot values written down from the window's design, apart from the table under test: captions and
// hints, a hint without German text, menu items, button hints and the cover panel.
struct Spot {
    const char* control;
    TextRole role;
    const char* de;
    const char* en;
};

const Spot kSpots[] = {
    {"cbAPL", TextRole::Caption, "Arbeitsplatte", "worktop"},
    {"buttonHERSTELLERMASSE", TextRole::Caption, "Hersteller-Maße", "factory dimensions"},
    {"optionWANDSNAP", TextRole::Hint, "Objekte rasten an der Außenwand ein", "snap objects to outer walls"},
    {"labelWANDFANG", TextRole::Hint, "Objekte rasten gegenseitig ein", "snap objects to outer walls"},
    {"editRAUMBREITE", TextRole::Hint, "Versatz eingeben", "enter width in cm"},
    {"labelMATCHCODE", TextRole::Hint, "", "Enter keyword"},
    {"editlabelAPLHINTEN", TextRole::Caption, "hinten", "rear"},
    {"labelOBERSCHRAENKEAUSBLENDEN", TextRole::Caption, "Oberschränke ausblenden", "hide wall units"},
    {"Planung1", TextRole::Caption, "&Planung", "&Planning"},
    {"oeffnen", TextRole::Caption, "Öffnen", "Open"},
    {"button25vor", TextRole::Hint, "Objekt nach vorne bewegen", "move object forth"},
    {"speedbuttonSONNIG", TextRole::Hint, "sonnig [F9]", "sunny [F9]"},
    {"panelABDECK", TextRole::Caption, "arbeite/rendering...", "working/rendering..."},
};

void expectSpots(const ControlModel& controls, bool german)
{
    for (const Spot& spot : kSpots) {
        // Only control and role matter to field, so the two texts are left empty here.
        const ControlText asked{QString::fromLatin1(spot.control), spot.role, {}, {}};
        EXPECT_EQ(field(controls, asked), QString::fromUtf8(german ? spot.de : spot.en)) << spot.control;
    }
}

class Texts : public ::testing::Test {
protected:
    // Runs in the body, after p is fully built, so every test sees the German design texts before
    // any language switch.
    Texts() { initialTexts(p.controls); }

    // ui is declared before p so that it is constructed first; members are built in declaration
    // order, and p is handed ui at construction.
    testing::ScriptedUi ui;
    Planner p{ui};
};

TEST_F(Texts, GermanDesignTextsAndRoomPanel)
{
    expectSpots(p.controls, true);
    EXPECT_EQ(p.controls.find("labelOBERSCHRAENKEAUSBLENDEN")->caption, QString::fromUtf8("Oberschränke ausblenden"));
    EXPECT_EQ(p.controls.find("optionWANDSNAP")->hint, "Objekte rasten an der Außenwand ein");
    EXPECT_EQ(p.controls.find("optionWANDSNAP")->caption, "");
    EXPECT_EQ(p.controls.find("oeffnen")->caption, QString::fromUtf8("Öffnen"));
    EXPECT_EQ(p.controls.find("editROTATE")->items, (QStringList{"90", "45", "22,5"}));

    const QStringList sides = p.controls.find("editRAUMBREITE")->items;
    // 50 = 22 steps from 180 to 495, plus the inserted 500, plus 27 steps from 510 to 900. Indices
    // 21 to 23 therefore straddle the inserted value.
    ASSERT_EQ(sides.size(), 50);
    EXPECT_EQ(sides.first(), "180");
    EXPECT_EQ(sides.mid(21, 3), (QStringList{"495", "500", "510"}));
    EXPECT_EQ(sides.last(), "900");
    EXPECT_EQ(p.controls.find("editRAUMTIEFE")->items, sides);
    const QStringList heights = p.controls.find("editRAUMHOEHE")->items;
    // 29 = (350 - 210) / 5 + 1 steps of 5 cm.
    ASSERT_EQ(heights.size(), 29);
    EXPECT_EQ(heights.first(), "210");
    EXPECT_EQ(heights.last(), "350");
    EXPECT_EQ(p.controls.text("editRAUMBREITE"), "500");
    EXPECT_EQ(p.controls.text("editRAUMTIEFE"), "500");
    EXPECT_EQ(p.controls.text("editRAUMHOEHE"), "250");
    EXPECT_EQ(p.controls.find("Label14")->caption, "(210-350cm)");
}

TEST_F(Texts, GermanRunKeepsEverything)
{
    const QStringList before = p.controls.names();
    int changes = 0;
    // Counts every change notification the model sends, so a run that leaves the texts alone must
    // report none.
    p.controls.addListener([&](const QString&) { ++changes; });
    SPRACHWECHSEL(p);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(p.controls.names(), before);
    EXPECT_EQ(p.captionFORM1, QString::fromUtf8("DUXO Küchenplaner 17b"));
    EXPECT_EQ(p.stringPLANUNGSPEICHERN, "Planung speichern?");
}

TEST_F(Texts, EnglishRunSwitchesEveryTextOnce)
{
    p.controls.setText("editROTATE", "90");
    // Setting SPRACHE before the switch is what makes it act. The text of editROTATE set above
    // must survive the replacement of its list.
    p.SPRACHE = "E";
    SPRACHWECHSEL(p);

    EXPECT_EQ(p.captionFORM1, "DUXO Kitchen Planner 17b");
    EXPECT_EQ(p.stringPLANUNGSPEICHERN, "save planning?");
    // The main window caption is the English program name followed by captionPlanSuffix.
    EXPECT_EQ(p.controls.find(kMainWindow)->caption, "DUXO Kitchen Planner 17b  >>  PLAN1.HMZ");
    expectSpots(p.controls, false);
    EXPECT_EQ(p.controls.find("editMOVE")->hint, "edit offset");
    EXPECT_EQ(p.controls.find("edit3DMOVE")->hint, "assign side offset");
    EXPECT_EQ(p.controls.find("labelMATCHCODE")->hint, "Enter keyword");
    for (const auto& [label, caption] : {std::pair{"labeleditBREITE", "width"}, std::pair{"labeleditTIEFE", "depth"},
                                         std::pair{"labeleditHOEHE", "height"}})
        EXPECT_EQ(p.controls.find(label)->caption, caption);
    EXPECT_EQ(p.controls.find("Planung1")->caption, "&Planning");
    EXPECT_EQ(p.controls.find("editROTATE")->items, (QStringList{"90", "45", "22.5"}));
    EXPECT_EQ(p.controls.find("edit3dupdown")->items, (QStringList{"13", "6.5", "2.5", "0.5"}));
    EXPECT_EQ(p.controls.text("editROTATE"), "90") << "the boxes' current text stays";
    EXPECT_EQ(p.controls.find("Label7")->caption, "(180-900cm)") << "not translated";
    EXPECT_EQ(text(p, texts::noObjectSelected), "no object selected");
}

TEST(TextTable, EachControlTextOnce)
{
    QSet<QString> seen;
    for (const ControlText& t : controlTexts()) {
        // The key joins control and role, so a caption and a hint of one control count apart,
        // while a repeated pair is caught.
        const QString key = t.control + (t.role == TextRole::Caption ? "/caption" : "/hint");
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen.insert(key);
        // Every entry needs English text, even where de is empty, because the English pass writes
        // en over whatever the German pass left.
        EXPECT_FALSE(t.en.isEmpty()) << key.toStdString();
    }
    // 31 controls with caption and hint, two captions alone, 33 hints alone and 20 menu items.
    EXPECT_EQ(seen.size(), 31 * 2 + 2 + 33 + 20);
}

} // namespace
} // namespace duxo::planner
