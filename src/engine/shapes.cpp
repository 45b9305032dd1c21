/*
 * Gives each primitive shape node its kind and computes its local extents, which are always a box
 * centred on the node's origin built from the shape's own dimensions.
 */
#include "shapes.h"

#include <algorithm>

namespace duxo::engine {

namespace {

// The box of the given size centred on the origin.
Extents centredExtents(float width, float height, float depth)
{
    Extents extents;
    const QVector3D half(width / 2.0f, height / 2.0f, depth / 2.0f);
    // The opposite corners -half and +half bound the box: size 2 × 4 × 6 spans x -1..1, y -2..2
    // and z -3..3.
    extents.add(-half);
    extents.add(half);
    return extents;
}

} // namespace

BoxNode::BoxNode(const QString& name)
    : Node(NodeKind::Box, name)
{
}

void BoxNode::setSize(float width, float height, float depth)
{
    m_width = width;
    m_height = height;
    m_depth = depth;
}

Extents BoxNode::localExtents() const
{
    return centredExtents(m_width, m_height, m_depth);
}

CylinderNode::CylinderNode(const QString& name)
    : Node(NodeKind::Cylinder, name)
{
}

void CylinderNode::setRadius(float radius)
{
    m_topRadius = m_bottomRadius = radius;
}

Extents CylinderNode::localExtents() const
{
    // The wider end of a cone sets the x and z span: top 0.2 and bottom 0.5 give 1.0 across.
    const float radius = std::max(m_topRadius, m_bottomRadius);
    return centredExtents(2.0f * radius, m_height, 2.0f * radius);
}

Extents RectangleNode::localExtents() const
{
    // Zero depth keeps the rectangle flat in its local xy plane.
    return centredExtents(m_width, m_height, 0.0f);
}

PlaneNode::PlaneNode(const QString& name)
    : RectangleNode(NodeKind::Plane, name)
{
}

MirrorNode::MirrorNode(const QString& name)
    : RectangleNode(NodeKind::Mirror, name)
{
}

SphereNode::SphereNode(const QString& name)
    : Node(NodeKind::Sphere, name)
{
}

Extents SphereNode::localExtents() const
{
    // The diameter along each axis: radius 0.5 spans -0.5..0.5.
    return centredExtents(2.0f * m_radius, 2.0f * m_radius, 2.0f * m_radius);
}

} // namespace duxo::engine
