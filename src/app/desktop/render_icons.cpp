// duxo-icons <svg> <folder> <size>...: the icon drawn at each size as <folder>/<size>x<size>/apps/duxo.png,
// the hicolor theme's layout.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name, the SVG, the folder and at least one size make four arguments.
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: duxo-icons <svg> <folder> <size>...\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "duxo-icons: %s is no SVG picture\n", qPrintable(args[1]));
        return 1;
    }
    for (const QString& size : args.mid(3)) {
        const int pixels = size.toInt();
        QImage icon(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        // The image memory starts undefined, so it is cleared to transparent before the SVG is
        // drawn over it.
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        // Renders into the painter's whole viewport, so each size gets the full picture scaled.
        svg.render(&painter);
        painter.end();
        // For example, folder "icons" and size "48" give "icons/48x48/apps".
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[2], size);
        // The first failure stops the loop; sizes already written stay on disk.
        if (!QDir().mkpath(folder) || !icon.save(folder + QStringLiteral("/duxo.png"))) {
            std::fprintf(stderr, "duxo-icons: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
