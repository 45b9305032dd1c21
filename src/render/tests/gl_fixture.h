#pragma once

// Pixel tests: an application, an offscreen OpenGL context and a renderer, and the planning
// scene the planner starts from (article container, floor, top-down camera).

#include "render/offscreen.h"
#include "render/renderer.h"

#include "engine/nodes.h"
#include "engine/scene.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace duxo::render::testing {

// Creates the one application of the test program (widgets included).
void ensureApplication();

class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication(); }
    void SetUp() override;
    ~GlTest() override; // frees the renderer in its context

    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<Renderer> renderer;
};

// A picture's pixel at a point (rounded down); black outside the picture.
QColor pixelAt(const QImage& image, QPointF point);
bool isRed(const QColor& c);
bool isDark(const QColor& c); // black text, not a saturated colour
// Grey level 0..255.
int brightness(const QColor& c);

// Black text of the default font, anchored at its top left corner.
engine::TextStyle blackText(int pixelSize);

// A picture of one colour.
QImage filledImage(const QColor& colour, int size = 8);

// The planning view as the planner builds it: the article container (direction (0, 1, 0), up
// (0, 0, -1): article space), a pale green floor under the 500 × 500 room, and the orthogonal
// camera 9000 above its centre looking down with the front wall at the top, scene scale 0.88,
// drawn at 640 × 512 on white.
struct PlanScene {
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 512;
    static inline const QColor kFloor = QColor(204, 255, 204);

    PlanScene();
    // A flat textured rectangle width × depth lying 1 cm above the floor, as an article at plan
    // (x, y) whose body fills article x 0..width and y -depth..0; red, lit by its emission only
    // and modulated with its picture, as the plan symbol of an article.
    engine::MeshNode& addArticle(const QString& name, float x, float y, float width = 50, float depth = 40);
    // The pixel where a room point appears.
    QPointF pixelOf(const QVector3D& room) const;

    engine::Scene scene;
    engine::MeshNode& container;
    engine::BoxNode& floor;
    engine::CameraNode& camera;
};

// A rectangle in the article frame at height z, counter-clockwise seen from above, textured 0..1.
engine::MeshObject flatRectangle(float x0, float y0, float x1, float y1, float z);

} // namespace duxo::render::testing
