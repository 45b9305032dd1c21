#pragma once

#include <QString>

#include <functional>
#include <type_traits>

namespace duxo::engine {
class Node;
}

namespace duxo::planner {

// Routines of subsystems that sit above the one calling them (the front pass, the 3D view build, the
// trees of the window). Whoever provides a routine installs it here; until then a call does nothing,
// so the lower subsystems and their tests run without the upper ones.
struct Routines {
    std::function<void()> gentvKAT;
    std::function<void()> CREATECURSORS;
    std::function<void()> FRONTWECHSEL;
    std::function<void(const QString& sortiment)> LADESORTIMENT;
    std::function<void()> SCHATTENAUS;
    std::function<void()> PHOTOMODUS;
    std::function<void()> FENSTERANDFRONTMIRROR;
    // Start and stop the one-shot shadow timer `timerSHADOWS` of the window.
    std::function<void()> startTimerSHADOWS;
    std::function<void()> stopTimerSHADOWS;
    // The planning tool button pressed as a user would: deselect, then build the planning view.
    std::function<void()> speedbuttonPLANENClick;
    // Leaves a lighting preset for the plain 3D working look; nothing when none is shown.
    std::function<void()> PLANUNGSMODUS3D;
    // The handle pass: gives every article the handle with that article number.
    std::function<void(const QString& griff)> GRIFFWECHSEL;
    // Makes an article just loaded or copied look as the front and handle passes make every article.
    std::function<void(engine::Node& article)> fitArticle;
    // Flips the hinge side of the current article.
    std::function<void()> ANSCHLAGWECHSEL;
    // The cover panel over the viewer while long work runs, and its removal.
    std::function<void()> ABDECK;
    std::function<void()> AUFDECK;
    // What the shadow timer does when it fires: shadows on, render.
    std::function<void()> timerSHADOWSTimer;
    // The pictures the lighting presets lay over the 3D view, made from rendered frames: the floor and
    // the front reflection, and the soft daylight shadow (rendered in the shadow state the preset has
    // set, blurred with the radius, given to `hudSOFTSHADOW`). Until they are installed the presets
    // show hard shadows only.
    std::function<void()> CREATEBODENREF;
    std::function<void()> CREATEFRONTREF;
    std::function<void(double blurRadius)> CREATESOFTSHADOW;
    // "Neu" or "Öffnen" has replaced the plan on screen with another one.
    std::function<void()> planReplaced;
};

// Runs a routine when it is installed.
template <typename... Args>
void run(const std::function<void(Args...)>& routine, std::type_identity_t<Args>... args)
{
    if (routine)
        routine(args...);
}

} // namespace duxo::planner
