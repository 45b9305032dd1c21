#pragma once

#include "engine/mesh.h"
#include "engine/shapes.h"

#include <QVector2D>
#include <QVector3D>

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

// A 1 × 1 square centred on the origin in the xy plane, facing +z, texture (0, 0) at the lower
// left corner.
Vertices quadVertices();

} // namespace duxo::render
