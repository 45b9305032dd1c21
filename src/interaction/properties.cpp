#include "properties.h"

#include "selection.h"

#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "fittings/plinth_worktop.h"
#include "planner/state.h"
#include "scene/article_ops.h"
#include "views/world_map.h"

#include <array>

namespace duxo::interaction {

using engine::MeshNode;
using engine::Node;

namespace {

// The article's real sizes, taken before a size change.
struct Sizes {
    float breite;
    float tiefe;
    float hoehe;
};

Sizes realSizes(planner::Planner& p, const Node& article)
{
    return {scene::REALBREITE(article), scene::REALTIEFE(article), scene::REALHOEHE(p, article)};
}

float catalogueValue(planner::Planner& p, const Node& article, const char* field)
{
    return float(scene::INFO(p, &article, QLatin1StringView(field)).toDouble());
}

// How much a size grew; 1 where there was no size to compare with.
float ratio(float now, float before)
{
    return before != 0.0f ? now / before : 1.0f;
}

// Each axis scaled to the typed size; a typed 0 means the catalogue size, and an axis whose catalogue
// size is 0 cannot be scaled to a size and keeps its factor.
void scaleToFields(planner::Planner& p, Node& article)
{
    QVector3D scale = article.scale();
    const std::array<std::pair<const char*, const char*>, 3> axes{
        {{"editBREITE", "BREITE"}, {"editTIEFE", "TIEFE"}, {"editHOEHE", "HOEHE"}}};
    for (int axis = 0; axis < 3; ++axis) {
        const auto& [edit, field] = axes[size_t(axis)];
        const float catalogue = catalogueValue(p, article, field);
        if (catalogue == 0.0f)
            continue;
        const float factor = panelValue(p, QLatin1StringView(edit)) / catalogue;
        scale[axis] = factor == 0.0f ? 1.0f : factor;
    }
    article.setScale(scale);
}

// Texture factors (u for s, v for t) of one mesh object, by its name; 1 where no rule sets one.
using FactorRule = void (*)(const QString& name, const Sizes& now, const Sizes& before, float& u, float& v);

void worktopAndPlinthFactors(const QString& name, const Sizes& now, const Sizes& before, float& u, float& v)
{
    if (name.contains(u"F_TUOU"))
        v = ratio(now.breite, before.breite);
    if (name.contains(u"F_TUVH")) {
        u = 1.0f;
        v = ratio(now.breite, before.breite);
    }
    if (name.contains(u"F_TULR")) {
        u = 1.0f;
        v = ratio(now.tiefe, before.tiefe);
    }
}

void boxFactors(const QString& name, const Sizes& now, const Sizes& before, float& u, float& v)
{
    if (name.contains(u"VH")) {
        u = ratio(now.breite, before.breite);
        v = ratio(now.hoehe, before.hoehe);
    }
    if (name.contains(u"LR")) {
        u = ratio(now.tiefe, before.tiefe);
        v = ratio(now.hoehe, before.hoehe);
    }
    if (name.contains(u"OU")) {
        u = ratio(now.breite, before.breite);
        v = ratio(now.tiefe, before.tiefe);
    }
}

void scaleTextures(MeshNode& part, const Sizes& now, const Sizes& before, FactorRule rule)
{
    engine::MeshData& mesh = part.editMesh();
    for (engine::MeshObject& object : mesh) {
        float u = 1.0f, v = 1.0f;
        rule(object.name, now, before, u, v);
        for (QVector2D& st : object.texCoords)
            st *= QVector2D(u, v);
    }
}

bool containsAny(const QString& name, std::initializer_list<const char*> marks)
{
    for (const char* mark : marks) {
        if (name.contains(QLatin1StringView(mark)))
            return true;
    }
    return false;
}

// Stretched parts keep the density of their texture: worktop and plinth parts first, then the scaled
// wall, tile and niche boxes.
void keepTextureDensity(Node& article, const Sizes& now, const Sizes& before)
{
    for (const auto& child : article.children()) {
        if (auto* part = child->as<MeshNode>(); part && containsAny(part->name(), {"A_", "S_"}))
            scaleTextures(*part, now, before, worktopAndPlinthFactors);
    }
    for (const auto& child : article.children()) {
        if (auto* part = child->as<MeshNode>();
            part && containsAny(part->name(), {"WELEBOX", "FLIESENBOX", "NISCHENBOX"}))
            scaleTextures(*part, now, before, boxFactors);
    }
}

fittings::Overhang overhang(const planner::Planner& p, const char* prefix)
{
    const QString base = QLatin1StringView(prefix);
    return {panelValue(p, base + QStringLiteral("LINKS")), panelValue(p, base + QStringLiteral("RECHTS")),
            panelValue(p, base + QStringLiteral("HINTEN"))};
}

void fitPlinthAndWorktop(planner::Planner& p, Node& article)
{
    const float breite = catalogueValue(p, article, "BREITE");
    const float tiefe = catalogueValue(p, article, "TIEFE");
    for (const auto& child : article.children()) {
        if (child->name().startsWith(u"S_")) {
            fittings::fitPlinth(*child, breite, tiefe, overhang(p, "editSOCKEL"));
            break;
        }
    }
    for (const auto& child : article.children()) {
        if (child->name().contains(u"A_")) {
            fittings::fitWorktop(*child, breite, tiefe, overhang(p, "editAPL"));
            break;
        }
    }
}

void writeRecord(planner::Planner& p, const Node& article)
{
    catalogue::TableDataset& pos = p.data->tablePOS;
    if (!pos.locate(QStringLiteral("IDENT"), article.name()) || !pos.edit())
        return;
    for (const char* field : {"X", "Y", "Z"})
        pos.setField(QLatin1StringView(field), panelValue(p, QStringLiteral("edit%1POS").arg(QLatin1StringView(field))));
    for (const char* field : {"BREITE", "TIEFE", "HOEHE", "SOCKELLINKS", "SOCKELRECHTS", "SOCKELHINTEN", "APLLINKS",
                              "APLRECHTS", "APLHINTEN"})
        pos.setField(QLatin1StringView(field), panelValue(p, QStringLiteral("edit") + QLatin1StringView(field)));
    pos.post();
}

} // namespace

void panelOBJEKTEIGENSCHAFTENEnter(planner::Planner& p)
{
    p.panelOBJEKTEIGENSCHAFTENaktiv = true;
}

void panelOBJEKTEIGENSCHAFTENExit(planner::Planner& p)
{
    p.panelOBJEKTEIGENSCHAFTENaktiv = false;
}

void updateFORM1(planner::Planner& p)
{
    Node* article = p.currentArticle();
    if (!p.panelOBJEKTEIGENSCHAFTENaktiv || !article)
        return;
    article->setPosition({panelValue(p, QStringLiteral("editXPOS")), -panelValue(p, QStringLiteral("editYPOS")),
                          panelValue(p, QStringLiteral("editZPOS"))});
    article->setPitchAngle(panelValue(p, QStringLiteral("editPITCHANGLE")));
    article->setRollAngle(panelValue(p, QStringLiteral("editROLLANGLE")));
    const Sizes before = realSizes(p, *article);
    markCurrentOnly(p);
    scaleToFields(p, *article);
    if (planningButtonDown(p))
        checkCollisionManager3(p);
    keepTextureDensity(*article, realSizes(p, *article), before);
    fitPlinthAndWorktop(p, *article);
    writeRecord(p, *article);
    views::WORLDMAP(p);
}

void buttonHERSTELLERMASSEClick(planner::Planner& p)
{
    Node* article = p.currentArticle();
    if (!article)
        return;
    article->setScale({1.0f, 1.0f, 1.0f});
    for (const char* field : {"BREITE", "TIEFE", "HOEHE"}) {
        const QString edit = QStringLiteral("edit") + QLatin1StringView(field);
        const QString before = p.controls.text(edit);
        scene::setPanelValue(p, edit, catalogueValue(p, *article, field));
        if (p.controls.text(edit) != before)
            updateFORM1(p);
    }
    updateFORM1(p);
}

} // namespace duxo::interaction
