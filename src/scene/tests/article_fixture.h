/*
 * Test fixture for article loading. The ArticleCatalogue constructor fills a CatalogueFixture with
 * MESH records (3DS-encoded cuboids), textures, ALIST article and handle records and PLIST part
 * records. Each mesh has one object named after its ident, so a test can read off which mesh a
 * node got. The textures have different image widths, so a test can tell them apart by width.
 * ArticlePlanner connects a ScenePlanner to this catalogue and selects handle G100 before any test
 * loads an article.
 */
#pragma once

// A small catalogue of articles with exact data, and a planner connected to it, for the tests of
// article loading, the article operations and the position list.

#include "scene_fixture.h"

#include "engine/mesh3ds.h"

#include <QVariant>

#include <utility>

namespace duxo::scene::test {

// One mesh object filling the box from `low` to `high`, every corner mapped to texture (1, 1).
inline engine::MeshObject cuboid(const QString& name, const QVector3D& low, const QVector3D& high)
{
    // Corner i takes high or low per axis from its bits: bit 0 picks x, bit 1 picks y, bit 2 picks
    // z. For example, i = 5 gives (high.x, low.y, high.z).
    engine::MeshObject object;
    object.name = name;
    for (int i = 0; i < 8; ++i) {
        object.vertices.emplace_back(i & 1 ? high.x() : low.x(), i & 2 ? high.y() : low.y(),
                                     i & 4 ? high.z() : low.z());
        object.texCoords.emplace_back(1.0f, 1.0f);
    }
    // Twelve triangles, two for each of the six sides, indexed into the eight corners above.
    object.faces = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                    {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    return object;
}

using Fields = QList<std::pair<QString, QVariant>>;

struct ArticleCatalogue {
    catalogue::test::CatalogueFixture fixture;

    ArticleCatalogue()
    {
        // Plan symbols: the article's footprint at its top.
        symbol("SHAPE60x56", 60, 56);
        symbol("SHAPE60x35", 60, 35);
        symbol("SHAPE30x56", 30, 56);
        symbol("SHAPE90x10", 90, 10);
        // Parts are modelled at 100 cm; one object named like the mesh tells which mesh a part got.
        for (const char* ident : {"K_KORPUS", "S_SOCKEL", "A_APL", "F_TUTUER", "F_TUTUER_PLAN", "G100",
                                  "G100ULINKS", "GLASBODEN", "EIGENBRETT", "FENSTERSCHEIBE90", "FENSTERRAHMEN90",
                                  "FRAGEZEICHENBOX"})
            mesh(ident, {cuboid(QLatin1StringView(ident), {0, -100, 0}, {100, 0, 100})});

        // The numbers are the image widths the tests read back: MAPU 8, HOLZ 16, AUSSICHT1 24,
        // GRIFFTX 32, FRAGEZEICHEN 40.
        addTexture(fixture, QStringLiteral("MAPU"), 8);
        addTexture(fixture, QStringLiteral("HOLZ"), 16);
        addTexture(fixture, QStringLiteral("AUSSICHT1"), 24);
        addTexture(fixture, QStringLiteral("GRIFFTX"), 32);
        addTexture(fixture, QStringLiteral("FRAGEZEICHEN"), 40);

        // The main base unit. Its parts cover library materials, a fitted front, two handle slots,
        // a turned shelf and a board with its own texture. The tests expect its children in this
        // POS order.
        article("U60", {{"KAT", "U60"}, {"SHAPE", "SHAPE60x56"}, {"BREITE", 60}, {"TIEFE", 56}, {"HOEHE", 85},
                        {"ANSCHLAG", 2}, {"UHL", "125;40"}, {"T1", "Unterschrank"}, {"T2", "eine Tür"},
                        {"T1E", "Base unit"}, {"T2E", "one door"}});
        part("U60", 1, "K_KORPUS", {{"Y", 10}, {"BREITE", 60}, {"HOEHE", 75}, {"TIEFE", 56}, {"LibMaterialName", "matKORPUS"}});
        part("U60", 2, "S_SOCKEL", {{"BREITE", 60}, {"HOEHE", 10}, {"TIEFE", 45}, {"LibMaterialName", "matSOCKEL"}});
        part("U60", 3, "A_APL", {{"Y", 85}, {"BREITE", 60}, {"HOEHE", 4}, {"TIEFE", 56}, {"LibMaterialName", "matAPL"}});
        // The front is 0.3 narrower than the body and stands 0.15 in; the tests expect the
        // collision box 0.3 smaller on each side too.
        part("U60", 4, "F_TUTUER", {{"X", 0.15}, {"Y", 10}, {"Z", 56}, {"BREITE", 59.7}, {"HOEHE", 75}, {"TIEFE", 2},
                                    {"LibMaterialName", "matFRONT1"}});
        // The SV and SH values show up in the node names the tests expect: GRIFFULINKS_60 and
        // GRIFFLADE_40.
        part("U60", 5, "GRIFFULINKS", {{"SV", "60"}, {"X", 4}, {"Y", 70}, {"Z", 58}, {"LibMaterialName", "matGRIFF"}});
        part("U60", 6, "GRIFFLADE", {{"SH", "40"}, {"SV", "9"}, {"LibMaterialName", "matGRIFF"}});
        // The tests expect this shelf to come out with roll -90 and turn 90.
        part("U60", 7, "GLASBODEN", {{"ROT", 90}, {"TURN", 90}, {"LibMaterialName", "matGLAS"}});
        part("U60", 8, "EIGENBRETT", {{"LibMaterialName", "matEIGEN"}, {"EIGENMAT", "HOLZ"}});

        // A wall unit: a newly placed H60 stands at 147; its middle pole "300;0" is expected at
        // (30, 0, 0).
        article("H60", {{"KAT", "H60"}, {"SHAPE", "SHAPE60x35"}, {"BREITE", 60}, {"TIEFE", 35}, {"HOEHE", 72},
                        {"ABSTANDBODEN", 147}, {"ANSCHLAG", 1}, {"UHM", "300;0"}});
        part("H60", 1, "K_KORPUS", {{"BREITE", 60}, {"HOEHE", 72}, {"TIEFE", 35}, {"LibMaterialName", "matKORPUS"}});

        // Only the defaults: label offset 16 for width 30, a right pole at its width, and no
        // parts.
        article("U30", {{"SHAPE", "SHAPE30x56"}, {"BREITE", 30}, {"TIEFE", 56}, {"HOEHE", 85}});
        // The catalogue has no parts for these two appliance-type and wall-element records, apart
        // from the WELE60 carcase below.
        article("WM60", {{"TYP", "EGERAET"}, {"SHAPE", "SHAPE60x56"}, {"BREITE", 60}, {"TIEFE", 56}, {"HOEHE", 85}});
        article("WELE60", {{"TYP", "WELE"}, {"SHAPE", "SHAPE60x56"}, {"BREITE", 60}, {"TIEFE", 2}, {"HOEHE", 60}});
        part("WELE60", 1, "K_KORPUS", {{"LibMaterialName", "matWELE"}});

        // A window: the collision box is taken from its 90 × 10 symbol and 120 height, and its
        // pane is given a texture of its own.
        article("xxF090", {{"TYP", "FENSTER"}, {"SHAPE", "SHAPE90x10"}, {"BREITE", 90}, {"TIEFE", 10}, {"HOEHE", 120},
                           {"ABSTANDBODEN", 95}, {"UHL", "0;0"}, {"UHR", "900;0"}});
        part("xxF090", 1, "FENSTERSCHEIBE90", {{"LibMaterialName", "matEIGENILUM"}, {"EIGENMAT", "AUSSICHT1"}});
        part("xxF090", 2, "FENSTERRAHMEN90", {{"LibMaterialName", "matWEISS"}});

        // The placeholder record that loading falls back to for an ARTNR the catalogue does not
        // have; its box shows FRAGEZEICHEN.
        article("FRAGEZEICHEN", {{"SHAPE", "SHAPE60x56"}, {"BREITE", 60}, {"TIEFE", 60}, {"HOEHE", 60}});
        part("FRAGEZEICHEN", 1, "FRAGEZEICHENBOX", {{"LibMaterialName", "matEIGEN"}, {"EIGENMAT", "FRAGEZEICHEN"}});

        // Faulty data the loading copes with: a texture and connection texts it cannot use.
        article("U45", {{"MAP", "NOMAP"}, {"SHAPE", "SHAPE30x56"}, {"BREITE", 45}, {"TIEFE", 56}, {"HOEHE", 85},
                        {"UHL", "x;1"}, {"UHR", "450"}, {"UHM", "225,0"}});

        // Meshes and a texture the catalogue lacks: a plan symbol, a part, a part's own texture (twice).
        article("U46", {{"SHAPE", "NOSHAPE"}, {"BREITE", 46}, {"TIEFE", 56}, {"HOEHE", 85}});
        part("U46", 1, "K_KORPUS", {{"Y", 10}, {"BREITE", 46}, {"HOEHE", 75}, {"TIEFE", 56}, {"LibMaterialName", "matKORPUS"}});
        part("U46", 2, "K_FEHLT", {{"X", 1}, {"Y", 10}, {"BREITE", 44}, {"HOEHE", 75}, {"TIEFE", 50}, {"LibMaterialName", "matGLAS"}});
        // The same missing texture on two parts: the tests expect it reported once.
        part("U46", 3, "EIGENBRETT", {{"LibMaterialName", "matEIGEN"}, {"EIGENMAT", "NOHOLZ"}});
        part("U46", 4, "EIGENBRETT", {{"LibMaterialName", "matEIGEN"}, {"EIGENMAT", "NOHOLZ"}});

        // Records that cannot become node names.
        article("U_60", {{"SHAPE", "SHAPE60x56"}, {"BREITE", 60}, {"TIEFE", 56}, {"HOEHE", 85}});
        article("U61", {{"SHAPE", "SHAPE60x56"}, {"BREITE", 60}, {"TIEFE", 56}, {"HOEHE", 85}});
        part("U61", 1, "K_KORPUS", {{"LibMaterialName", "matKORPUS"}});
        part("U61", 2, "9TEIL", {{"LibMaterialName", "matKORPUS"}});

        // G100 uses a library material; G120 has its own texture, GRIFFTX.
        handle("G100", {{"MAT", "matCHROM"}});
        handle("G120", {{"MAT", "EIGEN"}, {"EIGENMAT", "GRIFFTX"}});
    }

    // Stores the encoded mesh under `ident` in the MESH table.
    void mesh(const QString& ident, const engine::MeshData& data)
    {
        fixture.insert(QStringLiteral("MESH"), {{QStringLiteral("IDENT"), ident}, {QStringLiteral("3DS"), engine::write3ds(data)}});
    }

    void symbol(const char* ident, float width, float depth)
    {
        // A 1 cm slab named "PLAN" at height 84..85, spanning the width along X and the depth
        // along negative Y.
        mesh(QLatin1StringView(ident), {cuboid(QStringLiteral("PLAN"), {0, -depth, 84}, {width, 0, 85})});
    }

    // An article of type "ARTIKEL" whose ARTNRNEU is its ARTNR and whose plan symbol shows MAPU, unless
    // `fields` say otherwise.
    void article(const char* artnr, Fields fields)
    {
        // Adds a default only when the caller did not give that field, so caller values win.
        // WM60's TYP EGERAET and H60's ABSTANDBODEN 147 stay, while U30 gets TYP ARTIKEL and MAP
        // MAPU. `fields` is a copy, so the appends go only into this record.
        const auto fill = [&fields](const char* name, const QVariant& value) {
            for (const auto& [field, given] : fields) {
                if (field == QLatin1StringView(name))
                    return;
            }
            fields.append({QLatin1StringView(name), value});
        };
        fill("ARTNR", QLatin1StringView(artnr));
        fill("ARTNRNEU", QLatin1StringView(artnr));
        fill("TYP", "ARTIKEL");
        fill("MAP", "MAPU");
        fill("ABSTANDBODEN", 0);
        fill("ANSCHLAG", 0);
        fixture.insert(QStringLiteral("ALIST"), fields);
    }

    void part(const char* artnr, int pos, const char* child, Fields fields)
    {
        // ARTNR, POS and CHILD are always appended after the caller's fields, without checking for
        // duplicates.
        fields.append({QStringLiteral("ARTNR"), QLatin1StringView(artnr)});
        fields.append({QStringLiteral("POS"), pos});
        fields.append({QStringLiteral("CHILD"), QLatin1StringView(child)});
        fixture.insert(QStringLiteral("PLIST"), fields);
    }

    void handle(const char* artnr, Fields fields)
    {
        // Handles go into ALIST like articles, typed GRIFF, with ARTNRNEU equal to ARTNR.
        fields.append({QStringLiteral("TYP"), QStringLiteral("GRIFF")});
        fields.append({QStringLiteral("ARTNR"), QLatin1StringView(artnr)});
        fields.append({QStringLiteral("ARTNRNEU"), QLatin1StringView(artnr)});
        fixture.insert(QStringLiteral("ALIST"), fields);
    }
};

// A planner with its fixed scene on the article catalogue, handle G100 and the plain front core.
struct ArticlePlanner : ScenePlanner {
    ArticleCatalogue catalogue;

    ArticlePlanner()
    {
        // Connected before any test loads an article, so every load reads this catalogue.
        connect(catalogue.fixture);
        p.settings.aktGRIFF = QStringLiteral("G100");
    }

    // The index-th direct child of freeformARTIKEL.
    engine::Node* article(int index) const { return p.nodes.freeformARTIKEL->child(index); }
};

} // namespace duxo::scene::test
