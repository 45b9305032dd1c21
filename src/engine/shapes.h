#pragma once

#include "node.h"

#include <QFlags>

namespace duxo::engine {

// The faces of a box, named as seen from a viewer on the +z side looking toward -z.
enum class BoxFace {
    Front = 0x01,  // +z
    Back = 0x02,   // -z
    Left = 0x04,   // -x
    Right = 0x08,  // +x
    Top = 0x10,    // +y
    Bottom = 0x20, // -y
};
Q_DECLARE_FLAGS(BoxFaces, BoxFace)
Q_DECLARE_OPERATORS_FOR_FLAGS(BoxFaces)
inline constexpr BoxFaces kAllBoxFaces = BoxFace::Front | BoxFace::Back | BoxFace::Left | BoxFace::Right
                                         | BoxFace::Top | BoxFace::Bottom;

// A box centred on the node's origin: width along x, height along y, depth along z.
class BoxNode : public Node {
public:
    static constexpr NodeKind staticKind = NodeKind::Box;
    explicit BoxNode(const QString& name = {});

    float width() const { return m_width; }
    float height() const { return m_height; }
    float depth() const { return m_depth; }
    void setWidth(float width) { m_width = width; }
    void setHeight(float height) { m_height = height; }
    void setDepth(float depth) { m_depth = depth; }
    void setSize(float width, float height, float depth);
    BoxFaces faces() const { return m_faces; }
    void setFaces(BoxFaces faces) { m_faces = faces; }
    // Normals point into the box (walls, floor and ceiling seen from inside the room).
    bool normalsInward() const { return m_normalsInward; }
    void setNormalsInward(bool inward) { m_normalsInward = inward; }

    Extents localExtents() const override;

private:
    float m_width = 1.0f;
    float m_height = 1.0f;
    float m_depth = 1.0f;
    BoxFaces m_faces = kAllBoxFaces;
    bool m_normalsInward = false;
};

// A cylinder or cone along y, centred on the node's origin.
class CylinderNode : public Node {
public:
    static constexpr NodeKind staticKind = NodeKind::Cylinder;
    explicit CylinderNode(const QString& name = {});

    float topRadius() const { return m_topRadius; }
    float bottomRadius() const { return m_bottomRadius; }
    float height() const { return m_height; }
    int slices() const { return m_slices; }
    int stacks() const { return m_stacks; }
    void setTopRadius(float radius) { m_topRadius = radius; }
    void setBottomRadius(float radius) { m_bottomRadius = radius; }
    void setRadius(float radius); // both
    void setHeight(float height) { m_height = height; }
    void setSlices(int slices) { m_slices = slices; }
    void setStacks(int stacks) { m_stacks = stacks; }

    Extents localExtents() const override;

private:
    float m_topRadius = 0.5f;
    float m_bottomRadius = 0.5f;
    float m_height = 1.0f;
    int m_slices = 16;
    int m_stacks = 4;
};

// A rectangle in the local xy plane centred on the origin, facing +z: the common shape of
// planes and mirrors.
class RectangleNode : public Node {
public:
    float width() const { return m_width; }
    float height() const { return m_height; }
    void setWidth(float width) { m_width = width; }
    void setHeight(float height) { m_height = height; }

    Extents localExtents() const override;

protected:
    using Node::Node;

private:
    float m_width = 1.0f;
    float m_height = 1.0f;
};

class PlaneNode : public RectangleNode {
public:
    static constexpr NodeKind staticKind = NodeKind::Plane;
    explicit PlaneNode(const QString& name = {});
};

class SphereNode : public Node {
public:
    static constexpr NodeKind staticKind = NodeKind::Sphere;
    explicit SphereNode(const QString& name = {});

    float radius() const { return m_radius; }
    void setRadius(float radius) { m_radius = radius; }

    Extents localExtents() const override;

private:
    float m_radius = 0.5f;
};

// A planar mirror reflecting one subtree of the scene (the room group) along its z axis.
class MirrorNode : public RectangleNode {
public:
    static constexpr NodeKind staticKind = NodeKind::Mirror;
    explicit MirrorNode(const QString& name = {});

    Node* mirrorObject() const { return m_mirrorObject.get(); }
    void setMirrorObject(Node* node) { m_mirrorObject = node; }

private:
    NodeRef m_mirrorObject;
};

} // namespace duxo::engine
