/*
 * Tests fitPart, which fits a part's meshes to a PartSize by the kinds read from the start of the
 * part's name. It stretches the far half of stretchable objects, hides measuring objects, moves
 * worktop end pieces, sizes boxes through the node scale, scales texture coordinates to keep the
 * grain, and shifts textures by random draws. cap, partKinds and systemRandom are tested too. Each
 * case builds a MeshNode from MeshObjects through object and fitted, and FixedRandom scripts the
 * random draws and counts them so their number and order can be checked.
 */
#include "scene/fitting.h"

#include "engine/meshnode.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace duxo::scene {
namespace {

using engine::MeshNode;
using engine::MeshObject;

// Draws the given numbers in turn, then zeros; counts the draws.
struct FixedRandom {
    // Scripted draws, taken from the front in order.
    std::deque<double> values;
    // Counts every draw, including those made after the script has run out.
    int draws = 0;

    // The function captures this, so the FixedRandom must outlive it; fitted uses it only during
    // fitPart.
    UniformRandom generator()
    {
        return [this] {
            ++draws;
            // Once the script is used up every draw is 0, which adds no offset in the shift tests.
            if (values.empty())
                return 0.0;
            const double v = values.front();
            values.pop_front();
            return v;
        };
    }
};

// Builds one named mesh object; objects without texture coordinates leave them empty.
MeshObject object(const QString& name, std::vector<QVector3D> vertices, std::vector<QVector2D> texCoords = {})
{
    MeshObject o;
    o.name = name;
    o.vertices = std::move(vertices);
    o.texCoords = std::move(texCoords);
    return o;
}

// Names the node after the part, since fitPart takes the kinds from that name, then fits its mesh
// with the scripted draws.
std::unique_ptr<MeshNode> fitted(const QString& part, const PartSize& size, engine::MeshData mesh,
                                 FixedRandom& random)
{
    auto node = std::make_unique<MeshNode>(part);
    node->setMesh(std::move(mesh));
    fitPart(*node, size, random.generator());
    return node;
}

// Every draw is zero here, so the cases that use this overload see no random offset.
std::unique_ptr<MeshNode> fitted(const QString& part, const PartSize& size, engine::MeshData mesh)
{
    FixedRandom zeros;
    return fitted(part, size, std::move(mesh), zeros);
}

struct VertexCase {
    const char* part;
    PartSize size;
    QVector3D model;
    QVector3D expected;
};

class VertexStretching : public testing::TestWithParam<VertexCase> {};

// Stretching adds the size minus 100 to a coordinate on the far side of the model and leaves the
// near side alone. For a 60 × 72 × 2 front that is x: 100 → 60, z: 100 → 72 and y: −100 → −2,
// while x 50 and y −57 stay.
TEST_P(VertexStretching, MovesOnlyTheFarHalfOfTheModel)
{
    const VertexCase& c = GetParam();
    const auto node = fitted(QLatin1StringView(c.part), c.size, {object(QStringLiteral("X_T"), {c.model})});
    const QVector3D v = node->mesh()[0].vertices[0];
    EXPECT_NEAR(v.x(), c.expected.x(), 1e-4);
    EXPECT_NEAR(v.y(), c.expected.y(), 1e-4);
    EXPECT_NEAR(v.z(), c.expected.z(), 1e-4);
}

// Carcase 80 wide: the shift is −20, applied at 44.4 and below and above 57 (44.4 → 24.4, 57.1 →
// 37.1); 44.6 to 57 stays. Depth 56 gives +44 (−44.4 → −0.4). Worktop 120 wide: +20 below 42.6 and
// above 61; depth 60 gives +40 (−60.5 → −20.5). Plinth depth 45: +55 below −50 (−50.01 → 4.99);
// width 90: −10 at 50.5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VertexStretching,
    testing::Values(
        // A front 60 × 72 × 2.
        VertexCase{"F_TUTUER", {60, 72, 2}, {100, 0, 0}, {60, 0, 0}},
        VertexCase{"F_TUTUER", {60, 72, 2}, {50, 0, 0}, {50, 0, 0}},
        VertexCase{"F_TUTUER", {60, 72, 2}, {0, 0, 100}, {0, 0, 72}},
        VertexCase{"F_TUTUER", {60, 72, 2}, {0, 0, 50}, {0, 0, 50}},
        VertexCase{"F_TUTUER", {60, 72, 2}, {0, -100, 0}, {0, -2, 0}},
        VertexCase{"F_TUTUER", {60, 72, 2}, {0, -57, 0}, {0, -57, 0}},
        VertexCase{"F_TUTUER", {60, 72, 2}, {100, -100, 100}, {60, -2, 72}},
        // Carcase: the bevel near 44 moves with the far half.
        VertexCase{"K_KORPUS", {80, 100, 100}, {44.4f, 0, 0}, {24.4f, 0, 0}},
        VertexCase{"K_KORPUS", {80, 100, 100}, {44.6f, 0, 0}, {44.6f, 0, 0}},
        VertexCase{"K_KORPUS", {80, 100, 100}, {43.5f, 0, 0}, {23.5f, 0, 0}},
        VertexCase{"K_KORPUS", {80, 100, 100}, {57, 0, 0}, {57, 0, 0}},
        VertexCase{"K_KORPUS", {80, 100, 100}, {57.1f, 0, 0}, {37.1f, 0, 0}},
        VertexCase{"K_KORPUS", {100, 100, 56}, {0, -44.4f, 0}, {0, -0.4f, 0}},
        VertexCase{"K_KORPUS", {100, 100, 56}, {0, -57, 0}, {0, -57, 0}},
        // Worktop.
        VertexCase{"A_APL", {120, 4, 60}, {42.4f, 0, 0}, {62.4f, 0, 0}},
        VertexCase{"A_APL", {120, 4, 60}, {42.6f, 0, 0}, {42.6f, 0, 0}},
        VertexCase{"A_APL", {120, 4, 60}, {39.6f, 0, 0}, {59.6f, 0, 0}},
        VertexCase{"A_APL", {120, 4, 60}, {61, 0, 0}, {61, 0, 0}},
        VertexCase{"A_APL", {120, 4, 60}, {61.1f, 0, 0}, {81.1f, 0, 0}},
        VertexCase{"A_APL", {120, 4, 60}, {0, -60, 0}, {0, -60, 0}},
        VertexCase{"A_APL", {120, 4, 60}, {0, -60.5f, 0}, {0, -20.5f, 0}},
        // Plinth.
        VertexCase{"S_SOCKEL", {100, 10, 45}, {0, -50, 0}, {0, -50, 0}},
        VertexCase{"S_SOCKEL", {100, 10, 45}, {0, -50.01f, 0}, {0, 4.99f, 0}},
        VertexCase{"S_SOCKEL", {90, 10, 45}, {50.5f, 0, 0}, {40.5f, 0, 0}},
        // Parts of no kind and boxes are not stretched.
        VertexCase{"GLASBODEN", {60, 72, 2}, {100, -100, 100}, {100, -100, 100}},
        VertexCase{"WELEBOX", {60, 72, 2}, {100, -100, 100}, {100, -100, 100}},
        // Kinds are tested at the beginning of the name.
        VertexCase{"XF_TUTUER", {60, 72, 2}, {100, 0, 0}, {100, 0, 0}}));

TEST(Fitting, StretchesOnlyStretchableObjectsAndHidesMeasuringOnes)
{
    const auto node = fitted(QStringLiteral("F_TUTUER"), {60, 72, 2},
                                 {object(QStringLiteral("GRIFFMULDE"), {{100, -100, 100}}),
                                  object(QStringLiteral("F_TUMASS"), {{100, -100, 100}})});
    // An object with no stretch mark keeps its vertices and stays visible.
    EXPECT_EQ(node->mesh()[0].vertices[0], QVector3D(100, -100, 100));
    EXPECT_TRUE(node->mesh()[0].visible);
    // The measuring object is hidden.
    EXPECT_FALSE(node->mesh()[1].visible);
    // Hidden, but stretched: the part's extents include it.
    EXPECT_EQ(node->mesh()[1].vertices[0], QVector3D(60, -2, 72));
}

TEST(Fitting, MovesWorktopEndPiecesByTheWidthExcess)
{
    const auto node = fitted(QStringLiteral("A_APL"), {150, 4, 60},
                                 {object(QStringLiteral("ALLERENDE"), {{0, 0, 0}, {10, -30, 2}}),
                                  object(QStringLiteral("XALLER"), {{0, 0, 0}})});
    // The worktop is 50 wider than the 100 model, so both ALLERENDE vertices move +50 in x; XALLER
    // does not begin with that name and stays put.
    EXPECT_EQ(node->mesh()[0].vertices[0], QVector3D(50, 0, 0));
    EXPECT_EQ(node->mesh()[0].vertices[1], QVector3D(60, -30, 2));
    EXPECT_EQ(node->mesh()[1].vertices[0], QVector3D(0, 0, 0));
}

TEST(Fitting, CapKeepsTheDensityUpToOneMetre)
{
    EXPECT_FLOAT_EQ(cap(60), 0.6f);
    EXPECT_FLOAT_EQ(cap(100), 1.0f);
    EXPECT_FLOAT_EQ(cap(100.5f), 1.005f);
    // Sizes up to 100.5 are divided by 100; from 101 the factor is capped at 1.
    EXPECT_FLOAT_EQ(cap(101), 1.0f);
    EXPECT_FLOAT_EQ(cap(240), 1.0f);
}

// part and object are the names; factors are the expected multipliers for u and v.
struct TextureCase {
    const char* part;
    const char* object;
    PartSize size;
    QVector2D factors;
};

class TextureScaling : public testing::TestWithParam<TextureCase> {};

// The coordinates (1,1) and (2,3) are multiplied by the factors, so the second pair checks that
// the scaling is multiplicative.
TEST_P(TextureScaling, KeepsTheGrainSize)
{
    const TextureCase& c = GetParam();
    // F_TR measures the object's own width after stretching: 0..100 becomes 0..W.
    const auto node = fitted(QLatin1StringView(c.part), c.size,
                                 {object(QLatin1StringView(c.object), {{0, 0, 0}, {100, 0, 0}}, {{1, 1}, {2, 3}})});
    const std::vector<QVector2D>& t = node->mesh()[0].texCoords;
    EXPECT_NEAR(t[0].x(), c.factors.x(), 1e-5);
    EXPECT_NEAR(t[0].y(), c.factors.y(), 1e-5);
    EXPECT_NEAR(t[1].x(), 2 * c.factors.x(), 1e-5);
    EXPECT_NEAR(t[1].y(), 3 * c.factors.y(), 1e-5);
}

// Front 60 × 72: F_TU gives cap(60), cap(72) = 0.6, 0.72, and 120 wide caps to 1. F_TQ swaps the
// two factors. F_TR uses the stretched width 60, so 101 wide gives 1. F_TUF_TO multiplies (0.6,
// 0.72) by F_TO's (1, 0.72). On the worktop the width gives 1.2, uncapped.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TextureScaling,
    testing::Values(TextureCase{"F_TUTUER", "F_TU", {60, 72, 2}, {0.6f, 0.72f}},
                    TextureCase{"F_TUTUER", "F_TU", {120, 72, 2}, {1, 0.72f}},
                    TextureCase{"F_TUTUER", "F_TQ", {60, 72, 2}, {0.72f, 0.6f}},
                    TextureCase{"F_TUTUER", "F_TR", {60, 72, 2}, {1, 0.6f}},
                    TextureCase{"F_TUTUER", "F_TR", {101, 72, 2}, {1, 1}},
                    TextureCase{"F_TUTUER", "F_TO", {60, 72, 2}, {1, 0.72f}},
                    // One factor per matching row: "F_TUF_TO" is scaled by both rows.
                    TextureCase{"F_TUTUER", "F_TUF_TO", {60, 72, 2}, {0.6f, 0.72f * 0.72f}},
                    TextureCase{"F_TUTUER", "GRIFF", {60, 72, 2}, {1, 1}},
                    TextureCase{"K_KORPUS", "F_TULR", {60, 72, 56}, {0.56f, 0.72f}},
                    TextureCase{"K_KORPUS", "F_TUVH", {60, 72, 56}, {0.6f, 0.72f}},
                    TextureCase{"K_KORPUS", "F_TUOU", {60, 72, 56}, {0.56f, 0.6f}},
                    TextureCase{"A_APL", "F_TUOU", {120, 4, 60}, {0.6f, 1.2f}},
                    TextureCase{"A_APL", "F_TUVH", {120, 4, 60}, {0.04f, 1.2f}},
                    TextureCase{"A_APL", "F_TULR", {120, 4, 60}, {0.04f, 0.6f}},
                    TextureCase{"S_SOCKEL", "F_TUVH", {90, 10, 45}, {1, 0.9f}},
                    TextureCase{"S_SOCKEL", "F_TULR", {90, 10, 45}, {1, 1}}));

TEST(Fitting, SizesBoxesByScaleAndRepeatsEachFaceOncePerMetre)
{
    const auto node = fitted(QStringLiteral("WELEBOX"), {240, 60, 2},
                                 {object(QStringLiteral("BOXVH"), {{100, 0, 100}}, {{1, 1}}),
                                  object(QStringLiteral("BOXLR"), {}, {{1, 1}}),
                                  object(QStringLiteral("BOXOU"), {}, {{1, 1}}),
                                  object(QStringLiteral("VHOU"), {}, {{1, 1}}),
                                  object(QStringLiteral("BOX"), {}, {{1, 1}})});
    // Boxes are sized by scale, not vertices: 240 × 60 × 2 gives x = 2.4, y = 0.02 (the third
    // size) and z = 0.6.
    EXPECT_EQ(node->scale(), QVector3D(2.4f, 0.02f, 0.6f));
    EXPECT_EQ(node->mesh()[0].vertices[0], QVector3D(100, 0, 100));
    EXPECT_EQ(node->mesh()[0].texCoords[0], QVector2D(2.4f, 0.6f));
    EXPECT_EQ(node->mesh()[1].texCoords[0], QVector2D(0.02f, 0.6f));
    // VH takes width × height (2.4, 0.6), LR depth × height (0.02, 0.6), and OU width × depth
    // (2.4, 0.02), without the one-metre cap.
    EXPECT_EQ(node->mesh()[2].texCoords[0], QVector2D(2.4f, 0.02f));
    // The later mark wins; a face of no mark keeps its coordinates.
    EXPECT_EQ(node->mesh()[3].texCoords[0], QVector2D(2.4f, 0.02f));
    EXPECT_EQ(node->mesh()[4].texCoords[0], QVector2D(1, 1));
}

TEST(Fitting, AppliesTheRulesOfEveryKindOfTheName)
{
    // Both kinds are read from the name, plinth first, and both rule sets apply.
    EXPECT_EQ(partKinds(QStringLiteral("S_WELEBOX")), (std::vector{PartKind::Plinth, PartKind::Box}));
    const auto node = fitted(QStringLiteral("S_WELEBOX"), {200, 10, 45},
                                 {object(QStringLiteral("S_TVH"), {{100, -100, 0}}, {{1, 1}})});
    // The plinth rules stretch the vertex: x gains 100 and y gains 100 − 45 = 55.
    EXPECT_EQ(node->mesh()[0].vertices[0], QVector3D(200, -45, 0));
    EXPECT_EQ(node->scale(), QVector3D(2, 0.45f, 0.1f));
    // The box rules set the scale, and the VH in S_TVH gives the width × height factors 2 and 0.1.
    EXPECT_EQ(node->mesh()[0].texCoords[0], QVector2D(2, 0.1f));
}

TEST(Fitting, ShiftsFrontTexturesByRandomOffsets)
{
    // Two draws per object, whether it shows a front texture or not.
    FixedRandom random{{0.5, 0.25, 0.9, 0.9, 0.5, 0.75}};
    const auto narrow = fitted(QStringLiteral("F_TUTUER"), {60, 72, 2},
                                   {object(QStringLiteral("F_TU"), {}, {{0, 0}, {1, 1}}),
                                    object(QStringLiteral("GRIFF"), {}, {{0, 0}}),
                                    object(QStringLiteral("F_TO"), {}, {{0, 0}})},
                                   random);
    // Six draws for three objects, including GRIFF, which shows no front texture and stays
    // unchanged.
    EXPECT_EQ(random.draws, 6);
    // Sideways by at most the part of a 90 cm texture a 60 cm front does not show.
    EXPECT_NEAR(narrow->mesh()[0].texCoords[0].x(), 0.5 * 0.3, 1e-6);
    EXPECT_NEAR(narrow->mesh()[0].texCoords[0].y(), 0.25, 1e-6);
    // The scaled coordinate (0.6, 0.72) plus the offsets 0.15 and 0.25.
    EXPECT_NEAR(narrow->mesh()[0].texCoords[1].x(), 0.6 + 0.15, 1e-6);
    EXPECT_NEAR(narrow->mesh()[0].texCoords[1].y(), 0.72 + 0.25, 1e-6);
    EXPECT_EQ(narrow->mesh()[1].texCoords[0], QVector2D(0, 0));
    EXPECT_NEAR(narrow->mesh()[2].texCoords[0].x(), 0.5 * 0.3, 1e-6);
    EXPECT_NEAR(narrow->mesh()[2].texCoords[0].y(), 0.75, 1e-6);

    FixedRandom wideRandom{{0.5, 0.25}};
    const auto wide = fitted(QStringLiteral("F_TUTUER"), {120, 72, 2},
                                 {object(QStringLiteral("F_TU"), {}, {{0, 0}})}, wideRandom);
    // A 120 front shows the whole 90 cm texture, so the draw 0.5 gives no sideways shift; y still
    // gets 0.25.
    EXPECT_EQ(wide->mesh()[0].texCoords[0], QVector2D(0, 0.25f));
}

TEST(Fitting, ShiftsCarcaseTexturesUpByANewDrawPerCoordinate)
{
    FixedRandom random{{0.1, 0.2, 0.3}};
    const auto node = fitted(QStringLiteral("K_KORPUS"), {100, 100, 100},
                                 {object(QStringLiteral("F_TUVH"), {}, {{0, 0}, {0, 0}}),
                                  object(QStringLiteral("F_TO"), {}, {{0, 0}}),
                                  object(QStringLiteral("F_TULR"), {}, {{0, 0}})},
                                 random);
    // One draw per coordinate of F_TUVH and F_TULR, with none for F_TO, makes three draws.
    EXPECT_EQ(random.draws, 3);
    // Only v moves up by the draw; at size 100 the factors are 1, so 0 scales to 0 first.
    EXPECT_FLOAT_EQ(node->mesh()[0].texCoords[0].y(), 0.1f);
    EXPECT_FLOAT_EQ(node->mesh()[0].texCoords[1].y(), 0.2f);
    EXPECT_EQ(node->mesh()[1].texCoords[0], QVector2D(0, 0));
    EXPECT_FLOAT_EQ(node->mesh()[2].texCoords[0].y(), 0.3f);
    EXPECT_FLOAT_EQ(node->mesh()[2].texCoords[0].x(), 0.0f);
}

TEST(Fitting, SystemRandomStaysInTheUnitInterval)
{
    const UniformRandom random = systemRandom();
    for (int i = 0; i < 1000; ++i) {
        // Each of 1000 draws must lie in [0, 1).
        const double r = random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

} // namespace
} // namespace duxo::scene
