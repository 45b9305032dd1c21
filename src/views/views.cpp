/*
 * Connects the view functions to the rest of the planner in two ways. attach fills the planner's
 * routine slots with lambdas, and handlers gives the window a static table of names and function
 * pointers to bind. Each lambda captures the planner by reference, so the planner must outlive its
 * routines. The handlers that rebuild the 3D view or the shadows go through runAsLongJob.
 */
#include "views.h"

#include "cover.h"
#include "fullscreen.h"
#include "mirrors.h"
#include "photo_mode.h"
#include "plan_dimensions.h"
#include "presets.h"
#include "reflections.h"
#include "view_modes.h"

#include "planner/long_job.h"
#include "planner/state.h"
#include "scene/camera_reset.h"

namespace duxo::views {

void attach(planner::Planner& p)
{
    planner::Routines& r = p.routines;
    r.speedbuttonPLANENClick = [&p] { speedbuttonPLANENClick(p); };
    r.PHOTOMODUS = [&p] { PHOTOMODUS(p); };
    r.PLANUNGSMODUS3D = [&p] { PLANUNGSMODUS3D(p); };
    r.SCHATTENAUS = [&p] { SCHATTENAUS(p); };
    r.timerSHADOWSTimer = [&p] { timerSHADOWSTimer(p); };
    r.FENSTERANDFRONTMIRROR = [&p] { FENSTERANDFRONTMIRROR(p); };
    r.ABDECK = [&p] { ABDECK(p); };
    r.AUFDECK = [&p] { AUFDECK(p); };
    // This is the one routine with an argument, and the blur radius is passed straight through.
    r.CREATESOFTSHADOW = [&p](double blurRadius) { CREATESOFTSHADOW(p, blurRadius); };
    r.CREATEBODENREF = [&p] { CREATEBODENREF(p); };
    r.CREATEFRONTREF = [&p] { CREATEFRONTREF(p); };
}

namespace {

// The handlers that rebuild the 3D view under the cover panel run one at a time.
template <void (*Job)(planner::Planner&)>
void longJob(planner::Planner& p)
{
    // Job is a template argument, so each wrapper is a plain function that fits Handler::run; a
    // capturing lambda would not fit.
    planner::runAsLongJob(p, Job);
}

} // namespace

std::span<const Handler> handlers()
{
    // Static storage keeps the returned span valid for the program's lifetime. The names must
    // match the window's event names exactly.
    static const Handler table[] = {
        {"speedbuttonPLANENClick", speedbuttonPLANENClick},
        {"speedbutton3DClick", longJob<speedbutton3DClick>},
        {"optionHIDEARTNRClick", optionHIDEARTNRClick},
        {"optionHIDEOBERSCHRAENKEClick", optionHIDEOBERSCHRAENKEClick},
        {"optionBEMASSUNGClick", optionBEMASSUNGClick},
        {"Bemassung1Click", Bemassung1Click},
        {"Kameraszurcksetzen1Click", scene::Kameraszurcksetzen1Click},
        // "bewölkt" shares the handler of "Kunstlicht"; both apply the preset whose button is down.
        {"speedbuttonKUNSTLICHTClick", longJob<CREATESHADOWS>},
        {"speedbuttonSONNIGClick", longJob<CREATESHADOWS>},
        {"speedbuttonVOLLBILDClick", speedbuttonVOLLBILDClick},
        {"speedbuttonVOLLBILDEXITClick", speedbuttonVOLLBILDEXITClick},
        {"speedbuttonVOLLBILDSPEICHERNClick", speedbuttonVOLLBILDSPEICHERNClick},
        {"timerSHADOWSTimer", timerSHADOWSTimer},
    };
    return table;
}

} // namespace duxo::views
