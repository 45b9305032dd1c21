#include "builtin_pictures.h"

#include "builtin_drawings.h"

#include <QResource>

namespace duxo::scene::builtin {

namespace {

// Drawn by the build (builtin_drawings.cpp) and embedded uncompressed: the picture lies over the
// program's own bytes, so taking it costs nothing at start-up.
QImage embedded(const char* name)
{
    const QResource resource(QStringLiteral(":/builtin/") + QLatin1StringView(name));
    Q_ASSERT(resource.compressionAlgorithm() == QResource::NoCompression);
    return decodeRaw(resource.data(), resource.size());
}

} // namespace

QImage grid()
{
    static const QImage image = embedded("grid");
    return image;
}

QImage lightSpot()
{
    static const QImage image = embedded("lightspot");
    return image;
}

QImage window()
{
    static const QImage image = embedded("window");
    return image;
}

QImage hud()
{
    static const QImage image = embedded("hud");
    return image;
}

QImage endlessFloor()
{
    static const QImage image = embedded("endlessfloor");
    return image;
}

QImage shelf()
{
    static const QImage image = embedded("shelf");
    return image;
}

QImage black()
{
    static const QImage image = embedded("black");
    return image;
}

QImage floorReflection()
{
    static const QImage image = embedded("floorreflection");
    return image;
}

QImage blank()
{
    static const QImage image = embedded("blank");
    return image;
}

} // namespace duxo::scene::builtin
