/*
 * Turns the `duxo-plan photo` option strings into a PhotoOptions, then renders the opened plan's
 * kitchen with a path tracer and writes the developed image to a file. photoOptions checks each
 * given option against its own range and returns the first problem as text, keeping the defaults
 * for options left empty. photoCommand runs in a fixed order: it recalls the chosen camera, builds
 * the scene, starts the tracer, renders while reporting progress, then develops and saves the
 * image. Every message goes through `report`; its flag is false for progress lines and true for
 * finished lines.
 */
#include "photo_command.h"

#include "photo/photo_job.h"
#include "planner/state.h"
#include "views/cameras.h"

#include <QRegularExpression>

#include <cmath>

namespace duxo::tools {

std::variant<PhotoOptions, QString> photoOptions(const QString& size, const QString& seconds, const QString& samples,
                                                 const QString& camera, const QString& light)
{
    PhotoOptions o;
    if (!size.isEmpty()) {
        // One to five digits on each side of an x or X, so "1280x1024" gives 1280 by 1024, while
        // "1280 x 1024" or "-5x10" do not match.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$")).match(size);
        if (!m.hasMatch())
            return QStringLiteral("--size wants WIDTHxHEIGHT, e.g. 1280x1024");
        o.size = {m.captured(1).toInt(), m.captured(2).toInt()};
        if (o.size.width() < photo::kMinSide || o.size.height() < photo::kMinSide || o.size.width() > photo::kMaxWidth
            || o.size.height() > photo::kMaxHeight)
            return QStringLiteral("--size must lie between %1x%1 and %2x%3").arg(photo::kMinSide).arg(photo::kMaxWidth).arg(photo::kMaxHeight);
    }
    // Only one of the two stop rules may be given; giving neither keeps the default of 60 seconds.
    if (!seconds.isEmpty() && !samples.isEmpty())
        return QStringLiteral("give --seconds or --samples, not both");
    if (!seconds.isEmpty()) {
        bool ok = false;
        o.seconds = seconds.toDouble(&ok);
        // Rejects text that is not a number, infinities and NaN, zero or negative values, and
        // anything over a day (86400 s).
        if (!ok || !std::isfinite(o.seconds) || o.seconds <= 0.0 || o.seconds > 24 * 3600)
            return QStringLiteral("--seconds wants a number of seconds above 0");
    }
    if (!samples.isEmpty()) {
        bool ok = false;
        o.samples = samples.toInt(&ok);
        if (!ok || o.samples < 1 || o.samples > 1000000)
            return QStringLiteral("--samples wants a whole number from 1");
        // A sample count replaces the time limit, so the default 60 s no longer applies and
        // settings.seconds later becomes 0.
        o.seconds = 0.0;
    }
    if (!camera.isEmpty()) {
        // Only the exact strings are accepted, so "01" or " 1" are rejected even though toInt
        // would read them.
        if (camera != u"1" && camera != u"2" && camera != u"3")
            return QStringLiteral("--camera wants 1, 2 or 3");
        o.camera = camera.toInt();
    }
    if (!light.isEmpty()) {
        const std::optional<photo::Lighting> lighting = photo::lightingNamed(light);
        if (!lighting)
            return QStringLiteral("--light wants daylight, cloudy or artificial");
        o.lighting = *lighting;
    }
    return o;
}

int photoCommand(planner::Planner& p, const QString& outFile, const PhotoOptions& options,
                 const std::function<void(const QString&, bool)>& report)
{
    // Progress text is German only when the planner's language is "D"; otherwise it is English.
    const bool german = p.SPRACHE == u"D";
    if (options.camera > 0) {
        // The slot is recalled before aktCAM is set, and both happen before the scene is built, so
        // the photo uses that camera.
        views::recallCameraSlot(p, options.camera);
        p.aktCAM = options.camera;
    }
    photo::KitchenScene kitchen = photo::kitchenScene(p, options.lighting);
    // The scene's note is only shown and does not stop the render.
    if (kitchen.note)
        report(planner::text(p, *kitchen.note), true);
    photo::Tracer tracer(std::move(kitchen.scene));
    // A tracer that failed to set up ends the command with 1 before any rendering.
    if (!tracer.error().isEmpty()) {
        report(tracer.error(), true);
        return 1;
    }
    photo::RenderSettings settings;
    settings.width = options.size.width();
    settings.height = options.size.height();
    settings.samples = options.samples;
    // The denoiser's share of the time comes off the tracer's.
    settings.seconds = options.seconds > 0.0 ? std::max(options.seconds * 0.93 - 1.0, options.seconds * 0.5) : 0.0;
    settings.clampLuminance = photo::kClampLuminance;
    tracer.render(settings, [&](const photo::RenderProgress& progress) {
        report(german ? QStringLiteral("%1 von %2 Abtastungen je Bildpunkt, noch etwa %3 s")
                            .arg(progress.samples).arg(progress.target).arg(std::lround(progress.remaining))
                      : QStringLiteral("%1 of %2 samples per pixel, about %3 s left")
                            .arg(progress.samples).arg(progress.target).arg(std::lround(progress.remaining)),
               false);
    });
    // An empty finished message ends the run of progress lines before developing starts.
    report(QString(), true);
    const QImage image = photo::developPhoto(tracer);
    // savePhoto returns a message only on failure, and that message is reported in the planner's
    // language.
    if (const std::optional<planner::TextPair> error = photo::savePhoto(image, outFile)) {
        report(planner::text(p, *error), true);
        return 1;
    }
    return 0;
}

} // namespace duxo::tools
