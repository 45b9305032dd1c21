#pragma once

#include "engine/mesh.h"
#include "engine/nodes.h"

#include <QGenericMatrix>
#include <QMatrix4x4>
#include <QRect>
#include <QVector2D>
#include <QVector3D>

#include <span>
#include <vector>

namespace duxo::render {

// One corner of a triangle as the GPU receives it.
struct Vertex {
    QVector3D position;
    QVector3D normal;
    QVector2D texCoord;
};

// Triangle lists, three vertices per triangle, counter-clockwise as seen from the side the
// normals point to.
using Vertices = std::vector<Vertex>;

// The visible objects of a mesh. Normals are shared across edges flatter than a crease angle, so
// rounded parts look smooth and box edges stay sharp. Faces naming a vertex that does not exist
// and faces without area are left out; an object whose texture coordinates do not cover all its
// vertices gets (0, 0) where they are missing.
Vertices meshVertices(const engine::MeshData& mesh);

// A 1 × 1 × 1 box centred on the origin with the given faces, each textured 0..1. Inward faces
// are wound and lit to be seen from inside.
Vertices boxVertices(engine::BoxFaces faces, bool normalsInward);

// A cylinder or cone along y from -0.5 to 0.5 with the given radii (bottom at -0.5), closed by a
// cap at each end whose radius is not 0. slices and stacks are kept within 3..256 and 1..256.
Vertices cylinderVertices(float topRadius, float bottomRadius, int slices, int stacks);

// A sphere of radius 1 centred on the origin.
Vertices sphereVertices(int slices, int stacks);
// The divisions of the spheres the scene draws.
inline constexpr int kSphereSlices = 24;
inline constexpr int kSphereStacks = 16;

// A 1 × 1 square centred on the origin in the xy plane, facing +z, texture (0, 0) at the lower
// left corner.
Vertices quadVertices();

// Whether a node is drawn as a surface of vertices: a mesh node, box, cylinder, plane or sphere.
bool isShapeNode(const engine::Node& node);
// The vertices of a shape node in its own frame: a mesh node's own, or the unit shape of its kind
// that shapeScale() sizes.
Vertices unitShapeVertices(const engine::Node& node);
// What sizes the unit shape to the node: box width, height and depth; cylinder height; plane
// width and height; sphere radius. 1 for mesh nodes.
QVector3D shapeScale(const engine::Node& node);

// Whether the matrix turns surfaces inside out, so that counter-clockwise faces show their back.
bool isMirroring(const QMatrix4x4& m);
// The matrix that carries normals along with the model matrix: its inverse transpose, computed
// as the cofactor matrix so that a surface squashed to no thickness (a floor box of height 0)
// still gets its normals. Its sign follows the determinant, which keeps normals on the side the
// winding says is the front (the caller swaps the winding of mirrored models).
QMatrix3x3 normalMatrix(const QMatrix4x4& m);
// The vertices placed by the matrix, normals carried along, still counter-clockwise seen from
// their front where the matrix mirrors.
void appendTransformed(const Vertices& vertices, const QMatrix4x4& m, Vertices& out);

// The bounds mapped by the matrix, as bounds of the mapped corners.
engine::Extents transformed(const engine::Extents& e, const QMatrix4x4& m);
// The least depth along the eye axis of the corners of the bounds, mapped by the model-view
// matrix: no point of what they bound is nearer to the eye.
float nearestEyeDepth(const QMatrix4x4& modelView, const engine::Extents& bounds);
// Whether all corners of the bounds, mapped by the model-view-projection, lie beyond one side of
// the clip volume: then nothing of what they bound is seen.
bool outsideView(const QMatrix4x4& modelViewProjection, const engine::Extents& bounds);

// Whether all corners of the bounds, mapped by a projector's picture matrix (room point to picture
// coordinates 0..1 after division by w), lie beyond one side of the picture or behind the projector:
// then its picture falls on nothing they bound.
bool outsidePicture(const QMatrix4x4& modelToPicture, const engine::Extents& bounds);
// The pixels of a viewport of the given size that the convex polygon, mapped by the
// model-view-projection, may cover, a pixel wider all round (bottom-up rows, as OpenGL counts them).
QRect coveredPixels(const QMatrix4x4& modelViewProjection, std::span<const QVector3D> polygon, QSize viewport);

} // namespace duxo::render
