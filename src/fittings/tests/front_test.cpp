// The front pass and the two front buttons against the sample catalogue: main colour FME01 (core
// "_PLAN", no reflection), accent FEH01 (real wood, core "_RAHMEN"), TRAVENO colours with core "_ART".

#include "fittings_fixture.h"

#include "fittings/front_pass.h"

#include "catalogue/jpg_image.h"
#include "engine/nodes.h"
#include "scene/material_library.h"

namespace duxo::fittings::test {
namespace {

using engine::MeshNode;

// The door of a 60 cm base unit and of a 72 cm high wall unit, as their parts lists size them.
const scene::PartSize kBaseDoor{59.7f, 78.0f, 2.0f};
const scene::PartSize kWallDoor{59.7f, 72.0f, 2.0f};

const engine::Material& material(Session& s, const char* name)
{
    return *s.p.scene.materials().find(QLatin1StringView(name));
}

QImage picture(Session& s, const char* ident)
{
    return scene::texturePicture(s.p, QLatin1StringView(ident));
}

TEST(FrontPass, StartUpGivesTheFrontMaterialsTheDefaultColours)
{
    Session s;
    EXPECT_EQ(s.p.settings.aktFRONTCORE, QStringLiteral("_PLAN"));
    EXPECT_EQ(s.p.settings.aktFRONTCORE2, QStringLiteral("_RAHMEN"));
    EXPECT_EQ(material(s, "matFRONT1").texture.image, picture(s, "TXFME01"));
    EXPECT_EQ(material(s, "matFRONT2").texture.image, picture(s, "TXFEH01"));
    // Both are matt: the reflection layer the library starts with is gone.
    EXPECT_TRUE(material(s, "matFRONT1").secondTexture.isEmpty());
    EXPECT_TRUE(material(s, "matFRONT2").secondTexture.isEmpty());
    EXPECT_TRUE(s.ui.messages.isEmpty()) << s.ui.messages.join(u'\n').toStdString();
}

TEST(FrontPass, EachArticleWearsTheColourItsRecordNames)
{
    Session s;
    MeshNode& main = s.place(QStringLiteral("U6065R"), 0);
    MeshNode& neither = s.place(QStringLiteral("U6065R"), 60);
    MeshNode& accent = s.place(QStringLiteral("U6065R"), 120);
    s.setRecord(accent, QStringLiteral("FRONTNR"), 2);
    s.setRecord(neither, QStringLiteral("FRONTNR"), 0);
    s.parts(neither, QStringLiteral("F_"))[0]->material().libMaterialName = QStringLiteral("matWEISS");

    FRONTWECHSEL(s.p, zeros());

    const MeshNode& mainDoor = *s.parts(main, QStringLiteral("F_"))[0];
    EXPECT_TRUE(sameMesh(mainDoor.mesh(), s.refitted(QStringLiteral("F_TUTUER_PLAN"), kBaseDoor)));
    EXPECT_EQ(mainDoor.material().libMaterialName, QStringLiteral("matFRONT1"));
    const MeshNode& accentDoor = *s.parts(accent, QStringLiteral("F_"))[0];
    EXPECT_TRUE(sameMesh(accentDoor.mesh(), s.refitted(QStringLiteral("F_TUTUER_RAHMEN"), kBaseDoor)));
    EXPECT_EQ(accentDoor.material().libMaterialName, QStringLiteral("matFRONT2"));
    // Neither colour: refitted in the main core, its material left alone.
    const MeshNode& otherDoor = *s.parts(neither, QStringLiteral("F_"))[0];
    EXPECT_TRUE(sameMesh(otherDoor.mesh(), s.refitted(QStringLiteral("F_TUTUER_PLAN"), kBaseDoor)));
    EXPECT_EQ(otherDoor.material().libMaterialName, QStringLiteral("matWEISS"));
    // The main colour's core stays the main colour's, whatever front was refitted last.
    EXPECT_EQ(s.p.settings.aktFRONTCORE, QStringLiteral("_PLAN"));
}

TEST(FrontPass, EveryArticleTakesTheCoreOfItsOwnColourNeverTheLastOneVisited)
{
    Session s;
    const MeshNode& main = s.place(QStringLiteral("U6065R"), 0);
    MeshNode& accent = s.place(QStringLiteral("U6065R"), 60);
    s.setRecord(accent, QStringLiteral("FRONTNR"), 2);
    FRONTWECHSEL(s.p, zeros()); // the accent's framed door is refitted last

    // A new cabinet wears the main colour: its door comes in the main colour's core.
    const MeshNode& added = s.place(QStringLiteral("U6065R"), 120);
    EXPECT_TRUE(sameShape(s.parts(added, QStringLiteral("F_"))[0]->mesh(),
                          s.refitted(QStringLiteral("F_TUTUER_PLAN"), kBaseDoor)));
    // A main colour the catalogue does not have keeps the main core, not the accent's.
    s.p.settings.aktFRONT = QStringLiteral("NOFRONT");
    FRONTWECHSEL(s.p, zeros());
    for (const MeshNode* article : {&main, &added}) {
        EXPECT_TRUE(sameMesh(s.parts(*article, QStringLiteral("F_"))[0]->mesh(),
                             s.refitted(QStringLiteral("F_TUTUER_PLAN"), kBaseDoor)))
            << article->name().toStdString();
    }
    EXPECT_TRUE(sameMesh(s.parts(accent, QStringLiteral("F_"))[0]->mesh(),
                         s.refitted(QStringLiteral("F_TUTUER_RAHMEN"), kBaseDoor)));
}

TEST(FrontPass, RepeatedPassesDoNotAccumulate)
{
    Session s;
    const MeshNode& door = *s.parts(s.place(QStringLiteral("U6065S")), QStringLiteral("F_TUTUER"))[0];
    const engine::MeshData expected = s.refitted(QStringLiteral("F_TUTUER_PLAN"), {59.7f, 62.0f, 2.0f});
    for (int pass = 1; pass <= 3; ++pass) {
        FRONTWECHSEL(s.p, zeros());
        EXPECT_TRUE(sameMesh(door.mesh(), expected)) << "pass " << pass;
    }
    // Every front mesh was parsed once, then copied.
    const int parsed = s.p.meshCache.parseCount();
    FRONTWECHSEL(s.p, zeros());
    EXPECT_EQ(s.p.meshCache.parseCount(), parsed);
}

struct HeightCase {
    const char* front;
    float z; // plan height of the wall unit; its door starts at its bottom
    const char* mesh;
};

class TravenoDoorHeight : public testing::TestWithParam<HeightCase> {};

TEST_P(TravenoDoorHeight, TakesTheUpperVariantAbove120)
{
    const HeightCase& c = GetParam();
    Session s;
    s.p.settings.aktFRONT = QLatin1StringView(c.front);
    const MeshNode& door = *s.parts(s.place(QStringLiteral("H6073R"), 0, 0, c.z), QStringLiteral("F_"))[0];
    FRONTWECHSEL(s.p, zeros());
    EXPECT_TRUE(sameMesh(door.mesh(), s.refitted(QLatin1StringView(c.mesh), kWallDoor)));
}

INSTANTIATE_TEST_SUITE_P(Heights, TravenoDoorHeight,
                         testing::Values(HeightCase{"TFME01", 120.0f, "F_TUTUER_ART"},
                                         HeightCase{"TFME01", 120.5f, "F_TUTUER_ART_OBEN"},
                                         HeightCase{"TFME01", 147.0f, "F_TUTUER_ART_OBEN"},
                                         HeightCase{"FME01", 147.0f, "F_TUTUER_PLAN"}),
                         [](const testing::TestParamInfo<HeightCase>& info) {
                             return std::string(info.param.front) + "_at_" + std::to_string(int(info.param.z * 10));
                         });

struct ReflectionCase {
    const char* front2;
    const char* layer;
};

class AccentReflection : public testing::TestWithParam<ReflectionCase> {};

TEST_P(AccentReflection, FollowsTheFrontType)
{
    Session s;
    s.p.settings.aktFRONT2 = QStringLiteral("FLA01"); // type 1
    FRONTWECHSEL(s.p, zeros());
    s.p.settings.aktFRONT2 = QLatin1StringView(GetParam().front2);
    FRONTWECHSEL(s.p, zeros());
    EXPECT_EQ(material(s, "matFRONT2").secondTexture, QLatin1StringView(GetParam().layer));
}

INSTANTIATE_TEST_SUITE_P(Types, AccentReflection,
                         testing::Values(ReflectionCase{"FME02", ""}, ReflectionCase{"FLA04", "matFRONTREF"},
                                         ReflectionCase{"FLA02", "matFRONTREFDUNKEL"}),
                         [](const testing::TestParamInfo<ReflectionCase>& info) {
                             return std::string(info.param.front2);
                         });

TEST(FrontPass, AColourTheCatalogueDoesNotHaveKeepsItsShapeAndShowsTheQuestionMark)
{
    Session s;
    s.p.settings.aktFRONT = QStringLiteral("FLA02"); // core "_PLAN", type 2
    s.p.settings.aktFRONT2 = QStringLiteral("TFME01"); // core "_ART"
    FRONTWECHSEL(s.p, zeros());
    const MeshNode& door = *s.parts(s.place(QStringLiteral("U6065R")), QStringLiteral("F_"))[0];
    s.p.settings.aktFRONT = QStringLiteral("NOFRONT");
    s.p.settings.aktFRONT2 = QStringLiteral("NOFRONT2");

    FRONTWECHSEL(s.p, zeros());
    EXPECT_EQ(s.p.settings.aktFRONTCORE2, QStringLiteral("_ART"));
    // A discontinued colour shows the question mark without reflection, never the colour before it.
    for (const char* name : {"matFRONT1", "matFRONT2"}) {
        EXPECT_EQ(material(s, name).texture.image, picture(s, "FRAGEZEICHEN")) << name;
        EXPECT_TRUE(material(s, name).secondTexture.isEmpty()) << name;
    }
    EXPECT_TRUE(sameMesh(door.mesh(), s.refitted(QStringLiteral("F_TUTUER_PLAN"), kBaseDoor)));
}

TEST(FrontPass, AColourWithoutItsTextureShowsTheQuestionMark)
{
    Session s({QStringLiteral("UPDATE ALIST SET MAP = 'NOTEXTURE' WHERE ARTNRNEU = 'FME02'")});
    s.p.settings.aktFRONT = QStringLiteral("FME02");
    FRONTWECHSEL(s.p, zeros());
    EXPECT_EQ(material(s, "matFRONT1").texture.image, picture(s, "FRAGEZEICHEN"));
    EXPECT_FALSE(material(s, "matFRONT1").texture.image.isNull());
    EXPECT_TRUE(material(s, "matFRONT1").secondTexture.isEmpty());
}

class FrontButtons : public testing::Test {
protected:
    Session s;
    MeshNode& article = s.place(QStringLiteral("U6065R"));
    MeshNode& other = s.place(QStringLiteral("U6065R"), 60);
    const MeshNode& door = *s.parts(article, QStringLiteral("F_"))[0];
};

TEST_F(FrontButtons, AssignTheAccentAndTheMainColourToTheSelectedArticle)
{
    s.p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), false);
    s.p.aktARTIKEL = &article;
    buttonFRONT2Click(s.p);
    EXPECT_EQ(s.record(article).integer(QStringLiteral("FRONTNR")), 2);
    EXPECT_EQ(door.material().libMaterialName, QStringLiteral("matFRONT2"));
    EXPECT_TRUE(sameShape(door.mesh(), s.refitted(QStringLiteral("F_TUTUER_RAHMEN"), kBaseDoor)));
    // The handle pass at the end of the front pass brings the shadows back in the 3D view.
    EXPECT_EQ(s.calls, (QStringList{"ABDECK", "timerSHADOWSTimer", "PHOTOMODUS", "AUFDECK"}));
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("progressbarABDECK")));
    EXPECT_TRUE(s.p.modified);
    // The position table is back on the article's record for the properties panel.
    EXPECT_EQ(s.p.data->tablePOS.text(QStringLiteral("IDENT")), article.name());
    EXPECT_EQ(s.parts(other, QStringLiteral("F_"))[0]->material().libMaterialName, QStringLiteral("matFRONT1"));

    buttonFRONT1Click(s.p);
    EXPECT_EQ(s.record(article).integer(QStringLiteral("FRONTNR")), 1);
    EXPECT_EQ(door.material().libMaterialName, QStringLiteral("matFRONT1"));
    EXPECT_TRUE(sameShape(door.mesh(), s.refitted(QStringLiteral("F_TUTUER_PLAN"), kBaseDoor)));
}

TEST_F(FrontButtons, WithNothingSelectedOnlyFlashTheCover)
{
    s.p.aktARTIKEL = nullptr;
    s.p.modified = false;
    for (void (*click)(planner::Planner&) : {buttonFRONT1Click, buttonFRONT2Click}) {
        s.calls.clear();
        click(s.p);
        EXPECT_EQ(s.calls, (QStringList{"ABDECK", "AUFDECK"}));
        EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("progressbarABDECK")));
    }
    EXPECT_EQ(s.record(article).integer(QStringLiteral("FRONTNR")), 1);
    EXPECT_FALSE(s.p.modified);
}

} // namespace
} // namespace duxo::fittings::test
