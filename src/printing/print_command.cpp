#include "print_command.h"

#include "drawing_pages.h"

#include "engine/camera.h"
#include "engine/nodes.h"
#include "planner/long_job.h"
#include "planner/state.h"
#include "planner/texts.h"
#include "scene/article_ops.h"
#include "views/cover.h"
#include "views/photo_mode.h"
#include "views/plan_dimensions.h"
#include "views/view_modes.h"

#include <algorithm>

namespace duxo::printing {

namespace {

// The plan page prints the whole room at a stated scale, so its picture holds the whole room whatever
// the user has zoomed to: the planning camera is fitted to the room for it and put back after.
void snapshotPlan(planner::Planner& p)
{
    const views::HiddenDimensions hidden(p);
    engine::CameraNode* camera = p.nodes.camAUF;
    const float keptScale = camera->sceneScale();
    const QVector3D keptPosition = camera->position();
    if (p.viewerWidth > 0 && p.viewerHeight > 0) {
        const float w = float(p.viewerWidth), h = float(p.viewerHeight);
        camera->setSceneScale(std::min(w / h, h / w) * 550.0f / std::max(p.aktRAUMBREITE, p.aktRAUMTIEFE));
        camera->setPosition({p.aktRAUMBREITE / 2.0f, keptPosition.y(), p.aktRAUMTIEFE / 2.0f});
    }
    p.nodes.planeSCHWARZ->setVisible(false);
    p.imageAUFRISS = p.ui.snapshot();
    noteRoomPlace(p, p.imageAUFRISS);
    camera->setSceneScale(keptScale);
    camera->setPosition(keptPosition);
}

} // namespace

void takePictures(planner::Planner& p)
{
    scene::DEMARKIEREN(p);
    if (p.currentCamera == p.nodes.cam3D) {
        p.image3D = p.ui.snapshot();
        views::coverProgress(p, 66);
        views::SKETCHMODUS(p);
        snapshotPlan(p);
    } else {
        snapshotPlan(p);
        views::PHOTOMODUS(p);
        views::coverProgress(p, 66);
        p.image3D = p.ui.snapshot();
    }
}

void speedbuttonDRUCKENClick(planner::Planner& p)
{
    const planner::LongJob job(p);
    if (job.refused())
        return;
    views::coverProgress(p, 33);
    views::ABDECK(p);
    takePictures(p);
    views::coverProgress(p, 80);
    if (p.SPRACHE == u"E")
        p.controls.setCaption(planner::kPreviewWindow, planner::texts::previewCaption.en);

    p.controls.setEnabled(planner::kMainWindow, false);
    p.ui.showPrintPreview();

    views::SKETCHMODUS(p);
    views::render(p);
    views::AUFDECK(p);
}

} // namespace duxo::printing
