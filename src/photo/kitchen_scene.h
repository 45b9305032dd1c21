#pragma once

#include "photo_scene.h"

#include "planner/texts.h"

#include <QString>

#include <optional>

namespace duxo::planner {
class Planner;
}

namespace duxo::photo {

enum class Lighting { Daylight, Cloudy, Artificial };

// "daylight", "cloudy", "artificial"; nullopt for anything else.
std::optional<Lighting> lightingNamed(const QString& name);
// The lighting of the preset whose button is down: sunny is daylight, cloudy cloudy, and artificial
// light, or no preset, the lamps.
Lighting presetLighting(const planner::Planner& p);

struct KitchenScene {
    PhotoScene scene;
    // Said to the user when the lighting could not be had as asked (daylight in a room without a
    // window takes the lamps, as the 3D view does).
    std::optional<planner::TextPair> note;
};

// The kitchen as the 3D view shows it now, through its camera, handed to the tracer: the room and
// every visible part of the articles with their materials and textures, the window panes as openings
// to the sky, and the light. Builds the 3D view first when the planning view is up and goes back
// after. The aspect of the picture (width / height) keeps the view's vertical field of view. Runs on
// the user-interface thread; the result is the tracer's own copy.
KitchenScene kitchenScene(planner::Planner& p, Lighting lighting);

} // namespace duxo::photo
