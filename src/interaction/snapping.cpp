/*
 * Handles the pairs reported by collision sets 1 and 2, and makes two release-time corrections to
 * the current article's floor placement. checkCollisionManager1 and checkCollisionManager2 pass
 * each colliding pair of the scene to a handler. Set 1 turns the article away from a touched wall
 * and recentres it. Set 2 shows touching poles and, once the button is up, moves the article
 * through snapTo and snapPole, then reruns set 3 and writes the position list. Article positions
 * hold plan Y negated in b, while absolute pole positions carry plan Y in their Z, hence the mixed
 * y and z below.
 */
#include "snapping.h"

#include "selection.h"

#include "engine/collision.h"
#include "engine/nodes.h"
#include "planner/state.h"
#include "plans/position_list.h"
#include "scene/article_ops.h"

#include <QVector2D>

namespace duxo::interaction {

using engine::Node;

namespace {

QString parentName(const Node& node)
{
    return node.parent() ? node.parent()->name() : QString();
}

bool either(const Node& object1, const Node& object2, const QString& name)
{
    return object1.name() == name || object2.name() == name;
}

// The families whose poles snap to a pole of the same name at the same height.
bool snapsToItsLike(const Node& p1, const Node& p2)
{
    // SPO and YYZF2 are matched in either parent's name; the three families after them are matched
    // only in p2's name.
    for (const char* family : {"ARTIKEL_SPO", "ARTIKEL_YYZF2"}) {
        if (p1.name().contains(QLatin1StringView(family)) || p2.name().contains(QLatin1StringView(family)))
            return true;
    }
    for (const char* family : {"ARTIKEL_RV", "ARTIKEL_WELE", "ARTIKEL_RB"}) {
        if (p2.name().contains(QLatin1StringView(family)))
            return true;
    }
    return false;
}

// Moves the current article in the floor plane so that its pole `own` meets `other`: the inner face of
// a wall, or another article's pole. False when `other` is neither.
bool snapPole(planner::Planner& p, Node& article, const Node& own, const Node& other)
{
    const QVector3D pole = own.absolutePosition();
    QVector3D at = article.position();
    if (other.name() == u"cubeWANDVORN") {
        // The front wall lies at plan Y 0. Raising b by the pole's plan Y lowers plan Y by the
        // same amount, so a pole at plan Y 12 ends at 0. The other walls lie at plan X 0, plan X
        // aktRAUMBREITE and plan Y aktRAUMTIEFE.
        at.setY(at.y() + pole.z());
    } else if (other.name() == u"cubeWANDLINKS") {
        at.setX(at.x() - pole.x());
    } else if (other.name() == u"cubeWANDRECHTS") {
        at.setX(at.x() + (p.aktRAUMBREITE - pole.x()));
    } else if (other.name() == u"cubeWANDHINTEN") {
        at.setY(at.y() - (p.aktRAUMTIEFE - pole.z()));
    } else if (own.name().contains(u"ANSCHLUSS") && other.name().contains(u"ANSCHLUSS")) {
        // When both poles are ANSCHLUSS poles, the article moves by the pole-to-pole offset in X
        // and plan Y, and its height is left alone.
        const QVector3D target = other.absolutePosition();
        at.setX(at.x() + (target.x() - pole.x()));
        at.setY(at.y() - (target.z() - pole.z()));
        p.ui.beep(5000, 1);
    } else {
        return false;
    }
    article.setPosition(at);
    return true;
}

void snapTo(planner::Planner& p, Node& article, const Node& own, const Node& other)
{
    scene::setMark(article, scene::kMarkAquamarine);
    repaintSelector(p);
    if (other.parent() && other.parent()->name().contains(u"ARTIKEL"))
        scene::setMark(*other.parent(), scene::kMarkWhite);
    if (!snapPole(p, article, own, other))
        return;
    checkCollisionManager3(p);
    plans::updatePOS(p);
}

} // namespace

void CollisionManager1Collision(planner::Planner& p, Node& object1, Node& object2)
{
    const QString parent1 = parentName(object1);
    const QString parent2 = parentName(object2);
    // A pair involving a WELE or yyBALKEN article returns before both the turn and the recentring.
    for (const char* fixed : {"WELE", "yyBALKEN"}) {
        if (parent1.contains(QLatin1StringView(fixed)) || parent2.contains(QLatin1StringView(fixed)))
            return;
    }
    Node* article = p.currentArticle();
    if (article && (parent1 == article->name() || parent2 == article->name())
        && p.controls.isChecked(QStringLiteral("optionWANDROT"))) {
        const float a = article->position().x();
        const float b = article->position().y();
        const float W = p.aktRAUMBREITE;
        const float D = p.aktRAUMTIEFE;
        const float roll = engine::rightAngleRoll(article->rollAngle());
        // The origin must lie more than 10 from both walls along the touched wall: with W 300, an
        // a of 5 or 295 leaves the article unturned. Since b is negative plan Y, alongSide means
        // plan Y between 10 and D - 10.
        const bool alongFrontOrBack = 10.0f < a && a < W - 10.0f;
        const bool alongSide = -D + 10.0f < b && b < -10.0f;
        if (either(object1, object2, QStringLiteral("cubeWANDVORN")) && roll != 0.0f && alongFrontOrBack)
            article->setRollAngle(0.0f);
        if (either(object1, object2, QStringLiteral("cubeWANDLINKS")) && roll != 90.0f && alongSide)
            article->setRollAngle(90.0f);
        if (either(object1, object2, QStringLiteral("cubeWANDHINTEN")) && roll != 180.0f && alongFrontOrBack)
            article->setRollAngle(180.0f);
        if (either(object1, object2, QStringLiteral("cubeWANDRECHTS")) && roll != -90.0f && alongSide)
            article->setRollAngle(-90.0f);
    }
    scene::ARTIKELZENTRIEREN(p);
}

void CollisionManager2Collision(planner::Planner& p, Node& object1, Node& object2)
{
    Node* p1 = object1.parent();
    Node* p2 = object2.parent();
    Node* article = p.currentArticle();
    // Only pairs of poles on two different parents count, and one of the parents must be the
    // current article.
    if (!p1 || !p2 || p1 == p2 || !article || (p1 != article && p2 != article))
        return;
    if (!p1->isVisible() || !p2->isVisible())
        return;
    // Like-named poles whose parents stand at the same height are hidden instead of snapping,
    // unless snapsToItsLike lets the family through.
    if (object1.name() == object2.name() && p1->position().z() == p2->position().z() && !snapsToItsLike(*p1, *p2)) {
        object1.setVisible(false);
        object2.setVisible(false);
        return;
    }
    object1.setVisible(true);
    object2.setVisible(true);
    p.ui.render();
    if (p.mausdown)
        return;
    scene::HIDEUH(p);
    p.artikelbewegt = false;
    // snapTo expects `own` to be the pole on the current article, so the pair is swapped when the
    // article is the second parent.
    if (p1 == article)
        snapTo(p, *article, object1, object2);
    else
        snapTo(p, *article, object2, object1);
}

void checkCollisionManager1(planner::Planner& p)
{
    engine::checkCollisions(p.scene.root(), 1,
                            [&p](Node& object1, Node& object2) { CollisionManager1Collision(p, object1, object2); });
}

void checkCollisionManager2(planner::Planner& p)
{
    engine::checkCollisions(p.scene.root(), 2,
                            [&p](Node& object1, Node& object2) { CollisionManager2Collision(p, object1, object2); });
}

void snapToWall(planner::Planner& p)
{
    Node* article = p.currentArticle();
    if (!article)
        return;
    QVector3D at = article->position();
    const float roll = engine::rightAngleRoll(article->rollAngle());
    // A roll of 0 moves the article to plan Y 0, -90 to X aktRAUMBREITE, 180 to plan Y
    // aktRAUMTIEFE, and 90 to X 0. Any other roll writes the position back unchanged.
    if (roll == 0.0f)
        at.setY(0.0f);
    else if (roll == -90.0f)
        at.setX(p.aktRAUMBREITE);
    else if (roll == 180.0f)
        at.setY(-p.aktRAUMTIEFE);
    else if (roll == 90.0f)
        at.setX(0.0f);
    article->setPosition(at);
}

namespace {

// How far to move a footprint from `low` to `high` along one axis so that it no longer crosses the
// room's walls at 0 and at `side`; 0 when it lies on one side of each.
float pushIn(float low, float high, float side)
{
    // Wider than the room, it cannot stand in it either way.
    if (high - low > side)
        return 0.0f;
    // With low -5 and high 55 the footprint moves by 5. Against the far wall at side 300, low 280
    // and high 340 give -40. A footprint wholly outside meets neither test and stays.
    if (low < 0.0f && high > 0.0f)
        return -low;
    if (low < side && high > side)
        return side - high;
    return 0.0f;
}

} // namespace

void keepInRoom(planner::Planner& p)
{
    Node* article = p.currentArticle();
    if (!article || article->name().contains(u"xx"))
        return;
    const float width = float(scene::INFO(p, article, QStringLiteral("BREITE")).toDouble());
    const float depth = float(scene::INFO(p, article, QStringLiteral("TIEFE")).toDouble());
    engine::Extents plan;
    // The footprint is the catalogue width by depth, laid toward negative b. Its four corners are
    // mapped by the article's local matrix so that a turn counts.
    for (const QVector2D& corner : {QVector2D(0, 0), QVector2D(width, 0), QVector2D(0, -depth), QVector2D(width, -depth)})
        plan.add(article->localMatrix().map(QVector3D(corner, 0.0f)));
    // Article space (a, b) with plan Y = -b.
    const float dx = pushIn(plan.min.x(), plan.max.x(), p.aktRAUMBREITE);
    // Plan Y runs opposite to b, so the footprint's plan range is (-max.y, -min.y), and the plan
    // shift dy is applied to b with its sign flipped.
    const float dy = pushIn(-plan.max.y(), -plan.min.y(), p.aktRAUMTIEFE);
    if (dx != 0.0f || dy != 0.0f)
        article->setPosition(article->position() + QVector3D(dx, -dy, 0.0f));
}

} // namespace duxo::interaction
