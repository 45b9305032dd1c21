#include "print_command.h"

#include "drawing_pages.h"

#include "engine/nodes.h"
#include "planner/long_job.h"
#include "planner/state.h"
#include "planner/texts.h"
#include "scene/article_ops.h"
#include "views/cover.h"
#include "views/photo_mode.h"
#include "views/view_modes.h"

namespace duxo::printing {

namespace {

void snapshotPlan(planner::Planner& p)
{
    p.nodes.planeSCHWARZ->setVisible(false);
    p.imageAUFRISS = p.ui.snapshot();
    noteRoomPlace(p, p.imageAUFRISS);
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
