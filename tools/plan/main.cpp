// duxo-plan: a plan pair <name>.HMZ / <name>.POS on the command line.
//
//   duxo-plan dump <name>.HMZ                 both tables as JSON
//   duxo-plan articles <name>.HMZ [--lang de|en] [--catalogue <file>] [--out <file>.csv]
//                                             the article list as CSV, texts from the catalogue; with
//                                             --out as a file for spreadsheets (UTF-8 with BOM)
//   duxo-plan pdf <name>.HMZ <out>.pdf [--lang de|en] [--catalogue <file>]
//                                             the printed pages, pictures drawn offscreen (needs a
//                                             display with OpenGL, e.g. under xvfb-run)
//   duxo-plan glb <name>.HMZ <out>.glb [--catalogue <file>]
//                                             the kitchen in the 3D view as binary glTF 2.0
//   duxo-plan check <name>.HMZ [--lang de|en] [--json] [--catalogue <file>]
//                                             the planning check: one line per finding
//                                             (rule, positions, text) or a JSON array; exit code
//                                             0 no findings, 1 findings, 2 the plan cannot be read
//
// The catalogue is HMZ.VCD of the planner's data folders unless named. Output goes to stdout; messages
// go to stderr in the chosen language. Exit codes: 0 done, 1 a file could not be used, 2 the command
// line is wrong.

#include "check_command.h"
#include "plan_json.h"

#include "app/headless.h"
#include "catalogue/database.h"
#include "exports/article_list.h"
#include "exports/export_commands.h"
#include "exports/gltf_writer.h"
#include "planner/data_files.h"
#include "plans/plan_files.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>

#include <cstdio>
#include <memory>
#include <variant>

using namespace duxo;

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

void write(std::FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
}

const QString kUsageText = QStringLiteral(
    "usage: duxo-plan dump <name>.HMZ\n"
    "       duxo-plan articles <name>.HMZ [--lang de|en] [--catalogue <file>] [--out <file>.csv]\n"
    "       duxo-plan pdf <name>.HMZ <out>.pdf [--lang de|en] [--catalogue <file>]\n"
    "       duxo-plan glb <name>.HMZ <out>.glb [--catalogue <file>]\n"
    "       duxo-plan check <name>.HMZ [--lang de|en] [--json] [--catalogue <file>]\n");

int usage(const QString& problem)
{
    write(stderr, QStringLiteral("duxo-plan: %1\n").arg(problem) + kUsageText);
    return kUsage;
}

int fail(const QString& message)
{
    write(stderr, QStringLiteral("duxo-plan: %1\n").arg(message));
    return kFailed;
}

int dump(const QString& headerFile, exports::Language language)
{
    const bool german = language == exports::Language::German;
    const QString positionFile = plans::positionFileName(headerFile);
    if (positionFile.isEmpty())
        return fail(german ? QStringLiteral("„%1“ hat keine Positionsdatei.").arg(headerFile)
                           : QStringLiteral("\"%1\" has no position file.").arg(headerFile));
    QJsonObject tables;
    for (const auto& [name, file] : {std::pair{QStringLiteral("KOPF"), headerFile}, std::pair{QStringLiteral("POS"), positionFile}}) {
        const auto read = plans::readRecordsetFile(file);
        if (const auto* error = std::get_if<planner::TextPair>(&read))
            return fail(german ? error->de : error->en);
        tables.insert(name, tools::tableJson(file, std::get<plans::Table>(read)));
    }
    write(stdout, QString::fromUtf8(QJsonDocument(tables).toJson(QJsonDocument::Indented)));
    return 0;
}

int articles(const QString& headerFile, exports::Language language, const QString& catalogueFile,
             const QString& outFile)
{
    const bool german = language == exports::Language::German;
    const auto read = plans::readPlanFiles(headerFile);
    if (const auto* error = std::get_if<planner::TextPair>(&read))
        return fail(german ? error->de : error->en);
    exports::CatalogueReader catalogue;
    QString error;
    if (!catalogue.open(catalogueFile, error))
        return fail(error);
    QStringList warnings;
    const QString csv = exports::articleListCsv(
        std::get<plans::PlanTables>(read).pos, [&catalogue](const QString& artnr) { return catalogue.article(artnr); },
        language, warnings);
    for (const QString& warning : warnings)
        write(stderr, QStringLiteral("duxo-plan: %1\n").arg(warning));
    if (outFile.isEmpty())
        write(stdout, csv);
    else if (!exports::writeCsvFile(outFile, csv, error))
        return fail(german ? QStringLiteral("„%1“ kann nicht geschrieben werden: %2").arg(outFile, error)
                           : QStringLiteral("\"%1\" cannot be written: %2").arg(outFile, error));
    return 0;
}

// A planner without a window with the plan opened as "Öffnen" opens it, for the commands that need the
// scene. The catalogue is only read: the planner's working tables are its own.
struct OpenedPlan {
    app::HeadlessPlanner planner{[](const QString& message) { write(stderr, QStringLiteral("duxo-plan: %1\n").arg(message)); }};
};

bool openPlan(OpenedPlan& opened, const QString& headerFile, exports::Language language, const QString& catalogueFile)
{
    const bool german = language == exports::Language::German;
    const auto read = plans::readPlanFiles(headerFile);
    if (const auto* error = std::get_if<planner::TextPair>(&read)) {
        fail(german ? error->de : error->en);
        return false;
    }
    if (!opened.planner.start(german ? QStringLiteral("D") : QStringLiteral("E"), catalogueFile))
        return false;
    plans::openPlan(opened.planner.p, QFileInfo(headerFile).absoluteFilePath());
    return true;
}

int pdf(const QString& headerFile, const QString& outFile, exports::Language language, const QString& catalogueFile)
{
    const bool german = language == exports::Language::German;
    OpenedPlan opened;
    if (!openPlan(opened, headerFile, language, catalogueFile))
        return kFailed;
    const std::optional<planner::TextPair> error = exports::exportPdf(opened.planner.p, outFile);
    if (!opened.planner.pictureError().isEmpty()) {
        QFile::remove(outFile);
        return fail((german ? QStringLiteral("Die Bilder der Planung können nicht gezeichnet werden: %1")
                            : QStringLiteral("The plan's pictures cannot be drawn: %1"))
                        .arg(opened.planner.pictureError()));
    }
    if (error)
        return fail(german ? error->de : error->en);
    return 0;
}

int glb(const QString& headerFile, const QString& outFile, const QString& catalogueFile)
{
    OpenedPlan opened;
    if (!openPlan(opened, headerFile, exports::Language::English, catalogueFile))
        return kFailed;
    if (const std::optional<planner::TextPair> error = exports::writeSceneModel(opened.planner.p, outFile))
        return fail(error->en);
    return 0;
}

// The pictures need OpenGL, which Qt's platforms only offer with a display; without one, say so
// rather than let the platform abort.
bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("de or en"), QStringLiteral("language"),
                                  QStringLiteral("de"));
    const QCommandLineOption catalogueOption(QStringLiteral("catalogue"), QStringLiteral("the catalogue file"),
                                             QStringLiteral("file"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("the CSV file to write"), QStringLiteral("file"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("the findings as JSON"));
    parser.addOptions({lang, catalogueOption, outOption, jsonOption});
    if (!parser.parse(arguments))
        return usage(parser.errorText());

    const QString language = parser.value(lang);
    if (language != u"de" && language != u"en")
        return usage(QStringLiteral("unknown language \"%1\"").arg(language));
    const exports::Language chosen = language == u"de" ? exports::Language::German : exports::Language::English;
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usage(QStringLiteral("no command"));
    const QString& command = positional[0];
    const bool withOutput = command == u"pdf" || command == u"glb";
    if (!withOutput && command != u"dump" && command != u"articles" && command != u"check")
        return usage(QStringLiteral("unknown command \"%1\"").arg(command));
    if (positional.size() != (withOutput ? 3 : 2))
        return usage(withOutput ? QStringLiteral("expected a plan file and an output file")
                                : QStringLiteral("expected a command and one plan file"));
    const bool german = chosen == exports::Language::German;
    if (command == u"pdf" && !hasDisplay())
        return fail(german ? QStringLiteral("Keine Anzeige: Die Bilder der PDF-Seiten brauchen OpenGL und damit eine "
                                            "Anzeige (X11 oder Wayland). Ohne Bildschirm: xvfb-run -a duxo-plan pdf …")
                           : QStringLiteral("No display: the pictures of the PDF pages need OpenGL and so a display "
                                            "(X11 or Wayland). Without a screen: xvfb-run -a duxo-plan pdf …"));
    // The model and the check need no pictures drawn, so they do without a display.
    if ((command == u"glb" || command == u"check") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = withOutput || command == u"check" ? std::make_unique<QGuiApplication>(argc, argv)
                                                       : std::make_unique<QCoreApplication>(argc, argv);
    QString catalogueFile = parser.value(catalogueOption);
    if (catalogueFile.isEmpty())
        catalogueFile = planner::findDataFile(QLatin1StringView(catalogue::Database::kFileName));
    if (catalogueFile.isEmpty())
        catalogueFile = QDir::current().filePath(QLatin1StringView(catalogue::Database::kFileName));

    if (command == u"dump")
        return dump(positional[1], chosen);
    if (command == u"articles")
        return articles(positional[1], chosen, catalogueFile, parser.value(outOption));
    if (command == u"check")
        return tools::checkPlan(positional[1], german, parser.isSet(jsonOption), catalogueFile);
    if (command == u"pdf")
        return pdf(positional[1], positional[2], chosen, catalogueFile);
    return glb(positional[1], positional[2], catalogueFile);
}
