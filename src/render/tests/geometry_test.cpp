// The triangle lists the GPU receives: winding agrees with the normals, faces and objects that
// cannot or must not be drawn are left out, sharp edges stay sharp.

#include "render/geometry.h"
#include "render/shadow_map.h"
#include "render/text_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace duxo;
using namespace duxo::render;

namespace {

// Every triangle with area turns counter-clockwise around the side its normals point to.
void expectWindingFollowsNormals(const Vertices& vertices)
{
    ASSERT_EQ(vertices.size() % 3, 0u);
    for (std::size_t i = 0; i < vertices.size(); i += 3) {
        const QVector3D face = QVector3D::crossProduct(vertices[i + 1].position - vertices[i].position,
                                                       vertices[i + 2].position - vertices[i].position);
        if (face.length() < 1e-6f)
            continue;
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(QVector3D::dotProduct(face, vertices[i + size_t(k)].normal), 0.0f) << "triangle " << i / 3;
    }
}

TEST(Geometry, BoxFacesPointOutOrIn)
{
    using engine::BoxFace;
    const std::pair<BoxFace, QVector3D> faces[] = {{BoxFace::Front, {0, 0, 1}}, {BoxFace::Back, {0, 0, -1}},
                                                   {BoxFace::Left, {-1, 0, 0}}, {BoxFace::Right, {1, 0, 0}},
                                                   {BoxFace::Top, {0, 1, 0}},   {BoxFace::Bottom, {0, -1, 0}}};
    for (const auto& [face, outward] : faces) {
        for (const bool inward : {false, true}) {
            SCOPED_TRACE(testing::Message() << "face " << int(face) << (inward ? " inward" : " outward"));
            const Vertices v = boxVertices(face, inward);
            ASSERT_EQ(v.size(), 6u);
            expectWindingFollowsNormals(v);
            for (const Vertex& corner : v) {
                EXPECT_EQ(corner.normal, inward ? -outward : outward);
                EXPECT_FLOAT_EQ(QVector3D::dotProduct(corner.position, outward), 0.5f) << "on the face's side";
            }
        }
    }
    EXPECT_EQ(boxVertices(engine::kAllBoxFaces, false).size(), 36u);
    EXPECT_TRUE(boxVertices({}, false).empty());
}

TEST(Geometry, RoundShapesAreWoundOutward)
{
    expectWindingFollowsNormals(cylinderVertices(0.5f, 0.5f, 16, 4));
    expectWindingFollowsNormals(cylinderVertices(0.0f, 1.0f, 4, 1)); // a cone, no top cap
    expectWindingFollowsNormals(sphereVertices(24, 16));
    expectWindingFollowsNormals(quadVertices());
    EXPECT_EQ(cylinderVertices(0.0f, 1.0f, 4, 1).size(), 4u * (6 + 3));
    EXPECT_EQ(cylinderVertices(1.0f, 1.0f, 0, 0).size(), 3u * (6 + 3 + 3)) << "at least 3 slices and 1 stack";
}

engine::MeshObject cube()
{
    engine::MeshObject object;
    object.name = QStringLiteral("K_BODY");
    for (int i = 0; i < 8; ++i)
        object.vertices.push_back(QVector3D(i & 1, (i >> 1) & 1, (i >> 2) & 1));
    // Two triangles per face, counter-clockwise from outside, sharing the eight corners.
    object.faces = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                    {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    return object;
}

TEST(Geometry, MeshKeepsBoxEdgesSharpAndRoundsFineOnes)
{
    const Vertices box = meshVertices({cube()});
    ASSERT_EQ(box.size(), 36u);
    expectWindingFollowsNormals(box);
    for (std::size_t i = 0; i < box.size(); i += 3) {
        const QVector3D face = QVector3D::crossProduct(box[i + 1].position - box[i].position,
                                                       box[i + 2].position - box[i].position)
                                   .normalized();
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(qFuzzyCompare(box[i + size_t(k)].normal, face)) << "corners of a box keep the face normal";
    }

    // Two faces meeting at 10 degrees share the normal along their edge.
    engine::MeshObject fold;
    const float lift = std::tan(10.0f * float(M_PI) / 180.0f);
    fold.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, lift}};
    fold.faces = {{0, 1, 2}, {0, 2, 3}};
    const Vertices folded = meshVertices({fold});
    ASSERT_EQ(folded.size(), 6u);
    EXPECT_TRUE(qFuzzyCompare(folded[0].normal, folded[3].normal)) << "vertex 0 in both faces";
    EXPECT_FALSE(qFuzzyCompare(folded[1].normal, folded[5].normal)) << "the outer corners keep their own";
}

TEST(Geometry, MeshLeavesOutWhatCannotBeDrawn)
{
    engine::MeshObject broken = cube();
    broken.faces.push_back({0, 1, 99});    // a corner that does not exist
    broken.faces.push_back({0, 0, 1});     // no area
    broken.texCoords = {{0.5f, 0.25f}};   // covers vertex 0 only
    engine::MeshObject hidden = cube();
    hidden.visible = false;

    const Vertices v = meshVertices({broken, hidden, engine::MeshObject{}});
    ASSERT_EQ(v.size(), 36u);
    for (const Vertex& corner : v) {
        const bool first = corner.position == QVector3D(0, 0, 0);
        EXPECT_EQ(corner.texCoord, first ? QVector2D(0.5f, 0.25f) : QVector2D());
    }
}

TEST(Geometry, NearestEyeDepthIsTheNearestCorner)
{
    QMatrix4x4 view;
    view.lookAt({0, 0, 500}, {0, 0, 0}, {0, 1, 0});
    const engine::Extents box{{-50, -50, -50}, {50, 50, 50}, false};
    EXPECT_FLOAT_EQ(nearestEyeDepth(view, box), 450.0f);
    QMatrix4x4 turned = view;
    turned.rotate(45, 0, 1, 0); // the nearest point is now a vertical edge
    EXPECT_NEAR(nearestEyeDepth(turned, box), 500.0f - 50.0f * std::sqrt(2.0f), 1e-3f);
    EXPECT_LT(nearestEyeDepth(view, engine::Extents{}), -1e30f) << "unmeasured bounds may reach the eye";
}

TEST(Geometry, OutsidePictureOnlyWhereNoPointCanBeLit)
{
    // A projector at (0, 0, 500) looking down -z with a 90 degree picture.
    QMatrix4x4 projection, view;
    projection.perspective(90, 1, 1, 1000);
    view.lookAt({0, 0, 500}, {0, 0, 0}, {0, 1, 0});
    const QMatrix4x4 toPicture = QMatrix4x4(0.5f, 0, 0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0, 0, 1)
                                 * projection * view;
    const auto box = [](QVector3D centre, float half) {
        return engine::Extents{centre - QVector3D(half, half, half), centre + QVector3D(half, half, half), false};
    };
    struct Case {
        engine::Extents bounds;
        bool outside;
    };
    for (const Case& c : {Case{box({0, 0, 0}, 50), false}, Case{box({450, 0, 0}, 50), false},
                          Case{box({700, 0, 0}, 50), true}, Case{box({0, -700, 0}, 50), true},
                          Case{box({0, 0, 700}, 50), true}, Case{box({0, 0, 500}, 600), false}})
        EXPECT_EQ(outsidePicture(toPicture, c.bounds), c.outside) << c.bounds.centre().x() << ' '
                                                                   << c.bounds.centre().y() << ' '
                                                                   << c.bounds.centre().z();
}

TEST(Geometry, CoveredPixelsHoldTheQuadEvenWhereItPassesBehindTheEye)
{
    const QSize viewport(400, 300);
    QMatrix4x4 projection, view;
    projection.perspective(60, 4.0f / 3.0f, 1, 5000);
    view.lookAt({0, 100, 0}, {0, 0, -500}, {0, 1, 0});
    const QVector3D square[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    const auto pixelOf = [&](const QMatrix4x4& model, QVector3D p) {
        const QVector4D c = projection * view * model * QVector4D(p, 1);
        return QPointF((c.x() / c.w() + 1) * 0.5 * viewport.width(), (c.y() / c.w() + 1) * 0.5 * viewport.height());
    };

    // A small upright square ahead: its corners, and little more.
    QMatrix4x4 ahead;
    ahead.translate(0, 0, -500);
    ahead.scale(100, 100, 1);
    const QRect small = coveredPixels(projection * view * ahead, square, viewport);
    for (const QVector3D& corner : square)
        EXPECT_TRUE(small.adjusted(-1, -1, 1, 1).contains(pixelOf(ahead, corner).toPoint()));
    EXPECT_LT(small.width() * small.height(), viewport.width() * viewport.height() / 10);

    // A floor reaching from far ahead to behind the eye: cut at the eye, it still covers the bottom
    // rows up to its far edge, not the sky.
    QMatrix4x4 floor;
    floor.rotate(-90, 1, 0, 0);
    floor.scale(2000, 2000, 1);
    const QRect floorPixels = coveredPixels(projection * view * floor, square, viewport);
    EXPECT_EQ(floorPixels.y(), 0);
    EXPECT_EQ(floorPixels.width(), viewport.width());
    EXPECT_LT(floorPixels.height(), viewport.height());

    // Wholly behind the eye: nothing.
    QMatrix4x4 behind;
    behind.translate(0, 0, 500);
    behind.scale(100, 100, 1);
    EXPECT_TRUE(coveredPixels(projection * view * behind, square, viewport).isEmpty());
}

TEST(TextLayout, AlignmentPlacesTheCornerAroundTheAnchor)
{
    const QSizeF size(40, 10);
    struct Case {
        Qt::Alignment alignment;
        QPointF corner; // lower left, y up
    };
    for (const Case& c : {Case{Qt::AlignLeft | Qt::AlignTop, {0, -10}}, Case{Qt::AlignRight | Qt::AlignBottom, {-40, 0}},
                          Case{Qt::AlignCenter, {-20, -5}}, Case{Qt::AlignHCenter | Qt::AlignTop, {-20, -10}}})
        EXPECT_EQ(alignedCorner(size, c.alignment), c.corner) << int(c.alignment);
}

bool insideClipVolume(const QMatrix4x4& viewProjection, const QVector3D& point)
{
    const QVector4D c = viewProjection * QVector4D(point, 1);
    return c.w() > 0 && std::abs(c.x()) <= c.w() && std::abs(c.y()) <= c.w() && std::abs(c.z()) <= c.w();
}

// Every caster corner lies inside the light's view, or inside one of the cube's six.
TEST(ShadowMap, LightSeesAllCasters)
{
    engine::Extents casters;
    casters.add({0, 0, 0});
    casters.add({500, 220, 500});
    struct Case {
        const char* name;
        engine::LightStyle style;
        QVector3D position;
        QVector3D direction;
        float cutOff;
        bool cube;
    };
    for (const Case& c : {Case{"room light at the ceiling", engine::LightStyle::Omni, {250, 250, 250}, {0, 0, -1}, 180, true},
                          Case{"omni light in the middle", engine::LightStyle::Omni, {250, 100, 250}, {0, 0, -1}, 180, true},
                          Case{"narrow spot high above", engine::LightStyle::Spot, {250, 1000, 250}, {0, -1, 0}, 40, false},
                          Case{"wide spot", engine::LightStyle::Spot, {250, 300, 250}, {0, -1, 0}, 90, true},
                          Case{"sun", engine::LightStyle::Parallel, {}, QVector3D(1, -2, 0.5f).normalized(), 180, false}}) {
        SCOPED_TRACE(c.name);
        engine::LightNode light;
        light.setStyle(c.style);
        light.setSpotCutOff(c.cutOff);
        const auto projection = shadowProjection({&light, c.position, c.direction}, casters);
        ASSERT_TRUE(projection.has_value());
        ASSERT_EQ(projection->cube, c.cube);
        const auto views = cubeViewProjections(*projection);
        for (int i = 0; i < 8; ++i) {
            const QVector3D corner((i & 1) ? 500 : 0, (i & 2) ? 220 : 0, (i & 4) ? 500 : 0);
            const bool seen = projection->cube
                                  ? std::any_of(views.begin(), views.end(),
                                                [&](const QMatrix4x4& view) { return insideClipVolume(view, corner); })
                                  : insideClipVolume(projection->viewProjection, corner);
            EXPECT_TRUE(seen) << "corner " << i;
        }
    }
    engine::LightNode light;
    EXPECT_FALSE(shadowProjection({&light, {}, {0, 0, -1}}, {}).has_value()) << "no casters, no map";
}

} // namespace
