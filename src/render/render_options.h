#pragma once

#include <QColor>

namespace duxo::render {

// Linear fog measured along the eye axis: surfaces nearer than start keep their colour, those
// beyond end take the fog colour.
struct Fog {
    bool enabled = false;
    QColor colour = Qt::white;
    float start = 1.0f;
    float end = 10.0f;
};

// How one frame is drawn, apart from the scene and the camera.
struct RenderOptions {
    QColor background = Qt::white;
    // The light every lit surface receives without any light node.
    QColor ambient = QColor::fromRgbF(0.2f, 0.2f, 0.2f);
    Fog fog;
    // Hard shadows of the scene's active shadow volume; switched off while the user drags.
    bool shadows = true;
    // Framebuffer pixels per unit of the width and height given to the renderer (HUD positions
    // are in those units).
    double pixelRatio = 1.0;
    // Multisampling of offscreen pictures; 0 for none. Clamped to what the platform offers.
    int offscreenSamples = 4;
};

} // namespace duxo::render
