#include "pointer.h"

#include "commands.h"
#include "selection.h"
#include "snapping.h"
#include "wall_distance.h"

#include "browse/browser.h"
#include "browse/dispatch.h"
#include "browse/selector.h"
#include "catalogue/datasets.h"
#include "engine/nodes.h"
#include "engine/picking.h"
#include "planner/messages.h"
#include "planner/numbers.h"
#include "planner/state.h"
#include "plans/position_list.h"
#include "scene/article_loading.h"
#include "scene/article_ops.h"
#include "views/cameras.h"
#include "views/view_modes.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace duxo::interaction {

using engine::Node;

namespace {

bool isPan(ShiftState shift)
{
    return exactly(shift, ShiftMember::Middle) || exactly(shift, ShiftMember::Right);
}

Node* pickAt(planner::Planner& p, int x, int y)
{
    return engine::pick(p.scene.root(), *p.currentCamera, p.viewerWidth, p.viewerHeight, x, y);
}

void hideMeasures(planner::Planner& p)
{
    p.nodes.hudtextX->setVisible(false);
    p.nodes.hudtextY->setVisible(false);
}

float catalogueValue(planner::Planner& p, const Node& article, const char* field)
{
    return float(scene::INFO(p, &article, QLatin1StringView(field)).toDouble());
}

// --- planning view ---

void selectInPlan(planner::Planner& p, Node& article)
{
    p.aktARTIKEL = &article;
    scene::setMark(article, scene::kMarkAquamarine);
    fillPanel(p, article);
    p.controls.setEnabled(QStringLiteral("panelOBJEKTEIGENSCHAFTEN"), true);
    p.aktOBERKANTE = article.position().z() + catalogueValue(p, article, "HOEHE");
    enablePlanningButtons(p);
    if (p.shifted) {
        // The copy stands where the pressed article stands and is the one the drag moves.
        const QVector3D at = article.position();
        scene::COPYARTIKEL(p, at.x(), at.y(), at.z(), article.rollAngle(), plans::generatePOS);
        p.shifted = false;
    }
}

void pressInPlan(planner::Planner& p, ShiftState shift, int x, int y)
{
    scene::DEMARKIEREN(p);
    p.viewerCursor = isPan(shift) ? planner::Cursor::Pan : planner::Cursor::Hand;
    p.mausdown = true;
    const QVector3D floor = roomPointAt(p, x, y);
    p.altx = roundHalfEven(floor.x());
    p.alty = roundHalfEven(floor.z());
    Node* hit = pickAt(p, x, y);
    if (!hit) {
        p.rectGROUP = {x, y, x, y};
        p.data->queryTEXTURE.locate(QStringLiteral("IDENT"), QStringLiteral("groupcenter"));
        p.groupstart = true;
        return;
    }
    if (hit->name().startsWith(u"ARTIKEL"))
        selectInPlan(p, *hit);
    else
        scene::DEMARKIEREN(p);
    if (hit->name().contains(u"sphereSONNE"))
        p.sonnemarkiert = true;
}

// Every article node the rectangle catches joins the group, marked blue; members stay members when the
// rectangle shrinks again.
void drawRubberBand(planner::Planner& p, int x, int y)
{
    planner::PixelRect& r = p.rectGROUP;
    r.Right = x;
    r.Bottom = y;
    if (r.Left == r.Right)
        r.Right += 1;
    if (r.Top == r.Bottom)
        r.Bottom += 1;
    p.ui.render();
    const QRectF rect(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
    for (const engine::PickedNode& picked :
         engine::pickRect(p.scene.root(), *p.currentCamera, p.viewerWidth, p.viewerHeight, rect, 64)) {
        if (picked.kind != engine::NodeKind::Mesh)
            continue;
        scene::setMark(*picked.node, scene::kMarkBlue);
        if (picked.node->parent() != p.nodes.freeformGROUP)
            picked.node->moveTo(*p.nodes.freeformGROUP);
    }
}

void pan(planner::Planner& p)
{
    hideMeasures(p);
    p.screenCursor = planner::Cursor::Pan;
    engine::CameraNode& camera = *p.nodes.camAUF;
    camera.setTarget(nullptr);
    // A larger step is a jump (the first move after a press compares with the floor point of the press).
    if (std::abs(p.deltax) < 20)
        camera.slide(float(p.deltax) * 1.5f);
    if (std::abs(p.deltay) < 20)
        camera.lift(float(-p.deltay) * 1.5f);
}

// The dragged article trails the pointer by one move: it is centred on the floor point of the previous
// move, which (altx, alty) still hold.
void dragArticle(planner::Planner& p)
{
    p.screenCursor = planner::Cursor::SizeAll;
    scene::HIDEUH(p);
    scene::ARTIKELZENTRIEREN(p);
    if (p.controls.isVisible(QStringLiteral("panelOBJEKTEIGENSCHAFTEN")))
        fillPanelPlacement(p, *p.currentArticle());
    if (p.artikelbewegt)
        checkCollisionManager1(p);
    p.artikelbewegt = true;
    if (p.controls.isChecked(QStringLiteral("optionOBJEKTFANG")))
        checkCollisionManager2(p);
    p.ui.render();
    ZEIGEWANDABSTAND(p);
}

// The first move over the plan with a catalogue thumbnail pressed: the article is loaded with its
// origin on the floor point; decoration lands on the top edge of the article pressed before.
void dropFromCatalogue(planner::Planner& p, int floorX, int floorY)
{
    // Colours, surfaces and handles are chosen by a click, never placed: the drag shows it is refused.
    if (!browse::isPlaceable(p)) {
        p.screenCursor = planner::Cursor::NotAllowed;
        return;
    }
    scene::DEMARKIEREN(p);
    p.altx = floorX;
    p.alty = floorY;
    catalogue::Dataset& alist = p.data->queryALIST;
    if (alist.isEmpty() || alist.eof()) {
        p.dragstart = false;
        return;
    }
    const QString artnr = alist.field(QStringLiteral("ARTNR")).toString();
    planner::MessageBatch batch(p);
    const bool decoration = alist.field(QStringLiteral("KAT")).toString() == u"DEKOA";
    Node* article = scene::LADEARTIKEL(p, artnr, float(p.altx), float(p.alty), decoration ? p.aktOBERKANTE : 0.0f,
                                       0.0f, !decoration);
    p.dragstart = false;
    if (!article)
        return;
    scene::HIDEARTIKELCHILDREN(p);
    scene::setMark(*article, scene::kMarkAquamarine);
    repaintSelector(p);
    plans::generatePOS(p);
    // Its record names its colour; the article looks from the start as the next front pass leaves it.
    planner::run(p.routines.fitArticle, *article);
    for (const char* size : {"BREITE", "TIEFE", "HOEHE"})
        scene::setPanelValue(p, QStringLiteral("edit") + QLatin1StringView(size),
                             catalogueValue(p, *article, size));
    plans::updatePOS(p);
}

// Runs the steps of a move over the plan that the state asks for; x and y become the rounded floor
// point when an article, the sun or a dropped article is moved.
void moveInPlan(planner::Planner& p, ShiftState shift, const QVector3D& floor, int& x, int& y)
{
    if (p.groupstart && exactly(shift, ShiftMember::Left))
        drawRubberBand(p, x, y);
    if (isPan(shift))
        pan(p);
    if (shift.testFlag(ShiftMember::Left) && p.currentArticle() && !p.dragstart) {
        x = roundHalfEven(floor.x());
        y = roundHalfEven(floor.z());
        dragArticle(p);
    }
    if (shift.testFlag(ShiftMember::Left) && p.sonnemarkiert) {
        p.screenCursor = planner::Cursor::SizeAll;
        x = roundHalfEven(floor.x());
        y = roundHalfEven(floor.z());
        const QVector3D sun = p.nodes.sphereSONNE->position();
        p.nodes.sphereSONNE->setPosition({float(x), sun.y(), float(y)});
        // The plan header keeps where the sun stands.
        p.markModified();
    }
    if (exactly(shift, ShiftMember::Left) && p.dragstart) {
        // The drop's floor point is the reference of the next move, so that move centres the new
        // article under the pointer.
        x = roundHalfEven(floor.x());
        y = roundHalfEven(floor.z());
        dropFromCatalogue(p, x, y);
    }
}

// The sun stands 10 cm behind the middle of a window, outside the wall the window stands in.
void sunBehindWindow(planner::Planner& p, const Node& window)
{
    const float a = window.position().x();
    const float P = planY(window.position());
    const float B = scene::REALBREITE(window);
    const float roll = engine::rightAngleRoll(window.rollAngle());
    QVector3D sun = p.nodes.sphereSONNE->position();
    sun.setX(a);
    sun.setZ(P);
    if (roll == 0.0f) {
        sun.setX(a + B / 2.0f);
        sun.setZ(P - 10.0f);
    } else if (roll == -90.0f) {
        sun.setX(a + 10.0f);
        sun.setZ(P + B / 2.0f);
    } else if (roll == 180.0f) {
        sun.setX(a - B / 2.0f);
        sun.setZ(P + 10.0f);
    } else if (roll == 90.0f) {
        sun.setX(a - 10.0f);
        sun.setZ(P - B / 2.0f);
    }
    p.nodes.sphereSONNE->setPosition(sun);
}

// `click`: the pointer was pressed over the plan and let go without a move beyond the click slack.
void releaseInPlan(planner::Planner& p, bool click)
{
    scene::HIDEUH(p);
    hideMeasures(p);
    p.groupstart = false;
    p.ui.render();
    p.controls.setVisible(QStringLiteral("panelABSTANDOBEN"), false);
    p.controls.setVisible(QStringLiteral("panelABSTANDLINKS"), false);

    if (Node* article = p.currentArticle()) {
        if (article->name().contains(u"xx") && p.controls.isChecked(QStringLiteral("optionWANDSNAP")))
            snapToWall(p);
        if (article->name().contains(u"xxF"))
            sunBehindWindow(p, *article);
        const QVector3D at = article->position();
        if (at.x() > p.aktRAUMBREITE + 65.0f || at.y() < -p.aktRAUMTIEFE - 65.0f)
            buttonPAPIERKORBClick(p);
        else if (!click)
            // A plain click only selects: an article reaching into a wall stays where it stands.
            keepInRoom(p);
    }
    if (p.currentArticle())
        plans::updatePOS(p);
    // Nor does a click snap it to a neighbour or a wall face.
    if (p.controls.isChecked(QStringLiteral("optionOBJEKTFANG")) && p.artikelbewegt && !click)
        checkCollisionManager2(p);
    checkCollisionManager3(p);
    if (Node* article = p.currentArticle()) {
        enablePlanningButtons(p);
        for (const auto& child : article->children()) {
            if (child->name().contains(u"COLBOX"))
                child->setVisible(false);
        }
    }
    if (p.nodes.freeformGROUP->childCount() > 0)
        enablePlanningButtons(p);
}

// --- 3D view ---

void move3D(planner::Planner& p, ShiftState shift, int x, int y)
{
    engine::CameraNode& camera = *p.nodes.cam3D;
    Node& pivot = *p.nodes.cubeRAUMFIX;
    camera.setTarget(&pivot);
    const float dx = float(p.altx - x);
    const float dy = float(p.alty - y);
    if (shift.testFlag(ShiftMember::Left)) {
        p.screenCursor = planner::Cursor::Orbit;
        p.cam3DBEWEGT = true;
        scene::DEMARKIEREN(p);
        pivot.setTurnAngle(pivot.turnAngle() + dx / 3.0f);
        const float height = camera.absolutePosition().y();
        // Below the floor the orbit lifts the camera back over it.
        camera.moveAroundTarget(height > 0.0f ? dy / 3.0f : height, 0.0f);
    }
    if (shift.testFlag(ShiftMember::Right)) {
        p.cam3DBEWEGT = true;
        p.viewerCursor = planner::Cursor::Pan3D;
        pivot.slide(dx);
        pivot.move(-dy);
    }
    if (shift.testFlag(ShiftMember::Middle)) {
        p.viewerCursor = planner::Cursor::SizeAll;
        p.cam3DBEWEGT = true;
        const auto setHeight = [&pivot](float y) {
            const QVector3D at = pivot.position();
            pivot.setPosition({at.x(), y, at.z()});
        };
        // The pivot stays between 1 and 500 cm above the floor.
        if (pivot.position().y() <= 0.0f)
            setHeight(1.0f);
        else
            pivot.lift(dy);
        if (pivot.position().y() >= 500.0f)
            setHeight(500.0f);
        else
            pivot.lift(dy);
        pivot.slide(dx);
    }
    views::storeCameraSlot(p);
}

void selectIn3D(planner::Planner& p, Node& article)
{
    p.aktARTIKEL = &article;
    scene::putMarker3D(p, article);
    p.ui.render();
    fillPanel(p, article);
    plans::updatePOS(p);
    p.controls.setEnabled(QStringLiteral("panelOBJEKTEIGENSCHAFTEN"), true);
    p.aktOBERKANTE = article.position().z() + catalogueValue(p, article, "HOEHE");
    for (const char* button : {"button3Dup", "button3Ddown", "button3DLINKS", "button3DRECHTS", "buttonFRONT1",
                               "buttonFRONT2", "buttonPAPIERKORB"})
        p.controls.setEnabled(QLatin1StringView(button), true);
    if (article.tag() > 0)
        p.controls.setEnabled(QStringLiteral("buttonANSCHLAG"), true);
}

void releaseIn3D(planner::Planner& p, int x, int y)
{
    if (!p.cam3DBEWEGT) {
        if (Node* hit = pickAt(p, x, y)) {
            // A part leads to its article.
            if (hit->parent() && hit->parent()->name().startsWith(u"ARTIKEL"))
                hit = hit->parent();
            if (hit->name().contains(u"ARTIKEL")) {
                selectIn3D(p, *hit);
            } else {
                p.nodes.MARKER3D->setVisible(false);
                p.nodes.MARKER3D->moveTo(*p.nodes.projectedtextureCAM);
                p.aktARTIKEL = nullptr;
            }
        }
    }
    p.cam3DBEWEGT = false;
    planner::run(p.routines.FENSTERANDFRONTMIRROR);
    planner::run(p.routines.startTimerSHADOWS);
}

QString centimetres(const planner::Planner& p, double value)
{
    return planner::numberLocale(p.german()).toString(value, 'f', 1).rightJustified(4) + QStringLiteral("cm");
}

void zoomPlan(planner::Planner& p, int delta)
{
    engine::CameraNode& camera = *p.nodes.camAUF;
    float scale = camera.sceneScale();
    if (delta > 0)
        scale = std::min(scale, 3.0f) + 0.02f;
    else
        scale = std::max(scale, 0.3f) - 0.02f;
    camera.setSceneScale(scale);
}

} // namespace

void viewer3DMouseDown(planner::Planner& p, Qt::MouseButton, ShiftState shift, int x, int y)
{
    p.clickPixel = QPoint(x, y);
    if (planningCamera(p)) {
        pressInPlan(p, shift, x, y);
    } else if (camera3D(p)) {
        scene::DEMARKIEREN(p);
        planner::run(p.routines.SCHATTENAUS);
        planner::run(p.routines.PLANUNGSMODUS3D);
    }
}

void viewer3DMouseMove(planner::Planner& p, ShiftState shift, int x, int y)
{
    if (p.clickPixel) {
        if (std::abs(x - p.clickPixel->x()) <= kClickSlack && std::abs(y - p.clickPixel->y()) <= kClickSlack)
            return;
        p.clickPixel.reset();
    }
    const QVector3D floor = roomPointAt(p, x, y);
    p.deltax = p.altx - x;
    p.deltay = p.alty - y;
    if (planningCamera(p))
        moveInPlan(p, shift, floor, x, y);
    else if (camera3D(p))
        move3D(p, shift, x, y);
    p.altx = x;
    p.alty = y;
}

void viewer3DMouseUp(planner::Planner& p, Qt::MouseButton, ShiftState, int x, int y)
{
    p.mausdown = false;
    const bool click = std::exchange(p.clickPixel, std::nullopt).has_value();
    p.screenCursor = planner::Cursor::Default;
    p.viewerCursor = planner::Cursor::Default;
    if (planningCamera(p))
        releaseInPlan(p, click);
    else if (camera3D(p))
        releaseIn3D(p, x, y);
}

void viewer3DMouseEnter(planner::Planner& p)
{
    p.ui.focus(QStringLiteral("viewer3D"));
    p.panelOBJEKTEIGENSCHAFTENaktiv = false;
}

void selectorKeyPlace(planner::Planner& p)
{
    if (!browse::isPlaceable(p)) {
        browse::selectorClick(p);
        return;
    }
    if (!planningCamera(p))
        views::speedbuttonPLANENClick(p);
    // Pressed, dropped on the middle, moved once onto it (which centres the article there) and let go.
    const int x = p.viewerWidth / 2;
    const int y = p.viewerHeight / 2;
    browse::selectorMouseDown(p);
    p.clickPixel.reset();
    viewer3DMouseMove(p, ShiftMember::Left, x, y);
    if (p.currentArticle() && !p.dragstart)
        viewer3DMouseMove(p, ShiftMember::Left, x, y);
    viewer3DMouseUp(p, Qt::LeftButton, ShiftMember::Left, x, y);
    browse::selectorMouseUp(p);
}

std::optional<RubberBand> viewer3DAfterRender(planner::Planner& p)
{
    if (!p.groupstart || !p.mausdown || !planningCamera(p) || p.currentArticle())
        return std::nullopt;
    const planner::PixelRect& r = p.rectGROUP;
    const int left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
    const int top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
    const double cx = (right - left) / 2.0 + left;
    const double cy = (bottom - top) / 2.0 + top;

    const QVector3D p1 = roomPointAt(p, left, top);
    const QVector3D p2 = roomPointAt(p, right, bottom);
    // The size on the floor, cut toward zero to half centimetres.
    const double dx = std::trunc((p2.x() - p1.x()) / 0.5) * 0.5;
    const double dz = std::trunc((p2.z() - p1.z()) / 0.5) * 0.5;
    p.groupcenterX = float(dx / 2.0 + p1.x());
    p.groupcenterY = float(dz / 2.0 + p1.z());

    engine::HudTextNode& width = *p.nodes.hudtextX;
    width.setText(centimetres(p, dx));
    width.setPixelPosition(QPointF(roundHalfEven((right - left) / 2.0) + left, top - 10));
    width.setVisible(true);
    engine::HudTextNode& depth = *p.nodes.hudtextY;
    depth.setText(centimetres(p, dz));
    depth.setPixelPosition(QPointF(right + 30, roundHalfEven((bottom - top) / 2.0) + top));
    depth.setVisible(true);
    return RubberBand{QRect(QPoint(left, top), QPoint(right, bottom)),
                      QPoint(roundHalfEven(cx) - 8, roundHalfEven(cy) - 8)};
}

int MouseWheelHandler(planner::Planner& p, int delta, const QString& activeControl)
{
    catalogue::Dataset& alist = p.data->queryALIST;
    if (activeControl == u"selector" && !alist.isEmpty()) {
        const int row = alist.position() + (delta > 0 ? -1 : 1);
        if (row >= 0 && row < alist.count()) {
            if (p.browser)
                p.browser->selector.setCurrentRow(row);
            else
                alist.moveTo(row);
        }
        return 0;
    }
    if (activeControl != u"viewer3D" || delta == 0)
        return delta;
    if (planningCamera(p)) {
        zoomPlan(p, delta);
    } else if (camera3D(p)) {
        planner::run(p.routines.SCHATTENAUS);
        planner::run(p.routines.PLANUNGSMODUS3D);
        p.nodes.cam3D->adjustDistanceToTarget(delta > 0 ? 0.9f : 1.08f);
        // A zoom is a camera move like the others: the current slot keeps it.
        views::storeCameraSlot(p);
        planner::run(p.routines.startTimerSHADOWS);
    }
    return delta;
}

} // namespace duxo::interaction
