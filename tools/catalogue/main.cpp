/*
 * Command-line entry of the catalogue tool. Its three modes are chosen by exact argument count and
 * position: check a file, draw a contact sheet, or build from a data folder into an output file.
 * It exits with 0 on success, 1 on failure and 2 for a usage error.
 */
#include "checker.h"
#include "generator.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {

int usage()
{
    QTextStream(stderr) << "usage: duxo-catalogue --out <file> --data <dir>\n"
                           "       duxo-catalogue --check <file>\n"
                           "       duxo-catalogue --contact-sheet <file> <png>\n";
    return 2;
}

int fail(const QString& message)
{
    QTextStream(stderr) << "duxo-catalogue: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // fonts and painting need a GUI application; the offscreen platform needs no display
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    using namespace duxo::tools;
    if (args.size() == 2 && args[0] == QLatin1String("--check")) {
        const CheckReport report = checkCatalogue(args[1]);
        // Prints at most the first 50 problems to stderr; the summary always goes to stdout.
        for (const QString& p : report.problems.mid(0, 50))
            QTextStream(stderr) << p << '\n';
        QTextStream(stdout) << report.summary() << '\n';
        return report.ok() ? 0 : 1;
    }
    if (args.size() == 3 && args[0] == QLatin1String("--contact-sheet")) {
        QString error;
        return writeContactSheet(args[1], args[2], &error) ? 0 : fail(error);
    }
    // --out must come first and --data third; any other order falls through to usage.
    if (args.size() == 4 && args[0] == QLatin1String("--out") && args[2] == QLatin1String("--data")) {
        Catalogue cat;
        QString error;
        // written under a temporary name and renamed at the end, so a half-written file never stands in for the catalogue
        const QString temp = args[1] + QStringLiteral(".tmp");
        if (!buildCatalogue(args[3], &cat, &error) || !writeCatalogue(cat, temp, &error))
            return fail(error);
        // The old file is removed first because QFile::rename does not overwrite an existing
        // target.
        QFile::remove(args[1]);
        if (!QFile::rename(temp, args[1]))
            return fail(QStringLiteral("cannot rename %1").arg(temp));
        return 0;
    }
    return usage();
}
