#include "position_list.h"

#include "planner/numbers.h"

#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "planner/state.h"
#include "planner/texts.h"
#include "scene/article_ops.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace duxo::plans {

using engine::Node;
using scene::INFO;

namespace {

bool hasChild(const Node& article, bool (*test)(const QString& name))
{
    return std::any_of(article.children().begin(), article.children().end(),
                       [test](const auto& child) { return test(child->name()); });
}

// 1 = the article has a plinth (worktop) and shows it; the user may set 0 later; -1 = it has none.
int partState(const Node& article, bool (*test)(const QString& name))
{
    return hasChild(article, test) ? 1 : -1;
}

// Plan Y counts from the front wall: the negated second coordinate (never -0, which would show as such).
double planY(const Node& article)
{
    return 0.0 - double(article.position().y());
}

// A size field of the panel: the catalogue size times the node's scale factor.
double panelSize(planner::Planner& p, const Node& article, const QString& field, float factor)
{
    const double catalogue = INFO(p, &article, field).toDouble();
    return factor != 1.0f ? catalogue * factor : catalogue;
}

// A check box with its three overhang fields: enabled while the article has the part, ticked while it
// shows it.
void fillPartSwitch(planner::ControlModel& controls, int state, const QString& box, const QStringList& edits)
{
    const bool has = state > -1;
    controls.setEnabled(box, has);
    controls.setChecked(box, state == 1);
    for (const QString& edit : edits)
        controls.setEnabled(edit, has);
}

void fillPanel(planner::Planner& p, const Node& article, const catalogue::Dataset& record)
{
    planner::ControlModel& c = p.controls;
    const auto info = [&](const char* field) { return INFO(p, &article, QLatin1StringView(field)).toString(); };
    const auto value = [&record](const char* field) { return record.number(QLatin1StringView(field)); };

    c.setCaption(QStringLiteral("labelARTNR"), info("ARTNRNEU"));
    // Composed in the selector's description label and copied, as the selector shows it too.
    const QString description = p.SPRACHE == u"E" ? info("T1E") + u'\r' + info("T2E")
                                                  : info("T1") + u'\r' + info("T2");
    c.setCaption(QStringLiteral("labelT1T2"), description);
    c.setCaption(QStringLiteral("labelT1T2OBJEKTEIGENSCHAFTEN"), description);

    scene::setPanelValue(p, QStringLiteral("editXPOS"), value("X"));
    scene::setPanelValue(p, QStringLiteral("editYPOS"), value("Y"));
    scene::setPanelValue(p, QStringLiteral("editZPOS"), value("Z"));
    scene::setPanelValue(p, QStringLiteral("editROLLANGLE"), value("WINKEL"));
    scene::setPanelValue(p, QStringLiteral("editPITCHANGLE"), value("PITCHANGLE"));
    const QVector3D scale = article.scale();
    scene::setPanelValue(p, QStringLiteral("editBREITE"), panelSize(p, article, QStringLiteral("BREITE"), scale.x()));
    scene::setPanelValue(p, QStringLiteral("editTIEFE"), panelSize(p, article, QStringLiteral("TIEFE"), scale.y()));
    scene::setPanelValue(p, QStringLiteral("editHOEHE"), panelSize(p, article, QStringLiteral("HOEHE"), scale.z()));

    fillPartSwitch(c, record.integer(QStringLiteral("SOCKEL")), QStringLiteral("cbSOCKEL"),
                   {QStringLiteral("editSOCKELHINTEN"), QStringLiteral("editSOCKELLINKS"),
                    QStringLiteral("editSOCKELRECHTS")});
    fillPartSwitch(c, record.integer(QStringLiteral("APL")), QStringLiteral("cbAPL"),
                   {QStringLiteral("editAPLHINTEN"), QStringLiteral("editAPLLINKS"), QStringLiteral("editAPLRECHTS")});

    const bool accent = record.integer(QStringLiteral("FRONTNR")) == 2;
    c.setDown(QStringLiteral("buttonFRONT1"), !accent);
    c.setDown(QStringLiteral("buttonFRONT2"), accent);

    for (const char* overhang : {"SOCKELHINTEN", "SOCKELLINKS", "SOCKELRECHTS", "APLLINKS", "APLRECHTS", "APLHINTEN"})
        scene::setPanelValue(p, QStringLiteral("edit%1").arg(QLatin1StringView(overhang)), value(overhang));
}

} // namespace

bool generatePOS(planner::Planner& p)
{
    const Node* article = p.currentArticle();
    if (!article)
        return false;
    catalogue::TableDataset& pos = p.data->tablePOS;
    if (!pos.append())
        return false;
    const auto info = [&](const char* field) { return INFO(p, article, QLatin1StringView(field)); };
    // The count includes the appended record; nothing reads the number back.
    pos.setField(QStringLiteral("POS"), pos.count() + 1);
    pos.setField(QStringLiteral("IDENT"), article->name());
    pos.setField(QStringLiteral("ARTNR"), info("ARTNR"));
    pos.setField(QStringLiteral("ARTNRNEU"), info("ARTNRNEU"));
    pos.setField(QStringLiteral("BREITE"), info("BREITE"));
    // A wall element reaches from floor to ceiling.
    pos.setField(QStringLiteral("HOEHE"), article->name().contains(u"ARTIKEL_WELE") ? QVariant(double(p.aktRAUMHOEHE))
                                                                                    : info("HOEHE"));
    pos.setField(QStringLiteral("TIEFE"), info("TIEFE"));
    pos.setField(QStringLiteral("ANSCHLAG"), info("ANSCHLAG"));
    pos.setField(QStringLiteral("FRONTNR"), 1);
    for (const char* overhang : {"SOCKELHINTEN", "SOCKELLINKS", "SOCKELRECHTS", "APLLINKS", "APLRECHTS", "APLHINTEN"})
        pos.setField(QLatin1StringView(overhang), 0.0);
    pos.setField(QStringLiteral("SOCKEL"), partState(*article, [](const QString& n) { return n.startsWith(u"S_"); }));
    pos.setField(QStringLiteral("APL"), partState(*article, [](const QString& n) { return n.contains(u"A_"); }));
    return pos.post();
}

bool updatePOS(planner::Planner& p)
{
    const Node* article = p.currentArticle();
    if (!article)
        return false;
    catalogue::TableDataset& pos = p.data->tablePOS;
    // A new plan's list lives in the database; an opened plan's only in the loaded file data.
    if (p.newPlan)
        pos.requery();
    // Never into another article's record: without its own there is nothing to write.
    if (!pos.locate(QStringLiteral("IDENT"), article->name()) || !pos.edit())
        return false;
    const QVector3D at = article->position();
    pos.setField(QStringLiteral("X"), double(at.x()));
    pos.setField(QStringLiteral("Y"), planY(*article));
    pos.setField(QStringLiteral("Z"), double(at.z()));
    pos.setField(QStringLiteral("WINKEL"), double(article->rollAngle()));
    pos.setField(QStringLiteral("PITCHANGLE"), double(article->pitchAngle()));
    pos.setField(QStringLiteral("ANSCHLAG"), QString::number(article->tag()));
    if (!pos.post())
        return false;
    fillPanel(p, *article, pos);
    return true;
}

catalogue::PlainTable headerRecord(planner::Planner& p, const std::array<double, 3>& room)
{
    catalogue::PlainTable kopf;
    kopf.columns = p.data->tableKOPF.dump().columns;
    QVariantList& row = kopf.rows.emplaceBack(kopf.columns.size());
    const auto set = [&kopf, &row](const QString& field, const QVariant& value) {
        if (const int column = kopf.columnIndex(field); column >= 0)
            row[column] = value;
    };
    set(QStringLiteral("VERSION"), QStringLiteral("17b"));
    set(QStringLiteral("SORTIMENT"), p.aktSORTIMENT);
    set(QStringLiteral("RAUMBREITE"), room[0]);
    set(QStringLiteral("RAUMTIEFE"), room[1]);
    set(QStringLiteral("RAUMHOEHE"), room[2]);
    for (const char* setting : {"FRONT", "FRONT2", "APL", "KORPUS", "SOCKEL", "REGAL", "NISCHE", "LH", "FLIESE",
                                "DEKOFARBE", "GRIFF", "BODEN", "WAND", "WELE", "DECKE"})
        set(QLatin1StringView(setting), *p.settings.byField(QLatin1StringView(setting)));
    for (std::size_t i = 0; i < p.camSlots.size(); ++i) {
        const planner::CameraSlot& slot = p.camSlots[i];
        const std::size_t n = i + 1;
        set(QStringLiteral("cam%1Y").arg(n), double(slot.camY));
        set(QStringLiteral("cam%1Z").arg(n), double(slot.camZ));
        set(QStringLiteral("cubeRAUMFIX%1X").arg(n), double(slot.pivotX));
        set(QStringLiteral("cubeRAUMFIX%1Y").arg(n), double(slot.pivotY));
        set(QStringLiteral("cubeRAUMFIX%1Z").arg(n), double(slot.pivotZ));
        set(QStringLiteral("cubeRAUMFIX%1TURN").arg(n), double(slot.pivotTurn));
    }
    const QVector3D sun = p.nodes.sphereSONNE->position();
    set(QStringLiteral("sphereSONNEX"), double(sun.x()));
    set(QStringLiteral("sphereSONNEZ"), double(sun.z()));
    return kopf;
}

bool GENERIEREKOPF(planner::Planner& p)
{
    // The room the planner has, not the room panel's texts: those may hold a size typed and then
    // cancelled, which would open as another room.
    return p.data->tableKOPF.load(headerRecord(p, {p.aktRAUMBREITE, p.aktRAUMTIEFE, p.aktRAUMHOEHE}));
}

} // namespace duxo::plans
