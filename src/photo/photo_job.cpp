/*
 * Finishes and stores traced pictures. developPhoto denoises the tracer's radiance before exposing
 * it, while previewPhoto exposes the raw radiance. savePhoto encodes JPEG or PNG, chosen by the
 * file's suffix, into memory and then writes the file through replaceFile. withPhotoSuffix appends
 * a matching suffix when the name lacks one.
 */
#include "photo_job.h"

#include "denoise.h"

#include "plans/safe_files.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

namespace duxo::photo {

namespace {

// The film curve puts middle grey a little lower than the linear exposure would.
constexpr float kFilmLift = 1.5f;

QString formatOf(const QString& file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    // The suffix is compared in lower case; any other suffix gives an empty format, which
    // savePhoto refuses.
    if (suffix == u"jpg" || suffix == u"jpeg")
        return QStringLiteral("jpeg");
    if (suffix == u"png")
        return QStringLiteral("png");
    return {};
}

} // namespace

QImage developPhoto(const Tracer& tracer)
{
    const std::vector<Vec3> clean = denoise(tracer.width(), tracer.height(), tracer.radiance(), tracer.guides());
    return toImage(tracer.width(), tracer.height(), clean, autoExposure(clean) * kFilmLift);
}

QImage previewPhoto(const Tracer& tracer)
{
    const std::vector<Vec3> raw = tracer.radiance();
    return toImage(tracer.width(), tracer.height(), raw, autoExposure(raw) * kFilmLift);
}

std::optional<planner::TextPair> savePhoto(const QImage& image, const QString& file)
{
    const QString shown = QDir::toNativeSeparators(file);
    const QString format = formatOf(file);
    if (format.isEmpty())
        return planner::TextPair{QStringLiteral("„%1“: Das Foto wird als JPEG (.jpg) oder PNG (.png) gespeichert.").arg(shown),
                                 QStringLiteral("\"%1\": the photo is saved as JPEG (.jpg) or PNG (.png).").arg(shown)};
    // The picture is encoded fully in memory first, so a failed encoding leaves the file
    // untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format.toLatin1());
    if (format == u"jpeg")
        writer.setQuality(92);
    if (!writer.write(image))
        return plans::cannotWrite(file, {writer.errorString(), writer.errorString()});
    if (std::optional<planner::TextPair> reason = plans::replaceFile(file, bytes))
        return plans::cannotWrite(file, *reason);
    return std::nullopt;
}

QString withPhotoSuffix(const QString& file, bool png)
{
    const QString format = formatOf(file);
    // Only a different suffix is extended, e.g. "plan.png" asked as JPEG becomes "plan.png.jpg",
    // while "plan.JPEG" stays.
    if (format == (png ? u"png" : u"jpeg"))
        return file;
    return file + (png ? QStringLiteral(".png") : QStringLiteral(".jpg"));
}

} // namespace duxo::photo
