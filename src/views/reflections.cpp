#include "reflections.h"

#include "cover.h"
#include "image_tools.h"
#include "lighting.h"
#include "presets.h"
#include "self_lit.h"

#include "engine/nodes.h"
#include "planner/state.h"

#include <initializer_list>
#include <optional>

namespace duxo::views {

namespace {

// The materials of the main and the accent fronts.
template <typename Change>
void changeFrontMaterials(planner::Planner& p, Change change)
{
    for (const char* name : {"matFRONT1", "matFRONT2"}) {
        if (engine::Material* front = p.scene.materials().find(QLatin1StringView(name)))
            change(*front);
    }
}

void setVisible(std::initializer_list<engine::Node*> nodes, bool visible)
{
    for (engine::Node* node : nodes)
        node->setVisible(visible);
}

// The viewer drawn now, as a 24-bit picture; null where there is no viewer.
QImage frame(planner::Planner& p)
{
    return p.ui.snapshot().convertToFormat(QImage::Format_RGB888);
}

QImage filledPicture(QSize size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB888);
    picture.fill(colour);
    return picture;
}

// Fog from 1 cm on covers every surface that does not ignore it.
void setFog(planner::Planner& p, bool enabled, const QColor& colour)
{
    p.viewerFog.enabled = enabled;
    p.viewerFog.colour = colour;
}

// The overlay shows the picture over the whole viewer.
void coverViewer(planner::Planner& p, engine::HudSpriteNode& overlay, const QImage& picture)
{
    overlay.material().own.texture.image = picture;
    overlay.setWidth(float(p.viewerWidth));
    overlay.setHeight(float(p.viewerHeight));
    overlay.setPixelPosition({p.viewerWidth / 2.0, p.viewerHeight / 2.0});
}

// The soft shadow belongs to daylight; without a picture it would only darken the view.
void showSoftShadow(planner::Planner& p)
{
    engine::HudSpriteNode& overlay = *p.nodes.hudSOFTSHADOW;
    overlay.setVisible(!p.controls.isDown(kArtificial) && !overlay.material().own.texture.image.isNull());
}

// Windows and doors into the room group the mirrors reflect, and back to their own light.
void windowsIntoRoom(planner::Planner& p)
{
    moveWindowsAndDoors(*p.nodes.freeformSELFILUM, *p.nodes.freeformARTIKEL);
}

void windowsOutOfRoom(planner::Planner& p)
{
    moveWindowsAndDoors(*p.nodes.freeformARTIKEL, *p.nodes.freeformSELFILUM);
}

// How glossy the floor is, by the seventh character of its texture ident: the blur of its reflection.
std::optional<double> floorGlossBlur(const QString& floor)
{
    if (floor.size() < 7)
        return {};
    if (floor[6] == u'1')
        return 1.3;
    if (floor[6] == u'2')
        return 6.0;
    return {};
}

// The picture kept where the mask is light, black elsewhere.
QImage masked(QImage& picture, QImage& mask)
{
    QImage combined = filledPicture(picture.size(), Qt::black);
    AMaskCombine(combined, picture, mask);
    return combined;
}

} // namespace

void CREATESOFTSHADOW(planner::Planner& p, double blurRadius)
{
    setFog(p, true, Qt::white);
    QImage shadows = frame(p);
    setFog(p, false, Qt::white);
    // The frame is 24-bit, which is all the blur asks for.
    GBlur(shadows, blurRadius);
    coverViewer(p, *p.nodes.hudSOFTSHADOW, shadows);
}

void CREATEBODENREF(planner::Planner& p)
{
    planner::FixedNodes& n = p.nodes;
    setHardShadows(p, false);
    n.hudSOFTSHADOW->setVisible(false);
    n.hudBODENREF->setVisible(false);

    windowsIntoRoom(p);
    n.mirrorBODEN->setVisible(true);
    QImage mirrored = frame(p);
    if (const std::optional<double> blur = floorGlossBlur(p.settings.aktBODEN))
        GBlur(mirrored, *blur);
    windowsOutOfRoom(p);

    // Opaque, the mirror stays light in black fog wherever the floor is seen.
    QVector4D& mirrorColour = n.mirrorBODEN->material().own.front.diffuse;
    const float clear = mirrorColour.w();
    mirrorColour.setW(1.0f);
    setFog(p, true, Qt::black);
    QImage floor = frame(p);
    const QImage reflection = masked(mirrored, floor);
    mirrorColour.setW(clear);

    showSoftShadow(p);
    coverViewer(p, *n.hudBODENREF, reflection);
    n.mirrorBODEN->setVisible(false);
    n.hudBODENREF->setVisible(true);
    setFog(p, false, Qt::white);
    setHardShadows(p, true);
}

void CREATEFRONTREF(planner::Planner& p)
{
    planner::FixedNodes& n = p.nodes;
    if (p.settings.aktFRONTREF == u"0") {
        n.hudFRONTREF->setVisible(false);
        // The last frame drawn may be a mask; the view is drawn as it is now, as after a reflection.
        render(p);
        return;
    }
    setHardShadows(p, false);
    setVisible({n.hudFRONTREF, n.hudBODENREF, n.hudSOFTSHADOW}, false);

    windowsIntoRoom(p);
    setVisible({n.freeformSELFILUM, n.mirrorFRONTLINKS, n.mirrorFRONTVORN}, true);
    QImage mirrored = frame(p);
    windowsOutOfRoom(p);
    GBlur(mirrored, 1.3);
    setVisible({n.freeformSELFILUM, n.mirrorFRONTLINKS, n.mirrorFRONTVORN}, false);

    // White fronts that stay light in black fog show where the fronts are seen.
    const QImage white = filledPicture({8, 8}, Qt::white);
    changeFrontMaterials(p, [&white](engine::Material& front) {
        front.texture.image = white;
        front.ignoresFog = true;
    });
    setFog(p, true, Qt::black);
    QImage fronts = frame(p);
    const QImage reflection = masked(mirrored, fronts);
    setFog(p, false, Qt::white);
    changeFrontMaterials(p, [](engine::Material& front) { front.ignoresFog = false; });
    {
        // Gives the fronts their pictures back; the frame its handle pass would draw is drawn below, once
        // the overlays are in place.
        const HeldFrames held(p);
        planner::run(p.routines.FRONTWECHSEL);
    }

    coverViewer(p, *n.hudFRONTREF, reflection);
    setHardShadows(p, true);
    setVisible({n.freeformSELFILUM, n.hudFRONTREF, n.hudBODENREF}, true);
    showSoftShadow(p);
    // The overlay is the fronts' reflection now, in place of their reflection layer.
    changeFrontMaterials(p, [](engine::Material& front) { front.secondTexture.clear(); });
    render(p);
}

} // namespace duxo::views
