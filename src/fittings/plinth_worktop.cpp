#include "plinth_worktop.h"

#include "catalogue/datasets.h"
#include "engine/meshnode.h"
#include "planner/state.h"
#include "scene/article_ops.h"

#include <QVector3D>

namespace duxo::fittings {

using engine::Node;

namespace {

const QString kIdent = QStringLiteral("IDENT");

// What tells the plinth and the worktop apart: their parts, their record fields and their check box.
struct PartRole {
    const char* state;  // 1 shown, 0 removed by the user, -1 the article has none
    const char* left;
    const char* right;
    const char* rear;
    const char* box;
    // The parts hidden and shown with it.
    bool (*belongs)(const QString& name);
    // The part the overhangs stretch: the first of them.
    bool (*fitted)(const QString& name);
    bool (*fit)(Node& part, float breite, float tiefe, const Overhang& overhang);
};

const PartRole kPlinth{
    "SOCKEL", "SOCKELLINKS", "SOCKELRECHTS", "SOCKELHINTEN", "cbSOCKEL",
    [](const QString& name) { return name.startsWith(u"S_") || name.contains(u"ZV1016"); },
    [](const QString& name) { return name.startsWith(u"S_"); },
    fitPlinth,
};

const PartRole kWorktop{
    "APL", "APLLINKS", "APLRECHTS", "APLHINTEN", "cbAPL",
    [](const QString& name) { return name.contains(u"A_"); },
    [](const QString& name) { return name.contains(u"A_"); },
    fitWorktop,
};

QString field(const char* name)
{
    return QString::fromLatin1(name);
}

// Scales the part along x and y so that it reaches `left` and `right` beyond the width and `rear`
// beyond `depth` at the back, keeping its height.
void stretch(Node& part, float breite, float depth, const Overhang& o)
{
    QVector3D scale = part.scale();
    QVector3D position = part.position();
    scale.setX((breite + o.left + o.right) / breite);
    position.setX(-o.left);
    scale.setY((depth + o.rear) / depth);
    position.setY(o.rear);
    part.setScale(scale);
    part.setPosition(position);
}

void hideRemoved(planner::Planner& p, const PartRole& role, bool (*keep)(const QString& name))
{
    catalogue::TableDataset& pos = p.data->tablePOS;
    for (Node* article : scene::articleNodes(*p.nodes.freeformARTIKEL)) {
        if (!pos.locate(kIdent, article->name()) || pos.integer(field(role.state)) != 0)
            continue;
        for (const auto& child : article->children()) {
            if (role.belongs(child->name()) && !keep(child->name()))
                child->setVisible(false);
        }
    }
}

void fitOverhangs(planner::Planner& p, const PartRole& role)
{
    catalogue::TableDataset& pos = p.data->tablePOS;
    for (Node* article : scene::articleNodes(*p.nodes.freeformARTIKEL)) {
        if (!pos.locate(kIdent, article->name()))
            continue;
        const Overhang o{float(pos.number(field(role.left))), float(pos.number(field(role.right))),
                         float(pos.number(field(role.rear)))};
        if (o.left == 0.0f && o.right == 0.0f && o.rear == 0.0f)
            continue;
        for (const auto& child : article->children()) {
            if (!role.fitted(child->name()))
                continue;
            const float breite = float(scene::INFO(p, article, QStringLiteral("BREITE")).toDouble());
            const float tiefe = float(scene::INFO(p, article, QStringLiteral("TIEFE")).toDouble());
            role.fit(*child, breite, tiefe, inArticleFrame(o, article->scale()));
            break;
        }
    }
}

void switchPart(planner::Planner& p, const PartRole& role)
{
    Node* article = p.currentArticle();
    if (!article)
        return;
    catalogue::TableDataset& pos = p.data->tablePOS;
    if (!pos.locate(kIdent, article->name()) || !pos.edit())
        return;
    // The box has taken its new state: the record follows what it shows.
    const bool shown = p.controls.isChecked(field(role.box));
    pos.setField(field(role.state), shown ? 1 : 0);
    if (!pos.post())
        return;
    for (const auto& child : article->children()) {
        if (role.belongs(child->name()))
            child->setVisible(shown);
    }
}

} // namespace

Overhang inArticleFrame(const Overhang& o, const QVector3D& articleScale)
{
    const auto unstretched = [](float overhang, float stretch) { return stretch != 0.0f ? overhang / stretch : overhang; };
    return {unstretched(o.left, articleScale.x()), unstretched(o.right, articleScale.x()),
            unstretched(o.rear, articleScale.y())};
}

bool fitPlinth(Node& plinth, float breite, float tiefe, const Overhang& overhang)
{
    const float depth = tiefe - 11.0f;
    if (breite <= 0.0f || depth <= 0.0f)
        return false;
    stretch(plinth, breite, depth, overhang);
    return true;
}

bool fitWorktop(Node& worktop, float breite, float tiefe, const Overhang& overhang)
{
    if (breite <= 0.0f || tiefe <= 0.0f)
        return false;
    stretch(worktop, breite, tiefe, overhang);
    return true;
}

void SOCKELENTFERNEN(planner::Planner& p)
{
    // A glass front down in the plinth zone stays when the plinth goes.
    hideRemoved(p, kPlinth, [](const QString& name) { return name.contains(u"FRONTGLAS"); });
}

void APLENTFERNEN(planner::Planner& p)
{
    hideRemoved(p, kWorktop, [](const QString&) { return false; });
}

void SOCKELLINKSRECHTSHINTEN(planner::Planner& p)
{
    fitOverhangs(p, kPlinth);
}

void APLLINKSRECHTSHINTEN(planner::Planner& p)
{
    fitOverhangs(p, kWorktop);
}

void cbSOCKELClick(planner::Planner& p)
{
    switchPart(p, kPlinth);
}

void cbAPLClick(planner::Planner& p)
{
    switchPart(p, kWorktop);
}

} // namespace duxo::fittings
