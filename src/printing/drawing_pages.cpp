/*
 * Lays out the printed plan and the wall elevations at a fixed drawing scale. placeAtScale tries
 * kDrawingScales in order and keeps the first scale at which the dimension drawing and the drawn
 * area fit kDrawingArea, centring the result; if none fits, the last scale is kept. addScaledPlan
 * crops the planning view's picture to the room rectangle that noteRoomPlace stored in it, then
 * draws walls, dimension chains and a scale bar. elevationPages draws one page per elevation with
 * its articles as boxes, and both use addDrawing and addScaleBar.
 */
#include "drawing_pages.h"

#include "planner/numbers.h"
#include "planner/state.h"
#include "views/elevations.h"
#include "views/plan_dimensions.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace duxo::printing {

namespace {

using views::Chain;
using views::DimensionDrawing;
using views::DimensionStyle;

// Sizes on paper, page units (0.01 mm): measures 2.5 mm high, article numbers 2 mm.
constexpr double kMeasureFont = 250.0;
constexpr double kNumberFont = 200.0;
constexpr double kWallThickness = 15.0; // cm, as the room's walls are built
// Line widths are in page units, so 10 is 0.1 mm on paper.
constexpr double kThinLine = 10.0;
constexpr double kLine = 20.0;
constexpr double kThickLine = 40.0;
constexpr int kTitleFontSize = 10;

double textWidth(double fontHeight, const QString& text)
{
    // Fonts need a graphical application; a page laid out without one (a plain unit test) estimates.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return fontHeight * 0.6 * text.size();
    QFont font;
    font.setPixelSize(int(fontHeight));
    return QFontMetricsF(font).horizontalAdvance(text);
}

DimensionStyle paperStyle(double firstRow)
{
    DimensionStyle style;
    // The plan passes a first row beyond the outer wall face, and the elevations pass a fixed 250.
    style.firstRow = firstRow;
    style.rowGap = 120.0;
    style.textHeight = kMeasureFont * 1.25;
    style.textGap = 60.0;
    style.tick = 90.0;
    style.extensionOverrun = 90.0;
    // 40 units of padding keep neighbouring measure texts from touching.
    style.textWidth = [](const QString& text) { return textWidth(kMeasureFont, text) + 40.0; };
    return style;
}

void addDrawing(Page& page, const DimensionDrawing& drawing)
{
    for (const views::DimensionStroke& s : drawing.strokes)
        page.line(s.line, s.tick ? kLine * 1.5 : kThinLine);
    for (const views::DimensionLabel& label : drawing.labels) {
        // A measure on the floor of the plan stands on white, so the picture never hides it.
        if (label.kind == views::ChainKind::Free)
            page.fill(label.box, 255);
        page.label(label.box, kMeasureFont, label.text);
    }
}

void outline(Page& page, const QRectF& r, double width)
{
    page.line(QLineF(r.topLeft(), r.topRight()), width);
    page.line(QLineF(r.topRight(), r.bottomRight()), width);
    page.line(QLineF(r.bottomRight(), r.bottomLeft()), width);
    page.line(QLineF(r.bottomLeft(), r.topLeft()), width);
}

// The layout at the largest scale whose drawing fits the area, centred in it.
struct Placed {
    int scale = 0;
    QTransform toPage;
    DimensionDrawing drawing;
};

template <typename Layout, typename Extent>
Placed placeAtScale(const Layout& layout, const Extent& extent)
{
    Placed placed;
    for (int scale : kDrawingScales) {
        const double s = unitsPerCm(scale);
        const QTransform trial = extent(s);
        // The mapped area is united with the drawing's bounds, so chains outside the room count
        // toward the fit. Example: a 500×400 cm room with walls is 530×430. At 1:20 (50 units per
        // cm) it is 26500×21500; at 1:25 it is 21200×17200, both too tall for 16000. At 1:50 it is
        // 10600×8600 and fits.
        QRectF bounds = layout(trial).bounds().united(trial.mapRect(extent.area()));
        placed.scale = scale;
        const QPointF shift = kDrawingArea.center() - bounds.center();
        placed.toPage = trial * QTransform::fromTranslate(shift.x(), shift.y());
        // When nothing fits, the loop ends on the last scale, 1:100, and its transform is kept
        // even though it overflows.
        if (bounds.width() <= kDrawingArea.width() && bounds.height() <= kDrawingArea.height())
            break;
    }
    // The drawing is laid out again with the final, shifted transform, because the trial layouts
    // had no shift.
    placed.drawing = layout(placed.toPage);
    return placed;
}

QString scaleText(const planner::Planner& p, int scale)
{
    return p.tr(QStringLiteral("Maßstab 1:%1"), QStringLiteral("Scale 1:%1")).arg(scale);
}

// The scale in words and a bar of alternating black and white half metres (whole metres at 1:100).
void addScaleBar(const planner::Planner& p, Page& page, int scale)
{
    page.text(QPoint(1000, int(kScaleBarTop)), 9, scaleText(p, scale));
    // At 1:50 a step is 50 cm × 20 units per cm = 1000 units, so four steps show 2 m. At 1:100 a
    // step is 1 m, so the bar shows 4 m.
    const double step = (scale >= 100 ? 100.0 : 50.0) * unitsPerCm(scale);
    const int steps = 4;
    const double left = 6000.0, top = kScaleBarTop + 50.0, height = 150.0;
    for (int i = 0; i < steps; ++i)
        page.fill(QRectF(left + i * step, top, step, height), i % 2 == 0 ? 0 : 255, kThinLine);
    const QLocale locale = planner::numberLocale(p.german());
    for (int i = 0; i <= steps; ++i) {
        // This converts back to metres. At 1:50 the mark at i = 1 is 1000 / 20 / 100 = 0.5.
        const double metres = i * step / unitsPerCm(scale) / 100.0;
        // Only the last mark gets the " m" unit, and 'g' with 3 digits drops trailing zeros.
        const QString text = locale.toString(metres, 'g', 3) + (i == steps ? QStringLiteral(" m") : QString());
        const double w = textWidth(kNumberFont, text) + 40.0;
        // Each label's box is centred on its mark, just below the bar.
        page.label(QRectF(left + i * step - w / 2.0, top + height + 20.0, w, kNumberFont * 1.25), kNumberFont, text);
    }
}

QString wallName(const planner::Planner& p, views::Wall wall)
{
    switch (wall) {
    case views::Wall::Front:
        return p.tr(QStringLiteral("Wandansicht vorne"), QStringLiteral("Elevation of the front wall"));
    case views::Wall::Right:
        return p.tr(QStringLiteral("Wandansicht rechts"), QStringLiteral("Elevation of the right wall"));
    case views::Wall::Back:
        return p.tr(QStringLiteral("Wandansicht hinten"), QStringLiteral("Elevation of the back wall"));
    case views::Wall::Left:
        break;
    }
    // Left, and any value the switch does not list, get the left wall's name.
    return p.tr(QStringLiteral("Wandansicht links"), QStringLiteral("Elevation of the left wall"));
}

// An article as the elevation draws it: a white body with a black outline, the plinth and worktop of
// base units, the frame of a window, the swing of a door, and its number where it fits.
void addElevationItem(Page& page, const QTransform& toPage, const views::ElevationItem& item)
{
    // mapRect returns a normalised rectangle, so the elevation's flipped y axis still gives top
    // above bottom.
    const QRectF body = toPage.mapRect(QRectF(QPointF(item.from, item.bottom), QPointF(item.to, item.top)));
    page.fill(body, 255, kLine);
    const auto across = [&](double height) {
        const double y = toPage.map(QPointF(0, height)).y();
        page.line(QLineF(body.left(), y, body.right(), y), kThinLine);
    };
    switch (item.kind) {
    case views::PlanKind::Base:
        // A plinth line is drawn only for a base unit standing on the floor and taller than three
        // plinths.
        if (item.bottom <= 0.0 && item.top > views::kPlinthHeight * 3)
            across(views::kPlinthHeight);
        // The worktop edge is drawn 4 cm below the unit's top.
        across(item.top - 4.0);
        break;
    case views::PlanKind::Tall:
        if (item.bottom <= 0.0)
            across(views::kPlinthHeight);
        break;
    case views::PlanKind::Window: {
        // The window frame is 5 cm in room units, scaled by the transform's x factor.
        const double frame = 5.0 * std::abs(toPage.m11());
        outline(page, body.adjusted(frame, frame, -frame, -frame), kThinLine);
        break;
    }
    case views::PlanKind::Door:
        // The door swing is two lines from the left corners to the middle of the right edge.
        page.line(QLineF(body.bottomLeft(), QPointF(body.right(), body.center().y())), kThinLine);
        page.line(QLineF(body.topLeft(), QPointF(body.right(), body.center().y())), kThinLine);
        break;
    default:
        break;
    }
    const double w = textWidth(kNumberFont, item.number) + 40.0;
    const double h = kNumberFont * 1.25;
    // Windows and doors get no number. An article gets its number only when the label is smaller
    // than its body.
    if (item.kind != views::PlanKind::Window && item.kind != views::PlanKind::Door && w < body.width()
        && h < body.height())
        page.label(QRectF(body.center().x() - w / 2.0, body.top() + h * 0.5, w, h), kNumberFont, item.number);
}

} // namespace

void noteRoomPlace(const planner::Planner& p, QImage& picture)
{
    // Without a picture or a viewer width there is no ratio, so nothing is noted. addScaledPlan
    // then falls back to fitting the whole picture.
    if (picture.isNull() || p.viewerWidth <= 0)
        return;
    const QTransform toViewer = views::planToViewer(p);
    if (toViewer.isIdentity())
        return;
    // The ratio converts viewer pixels to picture pixels. A 2000-pixel picture of a 1000-pixel
    // viewer gives 2.
    const double ratio = double(picture.width()) / p.viewerWidth;
    const QRectF room = toViewer.mapRect(QRectF(0, 0, p.aktRAUMBREITE, p.aktRAUMTIEFE));
    // The rectangle is stored as four space-separated numbers, which addScaledPlan splits back
    // apart.
    picture.setText(kRoomPlaceKey, QStringLiteral("%1 %2 %3 %4")
                                       .arg(room.x() * ratio)
                                       .arg(room.y() * ratio)
                                       .arg(room.width() * ratio)
                                       .arg(room.height() * ratio));
}

void addScaledPlan(planner::Planner& p, Page& page, const QImage& picture, const views::RoomPlan& room)
{
    const QStringList place = picture.text(kRoomPlaceKey).split(u' ');
    QRectF inPicture;
    if (place.size() == 4)
        inPicture = QRectF(place[0].toDouble(), place[1].toDouble(), place[2].toDouble(), place[3].toDouble());
    if (picture.isNull() || !inPicture.isValid()) {
        page.picture(Box{1000, 3000, 28700, 20000}, picture);
        return;
    }
    const std::vector<Chain> chains = views::planChains(room);
    const QLocale locale = planner::numberLocale(p.german());
    const QRectF roomRect(0, 0, room.width, room.depth);
    const auto layout = [&](const QTransform& toPage) {
        const double s = toPage.m11();
        std::vector<QRectF> footprints;
        for (const views::PlanItem& item : room.items)
            footprints.push_back(toPage.mapRect(item.footprint));
        // The first chain row starts 150 units outside the outer wall face: 15 cm times the scale,
        // plus the gap.
        return views::layoutDimensions(chains, toPage, paperStyle(kWallThickness * s + 150.0), locale, footprints);
    };
    struct Extent {
        QRectF room;
        // The area includes 15 cm of wall on every side, so the walls count toward the fit as well
        // as the room.
        QRectF area() const { return room.adjusted(-kWallThickness, -kWallThickness, kWallThickness, kWallThickness); }
        QTransform operator()(double s) const { return QTransform::fromScale(s, s); }
    } extent{roomRect};
    const Placed placed = placeAtScale(layout, extent);

    const QRectF onPage = placed.toPage.mapRect(roomRect);
    // The room's rectangle on the page is rounded to whole page units for the picture box. Only
    // the room's part of the picture is copied.
    page.picture(Box{int(std::lround(onPage.left())), int(std::lround(onPage.top())), int(std::lround(onPage.right())),
                     int(std::lround(onPage.bottom()))},
                 picture.copy(inPicture.toAlignedRect()));
    // The walls: their inner and outer faces.
    const double wall = kWallThickness * placed.toPage.m11();
    outline(page, onPage, kThickLine);
    outline(page, onPage.adjusted(-wall, -wall, wall, wall), kLine);
    addDrawing(page, placed.drawing);
    addScaleBar(p, page, placed.scale);
}

std::vector<Page> elevationPages(planner::Planner& p, const Page& header, const views::RoomPlan& room)
{
    std::vector<Page> pages;
    const QLocale locale = planner::numberLocale(p.german());
    for (const views::Elevation& e : views::elevations(room)) {
        const std::vector<Chain> chains = views::elevationChains(e);
        const QRectF wallRect(0, 0, e.length, e.height);
        const auto layout = [&](const QTransform& toPage) {
            // Elevations pass no footprints to the layout, unlike the plan.
            return views::layoutDimensions(chains, toPage, paperStyle(250.0), locale);
        };
        struct Extent {
            QRectF wall;
            QRectF area() const { return wall; }
            // Heights count upward, the page downward.
            QTransform operator()(double s) const { return QTransform(s, 0, 0, -s, 0, 0); }
        } extent{wallRect};
        const Placed placed = placeAtScale(layout, extent);

        Page page = header;
        // The title names the wall and the scale chosen for this page.
        page.text(QPoint(5000, 2600), kTitleFontSize, wallName(p, e.wall) + QStringLiteral(" – ") + scaleText(p, placed.scale));
        const QTransform& t = placed.toPage;
        for (const views::ElevationItem& item : e.items)
            addElevationItem(page, t, item);
        // Floor, ceiling and the wall's ends.
        page.line(QLineF(t.map(QPointF(0, 0)), t.map(QPointF(e.length, 0))), kThickLine * 1.5);
        page.line(QLineF(t.map(QPointF(0, e.height)), t.map(QPointF(e.length, e.height))), kLine);
        page.line(QLineF(t.map(QPointF(0, 0)), t.map(QPointF(0, e.height))), kThickLine);
        page.line(QLineF(t.map(QPointF(e.length, 0)), t.map(QPointF(e.length, e.height))), kThickLine);
        addDrawing(page, placed.drawing);
        addScaleBar(p, page, placed.scale);
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace duxo::printing
