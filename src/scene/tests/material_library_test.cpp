/*
 * Tests the built-in material library and the loading of textures into it. The first two tests
 * build a fresh MaterialLibrary with buildMaterialLibrary, then check its name order, a sample of
 * settings and the sizes of the built-in pictures. The Textures fixture fills a catalogue fixture
 * with textures whose picture widths tell them apart, adds colour records with gloss codes,
 * connects the planner and chooses current settings. Its tests run LADETEXTUREN or
 * loadColourTexture and then read back each material's picture width to see which texture landed
 * there. The last test also checks the ident helpers weleTextureIdent and nightTextureIdent.
 */
#include "scene_fixture.h"

#include "scene/material_library.h"

namespace duxo::scene {
namespace {

using namespace engine;

TEST(MaterialLibrary, HoldsEveryMaterialInItsOrder)
{
    MaterialLibrary library;
    buildMaterialLibrary(library);
    const QStringList expected{
        "matRASTER",         "matLIGHTSPOT",      "matBODEN",          "matWANDVORNHINTEN",   "matWANDLINKSRECHTS",
        "matWELE",           "matDECKE",          "matFENSTER",        "matHUD",              "matUNENDLICH",
        "matFRONT1",         "matFRONT2",         "matFRONTREF",       "matFRONTREFDUNKEL",   "matFRONTGLAS",
        "matFRONTGLAS2",     "matAPL",            "matKORPUS",         "matSOCKEL",           "matREGAL",
        "matDEKOFARBE",      "matNISCHE",         "matLH",             "matFLIESE",           "matMILCHGLAS",
        "matALU",            "matCHROM",          "matCHROMREF",       "matGLAS",             "matGLASHIGH",
        "matWEISS",          "matSCHWARZ",        "matLICHTFLARE",     "matAPLFLARE",         "texBODENREF",
        "matEDELSTAHL",      "matEDELSTAHLWEICH", "matBRONZEMETALLIC", "matGRAUGUSSMETALLIC", "matEDELSTAHLREF",
        "matEDELSTAHLREFWEICH", "matCAMERARESET", "matSCHWARZCHROM",   "matSCHWARZCHROMREF"};
    // Compares whole lists, so a changed order, a missing name or an extra name all fail.
    EXPECT_EQ(library.names(), expected);
}

TEST(MaterialLibrary, MaterialsCarryTheirSettingsAndBuiltInPictures)
{
    MaterialLibrary library;
    buildMaterialLibrary(library);
    // Dereferences find() without a check, so a misspelt name crashes the test instead of failing
    // one expectation.
    const auto m = [&](const char* name) -> const Material& { return *library.find(QString::fromLatin1(name)); };

    EXPECT_EQ(m("matRASTER").front.diffuse, QVector4D(0.8157f, 0.8f, 0.8f, 1));
    EXPECT_EQ(m("matRASTER").texture.scale, QVector3D(5, 5, 1));
    EXPECT_EQ(m("matBODEN").front.emission, QVector4D(0.2353f, 0.2353f, 0.2353f, 1));
    EXPECT_EQ(m("matBODEN").texture.mode, TextureMode::Modulate);
    EXPECT_EQ(m("matWANDLINKSRECHTS").texture.scale, QVector3D(5, 2.5f, 1));
    EXPECT_EQ(m("matWANDLINKSRECHTS").front.specular, QVector4D(1, 1, 1, 1));
    EXPECT_EQ(m("matFENSTER").back.diffuse, QVector4D(0, 0, 0, 1));
    EXPECT_EQ(m("matFENSTER").blending, BlendingMode::Transparency);
    EXPECT_EQ(m("matHUD").texture.wrap, TextureWrap::MirroredRepeat);
    EXPECT_EQ(m("matFRONT1").secondTexture, "matFRONTREF");
    EXPECT_EQ(m("matFRONT2").secondTexture, "matFRONTREF");
    EXPECT_EQ(m("matFRONTREFDUNKEL").front.diffuse, QVector4D(0.502f, 0.502f, 0.502f, 0.175f));
    EXPECT_EQ(m("matFRONTREFDUNKEL").texture.mapping, TextureMapping::CubeMap);
    EXPECT_EQ(m("matFRONTREFDUNKEL").blending, BlendingMode::Additive);
    EXPECT_TRUE(m("matFRONTGLAS2").unlit);
    EXPECT_EQ(m("matFRONTGLAS2").texture.mapping, TextureMapping::Sphere);
    EXPECT_EQ(m("matKORPUS").texture.minFilter, TextureFilter::LinearMipmapNearest);
    EXPECT_EQ(m("matNISCHE").front.ambient, QVector4D(0.3137f, 0.3137f, 0.3137f, 1));
    EXPECT_FALSE(m("matWEISS").texture.enabled);
    EXPECT_EQ(m("matSCHWARZ").front.diffuse, QVector4D(0, 0, 0, 0));
    EXPECT_TRUE(m("matAPLFLARE").texture.alphaFromIntensity);
    EXPECT_EQ(m("matGRAUGUSSMETALLIC").secondTexture, "matEDELSTAHLREFWEICH");
    EXPECT_TRUE(m("matEDELSTAHLREFWEICH").unlit);
    EXPECT_EQ(m("matSCHWARZCHROMREF").texture.mapping, TextureMapping::CameraCubeMap);

    // Built-in picture sizes for the materials that get one.
    const std::pair<const char*, QSize> pictures[] = {
        {"matRASTER", {100, 100}}, {"matLIGHTSPOT", {575, 575}}, {"matWANDVORNHINTEN", {100, 100}},
        {"matFENSTER", {256, 256}}, {"matHUD", {512, 512}},       {"matUNENDLICH", {256, 256}},
        {"matREGAL", {256, 256}},  {"matSCHWARZ", {64, 64}},     {"texBODENREF", {509, 509}},
    };
    for (const auto& [name, size] : pictures)
        EXPECT_EQ(m(name).texture.image.size(), size) << name;
    EXPECT_TRUE(m("matAPL").texture.image.hasAlphaChannel()) << "a blank RGBA picture";
    // A null image here means matBODEN gets no built-in picture.
    EXPECT_TRUE(m("matBODEN").texture.image.isNull()) << "comes from the catalogue";
}

// A catalogue whose pictures are told apart by their width.
class Textures : public ::testing::Test {
protected:
    Textures()
    {
        // The first list receives widths 1 to 18 in its order, for example RASTER 1, M795 5,
        // FRONTREF 11, CameraReset 15, emitterSPOT 16 and FRAGEZEICHEN 18. Later groups use 40 to
        // 48 and 50 to 53, so each width points to exactly one ident.
        int width = 1;
        for (const char* ident : {"RASTER", "EDELSTAHL", "EDELSTAHLREF", "EDELSTAHLWEICH", "M795", "M796",
                                  "EDELSTAHLREFWEICH", "ALU", "CHROMREF", "SCHWARZCHROMREF", "FRONTREF",
                                  "FRONTREFDUNKEL", "GLASREF", "GLASREFHIGH", "CameraReset", "emitterSPOT",
                                  "emitterCAM3D", "FRAGEZEICHEN"})
            test::addTexture(fixture, QString::fromLatin1(ident), width++);
        // Room colours: floor, wall, the wall element "WE-A123X" with its texture "W123", the ceiling's
        // day and night pictures, the country-style colour and the tiles.
        for (const auto& [ident, w] : {std::pair{"B100", 40}, {"WA07", 41}, {"W123", 42}, {"W12", 43}, {"W", 44},
                                       {"D01", 45}, {"D01NACHT", 46}, {"LH01", 47}, {"FL02", 48}})
            test::addTexture(fixture, QString::fromLatin1(ident), w);
        // Furniture colours with their gloss codes.
        for (const auto& [ident, w] : {std::pair{"TAPL1", 50}, {"TAPL0", 51}, {"TKOR", 52}, {"TDEKO", 53}})
            test::addTexture(fixture, QString::fromLatin1(ident), w);
        // Each call passes a colour, the texture ident it points to and a gloss code; the tests
        // below show code 1 giving matFRONTREF, code 2 giving matFRONTREFDUNKEL, and 0 or empty
        // giving no second texture.
        test::addColour(fixture, QStringLiteral("A1"), QStringLiteral("TAPL1"), QStringLiteral("1"));
        test::addColour(fixture, QStringLiteral("A0"), QStringLiteral("TAPL0"), QStringLiteral("0"));
        test::addColour(fixture, QStringLiteral("K1"), QStringLiteral("TKOR"), QString());
        test::addColour(fixture, QStringLiteral("DK2"), QStringLiteral("TDEKO"), QStringLiteral("2"));
        // NOMAP points to the ident MISSING, which no texture uses, so it exercises the fallback.
        test::addColour(fixture, QStringLiteral("NOMAP"), QStringLiteral("MISSING"), QStringLiteral("1"));
        s.connect(fixture);

        // The current settings pick the idents the loader reads. aktDECKE names D01, yet the
        // ceiling ends up with D01NACHT (width 46), and aktREGAL A0 ends up with TAPL0 (width 51).
        planner::CurrentSettings& set = s.p.settings;
        set.aktBODEN = "B100";
        set.aktWAND = "WA07";
        set.aktWELE = "WE-A123X";
        set.aktDECKE = "D01";
        set.aktAPL = "A1";
        set.aktKORPUS = "K1";
        set.aktNISCHE = "NOMAP";
        set.aktREGAL = "A0";
        set.aktSOCKEL = "K1";
        set.aktDEKOFARBE = "DK2";
        set.aktLH = "LH01";
        set.aktFLIESE = "FL02";
    }
    // Dereferences find() without a check, like the lambda in the test above.
    Material& m(const char* name) { return *s.p.scene.materials().find(QString::fromLatin1(name)); }
    // Since widths are unique, the width alone identifies which catalogue texture a material now
    // holds.
    int widthOf(const char* name) { return m(name).texture.image.width(); }

    catalogue::test::CatalogueFixture fixture;
    test::ScenePlanner s;
};

TEST_F(Textures, LoadTexturesFillsFixedAndRoomTextures)
{
    LADETEXTUREN(s.p);
    const std::pair<const char*, int> fixed[] = {
        {"matRASTER", 1},          {"matEDELSTAHL", 2},   {"matEDELSTAHLREF", 3},   {"matEDELSTAHLWEICH", 4},
        {"matBRONZEMETALLIC", 5},  {"matGRAUGUSSMETALLIC", 6}, {"matEDELSTAHLREFWEICH", 7}, {"matALU", 8},
        {"matCHROMREF", 9},        {"matSCHWARZCHROMREF", 10}, {"matFRONTREF", 11},   {"matFRONTREFDUNKEL", 12},
        {"matFRONTGLAS", 11},      {"matFRONTGLAS2", 12}, {"matGLAS", 13},          {"matGLASHIGH", 14},
        {"matCAMERARESET", 15},    {"matBODEN", 40},      {"matWANDVORNHINTEN", 41}, {"matWANDLINKSRECHTS", 41},
        {"matWELE", 42},           {"matDECKE", 46},      {"matLH", 47},            {"matFLIESE", 48},
    };
    // Both matFRONTGLAS entries reuse FRONTREF (11) and FRONTREFDUNKEL (12), and both wall
    // materials take WA07 (41).
    for (const auto& [name, width] : fixed)
        EXPECT_EQ(widthOf(name), width) << name;
    // The emitters' own materials take emitterSPOT (16) and emitterCAM3D (17).
    EXPECT_EQ(s.p.nodes.emitterSPOT->material().own.texture.image.width(), 16);
    EXPECT_EQ(s.p.nodes.emitterCAM3D->material().own.texture.image.width(), 17);
    // Untouched by the loader: the built-in pictures without a catalogue texture.
    EXPECT_EQ(widthOf("matLIGHTSPOT"), 575);
    EXPECT_EQ(widthOf("matREGAL"), 51) << "a colour lookup replaces the shelf picture";
}

TEST_F(Textures, ColourLookupsTakeTheArticlesPictureAndGloss)
{
    LADETEXTUREN(s.p);
    // A1 points to TAPL1 (width 50) with gloss code 1, which sets the second texture to
    // matFRONTREF.
    EXPECT_EQ(widthOf("matAPL"), 50);
    EXPECT_EQ(m("matAPL").secondTexture, "matFRONTREF");
    // K1 has an empty gloss code, so matKORPUS gets no second texture.
    EXPECT_EQ(widthOf("matKORPUS"), 52);
    EXPECT_EQ(m("matKORPUS").secondTexture, "");
    EXPECT_EQ(widthOf("matDEKOFARBE"), 53);
    EXPECT_EQ(m("matDEKOFARBE").secondTexture, "matFRONTREFDUNKEL");
    // NOMAP's texture MISSING is absent, so the material shows FRAGEZEICHEN (width 18).
    EXPECT_EQ(widthOf("matNISCHE"), 18) << "a MAP without texture falls back to FRAGEZEICHEN";
    EXPECT_EQ(m("matNISCHE").secondTexture, "") << "the question mark does not shine";

    // A matt worktop chosen after a glossy one loses the reflection layer.
    loadColourTexture(s.p, QStringLiteral("A0"), m("matAPL"));
    EXPECT_EQ(widthOf("matAPL"), 51);
    EXPECT_EQ(m("matAPL").secondTexture, "");
    // A colour no article has, chosen right after a glossy one, shows the question mark, not the
    // picture and gloss of the record read before.
    loadColourTexture(s.p, QStringLiteral("A1"), m("matAPL"));
    // UNKNOWN has no colour record; loading it right after A1 must not carry over TAPL1's picture
    // or matFRONTREF.
    loadColourTexture(s.p, QStringLiteral("UNKNOWN"), m("matSOCKEL"));
    EXPECT_EQ(widthOf("matSOCKEL"), 18);
    EXPECT_EQ(m("matSOCKEL").secondTexture, "");
}

TEST_F(Textures, ComputedIdentsAndMissingTextures)
{
    // The expected ident is "W" followed by up to three characters from the fifth on: "WE-A123X"
    // gives W123, "WELE7890" gives W789, and "WE-A" or "" give just W.
    const std::pair<const char*, const char*> wele[] = {
        {"WE-A123X", "W123"}, {"WE-A12", "W12"}, {"WE-A", "W"}, {"", "W"}, {"WELE7890", "W789"}};
    for (const auto& [value, ident] : wele)
        EXPECT_EQ(weleTextureIdent(QString::fromLatin1(value)), QString::fromLatin1(ident)) << value;
    // The one case shown expects the night ident D01NACHT for D01.
    EXPECT_EQ(nightTextureIdent(QStringLiteral("D01")), "D01NACHT");

    // The ceiling shows the night picture, never the plain one; a wall element of six characters
    // takes characters 5 and 6.
    s.p.settings.aktWELE = "WE-A12";
    // The loader reruns after the setting changes, so matWELE switches to W12 (43) while matDECKE
    // stays on D01NACHT (46).
    LADETEXTUREN(s.p);
    EXPECT_EQ(widthOf("matDECKE"), 46);
    EXPECT_EQ(widthOf("matWELE"), 43);

    // A missing ident is not reported: the material shows the question mark, not the picture of the
    // texture read before.
    s.p.settings.aktLH = "NOPE";
    // NOPE matches no texture; matLH must fall back to FRAGEZEICHEN (18) rather than keep LH01
    // (47) from the earlier load.
    LADETEXTUREN(s.p);
    EXPECT_EQ(widthOf("matLH"), 18);
    // The failed lookup adds nothing to the UI message list.
    EXPECT_TRUE(s.ui.messages.isEmpty());
}

} // namespace
} // namespace duxo::scene
