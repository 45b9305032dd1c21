#include "plan_dimensions.h"

#include "catalogue/datasets.h"
#include "engine/camera.h"
#include "engine/nodes.h"
#include "planner/numbers.h"
#include "planner/state.h"
#include "scene/article_ops.h"
#include "scene/camera_reset.h"

#include <QFontMetricsF>
#include <QTimer>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <numbers>

namespace duxo::views {

namespace {

// Heights that sort the articles into the levels an installer measures: a wall unit hangs at 147 cm,
// a dresser stands on the worktop (86 or 92 cm), a tall unit reaches past the wall units' bottom.
constexpr double kUpperFrom = 80.0;
constexpr double kTallFrom = 140.0;
// Light strips and the like are a few millimetres thick: nothing an installer measures in the plan.
constexpr double kThinnest = 3.0;

bool isPlanItem(const QString& nodeName, const QString& artnr)
{
    // Finishes of the room rather than furniture: wall linings and beams, tiles, niche back panels,
    // lights.
    if (nodeName.contains(u"ARTIKEL_WELE") || nodeName.contains(u"ARTIKEL_yyBALKEN"))
        return false;
    for (const char* finish : {"FLS", "NR", "NG", "LED", "SPOT"})
        if (artnr.startsWith(QLatin1StringView(finish)))
            return false;
    return true;
}

// The planning camera as the fit to the room leaves it, and as the chains' fit left it last.
struct CameraPlace {
    float scale = 0.0f;
    float x = 0.0f;
    float z = 0.0f;
    bool operator==(const CameraPlace&) const = default;
};

CameraPlace placeOf(const engine::CameraNode& camera)
{
    return {camera.sceneScale(), camera.position().x(), camera.position().z()};
}

bool atRoomFit(const planner::Planner& p, const engine::CameraNode& camera)
{
    const float w = float(p.viewerWidth), h = float(p.viewerHeight);
    const float fitted = std::min(w / h, h / w) * 550.0f / std::max(p.aktRAUMBREITE, p.aktRAUMTIEFE);
    const CameraPlace now = placeOf(camera);
    return std::abs(now.scale - fitted) <= fitted * 1e-5f && now.x == p.aktRAUMBREITE / 2.0f
        && now.z == p.aktRAUMTIEFE / 2.0f;
}

std::optional<CameraPlace> chainsFit;

// Leaves the chains' fit for the room's fit when the chains go.
void showDimensions(planner::Planner& p, bool shown)
{
    p.controls.setChecked(kDimensionsOption, shown);
    p.controls.setChecked(kDimensionsMenu, shown);
    if (!shown && p.nodes.camAUF && chainsFit && placeOf(*p.nodes.camAUF) == *chainsFit)
        scene::CAMAUFEINBOXEN(p);
    p.ui.render();
}

} // namespace

bool dimensionsShown(const planner::Planner& p)
{
    return p.controls.isChecked(kDimensionsOption);
}

void optionBEMASSUNGClick(planner::Planner& p)
{
    showDimensions(p, dimensionsShown(p));
}

void Bemassung1Click(planner::Planner& p)
{
    showDimensions(p, !dimensionsShown(p));
}

// Written past the listeners: the box would flicker in the window for a picture nobody sees drawn.
HiddenDimensions::HiddenDimensions(planner::Planner& p)
    : m_p(p)
    , m_shown(dimensionsShown(p))
{
    m_p.controls[kDimensionsOption].checked = false;
}

HiddenDimensions::~HiddenDimensions()
{
    m_p.controls[kDimensionsOption].checked = m_shown;
}

QRectF planFootprint(const engine::Node& article)
{
    const double B = scene::REALBREITE(article);
    const double T = scene::REALTIEFE(article);
    const double a = article.position().x();
    const double P = -article.position().y();
    const double angle = article.rollAngle() * std::numbers::pi / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    // Right angles exactly, so that an article at 90 degrees ends where its neighbour begins.
    const auto tidy = [](double v) { return std::abs(v) < 1e-9 ? 0.0 : v; };
    double minX = 1e30, maxX = -1e30, minZ = 1e30, maxZ = -1e30;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{B, 0.0}, std::pair{B, -T}, std::pair{0.0, -T}}) {
        const double rx = a + tidy(x * c - y * s);
        const double rz = P - tidy(x * s + y * c);
        minX = std::min(minX, rx);
        maxX = std::max(maxX, rx);
        minZ = std::min(minZ, rz);
        maxZ = std::max(maxZ, rz);
    }
    return QRectF(QPointF(minX, minZ), QPointF(maxX, maxZ));
}

const PlanReader::Facts& PlanReader::facts(planner::Planner& p, const QString& artnr)
{
    auto it = m_facts.find(artnr);
    if (it != m_facts.end())
        return *it;
    Facts f;
    if (p.data) {
        // The query's current record belongs to the catalogue's selector: put it back.
        catalogue::Dataset& all = p.data->queryALLEARTIKEL;
        const int kept = all.position();
        if (all.locate(QStringLiteral("ARTNR"), artnr)) {
            f.typ = all.text(QStringLiteral("TYP"));
            f.shown = all.text(QStringLiteral("ARTNRNEU"));
            f.height = all.number(QStringLiteral("HOEHE"));
        }
        all.moveTo(kept);
    }
    if (f.shown.isEmpty())
        f.shown = artnr;
    return *m_facts.insert(artnr, f);
}

void PlanReader::add(planner::Planner& p, const engine::Node& article, RoomPlan& room)
{
    const QString name = article.name();
    const QString artnr = scene::articleNumber(name);
    if (!isPlanItem(name, artnr))
        return;
    const Facts& f = facts(p, artnr);
    PlanItem item;
    item.artnr = artnr;
    item.number = f.shown;
    item.footprint = planFootprint(article);
    item.size = QSizeF(scene::REALBREITE(article), scene::REALTIEFE(article));
    item.angle = article.rollAngle();
    item.bottom = article.position().z();
    item.top = item.bottom + f.height * article.scale().z();
    if (item.top - item.bottom < kThinnest || item.footprint.width() <= 0.0 || item.footprint.height() <= 0.0)
        return;
    if (name.contains(u"xxF"))
        item.kind = PlanKind::Window;
    else if (name.contains(u"xxT"))
        item.kind = PlanKind::Door;
    else if (name.contains(u"xx"))
        return; // other room elements
    else if (f.typ == u"DEKO")
        item.kind = PlanKind::Loose;
    else if (item.bottom >= kUpperFrom)
        item.kind = PlanKind::Upper;
    else if (item.top > kTallFrom)
        item.kind = PlanKind::Tall;
    else if (f.typ == u"EGERAET")
        item.kind = PlanKind::Appliance;
    else
        item.kind = PlanKind::Base;
    room.items.push_back(std::move(item));
}

RoomPlan PlanReader::read(planner::Planner& p)
{
    RoomPlan room;
    room.width = p.aktRAUMBREITE;
    room.depth = p.aktRAUMTIEFE;
    room.height = p.aktRAUMHOEHE;
    // Windows and doors stand apart while the 3D view is lit, a group apart while it is selected.
    for (const engine::MeshNode* container :
         {p.nodes.freeformARTIKEL, p.nodes.freeformGROUP, p.nodes.freeformSELFILUM}) {
        if (!container)
            continue;
        for (const engine::Node* article : scene::articleNodes(*container))
            add(p, *article, room);
    }
    return room;
}

QTransform planToViewer(const planner::Planner& p)
{
    const engine::CameraNode* camera = p.nodes.camAUF;
    if (!camera || p.viewerWidth <= 0 || p.viewerHeight <= 0 || !p.nodes.projectedtextureCAM)
        return {};
    const QVector3D origin = p.nodes.projectedtextureCAM->absolutePosition();
    const auto pixel = [&](float x, float z) {
        return engine::project(*camera, p.viewerWidth, p.viewerHeight, origin + QVector3D(x, 0.0f, z)).pixel;
    };
    // The planning camera looks straight down: the plan maps onto the picture by scale and shift.
    const QPointF o = pixel(0, 0);
    const QPointF ex = pixel(100, 0) - o;
    const QPointF ez = pixel(0, 100) - o;
    return QTransform(ex.x() / 100.0, ex.y() / 100.0, ez.x() / 100.0, ez.y() / 100.0, o.x(), o.y());
}

void paintPlanDimensions(QPainter& painter, planner::Planner& p, PlanReader& reader)
{
    if (!dimensionsShown(p) || p.currentCamera != p.nodes.camAUF || !scene::planningViewActive(p))
        return;
    const QTransform toViewer = planToViewer(p);
    if (toViewer.isIdentity())
        return;
    const RoomPlan room = reader.read(p);
    const std::vector<Chain> chains = planChains(room);
    if (chains.empty())
        return;

    QFont font = painter.font();
    font.setPixelSize(11);
    const QFontMetricsF metrics(font);
    DimensionStyle style;
    // The chains start beyond the walls' thickness (15 cm) and never closer than a few pixels.
    const double pixelsPerCm = std::hypot(toViewer.m11(), toViewer.m12());
    style.firstRow = std::max(8.0, 15.0 * pixelsPerCm + 4.0);
    style.rowGap = 4.0;
    style.textHeight = metrics.height();
    style.textGap = 2.0;
    style.tick = 3.0;
    style.textWidth = [&metrics](const QString& text) { return metrics.horizontalAdvance(text) + 2.0; };
    std::vector<QRectF> footprints;
    footprints.reserve(room.items.size());
    for (const PlanItem& item : room.items)
        footprints.push_back(toViewer.mapRect(item.footprint));
    const DimensionDrawing drawing =
        layoutDimensions(chains, toViewer, style, planner::numberLocale(p.german()), footprints);

    // The room's fit leaves too little margin for the chains: zoom out once so that they fit, and draw
    // again. A view the user zoomed or moved is left as it is.
    engine::CameraNode& camera = *p.nodes.camAUF;
    const QRectF roomOnScreen = toViewer.mapRect(QRectF(0, 0, room.width, room.depth));
    const QRectF needed = drawing.bounds().united(roomOnScreen);
    const double pad = 6.0;
    if (atRoomFit(p, camera) && !QRectF(pad, pad, p.viewerWidth - 2 * pad, p.viewerHeight - 2 * pad).contains(needed)) {
        const double marginX = needed.width() - roomOnScreen.width();
        const double marginY = needed.height() - roomOnScreen.height();
        const double fitted = std::min((p.viewerWidth - 2 * pad - marginX) / room.width,
                                       (p.viewerHeight - 2 * pad - marginY) / room.depth);
        if (fitted > 0.0) {
            camera.setSceneScale(float(camera.sceneScale() * fitted / pixelsPerCm));
            // The margins keep their pixels: the room moves off the middle by half their difference.
            const QPointF off = needed.center() - roomOnScreen.center();
            camera.setPosition({float(room.width / 2.0 + off.x() / fitted), camera.position().y(),
                                float(room.depth / 2.0 + off.y() / fitted)});
            chainsFit = placeOf(camera);
            QTimer::singleShot(0, [&p] { p.ui.render(); });
        }
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    const QColor outside(235, 235, 235);
    const QColor inside(20, 60, 140);
    for (const DimensionStroke& stroke : drawing.strokes) {
        painter.setPen(QPen(stroke.kind == ChainKind::Free ? inside : outside, stroke.tick ? 1.5 : 1.0));
        painter.drawLine(stroke.line);
    }
    for (const DimensionLabel& label : drawing.labels) {
        const bool free = label.kind == ChainKind::Free;
        if (free)
            painter.fillRect(label.box, QColor(255, 255, 255, 220));
        painter.setPen(free ? inside : outside);
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    }
    painter.restore();
}

} // namespace duxo::views
