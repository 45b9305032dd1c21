#include "commands.h"

#include "planner/numbers.h"

#include "selection.h"

#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "planner/state.h"
#include "plans/position_list.h"
#include "scene/article_ops.h"
#include "views/world_map.h"

namespace duxo::interaction {

using engine::Node;

namespace {

const QString kViewer = QStringLiteral("viewer3D");

// The conversion message of the user-interface toolkit for a text that is no number.
QString notAFloat(const planner::Planner& p, const QString& text)
{
    return p.tr(QStringLiteral("'%1' ist kein gültiger Gleitkommawert"),
                QStringLiteral("'%1' is not a valid floating point value"))
        .arg(text);
}

// With Shift held the current article is copied where it stands; the copy is current from then on.
void copyIfShifted(planner::Planner& p)
{
    Node* article = p.currentArticle();
    if (!p.shifted || !article)
        return;
    const QVector3D at = article->position();
    scene::COPYARTIKEL(p, at.x(), at.y(), at.z(), article->rollAngle(), plans::generatePOS);
}

bool locateRecord(planner::Planner& p, const Node& article)
{
    return p.data->tablePOS.locate(QStringLiteral("IDENT"), article.name());
}

// Writes fields of an article's position record, if it has one.
template <typename Fields> void writeRecord(planner::Planner& p, const Node& article, const Fields& fields)
{
    catalogue::TableDataset& pos = p.data->tablePOS;
    if (!locateRecord(p, article) || !pos.edit())
        return;
    for (const auto& [field, value] : fields)
        pos.setField(QLatin1StringView(field), value);
    pos.post();
}

std::vector<Node*> groupMembers(const planner::Planner& p)
{
    std::vector<Node*> members;
    for (const auto& child : p.nodes.freeformGROUP->children())
        members.push_back(child.get());
    return members;
}

// A step of the planning panel along the room axes, whatever the article's roll: (da, db) per unit of
// the step.
void planningStep(planner::Planner& p, float da, float db)
{
    p.ui.focus(kViewer);
    if (p.currentArticle()) {
        copyIfShifted(p);
        const std::optional<float> step = stepValue(p, QStringLiteral("editMOVE"));
        if (!step)
            return;
        Node& article = *p.currentArticle();
        article.setPosition(article.position() + QVector3D(da * *step, db * *step, 0.0f));
        markCurrentOnly(p);
        checkCollisionManager3(p);
        plans::updatePOS(p);
    }
    for (Node* member : groupMembers(p)) {
        const std::optional<float> step = stepValue(p, QStringLiteral("editMOVE"));
        if (!step)
            return;
        const QVector3D at = member->position() + QVector3D(da * *step, db * *step, 0.0f);
        member->setPosition(at);
        if (da != 0.0f)
            writeRecord(p, *member, std::array{std::pair{"X", double(at.x())}});
        else
            writeRecord(p, *member, std::array{std::pair{"Y", double(planY(at))}});
    }
}

// Turns the article about the middle of its footprint: its origin goes there, it turns, and the origin
// goes back out along the turned axes.
void turnAboutFootprint(Node& article, float degrees)
{
    const float halfWidth = scene::REALBREITE(article) / 2.0f;
    const float halfDepth = scene::REALTIEFE(article) / 2.0f;
    article.slide(-halfWidth);
    article.lift(-halfDepth);
    article.setRollAngle(article.rollAngle() + degrees);
    article.slide(halfWidth);
    article.lift(halfDepth);
}

void turnGroup(planner::Planner& p, float degrees)
{
    engine::MeshNode& group = *p.nodes.freeformGROUP;
    const std::vector<Node*> members = groupMembers(p);
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        (*it)->setPosition((*it)->position() - QVector3D(p.groupcenterX, -p.groupcenterY, 0.0f));
    const QVector3D at = group.absolutePosition();
    group.setAbsolutePosition({p.groupcenterX, at.y(), p.groupcenterY});
    group.setRollAngle(group.rollAngle() + degrees);
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        Node& member = **it;
        const QVector3D room = member.absolutePosition();
        const float c = member.position().z();
        member.setPosition({room.x(), -room.z(), c});
        member.setRollAngle(member.rollAngle() + group.rollAngle());
        writeRecord(p, member,
                    std::array{std::pair{"X", double(room.x())}, std::pair{"Y", double(room.z())},
                               std::pair{"Z", double(c)}, std::pair{"WINKEL", double(member.rollAngle())}});
    }
    group.setRollAngle(0.0f);
    group.setAbsolutePosition({0.0f, at.y(), 0.0f});
}

void planningRotation(planner::Planner& p, float sign)
{
    p.ui.focus(kViewer);
    if (!p.currentArticle() && p.nodes.freeformGROUP->childCount() == 0)
        return;
    const std::optional<float> angle = stepValue(p, QStringLiteral("editROTATE"));
    if (!angle)
        return;
    if (Node* article = p.currentArticle()) {
        turnAboutFootprint(*article, sign * *angle);
        markCurrentOnly(p);
        checkCollisionManager3(p);
        plans::updatePOS(p);
    }
    turnGroup(p, sign * *angle);
}

void deleteArticle(planner::Planner& p, Node& article)
{
    catalogue::TableDataset& pos = p.data->tablePOS;
    if (locateRecord(p, article))
        pos.deleteCurrent();
    article.parent()->deleteChild(article);
}

// The 3D panel's commands start alike: the viewer takes the focus, the shadows go while the article
// moves, and with Shift held the article is copied first.
Node* start3DStep(planner::Planner& p)
{
    p.ui.focus(kViewer);
    if (!p.currentArticle())
        return nullptr;
    planner::run(p.routines.SCHATTENAUS);
    copyIfShifted(p);
    return p.currentArticle();
}

void heightStep(planner::Planner& p, float sign)
{
    if (!start3DStep(p))
        return;
    const std::optional<float> step = stepValue(p, QStringLiteral("edit3dupdown"));
    if (!step)
        return;
    Node& article = *p.currentArticle();
    article.setPosition(article.position() + QVector3D(0.0f, 0.0f, sign * *step));
    plans::updatePOS(p);
    planner::run(p.routines.startTimerSHADOWS);
}

// Left (sign 1) or right (sign -1) as the 3D camera looks: along room X when it looks at the front or
// back wall, along the depth when it looks at a side wall, not at all when it looks diagonally.
void sideStep(planner::Planner& p, float sign)
{
    if (!start3DStep(p))
        return;
    planner::run(p.routines.startTimerSHADOWS);
    const std::optional<float> step = stepValue(p, QStringLiteral("edit3DMOVE"));
    if (!step)
        return;
    const float s = sign * *step;
    const QVector3D d = p.nodes.cam3D->viewDirection();
    const bool sideways = -0.66f < d.z() && d.z() <= 0.66f;
    Node& article = *p.currentArticle();
    QVector3D at = article.position();
    if (d.z() <= -0.66f)
        at.setX(at.x() - s);
    if (sideways && d.x() <= -0.75f)
        at.setY(at.y() - s);
    if (d.z() >= 0.66f)
        at.setX(at.x() + s);
    if (sideways && d.x() >= 0.75f)
        at.setY(at.y() + s);
    article.setPosition(at);
    plans::updatePOS(p);
    views::WORLDMAP(p);
    planner::run(p.routines.startTimerSHADOWS);
}

} // namespace

std::optional<float> stepValue(planner::Planner& p, const QString& box)
{
    const QString text = p.controls.text(box);
    const std::optional<double> value = planner::readNumber(text, planner::numberLocale(p.german()));
    if (!value) {
        p.ui.message(notAFloat(p, text));
        return std::nullopt;
    }
    return float(*value);
}

void button25backClick(planner::Planner& p)
{
    planningStep(p, 0.0f, 1.0f);
}

void button25vorClick(planner::Planner& p)
{
    planningStep(p, 0.0f, -1.0f);
}

void button25LINKSClick(planner::Planner& p)
{
    planningStep(p, -1.0f, 0.0f);
}

void button25RECHTSClick(planner::Planner& p)
{
    planningStep(p, 1.0f, 0.0f);
}

void buttonDREHLINKSClick(planner::Planner& p)
{
    planningRotation(p, 1.0f);
}

void buttonDREHRECHTSClick(planner::Planner& p)
{
    planningRotation(p, -1.0f);
}

void buttonPAPIERKORBClick(planner::Planner& p)
{
    if (Node* article = p.currentArticle()) {
        p.nodes.MARKER3D->moveTo(*p.nodes.projectedtextureCAM);
        p.nodes.MARKER3D->setVisible(false);
        deleteArticle(p, *article);
        scene::DEMARKIEREN(p);
    }
    const std::vector<Node*> members = groupMembers(p);
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        deleteArticle(p, **it);
    p.ui.render();
}

void button3DupClick(planner::Planner& p)
{
    heightStep(p, 1.0f);
}

void button3DdownClick(planner::Planner& p)
{
    heightStep(p, -1.0f);
}

void button3DLINKSClick(planner::Planner& p)
{
    sideStep(p, 1.0f);
}

void button3DRECHTSClick(planner::Planner& p)
{
    sideStep(p, -1.0f);
}

} // namespace duxo::interaction
