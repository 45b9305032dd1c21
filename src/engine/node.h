#pragma once

#include "material.h"
#include "mesh.h"

#include <QMatrix4x4>
#include <QString>
#include <QVector3D>

#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace duxo::engine {

enum class NodeKind {
    Dummy,
    Mesh,
    Box,
    Cylinder,
    Plane,
    Sphere,
    FlatText,
    Camera,
    Light,
    Mirror,
    HudSprite,
    HudText,
    ProjectedTextures,
    ShadowVolume,
};

// Thrown when a node is created or renamed with a name that is not a valid identifier.
class NameError : public std::runtime_error {
public:
    explicit NameError(const QString& name);
    const QString& name() const { return m_name; }

private:
    QString m_name;
};

enum class CollisionShape { Box, Sphere, Faces };

// Membership of a node in one collision set.
struct CollisionBehaviour {
    int set = 0;
    CollisionShape shape = CollisionShape::Box;
    int group = 0;

    bool operator==(const CollisionBehaviour&) const = default;
};
using CollisionBehaviours = std::vector<CollisionBehaviour>;

class Node;

// A reference to a node that does not keep it alive: get() is nullptr once the node is deleted.
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(Node* node); // NOLINT: a node converts to a reference to it
    Node* get() const;
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<Node*> m_handle;
};

// A named node of the scene graph with its placement.
//
// Local frame: x = right = up × direction, y = up, z = direction; the local matrix is
// translate(position) · rotation(right, up, direction) · scale. Direction (0, 0, 1) with up
// (0, 1, 0) is the identity. Children are owned: deleting a node deletes its subtree.
// A roll angle as the planner compares it with the four right angles 0, 90, −90 and 180: the half
// turn is 180 however it was reached (two right turns give −180).
float rightAngleRoll(float degrees);

class Node {
public:
    explicit Node(const QString& name = {}); // a Dummy node
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // A node of the given kind; throws NameError for an invalid name.
    static std::unique_ptr<Node> create(NodeKind kind, const QString& name = {});
    // Empty, or letters (any Unicode letter), digits and underscores not beginning with a digit.
    static bool isValidName(const QString& name);

    NodeKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    void setName(const QString& name); // throws NameError
    NodeRef ref() { return NodeRef(this); }

    // The node as its kind's class, or nullptr when it is of another kind.
    template <typename T> T* as() { return m_kind == T::staticKind ? static_cast<T*>(this) : nullptr; }
    template <typename T> const T* as() const
    {
        return m_kind == T::staticKind ? static_cast<const T*>(this) : nullptr;
    }

    // --- tree ---
    Node* parent() const { return m_parent; }
    int childCount() const { return int(m_children.size()); }
    Node* child(int index) const; // nullptr when out of range
    int indexOf(const Node& child) const; // -1 when not a child
    std::span<const std::unique_ptr<Node>> children() const { return m_children; }
    bool isAncestorOf(const Node& other) const;

    // Appends as the last child and returns it. Throws std::invalid_argument for a null node.
    Node& addChild(std::unique_ptr<Node> child);
    Node& addNew(NodeKind kind, const QString& name = {});
    template <typename T> T& addNew(const QString& name = {})
    {
        return static_cast<T&>(addChild(std::make_unique<T>(name)));
    }
    // Detaches a child and hands it over; throws std::invalid_argument if it is not a child.
    std::unique_ptr<Node> takeChild(Node& child);
    void deleteChild(Node& child);
    void deleteChildren();
    // Makes this node the last child of newParent, keeping its local placement values.
    // Throws std::logic_error for a node without parent (nobody in the tree owns it) and
    // std::invalid_argument when newParent is this node or one of its descendants.
    void moveTo(Node& newParent);

    Node* findChild(const QString& name) const; // direct children only
    Node* find(const QString& name) const; // descendants, depth-first in child order

    // --- placement (in the parent's frame) ---
    QVector3D position() const { return m_position; }
    void setPosition(const QVector3D& position) { m_position = position; }
    QVector3D direction() const { return m_direction; }
    QVector3D up() const { return m_up; }
    QVector3D right() const { return QVector3D::crossProduct(m_up, m_direction); }
    // Both normalise and re-orthonormalise the other vector; a null vector is ignored.
    void setDirection(const QVector3D& direction);
    void setUp(const QVector3D& up);
    QVector3D scale() const { return m_scale; }
    void setScale(const QVector3D& scale) { m_scale = scale; }

    // Turtle angles in degrees, kept in [-180, 180]. Setting one rotates the frame by the
    // difference to the stored value (right-hand rule): roll turns up and right about
    // direction, turn turns direction and right about up, pitch turns direction and up about
    // right.
    float rollAngle() const { return m_roll; }
    float pitchAngle() const { return m_pitch; }
    float turnAngle() const { return m_turn; }
    void setRollAngle(float degrees);
    void setPitchAngle(float degrees);
    void setTurnAngle(float degrees);
    // Direction (0, 0, 1), up (0, 1, 0), all angles 0.
    void resetRotations();
    static float normalizedAngle(float degrees);

    // Moves by a distance along the node's own axes, expressed in the parent's frame:
    // move along direction, lift along up, slide along direction × up.
    void move(float distance);
    void lift(float distance);
    void slide(float distance);

    QMatrix4x4 localMatrix() const;
    QMatrix4x4 absoluteMatrix() const;
    QMatrix4x4 parentAbsoluteMatrix() const; // identity for a root
    QVector3D absolutePosition() const;
    void setAbsolutePosition(const QVector3D& position);
    QVector3D absoluteDirection() const; // unit vectors in the root frame
    QVector3D absoluteUp() const;
    QVector3D absoluteRight() const;
    QVector3D localToAbsolute(const QVector3D& point) const;
    QVector3D absoluteToLocal(const QVector3D& point) const;

    // The bounds of the node's own geometry in its local frame (scale not applied); empty for
    // nodes without geometry. Children do not count.
    virtual Extents localExtents() const { return {}; }

    // --- appearance and behaviour ---
    // A hidden node hides its whole subtree.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isPickable() const { return m_pickable; }
    void setPickable(bool pickable) { m_pickable = pickable; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool castsShadow() const { return m_castsShadow; }
    void setCastsShadow(bool casts) { m_castsShadow = casts; }
    NodeMaterial& material() { return m_material; }
    const NodeMaterial& material() const { return m_material; }
    const CollisionBehaviours& collisionBehaviours() const { return m_collisions; }
    void setCollisionBehaviours(const CollisionBehaviours& behaviours) { m_collisions = behaviours; }

protected:
    struct Axes {
        QVector3D right;
        QVector3D up;
        QVector3D direction;
    };

    Node(NodeKind kind, const QString& name);
    // The frame the node is drawn with; a camera with a target replaces it.
    virtual Axes localAxes() const;
    Axes storedAxes() const { return {right(), m_up, m_direction}; }

private:
    friend class NodeRef;
    void rotateFrame(const QVector3D& axis, float degrees, bool turnDirection, bool turnUp);

    NodeKind m_kind;
    QString m_name;
    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::shared_ptr<Node*> m_handle;

    QVector3D m_position;
    QVector3D m_direction{0.0f, 0.0f, 1.0f};
    QVector3D m_up{0.0f, 1.0f, 0.0f};
    QVector3D m_scale{1.0f, 1.0f, 1.0f};
    float m_roll = 0.0f;
    float m_pitch = 0.0f;
    float m_turn = 0.0f;

    bool m_visible = true;
    bool m_pickable = true;
    int m_tag = 0;
    bool m_castsShadow = false;
    NodeMaterial m_material;
    CollisionBehaviours m_collisions;
};

} // namespace duxo::engine
