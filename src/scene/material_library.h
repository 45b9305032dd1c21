#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace duxo::engine {
struct Material;
class MaterialLibrary;
} // namespace duxo::engine

namespace duxo::planner {
class Planner;
}

namespace duxo::scene {

// Adds the materials of `matlibGLOBAL` to `library` in their order, each with its colours, blending,
// texture settings and, where it has one, its built-in picture. Textures from the catalogue come
// later (LADETEXTUREN).
void buildMaterialLibrary(engine::MaterialLibrary& library);

// The picture of the TEXTURE record with that IDENT: the texture query is moved to the record and the
// picture taken from JPGImage. An IDENT that no record has gives the question mark "FRAGEZEICHEN"
// (`found` tells which), never the picture of a record read before. Empty without a catalogue.
QImage texturePicture(planner::Planner& p, const QString& ident, bool* found = nullptr);

// The picture of the colour article whose ARTNRNEU is `value`, the texture its MAP names; nothing when
// the catalogue does not have the colour or its texture. The article query stands on the colour when
// it has it.
std::optional<QImage> colourPicture(planner::Planner& p, const QString& value);

// Gives `material` the texture with that IDENT (see texturePicture).
void loadFixedTexture(planner::Planner& p, const QString& ident, engine::Material& material);

// Gives `material` the texture of the colour article whose ARTNRNEU is `value` and the reflection layer
// its SHAPE asks for: "1" matFRONTREF, "2" matFRONTREFDUNKEL, anything else none. A colour the catalogue
// does not have, or whose texture it lacks, shows the question mark "FRAGEZEICHEN" without reflection.
void loadColourTexture(planner::Planner& p, const QString& value, engine::Material& material);

// Texture idents computed from the room colours: "W" + characters 5 to 7 of the wall-element colour,
// and the ceiling colour's night picture.
QString weleTextureIdent(const QString& aktWELE);
QString nightTextureIdent(const QString& aktDECKE);

// Loads the textures of every library material that takes its picture from the catalogue, and those of
// the two emitters, from the fixed idents and the current colour settings.
void LADETEXTUREN(planner::Planner& p);

} // namespace duxo::scene
