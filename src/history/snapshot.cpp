#include "snapshot.h"

#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "planner/state.h"
#include "plans/position_list.h"
#include "scene/article_ops.h"
#include "scene/camera_reset.h"
#include "scene/room.h"
#include "views/view_modes.h"

#include <QRegularExpression>

#include <array>

namespace duxo::history {

using catalogue::PlainTable;

namespace {

// The stored 3D views of the header: cam1Y ... cubeRAUMFIX3TURN.
bool isViewField(const QString& name)
{
    static const QRegularExpression view(QStringLiteral("^(cam[123][YZ]|cubeRAUMFIX[123](X|Y|Z|TURN))$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return view.match(name).hasMatch();
}

QVariantList withoutViews(const PlainTable& kopf)
{
    if (kopf.rows.isEmpty())
        return {};
    QVariantList row = kopf.rows.first();
    for (int column = 0; column < kopf.columns.size() && column < row.size(); ++column) {
        if (isViewField(kopf.columns[column].name))
            row[column] = QVariant();
    }
    return row;
}

// Where the user looks from: both cameras, the 3D camera's pivot and the stored views.
struct ViewState {
    explicit ViewState(const planner::Planner& p)
        : storedViews(p.camSlots)
        , aktCAM(p.aktCAM)
    {
        const planner::FixedNodes& n = p.nodes;
        if (n.camAUF) {
            planPosition = n.camAUF->position();
            planScale = n.camAUF->sceneScale();
        }
        if (n.cam3D)
            cameraPosition = n.cam3D->position();
        if (n.cubeRAUMFIX) {
            pivotPosition = n.cubeRAUMFIX->position();
            pivotTurn = n.cubeRAUMFIX->turnAngle();
        }
    }

    void restore(planner::Planner& p) const
    {
        p.camSlots = storedViews;
        p.aktCAM = aktCAM;
        planner::FixedNodes& n = p.nodes;
        if (n.camAUF) {
            n.camAUF->setPosition(planPosition);
            n.camAUF->setSceneScale(planScale);
        }
        if (n.cam3D)
            n.cam3D->setPosition(cameraPosition);
        if (n.cubeRAUMFIX) {
            n.cubeRAUMFIX->setPosition(pivotPosition);
            n.cubeRAUMFIX->setTurnAngle(pivotTurn);
        }
    }

    std::array<planner::CameraSlot, 3> storedViews;
    int aktCAM;
    QVector3D planPosition;
    float planScale = 1.0f;
    QVector3D cameraPosition;
    QVector3D pivotPosition;
    float pivotTurn = 0.0f;
};

QString identOf(const PlainTable& pos, const QVariantList& row)
{
    const int column = pos.columnIndex(QStringLiteral("IDENT"));
    return column >= 0 && column < row.size() ? row[column].toString() : QString();
}

// Only what differs is made anew: the articles whose records changed (as opening makes them), and the
// room, colours and textures when the header changed. Articles with unchanged records stay as they are.
bool rebuildChanges(planner::Planner& p, const Snapshot& target)
{
    const Snapshot now = takeSnapshot(p);
    QHash<QString, const QVariantList*> before;
    for (const QVariantList& row : now.pos.rows)
        before.insert(identOf(now.pos, row), &row);
    for (const auto& [table, rows] : {std::pair{&p.data->tableKOPF, &target.kopf}, std::pair{&p.data->tablePOS, &target.pos}}) {
        if (!table->load(*rows)) {
            p.ui.message(planner::text(p, {table->lastError().de, table->lastError().en}));
            return false;
        }
    }
    QSet<QString> kept;
    QSet<int> changed;
    for (int row = 0; row < target.pos.rows.size(); ++row) {
        const QString ident = identOf(target.pos, target.pos.rows[row]);
        const QVariantList* was = before.value(ident);
        if (was && *was == target.pos.rows[row])
            kept.insert(ident);
        else
            changed.insert(row);
    }
    for (engine::Node* container : {p.nodes.freeformARTIKEL, p.nodes.freeformSELFILUM}) {
        for (engine::Node* article : scene::articleNodes(*container)) {
            if (!kept.contains(article->name()))
                container->deleteChild(*article);
        }
    }
    plans::rebuildArticles(p, target.pos, changed);
    if (withoutViews(now.kopf) != withoutViews(target.kopf))
        plans::applyHeader(p, target.kopf);
    planner::run(p.routines.FRONTWECHSEL);
    planner::run(p.routines.GRIFFWECHSEL, p.settings.aktGRIFF);
    return true;
}

} // namespace

Snapshot takeSnapshot(planner::Planner& p)
{
    // Without a catalogue there is no plan.
    if (!p.data)
        return {};
    const std::array<double, 3> room{p.aktRAUMBREITE, p.aktRAUMTIEFE, p.aktRAUMHOEHE};
    return {plans::headerRecord(p, room), p.data->tablePOS.dump()};
}

bool samePlan(const Snapshot& a, const Snapshot& b)
{
    return a.pos.rows == b.pos.rows && withoutViews(a.kopf) == withoutViews(b.kopf);
}

void shareRecords(Snapshot& snapshot, const Snapshot& previous)
{
    const auto share = [](PlainTable& table, const PlainTable& before) {
        // Records keep their order, so an unchanged one is found at its own place, or one place off
        // after an insertion or a deletion before it.
        for (int row = 0; row < table.rows.size(); ++row) {
            for (const int at : {row, row - 1, row + 1}) {
                if (at >= 0 && at < before.rows.size() && before.rows[at] == table.rows[row]) {
                    table.rows[row] = before.rows[at];
                    break;
                }
            }
        }
    };
    share(snapshot.pos, previous.pos);
    share(snapshot.kopf, previous.kopf);
}

bool restoreSnapshot(planner::Planner& p, const Snapshot& snapshot, ViewKept kept)
{
    const ViewState view(p);
    const bool planning = kept == ViewKept::No || scene::planningViewActive(p);
    const QString sortiment = p.aktSORTIMENT;
    const std::array<float, 3> room{p.aktRAUMBREITE, p.aktRAUMTIEFE, p.aktRAUMHOEHE};
    scene::DEMARKIEREN(p);
    if (kept == ViewKept::Yes) {
        if (!rebuildChanges(p, snapshot))
            return false;
    } else if (const std::optional<planner::TextPair> error = plans::rebuildPlan(p, snapshot)) {
        p.ui.message(planner::text(p, *error));
        return false;
    }
    if (kept == ViewKept::Yes)
        view.restore(p);
    // The rebuild leaves the planning view up; the articles take the look of the view the user was in.
    views::speedbuttonPLANENClick(p);
    if (!planning)
        views::speedbutton3DClick(p);
    if (kept == ViewKept::Yes)
        view.restore(p);
    // The view kept for the room before would cut another room off: the cameras start over the room
    // as its generation leaves them.
    if (kept == ViewKept::Yes && room != std::array{p.aktRAUMBREITE, p.aktRAUMTIEFE, p.aktRAUMHOEHE})
        scene::Kameraszurcksetzen1Click(p);
    if (p.aktSORTIMENT != sortiment)
        planner::run(p.routines.LADESORTIMENT, p.aktSORTIMENT);
    scene::checkCollisionSet3(p);
    scene::HIDEUH(p);
    p.ui.render();
    return true;
}

} // namespace duxo::history
