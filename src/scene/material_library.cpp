/*
 * Fills the engine's material library with the named materials the scene refers to, and later
 * loads their pictures from the catalogue. buildMaterialLibrary sets colours, blending, mapping
 * and, where there is one, a built-in picture; LADETEXTUREN then replaces pictures with catalogue
 * textures chosen from the planner's current settings. Every catalogue load goes through
 * texturePicture, which locates an IDENT in queryTEXTURE and falls back to the kFRAGEZEICHEN
 * record. Several materials name another material by string as a second texture, so those names
 * must match the names added here.
 */
#include "material_library.h"

#include "builtin_pictures.h"

#include "catalogue/datasets.h"
#include "catalogue/jpg_image.h"
#include "catalogue/queries.h"
#include "engine/material.h"
#include "engine/node.h"
#include "planner/state.h"

#include <optional>
#include <utility>

namespace duxo::scene {

using engine::BlendingMode;
using engine::FaceColours;
using engine::Material;
using engine::MaterialLibrary;
using engine::TextureMapping;
using engine::TextureMode;
using engine::TextureWrap;

namespace {

QVector4D grey(float level, float alpha = 1.0f)
{
    return {level, level, level, alpha};
}

void allColours(FaceColours& side, const QVector4D& colour)
{
    side.ambient = side.diffuse = side.emission = side.specular = colour;
}

// Sets the texture scale for s and t and leaves the third at 1; repeat(wall, 5, 2.5f) gives t half
// the scale of s.
void repeat(Material& m, float s, float t)
{
    m.texture.scale = {s, t, 1.0f};
}

// The furniture colours: a catalogue texture multiplied with a lit colour that glows a little, so the
// colour stays readable in the darker corners.
Material& addFurnitureColour(MaterialLibrary& lib, const QString& name)
{
    Material& m = lib.add(name);
    m.front.emission = grey(0.1961f);
    m.texture.mode = TextureMode::Modulate;
    return m;
}

// A reflection layer over glossy surfaces: added on top, taken from an environment picture.
Material& addReflection(MaterialLibrary& lib, const QString& name, TextureMapping mapping)
{
    Material& m = lib.add(name);
    m.front.ambient = grey(0.251f);
    m.front.diffuse = m.front.emission = m.front.specular = grey(0.502f);
    m.blending = BlendingMode::Additive;
    m.texture.mode = TextureMode::Modulate;
    m.texture.mapping = mapping;
    return m;
}

// LADETEXTUREN later replaces the pictures of matRASTER, matBODEN, both wall materials, matWELE
// and matDECKE from the catalogue; the others keep the built-in pictures set here.
void addRoomMaterials(MaterialLibrary& lib)
{
    Material& raster = lib.add(QStringLiteral("matRASTER"));
    raster.front.diffuse = {0.8157f, 0.8f, 0.8f, 1.0f};
    repeat(raster, 5, 5);
    raster.texture.image = builtin::grid();

    Material& spot = lib.add(QStringLiteral("matLIGHTSPOT"));
    spot.texture.wrap = TextureWrap::Clamp;
    spot.texture.image = builtin::lightSpot();

    Material& floor = lib.add(QStringLiteral("matBODEN"));
    floor.front.ambient = grey(0.1373f);
    floor.front.diffuse = grey(0.6275f);
    floor.front.emission = grey(0.2353f);
    floor.texture.mode = TextureMode::Modulate;
    repeat(floor, 5, 5);

    Material& wall = lib.add(QStringLiteral("matWANDVORNHINTEN"));
    wall.front.ambient = grey(0.2941f);
    wall.front.diffuse = wall.front.emission = grey(0.7843f);
    wall.front.specular = grey(1.0f);
    wall.texture.mode = TextureMode::Modulate;
    repeat(wall, 5, 2.5f);
    wall.texture.image = builtin::grid();
    // The side-wall material is added from the finished wall settings; LADETEXTUREN sets its
    // picture from matWANDVORNHINTEN again after loading that one.
    lib.add(QStringLiteral("matWANDLINKSRECHTS"), wall);

    Material& wele = lib.add(QStringLiteral("matWELE"));
    wele.front.diffuse = grey(0.4f);
    wele.front.emission = grey(0.25f);
    wele.texture.mode = TextureMode::Modulate;

    Material& ceiling = lib.add(QStringLiteral("matDECKE"));
    ceiling.front.diffuse = ceiling.front.emission = grey(0.7f);
    ceiling.texture.mode = TextureMode::Modulate;

    Material& window = lib.add(QStringLiteral("matFENSTER"));
    allColours(window.front, grey(1.0f));
    allColours(window.back, grey(0.0f));
    window.blending = BlendingMode::Transparency;
    window.texture.wrap = TextureWrap::Clamp;
    window.texture.image = builtin::window();

    Material& hud = lib.add(QStringLiteral("matHUD"));
    hud.front.diffuse = grey(0.8f, 0.865f);
    hud.blending = BlendingMode::Transparency;
    hud.texture.wrap = TextureWrap::MirroredRepeat;
    hud.texture.image = builtin::hud();

    Material& endless = lib.add(QStringLiteral("matUNENDLICH"));
    endless.front.emission = {0.5569f, 0.0f, 0.0f, 1.0f};
    repeat(endless, 100, 100);
    endless.texture.image = builtin::endlessFloor();
}

void addFrontMaterials(MaterialLibrary& lib)
{
    // The two front colours name matFRONTREF as their second texture; loadColourTexture, given
    // such a material, sets that name from the colour's gloss code instead.
    for (const QString& name : {QStringLiteral("matFRONT1"), QStringLiteral("matFRONT2")})
        addFurnitureColour(lib, name).secondTexture = QStringLiteral("matFRONTREF");

    // Both reflection layers start with a blank picture and a diffuse alpha of 0.175; LADETEXTUREN
    // loads the FRONTREF and FRONTREFDUNKEL textures into them.
    for (const QString& name : {QStringLiteral("matFRONTREF"), QStringLiteral("matFRONTREFDUNKEL")}) {
        Material& m = addReflection(lib, name, TextureMapping::CubeMap);
        m.front.diffuse.setW(0.175f);
        m.texture.image = builtin::blank();
    }
    // The glass fronts are additive, unlit and sphere-mapped; LADETEXTUREN gives them the same two
    // textures as the reflection layers.
    for (const QString& name : {QStringLiteral("matFRONTGLAS"), QStringLiteral("matFRONTGLAS2")}) {
        Material& m = lib.add(name);
        m.front.ambient = grey(1.0f);
        m.front.diffuse = grey(0.0f);
        m.blending = BlendingMode::Additive;
        m.unlit = true;
        m.texture.mapping = TextureMapping::Sphere;
    }
}

void addCarcaseMaterials(MaterialLibrary& lib)
{
    // matAPL starts with a blank picture; its picture, like those of matKORPUS, matNISCHE,
    // matREGAL, matSOCKEL and matDEKOFARBE, is later chosen through a colour article.
    addFurnitureColour(lib, QStringLiteral("matAPL")).texture.image = builtin::blank();

    Material& carcase = addFurnitureColour(lib, QStringLiteral("matKORPUS"));
    carcase.front.ambient = grey(0.1961f);
    carcase.front.diffuse = grey(0.3922f);
    carcase.texture.minFilter = engine::TextureFilter::LinearMipmapNearest;

    addFurnitureColour(lib, QStringLiteral("matSOCKEL"));

    Material& shelf = addFurnitureColour(lib, QStringLiteral("matREGAL"));
    shelf.front.ambient = grey(0.3922f);
    shelf.texture.image = builtin::shelf();

    addFurnitureColour(lib, QStringLiteral("matDEKOFARBE"));
    addFurnitureColour(lib, QStringLiteral("matNISCHE")).front.ambient = grey(0.3137f);
    addFurnitureColour(lib, QStringLiteral("matLH"));
    addFurnitureColour(lib, QStringLiteral("matFLIESE"));
}

void addGlassAndMetalMaterials(MaterialLibrary& lib)
{
    lib.add(QStringLiteral("matMILCHGLAS")).texture.mode = TextureMode::Modulate;
    lib.add(QStringLiteral("matALU")).texture.mode = TextureMode::Modulate;
    lib.add(QStringLiteral("matCHROM")).secondTexture = QStringLiteral("matCHROMREF");
    lib.add(QStringLiteral("matCHROMREF")).texture.mapping = TextureMapping::CameraCubeMap;

    Material& glass = lib.add(QStringLiteral("matGLAS"));
    glass.front.diffuse = grey(0.502f);
    glass.blending = BlendingMode::Additive;
    glass.texture.mapping = TextureMapping::CubeMap;

    Material& glassHigh = lib.add(QStringLiteral("matGLASHIGH"));
    glassHigh.blending = BlendingMode::Additive;
    glassHigh.texture.mapping = TextureMapping::CameraCubeMap;

    Material& white = lib.add(QStringLiteral("matWEISS"));
    allColours(white.front, grey(1.0f));
    allColours(white.back, grey(1.0f));
    white.texture.enabled = false;

    Material& black = lib.add(QStringLiteral("matSCHWARZ"));
    black.front.diffuse = grey(0.0f, 0.0f);
    black.texture.image = builtin::black();

    lib.add(QStringLiteral("matLICHTFLARE")).texture.enabled = false;

    Material& flare = lib.add(QStringLiteral("matAPLFLARE"));
    flare.front.ambient = flare.front.diffuse = grey(0.0f);
    flare.blending = BlendingMode::Transparency;
    flare.texture.alphaFromIntensity = true;
    flare.texture.mode = TextureMode::Blend;

    Material& floorReflection = lib.add(QStringLiteral("texBODENREF"));
    floorReflection.front.diffuse = grey(0.8f, 0.246f);
    floorReflection.blending = BlendingMode::Transparency;
    floorReflection.texture.wrap = TextureWrap::Clamp;
    floorReflection.texture.image = builtin::floorReflection();

    // The metals of appliances and handles: their texture is multiplied with the lit colour, so that
    // their faces are shaded as every other surface (laid over it, the texture would show unlit).
    Material& steel = lib.add(QStringLiteral("matEDELSTAHL"));
    steel.front.diffuse = {0.5569f, 0.5569f, 0.549f, 1.0f};
    steel.secondTexture = QStringLiteral("matEDELSTAHLREF");
    steel.texture.mode = TextureMode::Modulate;
    for (const QString& name : {QStringLiteral("matEDELSTAHLWEICH"), QStringLiteral("matBRONZEMETALLIC"),
                               QStringLiteral("matGRAUGUSSMETALLIC")}) {
        Material& metal = lib.add(name);
        metal.secondTexture = QStringLiteral("matEDELSTAHLREFWEICH");
        metal.texture.mode = TextureMode::Modulate;
    }
    for (const QString& name : {QStringLiteral("matEDELSTAHLREF"), QStringLiteral("matEDELSTAHLREFWEICH")})
        addReflection(lib, name, TextureMapping::Sphere).unlit = true;

    lib.add(QStringLiteral("matCAMERARESET"));

    Material& blackChrome = lib.add(QStringLiteral("matSCHWARZCHROM"));
    blackChrome.front.diffuse = {0.0627f, 0.0549f, 0.0549f, 1.0f};
    blackChrome.secondTexture = QStringLiteral("matSCHWARZCHROMREF");
    lib.add(QStringLiteral("matSCHWARZCHROMREF")).texture.mapping = TextureMapping::CameraCubeMap;
}

} // namespace

// Reads no catalogue data: every picture set here is built-in, and materials without one stay
// without until LADETEXTUREN.
void buildMaterialLibrary(MaterialLibrary& library)
{
    addRoomMaterials(library);
    addFrontMaterials(library);
    addCarcaseMaterials(library);
    addGlassAndMetalMaterials(library);
}

// *found is cleared first so that every early return reports no match; with no catalogue data or
// no JPG reader the result is an empty image. A located ident returns p.JPGImage->picture() as it
// stands right after that locate.
QImage texturePicture(planner::Planner& p, const QString& ident, bool* found)
{
    if (found)
        *found = false;
    if (!p.data || !p.JPGImage)
        return {};
    catalogue::Dataset& textures = p.data->queryTEXTURE;
    if (textures.locate(QStringLiteral("IDENT"), ident)) {
        if (found)
            *found = true;
        return p.JPGImage->picture();
    }
    // A missing ident falls back to the kFRAGEZEICHEN picture but leaves *found false, so callers
    // can tell a match from the fallback; without that record either, the result is an empty
    // image.
    return textures.locate(QStringLiteral("IDENT"), catalogue::kFRAGEZEICHEN) ? p.JPGImage->picture() : QImage();
}

// Locates the colour article by ARTNRNEU and loads the texture its MAP field names; yields nothing
// when the article is missing or when the texture is not found, even though texturePicture then
// returns the kFRAGEZEICHEN picture.
std::optional<QImage> colourPicture(planner::Planner& p, const QString& value)
{
    if (!p.data || !p.data->queryALLEARTIKEL.locate(QStringLiteral("ARTNRNEU"), value))
        return std::nullopt;
    bool found = false;
    QImage picture = texturePicture(p, p.data->queryALLEARTIKEL.text(QStringLiteral("MAP")), &found);
    return found ? std::optional<QImage>(std::move(picture)) : std::nullopt;
}

void loadFixedTexture(planner::Planner& p, const QString& ident, Material& material)
{
    // The image is replaced even when texturePicture returns an empty one, so an ident with
    // neither its own record nor a kFRAGEZEICHEN record leaves the material without a picture.
    material.texture.image = texturePicture(p, ident);
}

void loadColourTexture(planner::Planner& p, const QString& value, Material& material)
{
    if (!p.data || !p.JPGImage)
        return;
    const std::optional<QImage> picture = colourPicture(p, value);
    // With a picture, colourPicture has left queryALLEARTIKEL on the article, and the SHAPE read
    // below depends on that position.
    material.texture.image = picture ? *picture : texturePicture(p, catalogue::kFRAGEZEICHEN);

    // For colour articles SHAPE is the gloss code; the question mark does not shine.
    const QString gloss = picture ? p.data->queryALLEARTIKEL.text(QStringLiteral("SHAPE")) : QString();
    // SHAPE "1" gives matFRONTREF and "2" gives matFRONTREFDUNKEL; any other value, or no picture,
    // clears whatever second texture the material had.
    material.secondTexture = gloss == u"1"   ? QStringLiteral("matFRONTREF")
                             : gloss == u"2" ? QStringLiteral("matFRONTREFDUNKEL")
                                             : QString();
}

// A W followed by the three characters from index 4: "ABCD123X" gives "W123", and the
// five-character "ABCD5" gives "W5".
QString weleTextureIdent(const QString& aktWELE)
{
    return u'W' + aktWELE.mid(4, 3);
}

// "D1" gives "D1NACHT": matDECKE loads the texture whose ident is the current aktDECKE followed by
// NACHT.
QString nightTextureIdent(const QString& aktDECKE)
{
    return aktDECKE + QStringLiteral("NACHT");
}

// Without catalogue data or the JPG reader nothing changes and the built-in pictures stay; the
// fixed helper skips material names the library does not hold.
void LADETEXTUREN(planner::Planner& p)
{
    if (!p.data || !p.JPGImage)
        return;
    MaterialLibrary& lib = p.scene.materials();
    const auto fixed = [&](const QString& ident, const QString& material) {
        if (Material* m = lib.find(material))
            loadFixedTexture(p, ident, *m);
    };

    // One ident may feed two materials: FRONTREF fills matFRONTREF and matFRONTGLAS, and
    // FRONTREFDUNKEL fills matFRONTREFDUNKEL and matFRONTGLAS2.
    const std::pair<const char*, const char*> fixedTextures[] = {
        {"RASTER", "matRASTER"},
        {"EDELSTAHL", "matEDELSTAHL"},
        {"EDELSTAHLREF", "matEDELSTAHLREF"},
        {"EDELSTAHLWEICH", "matEDELSTAHLWEICH"},
        {"M795", "matBRONZEMETALLIC"},
        {"M796", "matGRAUGUSSMETALLIC"},
        {"EDELSTAHLREFWEICH", "matEDELSTAHLREFWEICH"},
        {"ALU", "matALU"},
        {"CHROMREF", "matCHROMREF"},
        {"SCHWARZCHROMREF", "matSCHWARZCHROMREF"},
        {"FRONTREF", "matFRONTREF"},
        {"FRONTREFDUNKEL", "matFRONTREFDUNKEL"},
        {"FRONTREF", "matFRONTGLAS"},
        {"FRONTREFDUNKEL", "matFRONTGLAS2"},
        {"GLASREF", "matGLAS"},
        {"GLASREFHIGH", "matGLASHIGH"},
        {"CameraReset", "matCAMERARESET"},
    };
    for (const auto& [ident, material] : fixedTextures)
        fixed(QString::fromLatin1(ident), QString::fromLatin1(material));
    // The two emitters' textures bear the emitters' names.
    for (engine::Node* emitter : {p.nodes.emitterSPOT, p.nodes.emitterCAM3D}) {
        if (emitter)
            loadFixedTexture(p, emitter->name(), emitter->material().own);
    }

    const planner::CurrentSettings& s = p.settings;
    fixed(s.aktBODEN, QStringLiteral("matBODEN"));
    fixed(s.aktWAND, QStringLiteral("matWANDVORNHINTEN"));
    // Read after matWANDVORNHINTEN has been loaded, so the side walls take its new picture; done
    // earlier, they would keep the old one. The copy happens only when both materials exist.
    const Material* wall = lib.find(QStringLiteral("matWANDVORNHINTEN"));
    if (Material* sideWall = lib.find(QStringLiteral("matWANDLINKSRECHTS")); wall && sideWall)
        sideWall->texture.image = wall->texture.image;
    fixed(weleTextureIdent(s.aktWELE), QStringLiteral("matWELE"));
    fixed(nightTextureIdent(s.aktDECKE), QStringLiteral("matDECKE"));

    const std::pair<const QString*, const char*> colours[] = {
        {&s.aktAPL, "matAPL"},       {&s.aktKORPUS, "matKORPUS"}, {&s.aktNISCHE, "matNISCHE"},
        {&s.aktREGAL, "matREGAL"},   {&s.aktSOCKEL, "matSOCKEL"}, {&s.aktDEKOFARBE, "matDEKOFARBE"},
    };
    // These six go through their colour articles, so each also gets the second texture its gloss
    // code names.
    for (const auto& [value, material] : colours) {
        if (Material* m = lib.find(QString::fromLatin1(material)))
            loadColourTexture(p, *value, *m);
    }

    // matLH and matFLIESE take their setting value directly as a texture ident, not through a
    // colour article.
    fixed(s.aktLH, QStringLiteral("matLH"));
    fixed(s.aktFLIESE, QStringLiteral("matFLIESE"));
}

} // namespace duxo::scene
