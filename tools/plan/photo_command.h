#pragma once

#include "photo/kitchen_scene.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace duxo::planner {
class Planner;
}

namespace duxo::tools {

struct PhotoOptions {
    QSize size{1280, 1024};
    int samples = 0;
    double seconds = 60.0;
    int camera = 0; // 0: the plan's current camera
    photo::Lighting lighting = photo::Lighting::Daylight;
};

// The options of `duxo-plan photo` as given (empty strings for those not given): the options, or
// what is wrong with them.
std::variant<PhotoOptions, QString> photoOptions(const QString& size, const QString& seconds, const QString& samples,
                                                 const QString& camera, const QString& light);

// Renders the opened plan's kitchen and writes the photo; progress and notes go to `report` in the
// planner's language. 0 when written, 1 when the file could not be written.
int photoCommand(planner::Planner& p, const QString& outFile, const PhotoOptions& options,
                 const std::function<void(const QString&, bool lineDone)>& report);

} // namespace duxo::tools
