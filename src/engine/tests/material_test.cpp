/*
 * Tests material defaults, the named material library and how a node picks its material. Nodes
 * hold their own material plus an optional library name, and effective() resolves them against a
 * library at call time. Texture images are implicitly shared Qt images, so copies cost nothing
 * until one is changed.
 */
#include "engine/material.h"
#include "engine/node.h"

#include <gtest/gtest.h>

using namespace duxo::engine;

// A fresh material must match the listed platform defaults: grey ambient and diffuse, black
// emission and specular, an identical back face, opaque blending and unit texture scale.
TEST(Material, DefaultsAreThePlatformsDefaults)
{
    const Material m;
    EXPECT_EQ(m.front.ambient, QVector4D(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(m.front.diffuse, QVector4D(0.8f, 0.8f, 0.8f, 1));
    EXPECT_EQ(m.front.emission, QVector4D(0, 0, 0, 1));
    EXPECT_EQ(m.front.specular, QVector4D(0, 0, 0, 1));
    EXPECT_EQ(m.back, m.front);
    EXPECT_EQ(m.blending, BlendingMode::Opaque);
    EXPECT_FALSE(m.ignoresFog);
    EXPECT_EQ(m.texture.scale, QVector3D(1, 1, 1));
    EXPECT_FALSE(m.texture.isDrawn()); // no image yet
}

// Adding a name that is already present replaces that material in place. It keeps the material's
// slot in the order and its address, so references held by nodes stay valid.
TEST(Material, LibraryKeepsOrderAndReplacesInPlace)
{
    MaterialLibrary library;
    library.add("matRASTER");
    Material& boden = library.add("matBODEN");
    library.add("matWANDVORNHINTEN");

    Material bright;
    bright.front.emission = QVector4D(1, 1, 1, 1);
    Material& replaced = library.add("matBODEN", bright);

    EXPECT_EQ(&replaced, &boden); // references handed out stay valid
    EXPECT_EQ(library.names(), QStringList({"matRASTER", "matBODEN", "matWANDVORNHINTEN"}));
    EXPECT_EQ(library.find("matBODEN")->front.emission, QVector4D(1, 1, 1, 1));
    EXPECT_EQ(library.find("matNOTHING"), nullptr);
    EXPECT_EQ(library.find("matboden"), nullptr); // names are case-sensitive
}

// effective() returns the library material when libMaterialName is found. Otherwise it returns the
// node's own material, both when no name is set and when the name is unknown.
TEST(Material, NodeUsesTheLinkedOrItsOwnMaterial)
{
    MaterialLibrary library;
    library.add("matKORPUS").front.diffuse = QVector4D(0.3922f, 0.3922f, 0.3922f, 1);

    Node part("K_KORPUS");
    part.material().own.front.emission = QVector4D(0, 1, 1, 1);
    // No library name is set yet, so the own material is used even though the library holds
    // materials.
    EXPECT_EQ(&part.material().effective(library), &part.material().own);

    part.material().libMaterialName = "matKORPUS";
    EXPECT_EQ(&part.material().effective(library), library.find("matKORPUS"));

    // A change of the library material reaches every node linked to it.
    library.find("matKORPUS")->front.diffuse = QVector4D(1, 0, 0, 1);
    EXPECT_EQ(part.material().effective(library).front.diffuse, QVector4D(1, 0, 0, 1));

    part.material().libMaterialName = "matGONE";
    EXPECT_EQ(&part.material().effective(library), &part.material().own);
}

// A copied material shares its image (same cacheKey) until the copy writes a pixel. The write
// detaches the copy, and the template keeps its white pixel.
TEST(Material, TexturesAreSharedUntilChanged)
{
    Material template_;
    template_.texture.image = QImage(4, 4, QImage::Format_RGB32);
    template_.texture.image.fill(Qt::white);

    Material copy = template_;
    EXPECT_EQ(copy.texture.image.cacheKey(), template_.texture.image.cacheKey());
    EXPECT_TRUE(copy.texture.isDrawn());

    copy.texture.image.setPixel(0, 0, 0);
    EXPECT_NE(copy.texture.image.cacheKey(), template_.texture.image.cacheKey());
    EXPECT_EQ(template_.texture.image.pixel(0, 0), QColor(Qt::white).rgb());

    copy.texture.enabled = false;
    // isDrawn needs both an image and enabled, so turning the texture off hides it even though the
    // image remains.
    EXPECT_FALSE(copy.texture.isDrawn());
}
