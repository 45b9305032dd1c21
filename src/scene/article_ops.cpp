/*
 * Implements the operations on placed articles: catalogue lookups for a node through the article
 * number in its name, size measurements, copying, centring under the pointer, and clearing or
 * redrawing the selection. INFO is the hub: the sizes, the 3D marker and the copy's top edge all
 * read the catalogue record through it, and it depends on articleNumber splitting the node name.
 * COPYARTIKEL collects what the copy inherits (scale, position-record values, texture coordinates)
 * before LADEARTIKEL runs, and writes the record values back only after generatePOS has made the
 * copy's record. Selection state lives in the Planner: emission marks, enabled controls,
 * aktARTIKEL and MARKER3D.
 */
#include "article_ops.h"

#include "article_loading.h"
#include "camera_reset.h"

#include "catalogue/datasets.h"
#include "catalogue/queries.h"
#include "engine/nodes.h"
#include "planner/messages.h"
#include "planner/numbers.h"
#include "planner/state.h"
#include "planner/texts.h"

#include <QVector2D>

#include <array>
#include <optional>

namespace duxo::scene {

using engine::MeshNode;
using engine::Node;

namespace {

// Parts whose texture placement a copy takes over from its source: worktops, tiles and wall panels.
const std::array<QString, 5> kTexturePlacementMarks{QStringLiteral("A_"), QStringLiteral("MESH_FLIESE"),
                                                    QStringLiteral("MESH_PPS89"), QStringLiteral("MESH_PS56S"),
                                                    QStringLiteral("MESH_WELE")};

// Matches a mark anywhere in the child's name, not only at its start, so any name containing "A_"
// counts.
bool takesTexturePlacement(const Node& child)
{
    for (const QString& mark : kTexturePlacementMarks) {
        if (child.name().contains(mark))
            return true;
    }
    return false;
}

// The texture coordinates of the first mesh object of the article's first such part.
std::optional<std::vector<QVector2D>> texturePlacement(const Node& article)
{
    // Only the first matching child counts: if it is no mesh node or has no objects, the result is
    // empty even when a later matching part has coordinates.
    for (const auto& child : article.children()) {
        if (!takesTexturePlacement(*child))
            continue;
        const auto* part = child->as<MeshNode>();
        if (!part || part->objectCount() == 0)
            return std::nullopt;
        // Returned as a copy, so the source's mesh stays untouched.
        return part->mesh().front().texCoords;
    }
    return std::nullopt;
}

// Only where the first object has as many coordinates: the copy is built from the same meshes, and a
// list of another length would no longer belong to its vertices.
void applyTexturePlacement(Node& article, const std::vector<QVector2D>& texCoords)
{
    for (const auto& child : article.children()) {
        auto* part = child->as<MeshNode>();
        if (!part || !takesTexturePlacement(*part) || part->objectCount() == 0
            || part->mesh().front().texCoords.size() != texCoords.size())
            continue;
        // Only the first object of each matching part is changed; any further objects keep their
        // own coordinates.
        part->editMesh().front().texCoords = texCoords;
    }
}

// What the source's position record hands on to the copy's.
struct CopiedRecord {
    // The SOCKEL and APL integers of the source's POS record; both stay 0 when the source has
    // none.
    int sockel = 0;
    int apl = 0;
};

// Locates the source's POS record by its node name. On success it also leaves the three sizes in
// p.oldbreite, p.oldtiefe and p.oldhoehe for writeCopyRecord; without a record those keep their
// earlier values.
CopiedRecord readSourceRecord(planner::Planner& p, const Node& source)
{
    catalogue::TableDataset& pos = p.data->tablePOS;
    if (!pos.locate(QStringLiteral("IDENT"), source.name()))
        return {};
    p.oldbreite = float(pos.number(QStringLiteral("BREITE")));
    p.oldtiefe = float(pos.number(QStringLiteral("TIEFE")));
    p.oldhoehe = float(pos.number(QStringLiteral("HOEHE")));
    return {pos.integer(QStringLiteral("SOCKEL")), pos.integer(QStringLiteral("APL"))};
}

void writeCopyRecord(planner::Planner& p, const Node& copy, const CopiedRecord& copied)
{
    catalogue::TableDataset& pos = p.data->tablePOS;
    // Does nothing when the copy has no POS record or the record cannot enter edit mode.
    if (!pos.locate(QStringLiteral("IDENT"), copy.name()) || !pos.edit())
        return;
    pos.setField(QStringLiteral("BREITE"), p.oldbreite);
    pos.setField(QStringLiteral("TIEFE"), p.oldtiefe);
    pos.setField(QStringLiteral("HOEHE"), p.oldhoehe);
    pos.setField(QStringLiteral("SOCKEL"), copied.sockel);
    pos.setField(QStringLiteral("APL"), copied.apl);
    // Commits the edit; the sizes come from the Planner fields, not from the CopiedRecord.
    pos.post();
}

void enable(planner::Planner& p, std::initializer_list<const char*> controls)
{
    for (const char* name : controls)
        p.controls.setEnabled(QLatin1StringView(name), true);
}

} // namespace

// The 3D view's selection marker around an article: its catalogue body, a centimetre more on each side
// of the origin corner's far edges.
void putMarker3D(planner::Planner& p, Node& article)
{
    // Box height is set from the article's depth and box depth from its height, because the box's
    // height axis is the one along which the article's depth runs (REALTIEFE reads y). Example: a
    // 60 cm wide article gives a 62 cm box centred at x = 31, spanning 0 to 62.
    engine::BoxNode& marker = *p.nodes.MARKER3D;
    marker.moveTo(article);
    const float width = float(INFO(p, &article, QStringLiteral("BREITE")).toDouble()) + 2.0f;
    const float depth = float(INFO(p, &article, QStringLiteral("TIEFE")).toDouble()) + 2.0f;
    const float height = float(INFO(p, &article, QStringLiteral("HOEHE")).toDouble()) + 2.0f;
    marker.setWidth(width);
    marker.setHeight(depth);
    marker.setDepth(height);
    marker.setPosition({width / 2.0f, -depth / 2.0f, height / 2.0f});
    marker.setVisible(true);
}

void setMark(Node& article, const QVector4D& colour)
{
    // Changes only the front emission of the node's own material; children keep theirs.
    article.material().own.front.emission = colour;
}

std::vector<Node*> articleNodes(const Node& container)
{
    std::vector<Node*> articles;
    for (const auto& child : container.children()) {
        // Substring match, so any child whose name contains "ARTIKEL" anywhere counts.
        if (child->name().contains(u"ARTIKEL"))
            articles.push_back(child.get());
    }
    return articles;
}

QString articleNumber(const QString& nodeName)
{
    // Example: "ARTIKEL_US60  _3" splits into "ARTIKEL", "US60  ", "3" and gives "US60". Only the
    // second section is used, so "ARTIKEL_A_B_3" gives "A".
    const QStringList sections = nodeName.split(u'_');
    if (sections.size() < 3)
        return {};
    QString number = sections[1];
    while (number.endsWith(u' '))
        number.chop(1);
    return number;
}

QVariant INFO(planner::Planner& p, const Node* ARTIKEL, const QString& FELDNAME)
{
    if (!ARTIKEL)
        return QString();
    const QString number = articleNumber(ARTIKEL->name());
    catalogue::Dataset& articles = p.data->queryALLEARTIKEL;
    // A placeholder for an article the catalogue no longer has answers with the placeholder's values.
    const bool found = articles.locate(QStringLiteral("ARTNR"), number)
        || (p.missingArticles.contains(number) && articles.locate(QStringLiteral("ARTNRNEU"), catalogue::kFRAGEZEICHEN));
    // Reported on every call, so asking a missing article for three fields gives three reports;
    // the placeholder case is not reported.
    if (!found) {
        planner::report(p, number + QStringLiteral("not found"));
        return QString();
    }
    const QVariant value = articles.field(FELDNAME);
    // Null values become empty text as well, so callers never receive a null QVariant.
    return value.isNull() ? QVariant(QString()) : value;
}

float REALBREITE(const Node& article)
{
    // Neither this nor REALTIEFE applies the roll angle, so both measure in the article's own
    // frame.
    return article.localExtents().size().x() * article.scale().x();
}

float REALTIEFE(const Node& article)
{
    return article.localExtents().size().y() * article.scale().y();
}

float REALHOEHE(planner::Planner& p, const Node& article)
{
    // Unlike width and depth, the height comes from the catalogue, so an article it lacks measures
    // 0.
    return float(INFO(p, &article, QStringLiteral("HOEHE")).toDouble()) * article.scale().z();
}

void COPYARTIKEL(planner::Planner& p, float posx, float posy, float posz, float rot,
                 const PositionRecordWriter& generatePOS)
{
    Node* source = p.currentArticle();
    if (!source)
        return;
    planner::MessageBatch batch(p);
    // The source loses its mark before the copy becomes the current article.
    setMark(*source, kMarkWhite);
    // Article loading counts once more, so a copy's sequence number skips one.
    ++p.Counter;
    const QString number = articleNumber(source->name());
    const QVector3D scale = source->scale();
    // Read while the source is still the current article and before loading changes any shared
    // state.
    const CopiedRecord copied = readSourceRecord(p, *source);
    const std::optional<std::vector<QVector2D>> placement = texturePlacement(*source);

    // The y coordinate changes sign on the way to LADEARTIKEL. A nullptr result (a refused
    // catalogue record) ends the copy with the source already unmarked and Counter already
    // advanced.
    MeshNode* copy = LADEARTIKEL(p, number, posx, -posy, posz, rot, false);
    if (!copy)
        return;
    copy->setScale(scale);
    if (placement)
        applyTexturePlacement(*copy, *placement);
    // Without a writer, writeCopyRecord only changes a record that already exists for the copy.
    if (generatePOS)
        generatePOS(p);
    // Runs after generatePOS, so the source's sizes and states replace whatever the new record was
    // given.
    writeCopyRecord(p, *copy, copied);
    planner::run(p.routines.fitArticle, *copy);

    // Planning view: enables the 2D move and rotate controls, hides the parts again (the fresh
    // copy's parts would show) and marks the copy as current; the 3D steps below are skipped.
    if (planningViewActive(p)) {
        enable(p, {"buttonDREHLINKS", "buttonDREHRECHTS", "button25LINKS", "button25RECHTS", "button25vor",
                   "button25back", "buttonPAPIERKORB"});
        HIDEARTIKELCHILDREN(p);
        setMark(*copy, kMarkAquamarine);
        return;
    }
    planner::run(p.routines.PHOTOMODUS);
    putMarker3D(p, *copy);
    // The copy's top edge: its z position plus its unscaled catalogue height.
    p.aktOBERKANTE = copy->position().z() + float(INFO(p, copy, QStringLiteral("HOEHE")).toDouble());
    enable(p, {"button3Dup", "button3Ddown", "button3DLINKS", "button3DRECHTS"});
    // buttonANSCHLAG is enabled only for copies whose tag is positive.
    if (copy->tag() > 0)
        enable(p, {"buttonANSCHLAG"});
    enable(p, {"buttonFRONT1", "buttonFRONT2", "buttonPAPIERKORB"});
    // Loading built poles for the copy; this hides the poles of every article, not only the
    // copy's.
    HIDEUH(p);
}

void ARTIKELZENTRIEREN(planner::Planner& p)
{
    Node* article = p.currentArticle();
    if (!article)
        return;
    float a = float(p.altx);
    // The plan's y runs opposite to the scene's, hence the sign.
    float b = -float(p.alty);
    const float w = REALBREITE(*article);
    const float d = REALTIEFE(*article);
    // Example at roll 0 with w = d = 60 and pointer (100, 200): a = 70, b = −170, so the body
    // spans x 70 to 130 and y −170 to −230, centred on (100, −200).
    const float roll = engine::rightAngleRoll(article->rollAngle());
    if (roll == 0.0f) {
        a -= w / 2.0f;
        b += d / 2.0f;
    } else if (roll == -90.0f) {
        a += d / 2.0f;
        b += w / 2.0f;
    } else if (roll == 180.0f) {
        a += w / 2.0f;
        b -= d / 2.0f;
    } else if (roll == 90.0f) {
        a -= d / 2.0f;
        b -= w / 2.0f;
    }
    // Only x and y change; the height above the floor is kept.
    article->setPosition({a, b, article->position().z()});
}

void HIDEARTIKELCHILDREN(planner::Planner& p)
{
    for (Node* article : articleNodes(*p.nodes.freeformARTIKEL)) {
        // Sets only the alpha of the own material's front diffuse colour; the RGB stays.
        article->material().own.front.diffuse.setW(0.9f);
        for (const auto& child : article->children()) {
            // Only Mesh-kind children are hidden; all other children keep their visibility.
            if (child->kind() == engine::NodeKind::Mesh)
                child->setVisible(false);
        }
    }
}

void DEMARKIEREN(planner::Planner& p)
{
    p.groupstart = false;
    p.dragstart = false;
    p.nodes.hudtextX->setVisible(false);
    p.nodes.hudtextY->setVisible(false);

    for (const char* button : {"button3Dup", "button3Ddown", "button3DLINKS", "button3DRECHTS", "buttonANSCHLAG",
                               "buttonFRONT1", "buttonFRONT2", "buttonDREHLINKS", "buttonDREHRECHTS", "button25LINKS",
                               "button25RECHTS", "button25vor", "button25back", "buttonPAPIERKORB"})
        p.controls.setEnabled(QLatin1StringView(button), false);

    engine::MeshNode& group = *p.nodes.freeformGROUP;
    // Always takes the last child until none is left; the loop ends only because moveTo takes the
    // node out of the group.
    while (group.childCount() > 0)
        group.child(group.childCount() - 1)->moveTo(*p.nodes.freeformARTIKEL);
    // Resets the group's x and y offset and keeps its z.
    group.setPosition({0.0f, 0.0f, group.position().z()});

    // Runs after the group is emptied, so the former group members are unmarked too.
    for (Node* article : articleNodes(*p.nodes.freeformARTIKEL))
        setMark(*article, kMarkWhite);
    p.sonnemarkiert = false;

    p.controls.setCaption(QStringLiteral("labelARTNR"), planner::text(p, planner::texts::noObjectSelected));
    p.controls.setCaption(QStringLiteral("labelT1T2OBJEKTEIGENSCHAFTEN"), QString());
    for (const char* edit : {"editXPOS", "editYPOS", "editZPOS", "editROLLANGLE", "editPITCHANGLE", "editBREITE",
                             "editTIEFE", "editHOEHE"})
        setPanelValue(p, QLatin1StringView(edit), 0.0);
    p.controls.setChecked(QStringLiteral("cbSOCKEL"), false);
    p.controls.setChecked(QStringLiteral("cbAPL"), false);
    for (const char* edit : {"editSOCKELLINKS", "editSOCKELHINTEN", "editSOCKELRECHTS", "editAPLLINKS",
                             "editAPLHINTEN", "editAPLRECHTS"})
        setPanelValue(p, QLatin1StringView(edit), 0.0);
    p.controls.setEnabled(QStringLiteral("panelOBJEKTEIGENSCHAFTEN"), false);

    p.aktARTIKEL = nullptr;
    p.nodes.MARKER3D->setVisible(false);
    // The marker is parked under projectedtextureCAM, away from any article.
    p.nodes.MARKER3D->moveTo(*p.nodes.projectedtextureCAM);
}

void HIDEUH(planner::Planner& p)
{
    for (Node* article : articleNodes(*p.nodes.freeformARTIKEL)) {
        for (const char* pole : {"ANSCHLUSSUHR", "ANSCHLUSSUHL", "ANSCHLUSSUVL", "ANSCHLUSSUVR", "ANSCHLUSSUHM"}) {
            if (Node* node = article->findChild(QLatin1StringView(pole)))
                node->setVisible(false);
        }
    }
}

void setPanelValue(planner::Planner& p, const QString& edit, double value)
{
    // Example: 12.34 in German gives "12,3", padded to "   12,3"; a longer text is not cut.
    p.controls.setText(edit, planner::numberLocale(p.german()).toString(value, 'f', 1).rightJustified(7));
}

} // namespace duxo::scene
