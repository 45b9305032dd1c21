// The front pass's variant of the front rules on small made-up meshes: "F_TR" and "F_TO" objects are
// measured by themselves, everything else is fitted as loading fits a front.

#include "scene/fitting.h"

#include "engine/meshnode.h"

#include <gtest/gtest.h>

namespace duxo::fittings {
namespace {

using engine::MeshNode;
using engine::MeshObject;

// A panel of the 100 cm model from (0, -2, 0) to (x1, 0, z1) with texture coordinates (1, 1) at
// every corner, so each coordinate shows the factors it was scaled by.
MeshObject panel(const QString& name, float x1, float z1)
{
    MeshObject o;
    o.name = name;
    o.vertices = {{0, -2, 0}, {x1, -2, 0}, {x1, 0, z1}, {0, 0, z1}};
    o.texCoords.assign(4, QVector2D(1, 1));
    return o;
}

QVector2D refittedFactors(const MeshObject& object, const scene::PartSize& size)
{
    MeshNode front(QStringLiteral("F_TUTUER"));
    front.setMesh({object});
    scene::refitFront(front, size, [] { return 0.0; });
    return front.mesh()[0].texCoords[0];
}

struct FactorCase {
    const char* name;
    const char* object;
    float x1; // the panel's far corner in the model
    float z1;
    scene::PartSize size;
    QVector2D expected;
};

class RefitFactors : public testing::TestWithParam<FactorCase> {};

TEST_P(RefitFactors, ScaleTheTextureByTheRightSize)
{
    const FactorCase& c = GetParam();
    const QVector2D factors = refittedFactors(panel(QLatin1StringView(c.object), c.x1, c.z1), c.size);
    EXPECT_NEAR(factors.x(), c.expected.x(), 1e-4);
    EXPECT_NEAR(factors.y(), c.expected.y(), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, RefitFactors,
    testing::Values(
        // Along and across the grain as at loading: width capped at 100 cm, height not.
        FactorCase{"FU_wide", "F_TU_T", 100, 100, {120, 72, 2}, {1.0f, 0.72f}},
        FactorCase{"FU_narrow", "F_TU_T", 100, 100, {80, 72, 2}, {0.8f, 0.72f}},
        FactorCase{"FQ", "F_TQ_T", 100, 100, {80, 72, 2}, {0.72f, 0.8f}},
        // By the object's own width after stretching, plus 0.4: 60 → 0.604, 40 (not stretched) →
        // 0.404; a panel 110 wide after stretching gets 1 on a front narrower than 101 (its own width
        // counts, not the front's).
        FactorCase{"FR_stretched", "F_TR_T", 100, 100, {60, 72, 2}, {1.0f, 0.604f}},
        FactorCase{"FR_narrowPanel", "F_TR_T", 40, 100, {60, 72, 2}, {1.0f, 0.404f}},
        FactorCase{"FR_widePanel", "F_TR_T", 150, 100, {60, 72, 2}, {1.0f, 1.0f}},
        // By the object's own height plus 0.4, capped by that height: a 72 cm front gives 0.724, a
        // panel 172 high after stretching 1 on a narrow front, one 50 high (not stretched) 0.504 on
        // a wide one.
        FactorCase{"FO_stretched", "F_TO_T", 100, 100, {60, 72, 2}, {1.0f, 0.724f}},
        FactorCase{"FO_tallPanel", "F_TO_T", 100, 200, {60, 72, 2}, {1.0f, 1.0f}},
        FactorCase{"FO_lowPanel", "F_TO_T", 100, 50, {120, 72, 2}, {1.0f, 0.504f}}),
    [](const testing::TestParamInfo<FactorCase>& info) { return std::string(info.param.name); });

TEST(Refit, StretchesHidesAndOffsetsLikeLoading)
{
    MeshNode front(QStringLiteral("F_TUTUER"));
    front.setMesh({panel(QStringLiteral("F_TU_T"), 100, 100), panel(QStringLiteral("M_TUMASS"), 100, 100)});
    scene::refitFront(front, {60, 72, 2}, [] { return 0.5; });
    const MeshObject& face = front.mesh()[0];
    EXPECT_EQ(face.vertices[2], QVector3D(60, 0, 72));
    EXPECT_EQ(face.vertices[0], QVector3D(0, -2, 0));
    EXPECT_FALSE(front.mesh()[1].visible);
    // u: 0.6 + 0.5 × (90 − 60) / 100, v: 0.72 + 0.5.
    EXPECT_NEAR(face.texCoords[0].x(), 0.75f, 1e-5);
    EXPECT_NEAR(face.texCoords[0].y(), 1.22f, 1e-5);
    // The measuring object has no "F_T": no offset.
    EXPECT_EQ(front.mesh()[1].texCoords[0], QVector2D(1, 1));
}

} // namespace
} // namespace duxo::fittings
