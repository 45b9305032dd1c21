/*
 * A Node is an element of a tree with a kind, a validated name, a parent pointer, owned children
 * and a placement frame. The frame holds a position, a scale, a unit direction and up vector, and
 * roll, pitch and turn angles. Children are held by unique_ptr: addChild sets the child's parent
 * and takeChild clears it, so moving and deleting go through those two. NodeRef resolves through a
 * shared handle the node creates pointing at itself, so it never stores the Node pointer. The
 * local matrix is built from the scaled axes plus the position, and the absolute matrix chains the
 * parents' local matrices.
 */
#include "node.h"

#include "nodes.h"

#include <QStringView>

#include <cmath>
#include <numbers>

namespace duxo::engine {

namespace {

// Sine and cosine of an angle in degrees, exact for multiples of 90 so that quarter turns
// leave axis-aligned frames exactly axis-aligned.
void sinCosDegrees(double degrees, double& s, double& c)
{
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below, which gives exactly s = -1, c =
    // 0.
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0)
        r += 360.0;
    // Exact comparisons, since sin of pi in double is not exactly zero; 450 reduces to 90 and so
    // takes the exact branch.
    if (r == 0.0) {
        s = 0.0, c = 1.0;
    } else if (r == 90.0) {
        s = 1.0, c = 0.0;
    } else if (r == 180.0) {
        s = 0.0, c = -1.0;
    } else if (r == 270.0) {
        s = -1.0, c = 0.0;
    } else {
        const double radians = r * std::numbers::pi / 180.0;
        s = std::sin(radians);
        c = std::cos(radians);
    }
}

// Rodrigues' rotation of v about the unit axis k.
QVector3D rotated(const QVector3D& v, const QVector3D& k, double s, double c)
{
    const double kx = k.x(), ky = k.y(), kz = k.z();
    const double vx = v.x(), vy = v.y(), vz = v.z();
    const double dot = kx * vx + ky * vy + kz * vz;
    const double cx = ky * vz - kz * vy, cy = kz * vx - kx * vz, cz = kx * vy - ky * vx;
    // Rodrigues' form v·c + (k×v)·s + k(k·v)(1−c), computed in double and narrowed to float only
    // at the end.
    const double t = dot * (1.0 - c);
    return QVector3D(float(vx * c + cx * s + kx * t), float(vy * c + cy * s + ky * t),
                     float(vz * c + cz * s + kz * t));
}

// v without its component along the unit vector axis, normalised; null if v is parallel to it.
QVector3D orthogonalised(const QVector3D& v, const QVector3D& axis)
{
    // Example: v = (1,1,0) with axis (1,0,0) leaves rest (0,1,0).
    const QVector3D rest = v - QVector3D::dotProduct(v, axis) * axis;
    return rest.lengthSquared() < 1e-12f ? QVector3D() : rest.normalized();
}

} // namespace

NameError::NameError(const QString& name)
    : std::runtime_error(QStringLiteral("Invalid node name \"%1\"").arg(name).toStdString())
    , m_name(name)
{
}

NodeRef::NodeRef(Node* node)
{
    // A null node gives an empty ref, which get resolves to nullptr.
    if (node)
        m_handle = node->m_handle;
}

Node* NodeRef::get() const
{
    // Once the handle has expired, get returns nullptr instead of a dangling pointer.
    const std::shared_ptr<Node*> handle = m_handle.lock();
    return handle ? *handle : nullptr;
}

Node::Node(const QString& name)
    : Node(NodeKind::Dummy, name)
{
}

Node::Node(NodeKind kind, const QString& name)
    : m_kind(kind)
    , m_handle(std::make_shared<Node*>(this))
{
    // setName validates, so constructing with an invalid name throws NameError.
    setName(name);
}

Node::~Node() = default;

std::unique_ptr<Node> Node::create(NodeKind kind, const QString& name)
{
    switch (kind) {
    case NodeKind::Dummy:
        return std::make_unique<Node>(name);
    case NodeKind::Mesh:
        return std::make_unique<MeshNode>(name);
    case NodeKind::Box:
        return std::make_unique<BoxNode>(name);
    case NodeKind::Cylinder:
        return std::make_unique<CylinderNode>(name);
    case NodeKind::Plane:
        return std::make_unique<PlaneNode>(name);
    case NodeKind::Sphere:
        return std::make_unique<SphereNode>(name);
    case NodeKind::FlatText:
        return std::make_unique<FlatTextNode>(name);
    case NodeKind::Camera:
        return std::make_unique<CameraNode>(name);
    case NodeKind::Light:
        return std::make_unique<LightNode>(name);
    case NodeKind::Mirror:
        return std::make_unique<MirrorNode>(name);
    case NodeKind::HudSprite:
        return std::make_unique<HudSpriteNode>(name);
    case NodeKind::HudText:
        return std::make_unique<HudTextNode>(name);
    case NodeKind::ProjectedTextures:
        return std::make_unique<ProjectedTexturesNode>(name);
    case NodeKind::ShadowVolume:
        return std::make_unique<ShadowVolumeNode>(name);
    }
    // Reached only for a value outside the listed kinds, such as a cast integer.
    throw std::invalid_argument("Node::create: unknown node kind");
}

bool Node::isValidName(const QString& name)
{
    // Letters and underscores anywhere, digits after the first character: "_a1" passes, while "1a"
    // and "a-b" fail. The empty name passes.
    bool first = true;
    // UCS-4, so a character outside the BMP is tested as one code point, not two surrogates.
    for (const char32_t c : QStringView(name).toUcs4()) {
        const bool ok = QChar::isLetter(c) || c == U'_' || (!first && QChar::isDigit(c));
        if (!ok)
            return false;
        first = false;
    }
    return true;
}

void Node::setName(const QString& name)
{
    // Throws before assigning, so a rejected name leaves the old one in place.
    if (!isValidName(name))
        throw NameError(name);
    m_name = name;
}

// --- tree ---

Node* Node::child(int index) const
{
    // An out-of-range index gives nullptr rather than throwing.
    return index >= 0 && index < childCount() ? m_children[size_t(index)].get() : nullptr;
}

int Node::indexOf(const Node& child) const
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == &child)
            return int(i);
    }
    return -1;
}

bool Node::isAncestorOf(const Node& other) const
{
    // Walks up from other's parent, so a node is never its own ancestor.
    for (const Node* p = other.m_parent; p; p = p->m_parent) {
        if (p == this)
            return true;
    }
    return false;
}

Node& Node::addChild(std::unique_ptr<Node> child)
{
    if (!child)
        throw std::invalid_argument("Node::addChild: no node given");
    child->m_parent = this;
    m_children.push_back(std::move(child));
    // child has been moved from, so the stored node is returned instead.
    return *m_children.back();
}

Node& Node::addNew(NodeKind kind, const QString& name)
{
    return addChild(create(kind, name));
}

std::unique_ptr<Node> Node::takeChild(Node& child)
{
    const int index = indexOf(child);
    if (index < 0)
        throw std::invalid_argument("Node::takeChild: \"" + child.name().toStdString() + "\" is not a child of \""
                                    + m_name.toStdString() + "\"");
    // The pointer is moved out before erasing, and the parent is cleared so the detached node
    // points at no former parent.
    std::unique_ptr<Node> taken = std::move(m_children[size_t(index)]);
    m_children.erase(m_children.begin() + index);
    taken->m_parent = nullptr;
    return taken;
}

void Node::deleteChild(Node& child)
{
    // The returned unique_ptr is dropped here, which destroys the child and its whole subtree.
    takeChild(child);
}

void Node::deleteChildren()
{
    // Detach first: a child's destructor must not find itself still listed.
    std::vector<std::unique_ptr<Node>> children = std::move(m_children);
    // A moved-from vector is only valid but unspecified, so clear makes it empty. The local vector
    // destroys the children at scope end.
    m_children.clear();
}

void Node::moveTo(Node& newParent)
{
    if (!m_parent)
        throw std::logic_error("Node::moveTo: \"" + m_name.toStdString() + "\" has no parent");
    // Moving a node into itself or its own descendant would cut the subtree out of the tree and
    // make its parent chain loop.
    if (&newParent == this || isAncestorOf(newParent))
        throw std::invalid_argument("Node::moveTo: \"" + m_name.toStdString() + "\" cannot move into itself");
    // Taken before adding, and appended as the new parent's last child.
    newParent.addChild(m_parent->takeChild(*this));
}

Node* Node::findChild(const QString& name) const
{
    for (const auto& child : m_children) {
        if (child->m_name == name)
            return child.get();
    }
    return nullptr;
}

// Depth first: a child is tested before its descendants, and those before later siblings. The
// first match wins.
Node* Node::find(const QString& name) const
{
    for (const auto& child : m_children) {
        if (child->m_name == name)
            return child.get();
        if (Node* found = child->find(name))
            return found;
    }
    return nullptr;
}

// --- placement ---

void Node::setDirection(const QVector3D& direction)
{
    if (direction.isNull())
        return;
    // Read before the frame changes; it is needed when up turns out parallel to the new direction.
    const QVector3D oldRight = right();
    m_direction = direction.normalized();
    // Up keeps only the part perpendicular to the new direction, so the frame stays orthonormal.
    m_up = orthogonalised(m_up, m_direction);
    if (m_up.isNull()) // the new direction is the old up: keep the right vector
        m_up = QVector3D::crossProduct(m_direction, oldRight).normalized();
}

void Node::setUp(const QVector3D& up)
{
    if (up.isNull())
        return;
    const QVector3D oldRight = right();
    m_up = up.normalized();
    m_direction = orthogonalised(m_direction, m_up);
    if (m_direction.isNull()) // the new up is the old direction: keep the right vector
        m_direction = QVector3D::crossProduct(oldRight, m_up).normalized();
}

float rightAngleRoll(float degrees)
{
    return degrees == -180.0f ? 180.0f : degrees;
}

float Node::normalizedAngle(float degrees)
{
    // trunc keeps the sign, so 370 gives 10 and -190 gives 170. The result lies in [-180, 180],
    // with 540 giving 180.
    float a = degrees - 360.0f * std::trunc(degrees / 360.0f);
    if (a > 180.0f)
        a -= 360.0f;
    else if (a < -180.0f)
        a += 360.0f;
    return a;
}

void Node::rotateFrame(const QVector3D& axis, float degrees, bool turnDirection, bool turnUp)
{
    double s = 0.0, c = 1.0;
    sinCosDegrees(degrees, s, c);
    const QVector3D k = axis.normalized();
    if (turnDirection)
        m_direction = rotated(m_direction, k, s, c).normalized();
    if (turnUp)
        m_up = rotated(m_up, k, s, c);
    // Keep the frame orthonormal against rounding drift.
    m_up = orthogonalised(m_up, m_direction);
}

void Node::setRollAngle(float degrees)
{
    // Rotates by the difference to the stored angle, so angles are absolute: setRollAngle(30)
    // twice turns once. Roll turns only up, about the direction.
    rotateFrame(m_direction, degrees - m_roll, false, true);
    m_roll = normalizedAngle(degrees);
}

void Node::setPitchAngle(float degrees)
{
    // Pitch turns both vectors about the right axis, which is taken before the turn.
    rotateFrame(right(), degrees - m_pitch, true, true);
    m_pitch = normalizedAngle(degrees);
}

void Node::setTurnAngle(float degrees)
{
    // Turn swings the direction about up, and up itself is unchanged.
    rotateFrame(m_up, degrees - m_turn, true, false);
    m_turn = normalizedAngle(degrees);
}

void Node::resetRotations()
{
    // Position and scale are left as they are.
    m_direction = QVector3D(0.0f, 0.0f, 1.0f);
    m_up = QVector3D(0.0f, 1.0f, 0.0f);
    m_roll = m_pitch = m_turn = 0.0f;
}

void Node::move(float distance)
{
    // Steps along the node's own direction, in its parent's coordinates; scale does not apply.
    m_position += localAxes().direction * distance;
}

void Node::lift(float distance)
{
    m_position += localAxes().up * distance;
}

void Node::slide(float distance)
{
    // direction × up is the opposite of the local x axis (up × direction).
    m_position -= localAxes().right * distance;
}

Node::Axes Node::localAxes() const
{
    return storedAxes();
}

QMatrix4x4 Node::localMatrix() const
{
    const Axes a = localAxes();
    const QVector3D r = a.right * m_scale.x();
    const QVector3D u = a.up * m_scale.y();
    const QVector3D d = a.direction * m_scale.z();
    const QVector3D& p = m_position;
    // QMatrix4x4 takes rows, so the columns are the scaled right, up and direction axes and the
    // translation. Local (1,0,0) maps to p + right·scale.x.
    return QMatrix4x4(r.x(), u.x(), d.x(), p.x(),
                      r.y(), u.y(), d.y(), p.y(),
                      r.z(), u.z(), d.z(), p.z(),
                      0.0f, 0.0f, 0.0f, 1.0f);
}

QMatrix4x4 Node::absoluteMatrix() const
{
    QMatrix4x4 m = localMatrix();
    // Each parent multiplies from the left, so the root's matrix ends up leftmost:
    // root·…·parent·local.
    for (const Node* p = m_parent; p; p = p->m_parent)
        m = p->localMatrix() * m;
    return m;
}

QMatrix4x4 Node::parentAbsoluteMatrix() const
{
    // A root has no parent frame, so the identity applies.
    return m_parent ? m_parent->absoluteMatrix() : QMatrix4x4();
}

QVector3D Node::absolutePosition() const
{
    // Through the parents only: a node's own rotation does not move its origin.
    return parentAbsoluteMatrix().map(m_position);
}

void Node::setAbsolutePosition(const QVector3D& position)
{
    bool invertible = false;
    const QMatrix4x4 toParent = parentAbsoluteMatrix().inverted(&invertible);
    // With a singular parent chain, for example a zero scale, the position is left unchanged.
    if (invertible)
        m_position = toParent.map(position);
}

QVector3D Node::absoluteDirection() const
{
    // mapVector ignores translation. The result is normalised because a parent's scale changes its
    // length.
    return parentAbsoluteMatrix().mapVector(localAxes().direction).normalized();
}

QVector3D Node::absoluteUp() const
{
    return parentAbsoluteMatrix().mapVector(localAxes().up).normalized();
}

QVector3D Node::absoluteRight() const
{
    return parentAbsoluteMatrix().mapVector(localAxes().right).normalized();
}

QVector3D Node::localToAbsolute(const QVector3D& point) const
{
    return absoluteMatrix().map(point);
}

QVector3D Node::absoluteToLocal(const QVector3D& point) const
{
    // Inverts the full chain, including this node's own rotation and scale, unlike
    // absolutePosition.
    return absoluteMatrix().inverted().map(point);
}

} // namespace duxo::engine
