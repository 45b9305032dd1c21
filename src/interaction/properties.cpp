#include "properties.h"

#include "selection.h"

#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "fittings/plinth_worktop.h"
#include "planner/numbers.h"
#include "planner/state.h"
#include "planner/texts.h"
#include "scene/article_ops.h"
#include "views/world_map.h"

#include <QtGlobal>

#include <algorithm>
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

struct SizeField {
    const char* edit;
    const char* field;
    const planner::TextPair& name;
};

const std::array<SizeField, 3> kSizeFields{{{"editBREITE", "BREITE", planner::texts::sizeWidth},
                                            {"editTIEFE", "TIEFE", planner::texts::sizeDepth},
                                            {"editHOEHE", "HOEHE", planner::texts::sizeHeight}}};

// The largest size the room and the catalogue let an article have: the room's longer side for width
// and depth (the article may be turned), its height for the height, or the catalogue's own size where
// that is larger.
float largestSize(const planner::Planner& p, const SizeField& size, float catalogue)
{
    const bool height = qstrcmp(size.field, "HOEHE") == 0;
    const float room = height ? p.aktRAUMHOEHE : std::max(p.aktRAUMBREITE, p.aktRAUMTIEFE);
    return std::max(room, catalogue);
}

// The size fields whose typed text the article cannot take: a negative size would mirror it, a huge one
// fill the plan; 0 (the catalogue size) and more than 0 up to the largest size are taken, as is the size
// the article already has (the room may have shrunk since). A refused field is reported once while it
// stays refused; the other fields apply as typed.
std::array<bool, 3> refusedSizes(planner::Planner& p, const Node& article)
{
    const std::array<float, 3> now{scene::REALBREITE(article), scene::REALTIEFE(article), scene::REALHOEHE(p, article)};
    std::array<bool, 3> refused{};
    const QStringList wereRefused = p.panelRefusedSize.split(u' ', Qt::SkipEmptyParts);
    QStringList stillRefused;
    for (size_t axis = 0; axis < kSizeFields.size(); ++axis) {
        const SizeField& size = kSizeFields[axis];
        const QString edit = QLatin1StringView(size.edit);
        const float typed = panelValue(p, edit);
        const float largest = largestSize(p, size, catalogueValue(p, article, size.field));
        if (typed == 0.0f || (typed > 0.0f && typed <= largest) || qAbs(typed - now[axis]) < 0.005f)
            continue;
        refused[axis] = true;
        stillRefused << edit;
        if (!wereRefused.contains(edit))
            p.ui.message(planner::text(p, planner::texts::sizeOutOfRange)
                             .arg(planner::text(p, size.name), planner::sizeText(largest, planner::numberLocale(p.german()))));
    }
    p.panelRefusedSize = stillRefused.join(u' ');
    return refused;
}

// Each axis scaled to the typed size; a typed 0 means the catalogue size, and an axis whose catalogue
// size is 0 cannot be scaled to a size and keeps its factor, as does an axis whose size was refused.
void scaleToFields(planner::Planner& p, Node& article, const std::array<bool, 3>& refused)
{
    QVector3D scale = article.scale();
    for (int axis = 0; axis < 3; ++axis) {
        const SizeField& size = kSizeFields[size_t(axis)];
        const float catalogue = catalogueValue(p, article, size.field);
        if (catalogue == 0.0f || refused[size_t(axis)])
            continue;
        const float factor = panelValue(p, QLatin1StringView(size.edit)) / catalogue;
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

// The overhang typed into the panel, in the frame of the (stretched) article.
fittings::Overhang overhang(const planner::Planner& p, const Node& article, const char* prefix)
{
    const QString base = QLatin1StringView(prefix);
    const fittings::Overhang typed{panelValue(p, base + QStringLiteral("LINKS")),
                                   panelValue(p, base + QStringLiteral("RECHTS")),
                                   panelValue(p, base + QStringLiteral("HINTEN"))};
    return fittings::inArticleFrame(typed, article.scale());
}

void fitPlinthAndWorktop(planner::Planner& p, Node& article)
{
    const float breite = catalogueValue(p, article, "BREITE");
    const float tiefe = catalogueValue(p, article, "TIEFE");
    for (const auto& child : article.children()) {
        if (child->name().startsWith(u"S_")) {
            fittings::fitPlinth(*child, breite, tiefe, overhang(p, article, "editSOCKEL"));
            break;
        }
    }
    for (const auto& child : article.children()) {
        if (child->name().contains(u"A_")) {
            fittings::fitWorktop(*child, breite, tiefe, overhang(p, article, "editAPL"));
            break;
        }
    }
}

void writeRecord(planner::Planner& p, const Node& article, const std::array<bool, 3>& refused)
{
    catalogue::TableDataset& pos = p.data->tablePOS;
    if (!pos.locate(QStringLiteral("IDENT"), article.name()) || !pos.edit())
        return;
    for (const char* field : {"X", "Y", "Z"})
        pos.setField(QLatin1StringView(field), panelValue(p, QStringLiteral("edit%1POS").arg(QLatin1StringView(field))));
    // The angles as the article took them, so that a save keeps them.
    pos.setField(QStringLiteral("WINKEL"), double(article.rollAngle()));
    pos.setField(QStringLiteral("PITCHANGLE"), double(article.pitchAngle()));
    // A refused size keeps the size the record has.
    for (size_t axis = 0; axis < kSizeFields.size(); ++axis) {
        if (!refused[axis])
            pos.setField(QLatin1StringView(kSizeFields[axis].field),
                         panelValue(p, QLatin1StringView(kSizeFields[axis].edit)));
    }
    for (const char* field : {"SOCKELLINKS", "SOCKELRECHTS", "SOCKELHINTEN", "APLLINKS", "APLRECHTS", "APLHINTEN"})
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
    const std::array<bool, 3> refused = refusedSizes(p, *article);
    article->setPosition({panelValue(p, QStringLiteral("editXPOS")), -panelValue(p, QStringLiteral("editYPOS")),
                          panelValue(p, QStringLiteral("editZPOS"))});
    article->setPitchAngle(panelValue(p, QStringLiteral("editPITCHANGLE")));
    article->setRollAngle(panelValue(p, QStringLiteral("editROLLANGLE")));
    const Sizes before = realSizes(p, *article);
    markCurrentOnly(p);
    scaleToFields(p, *article, refused);
    if (planningButtonDown(p))
        checkCollisionManager3(p);
    keepTextureDensity(*article, realSizes(p, *article), before);
    fitPlinthAndWorktop(p, *article);
    writeRecord(p, *article, refused);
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
