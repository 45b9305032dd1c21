/*
 * Draws the planner's pictograms with QPainter on a fixed 24-unit grid and turns them into pixmaps
 * and icons. iconPixmap makes a transparent square pixmap, scales the painter so the grid fills
 * it, and lets drawIcon paint one case of its switch; small helpers draw arrows, arrow heads, the
 * cube and the numbered fronts. icon renders five sizes in the theme's icon colour and adds a
 * greyed copy of each for the disabled state. The Pen helper shares the painter and the base
 * colour between steps, and each step sets its pen or brush before it draws.
 */
#include "icons.h"

#include "theme.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace duxo::ui {

namespace {

// Every icon is drawn on a 24 × 24 grid.
constexpr qreal kGrid = 24.0;

// Both calls replace the pen and the brush together, so what a later shape looks like depends only
// on the last call made.
struct Pen {
    QPainter& p;
    QColor colour;

    // Outline mode: round caps and joins soften strokes at small sizes, and clearing the brush
    // leaves closed shapes hollow. The width is in grid units and scales with the painter.
    void stroke(qreal width = 1.8)
    {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
    }
    // Filled mode with no outline; the fill colour need not be the base colour, as the accent
    // areas show.
    void fill(const QColor& c)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
    }
};

// Draws two strokes back from the tip, a V opening against the heading angleDeg (degrees, 0 to the
// right, y down), with the current pen. `back` runs size units opposite the heading and `side` is
// perpendicular at three quarters of size: for angle 0 and size 4.5 the strokes end at tip +
// (−4.5, ±3.375).
void arrowHead(QPainter& p, QPointF tip, qreal angleDeg, qreal size = 4.5)
{
    const qreal a = qDegreesToRadians(angleDeg);
    const QPointF back(-std::cos(a) * size, -std::sin(a) * size);
    const QPointF side(-std::sin(a) * size * 0.75, std::cos(a) * size * 0.75);
    p.drawLine(tip, tip + back + side);
    p.drawLine(tip, tip + back - side);
}

// A straight arrow from `from` to `to`.
void arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QPointF d = to - from;
    // atan2 of the shaft's vector gives its heading, so the head points from `from` to `to`; equal
    // points give atan2(0, 0) = 0 and a head pointing right.
    arrowHead(p, to, qRadiansToDegrees(std::atan2(d.y(), d.x())));
}

// A small cube seen from the front and above, the 3D panel's sign.
void cube(Pen& pen, QPointF at, qreal s)
{
    // `s` is the front face's side; `at` is the top-left corner of the top face's bounding box,
    // and the front square starts 0.35·s below it.
    QPainter& p = pen.p;
    // The top face is a parallelogram whose back edge is shifted right and up by 0.35·s against
    // the front edge.
    const QPolygonF top{at + QPointF(0, s * 0.35), at + QPointF(s * 0.35, 0), at + QPointF(s * 1.35, 0),
                        at + QPointF(s, s * 0.35)};
    // Filled first, then outlined: the second drawPolygon lays the outline over the accent fill.
    pen.fill(theme::kIconAccent);
    p.drawPolygon(top);
    pen.stroke(1.4);
    p.drawRect(QRectF(at + QPointF(0, s * 0.35), QSizeF(s, s)));
    p.drawPolygon(top);
    // The right face: a vertical back edge, then a diagonal back to the front square's
    // bottom-right corner at (s, 1.35·s).
    p.drawLine(at + QPointF(s * 1.35, 0), at + QPointF(s * 1.35, s));
    p.drawLine(at + QPointF(s * 1.35, s), at + QPointF(s, s * 1.35));
}

// Three quarters of a circle with an arrow head at its end.
void circularArrow(QPainter& p, bool counterClockwise)
{
    // Qt counts arc angles counter-clockwise from three o'clock, in sixteenths of a degree: 60°
    // with +270° ends at 330°, and 120° with −270° ends at −150°, the mirror image.
    const qreal start = counterClockwise ? 60.0 : 120.0;
    const qreal span = counterClockwise ? 270.0 : -270.0;
    p.drawArc(QRectF(4, 4, 16, 16), int(start * 16), int(span * 16));
    const qreal end = qDegreesToRadians(start + span);
    // The tip lies on the arc's circle, centre (12, 12) and radius 8; the sine is subtracted
    // because arc angles rise upwards while screen y grows down. At 330° the tip is (18.93, 16).
    const QPointF tip(12 + 8 * std::cos(end), 12 - 8 * std::sin(end));
    // The direction of travel at the end, in screen coordinates (y down).
    const QPointF tangent = counterClockwise ? QPointF(-std::sin(end), -std::cos(end))
                                             : QPointF(std::sin(end), std::cos(end));
    // At 330° counter-clockwise the tangent is (0.5, −0.866), so the head points up and to the
    // right, along the direction of travel.
    arrowHead(p, tip, qRadiansToDegrees(std::atan2(tangent.y(), tangent.x())));
}

// A rounded front with a short stroke at its top left and the number in bold accent text in the
// middle; the font set here stays on this icon's painter.
void front(Pen& pen, int number)
{
    QPainter& p = pen.p;
    pen.stroke();
    p.drawRoundedRect(QRectF(5, 3, 14, 18), 1.5, 1.5);
    p.drawLine(QPointF(8, 6), QPointF(8, 10));
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    // Setting a colour as the pen makes the text that follows use the accent colour.
    p.setPen(theme::kIconAccent);
    p.drawText(QRectF(5, 6, 14, 15), Qt::AlignCenter, QString::number(number));
}

// Paints one icon in grid units. It starts in outline mode with the base colour, and each case
// changes the pen width or mode only for its own drawing, since every call gets the fresh painter
// of iconPixmap.
void drawIcon(Icon kind, QPainter& p, const QColor& colour)
{
    Pen pen{p, colour};
    pen.stroke();
    switch (kind) {
    case Icon::Planning:
        pen.stroke(2.2);
        p.drawRect(QRectF(3, 3, 18, 18));
        pen.fill(theme::kIconAccent);
        p.drawRect(QRectF(5, 5, 14, 4));
        p.drawRect(QRectF(5, 9, 4, 7));
        pen.stroke(1.2);
        // A quarter of the circle around (17, 19) with radius 6, from its top point to its left
        // point, with the radius line running down from the top.
        p.drawArc(QRectF(11, 13, 12, 12), 90 * 16, 90 * 16);
        p.drawLine(QPointF(17, 13), QPointF(17, 19));
        break;
    case Icon::View3D:
        cube(pen, QPointF(4, 5), 11);
        break;
    case Icon::Fullscreen:
    case Icon::FullscreenExit: {
        const bool out = kind == Icon::Fullscreen;
        // The two bits of i pick the signs: 0 → top left, 1 → top right, 2 → bottom left, 3 →
        // bottom right. The corners lie 9 units from the centre and the inner ends 3.5. Fullscreen
        // points outwards, exit inwards.
        for (int i = 0; i < 4; ++i) {
            const qreal sx = (i & 1) ? 1 : -1;
            const qreal sy = (i & 2) ? 1 : -1;
            const QPointF corner(12 + sx * 9, 12 + sy * 9);
            const QPointF inner(12 + sx * 3.5, 12 + sy * 3.5);
            if (out)
                arrow(p, inner, corner);
            else
                arrow(p, corner, inner);
        }
        break;
    }
    case Icon::Screenshot:
        p.drawRoundedRect(QRectF(3, 7, 18, 13), 2, 2);
        p.drawRect(QRectF(8, 4, 8, 3));
        pen.fill(theme::kIconAccent);
        p.drawEllipse(QPointF(12, 13.5), 3.5, 3.5);
        break;
    case Icon::Print:
        p.drawRect(QRectF(7, 3, 10, 6));
        p.drawRoundedRect(QRectF(3, 9, 18, 8), 1.5, 1.5);
        // Only the brush changes here, so the lower rectangle gets the base-colour outline over a
        // much darker fill.
        p.setBrush(colour.darker(250));
        p.drawRect(QRectF(7, 14, 10, 7));
        pen.fill(theme::kIconAccent);
        p.drawEllipse(QPointF(18, 12), 1, 1);
        break;
    case Icon::System:
        pen.stroke(2.6);
        // Eight thick spokes 45° apart, from radius 6 to 9.5; the ring of radius 6.5 then covers
        // their inner ends.
        for (int i = 0; i < 8; ++i) {
            const qreal a = qDegreesToRadians(i * 45.0);
            p.drawLine(QPointF(12 + 6 * std::cos(a), 12 + 6 * std::sin(a)),
                       QPointF(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a)));
        }
        pen.stroke(1.8);
        p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
        pen.fill(theme::kIconAccent);
        p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
        break;
    case Icon::Spotlights:
        pen.fill(QColor(255, 214, 90));
        p.drawPolygon(QPolygonF{QPointF(9, 9), QPointF(15, 9), QPointF(21, 21), QPointF(3, 21)});
        pen.stroke();
        p.drawRoundedRect(QRectF(8, 3, 8, 6), 1.5, 1.5);
        break;
    case Icon::Cloudy: {
        QPainterPath cloud;
        // simplified() unites the overlapping ellipses and the rectangle into one outline, which
        // then gets a flat fill with no pen.
        cloud.setFillRule(Qt::WindingFill);
        cloud.addEllipse(QRectF(3, 10, 9, 8));
        cloud.addEllipse(QRectF(7, 6, 10, 10));
        cloud.addEllipse(QRectF(12, 9, 9, 9));
        cloud.addRect(QRectF(7, 13, 10, 5));
        pen.fill(QColor(190, 200, 215));
        p.drawPath(cloud.simplified());
        break;
    }
    case Icon::Sunny:
        // The pen is set directly rather than through Pen, so the rays take the fixed sun colour,
        // not the base colour.
        pen.p.setPen(QPen(QColor(255, 200, 40), 2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 8; ++i) {
            const qreal a = qDegreesToRadians(i * 45.0);
            p.drawLine(QPointF(12 + 7 * std::cos(a), 12 + 7 * std::sin(a)),
                       QPointF(12 + 10 * std::cos(a), 12 + 10 * std::sin(a)));
        }
        pen.fill(QColor(255, 200, 40));
        p.drawEllipse(QPointF(12, 12), 5, 5);
        break;
    case Icon::MoveBack:
        arrow(p, QPointF(12, 20), QPointF(12, 4));
        break;
    case Icon::MoveForward:
        arrow(p, QPointF(12, 4), QPointF(12, 20));
        break;
    case Icon::MoveLeft:
        arrow(p, QPointF(20, 12), QPointF(4, 12));
        break;
    case Icon::MoveRight:
        arrow(p, QPointF(4, 12), QPointF(20, 12));
        break;
    case Icon::RotateLeft:
        circularArrow(p, true);
        break;
    case Icon::RotateRight:
        circularArrow(p, false);
        break;
    case Icon::Delete:
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawLine(QPointF(10, 3.5), QPointF(14, 3.5));
        p.drawPolygon(QPolygonF{QPointF(6, 6), QPointF(7.5, 21), QPointF(16.5, 21), QPointF(18, 6)});
        pen.stroke(1.3);
        for (qreal x : {10.0, 14.0})
            p.drawLine(QPointF(x, 9.5), QPointF(x, 18));
        break;
    case Icon::MoveUp3D:
    case Icon::MoveDown3D:
    case Icon::MoveLeft3D:
    case Icon::MoveRight3D: {
        // A smaller cube on the right, then the pen is reset to the base colour; up and down
        // arrows run along the left edge, left and right ones along the top.
        cube(pen, QPointF(8, 8.5), 7.5);
        pen.stroke(1.8);
        if (kind == Icon::MoveUp3D)
            arrow(p, QPointF(4, 16), QPointF(4, 3));
        else if (kind == Icon::MoveDown3D)
            arrow(p, QPointF(4, 8), QPointF(4, 21));
        else if (kind == Icon::MoveLeft3D)
            arrow(p, QPointF(14, 4), QPointF(3, 4));
        else
            arrow(p, QPointF(8, 4), QPointF(21, 4));
        break;
    }
    case Icon::Front1:
        front(pen, 1);
        break;
    case Icon::Front2:
        front(pen, 2);
        break;
    case Icon::Hinge:
        pen.stroke(2.2);
        p.drawLine(QPointF(3, 20), QPointF(21, 20));
        pen.stroke(1.8);
        p.drawLine(QPointF(5, 20), QPointF(5, 6));
        // A quarter of the circle around (5, 20) with radius 14, from its right point (19, 20) up
        // to its top (5, 6), where it meets the vertical line.
        p.drawArc(QRectF(-9, 6, 28, 28), 0, 90 * 16);
        // Heads at both ends in the accent colour: arrow puts one at (21, 4), and the extra
        // arrowHead at 180° adds one pointing left at (12, 4).
        pen.p.setPen(QPen(theme::kIconAccent, 1.8, Qt::SolidLine, Qt::RoundCap));
        arrow(p, QPointF(13, 4), QPointF(21, 4));
        arrowHead(p, QPointF(12, 4), 180);
        break;
    case Icon::Undo:
    case Icon::Redo: {
        // A hook bending back over itself: to the left for undo, mirrored for redo.
        const qreal s = kind == Icon::Undo ? 1.0 : -1.0;
        // For redo s is −1 and x is mirrored about 12, so both icons share one path and y stays
        // unchanged.
        const auto at = [s](qreal x, qreal y) { return QPointF(12 + s * (x - 12), y); };
        QPainterPath hook(at(5, 9));
        hook.lineTo(at(14, 9));
        hook.cubicTo(at(22, 9), at(22, 20), at(14, 20));
        hook.lineTo(at(9, 20));
        p.drawPath(hook);
        // The head sits on the hook's start and points away from the curve: left (180°) for undo,
        // right (0°) for redo.
        arrowHead(p, at(5, 9), kind == Icon::Undo ? 180 : 0);
        break;
    }
    case Icon::NewPlan:
        p.drawPolygon(QPolygonF{QPointF(5, 3), QPointF(14, 3), QPointF(19, 8), QPointF(19, 21), QPointF(5, 21)});
        p.drawPolyline(QPolygonF{QPointF(14, 3), QPointF(14, 8), QPointF(19, 8)});
        break;
    case Icon::OpenPlan:
        p.drawPolygon(QPolygonF{QPointF(3, 6), QPointF(9, 6), QPointF(11, 8), QPointF(20, 8), QPointF(20, 19),
                                QPointF(3, 19)});
        pen.fill(theme::kIconAccent);
        p.drawPolygon(QPolygonF{QPointF(5, 11), QPointF(22, 11), QPointF(20, 19), QPointF(3, 19)});
        break;
    case Icon::SavePlan:
        p.drawPolygon(QPolygonF{QPointF(4, 4), QPointF(17, 4), QPointF(20, 7), QPointF(20, 20), QPointF(4, 20)});
        p.drawRect(QRectF(8, 4, 8, 5));
        pen.fill(theme::kIconAccent);
        p.drawRect(QRectF(7, 13, 10, 7));
        break;
    case Icon::Exit:
        p.drawPolyline(QPolygonF{QPointF(13, 7), QPointF(13, 4), QPointF(4, 4), QPointF(4, 20), QPointF(13, 20),
                                 QPointF(13, 17)});
        arrow(p, QPointF(9, 12), QPointF(21, 12));
        break;
    case Icon::Properties:
        for (int i = 0; i < 3; ++i) {
            const qreal y = 6 + i * 6;
            p.drawLine(QPointF(4, y), QPointF(20, y));
            pen.fill(theme::kIconAccent);
            // Rows at y 6, 12 and 18 with the middle knob at x 15 and the others at 9; stroke mode
            // is restored after each knob because the next row's line needs the outline pen.
            p.drawEllipse(QPointF(i == 1 ? 15 : 9, y), 2.3, 2.3);
            pen.stroke();
        }
        break;
    case Icon::ResetCameras:
        p.drawRoundedRect(QRectF(3, 8, 13, 10), 1.5, 1.5);
        p.drawPolygon(QPolygonF{QPointF(16, 11), QPointF(21, 8), QPointF(21, 18), QPointF(16, 15)});
        pen.p.setPen(QPen(theme::kIconAccent, 1.6, Qt::SolidLine, Qt::RoundCap));
        // The arc starts at 30° and spans 300°, leaving a 60° gap on the right.
        p.drawArc(QRectF(6, 10, 7, 6), 30 * 16, 300 * 16);
        break;
    case Icon::HelpDocument:
        p.drawRect(QRectF(5, 3, 14, 18));
        {
            QFont f = p.font();
            f.setPixelSize(12);
            f.setBold(true);
            p.setFont(f);
            p.setPen(theme::kIconAccent);
            p.drawText(QRectF(5, 4, 14, 17), Qt::AlignCenter, QStringLiteral("?"));
        }
        break;
    case Icon::Mouse:
        p.drawRoundedRect(QRectF(6, 3, 12, 18), 6, 6);
        p.drawLine(QPointF(12, 3), QPointF(12, 10));
        p.drawLine(QPointF(6, 10), QPointF(18, 10));
        break;
    case Icon::Keyboard:
        p.drawRoundedRect(QRectF(2, 6, 20, 12), 2, 2);
        pen.fill(colour);
        // Two rows of five keys 3.2 units apart, filled in the base colour, then a wide bar under
        // them.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 5; ++col)
                p.drawRect(QRectF(4.5 + col * 3.2, 8.5 + row * 3, 1.8, 1.8));
        p.drawRect(QRectF(7, 14.8, 10, 1.6));
        break;
    }
}

// Disabled: grey and faint, accents included.
QPixmap disabled(const QPixmap& pixmap)
{
    // Converting to ARGB32 lets each scan line be read as QRgb pixels whatever the pixmap's
    // format. Each pixel becomes half its grey value at two thirds of its alpha, so opaque white
    // becomes (127, 127, 127) with alpha 170, and the accents lose their hue too.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 3);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap iconPixmap(Icon kind, int size, const QColor& colour)
{
    // The fill runs first because a new QPixmap's contents are undefined.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // kGrid is a qreal, so 16 / 24 gives 0.667 rather than 0; at 48 pixels the factor is 2 and a
    // 1.8 stroke becomes 3.6 px wide.
    p.scale(size / kGrid, size / kGrid);
    drawIcon(kind, p, colour);
    return pixmap;
}

// Always in the theme's icon colour; another colour needs iconPixmap. QIcon picks among the five
// sizes for the size it is asked for.
QIcon icon(Icon kind)
{
    QIcon result;
    for (int size : {16, 24, 32, 48, 64}) {
        const QPixmap normal = iconPixmap(kind, size, theme::kIcon);
        result.addPixmap(normal, QIcon::Normal);
        // The disabled picture is made from the normal one at the same size, so both states cover
        // the same set of sizes.
        result.addPixmap(disabled(normal), QIcon::Disabled);
    }
    return result;
}

} // namespace duxo::ui
