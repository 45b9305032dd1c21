// duxo-plan: a plan pair <name>.HMZ / <name>.POS on the command line.
//
//   duxo-plan dump <name>.HMZ                 both tables as JSON
//   duxo-plan articles <name>.HMZ [--lang de|en] [--catalogue <file>] [--out <file>.csv]
//                                             the article list as CSV, texts from the catalogue; with
//                                             --out as a file for spreadsheets (UTF-8 with BOM)
//   duxo-plan pdf <name>.HMZ <out>.pdf [--lang de|en] [--catalogue <file>]
//                                             the printed pages, pictures drawn offscreen (needs a
//                                             display with OpenGL, e.g. under xvfb-run)
//   duxo-plan glb <name>.HMZ <out>.glb [--lang de|en] [--catalogue <file>]
//                                             the kitchen in the 3D view as binary glTF 2.0
//   duxo-plan dxf <name>.HMZ <out>.dxf [--lang de|en] [--catalogue <file>]
//                                             the dimensioned floor plan as a DXF drawing (AutoCAD 2000)
//   duxo-plan photo <name>.HMZ <out>.jpg|<out>.png [--size WxH] [--seconds N | --samples N]
//                   [--camera 1|2|3] [--light daylight|cloudy|artificial]
//                                             a path-traced photo of the kitchen (no display needed)
//   duxo-plan check <name>.HMZ [--lang de|en] [--json] [--catalogue <file>]
//                                             the planning check: one line per finding
//                                             (rule, positions, text) or a JSON array; exit code
//                                             0 no findings, 1 findings, 2 the plan cannot be read
//   duxo-plan --help                          this usage
//
// The catalogue is HMZ.VCD of the planner's data folders unless named. Output goes to stdout; messages
// go to stderr in the chosen language. Exit codes: 0 done, 1 a file could not be used, 2 the command
// line is wrong.

#include "photo_command.h"
#include "check_command.h"
#include "plan_json.h"

#include "app/headless.h"
#include "catalogue/database.h"
#include "exports/article_list.h"
#include "exports/dxf_writer.h"
#include "exports/export_commands.h"
#include "exports/gltf_writer.h"
#include "exports/output_check.h"
#include "planner/data_files.h"
#include "plans/plan_files.h"
#include "plans/plan_values.h"
#include "plans/safe_files.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>

#include <cerrno>
#include <array>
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
    "       duxo-plan glb <name>.HMZ <out>.glb [--lang de|en] [--catalogue <file>]\n"
    "       duxo-plan photo <name>.HMZ <out>.jpg|<out>.png [--size WxH] [--seconds N | --samples N]\n"
    "                 [--camera 1|2|3] [--light daylight|cloudy|artificial] [--lang de|en] [--catalogue <file>]\n"
    "       duxo-plan dxf <name>.HMZ <out>.dxf [--lang de|en] [--catalogue <file>]\n"
    "       duxo-plan check <name>.HMZ [--lang de|en] [--json] [--catalogue <file>]\n"
    "       duxo-plan --help\n");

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

// Standard output sent to a full disk is a failure, not a success.
int outputWritten(bool german)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    const planner::TextPair reason = plans::failureReason(errno);
    return fail(german ? QStringLiteral("Die Ausgabe kann nicht geschrieben werden: %1").arg(reason.de)
                       : QStringLiteral("The output cannot be written: %1").arg(reason.en));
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
    return outputWritten(german);
}

// A record without a usable size shows the catalogue's, as the opened plan does.
void fillCatalogueSizes(catalogue::PlainTable& pos, exports::CatalogueReader& catalogue)
{
    const int artnr = pos.columnIndex(QStringLiteral("ARTNR"));
    const std::array<int, 3> columns{pos.columnIndex(QStringLiteral("BREITE")), pos.columnIndex(QStringLiteral("TIEFE")),
                                     pos.columnIndex(QStringLiteral("HOEHE"))};
    for (QVariantList& row : pos.rows) {
        if (artnr < 0 || artnr >= row.size())
            continue;
        std::optional<std::array<std::optional<double>, 3>> sizes;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] < 0 || columns[i] >= row.size() || !row[columns[i]].isNull())
                continue;
            if (!sizes)
                sizes = catalogue.sizes(row[artnr].toString());
            if ((*sizes)[i])
                row[columns[i]] = *(*sizes)[i];
        }
    }
}

int articles(const QString& headerFile, exports::Language language, const QString& catalogueFile,
             const QString& outFile)
{
    const bool german = language == exports::Language::German;
    if (const std::optional<planner::TextPair> conflict = exports::outputConflict(outFile, headerFile, catalogueFile))
        return fail(german ? conflict->de : conflict->en);
    const auto read = plans::readPlanFiles(headerFile);
    if (const auto* error = std::get_if<planner::TextPair>(&read))
        return fail(german ? error->de : error->en);
    exports::CatalogueReader catalogue;
    QString error;
    if (!catalogue.open(catalogueFile, error))
        return fail(error);
    // The list holds what opening the plan would hold, and says what opening would say about it.
    plans::PlanTables plan = std::get<plans::PlanTables>(read);
    if (const std::optional<planner::TextPair> repaired = plans::repairPlanValues(headerFile, plan.kopf, plan.pos))
        write(stderr, QStringLiteral("duxo-plan: %1\n").arg(QString(german ? repaired->de : repaired->en).replace(u'\r', u'\n')));
    fillCatalogueSizes(plan.pos, catalogue);
    QStringList warnings;
    const QString csv = exports::articleListCsv(
        plan.pos, [&catalogue](const QString& artnr) { return catalogue.article(artnr); },
        language, warnings);
    for (const QString& warning : warnings)
        write(stderr, QStringLiteral("duxo-plan: %1\n").arg(warning));
    if (outFile.isEmpty()) {
        write(stdout, csv);
        return outputWritten(german);
    }
    if (const std::optional<planner::TextPair> failure = exports::writeCsvFile(outFile, csv))
        return fail(german ? failure->de : failure->en);
    return 0;
}

// A planner without a window with the plan opened as "Öffnen" opens it, for the commands that need the
// scene. The catalogue is only read: the planner's working tables are its own.
struct OpenedPlan {
    int messages = 0;
    app::HeadlessPlanner planner{[this](const QString& message) {
        ++messages;
        write(stderr, QStringLiteral("duxo-plan: %1\n").arg(message));
    }};
};

// An output made from a catalogue that could not be read whole would lack what it could not read: a
// start-up that had something to say (a missing table) or meshes that cannot be read make the command
// fail rather than write an incomplete file as if it were complete.
bool catalogueWhole(const OpenedPlan& opened, int startMessages, exports::Language language)
{
    const bool german = language == exports::Language::German;
    if (startMessages > 0) {
        fail(german ? QStringLiteral("Der Katalog kann nicht vollständig gelesen werden; es wird nichts geschrieben.")
                    : QStringLiteral("The catalogue cannot be read completely; nothing is written."));
        return false;
    }
    if (const int unreadable = opened.planner.p.meshCache.failureCount(); unreadable > 0) {
        fail(german ? QStringLiteral("%1 Modelle des Katalogs sind nicht lesbar; die Ausgabe wäre unvollständig und wird "
                                     "nicht geschrieben.")
                          .arg(unreadable)
                    : QStringLiteral("%1 meshes of the catalogue cannot be read; the output would be incomplete and is "
                                     "not written.")
                          .arg(unreadable));
        return false;
    }
    return true;
}

bool openPlan(OpenedPlan& opened, const QString& headerFile, exports::Language language, const QString& catalogueFile,
              const QString& outFile)
{
    const bool german = language == exports::Language::German;
    if (const std::optional<planner::TextPair> conflict = exports::outputConflict(outFile, headerFile, catalogueFile)) {
        fail(german ? conflict->de : conflict->en);
        return false;
    }
    const auto read = plans::readPlanFiles(headerFile);
    if (const auto* error = std::get_if<planner::TextPair>(&read)) {
        fail(german ? error->de : error->en);
        return false;
    }
    if (!opened.planner.start(german ? QStringLiteral("D") : QStringLiteral("E"), catalogueFile))
        return false;
    const int startMessages = opened.messages;
    plans::openPlan(opened.planner.p, QFileInfo(headerFile).absoluteFilePath());
    return catalogueWhole(opened, startMessages, language);
}

int pdf(const QString& headerFile, const QString& outFile, exports::Language language, const QString& catalogueFile)
{
    const bool german = language == exports::Language::German;
    OpenedPlan opened;
    if (!openPlan(opened, headerFile, language, catalogueFile, outFile))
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

int glb(const QString& headerFile, const QString& outFile, exports::Language language, const QString& catalogueFile)
{
    OpenedPlan opened;
    if (!openPlan(opened, headerFile, language, catalogueFile, outFile))
        return kFailed;
    if (const std::optional<planner::TextPair> error = exports::writeSceneModel(opened.planner.p, outFile))
        return fail(language == exports::Language::German ? error->de : error->en);
    return 0;
}

int photoPicture(const QString& headerFile, const QString& outFile, exports::Language language, const QString& catalogueFile,
                 const tools::PhotoOptions& options)
{
    OpenedPlan opened;
    if (!openPlan(opened, headerFile, language, catalogueFile, outFile))
        return kFailed;
    return tools::photoCommand(opened.planner.p, outFile, options, [](const QString& text, bool lineDone) {
        write(stderr, lineDone ? (text.isEmpty() ? QStringLiteral("\n") : QStringLiteral("duxo-plan: %1\n").arg(text))
                               : QStringLiteral("\r%1   ").arg(text));
    });
}

int dxf(const QString& headerFile, const QString& outFile, exports::Language language, const QString& catalogueFile)
{
    OpenedPlan opened;
    if (!openPlan(opened, headerFile, language, catalogueFile, outFile))
        return kFailed;
    if (const std::optional<planner::TextPair> error = exports::exportDxf(opened.planner.p, outFile))
        return fail(language == exports::Language::German ? error->de : error->en);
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
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("this text"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("the findings as JSON"));
    parser.addOptions({lang, catalogueOption, outOption, help, jsonOption});
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("photo size WxH"), QStringLiteral("size"));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("photo time"), QStringLiteral("seconds"));
    const QCommandLineOption samplesOption(QStringLiteral("samples"), QStringLiteral("photo samples per pixel"), QStringLiteral("samples"));
    const QCommandLineOption cameraOption(QStringLiteral("camera"), QStringLiteral("camera slot 1, 2 or 3"), QStringLiteral("slot"));
    const QCommandLineOption lightOption(QStringLiteral("light"), QStringLiteral("daylight, cloudy or artificial"), QStringLiteral("light"));
    parser.addOptions({sizeOption, secondsOption, samplesOption, cameraOption, lightOption});
    // Asked for, the usage is an answer: on standard output, and no failure.
    if (parser.parse(arguments) && parser.isSet(help)) {
        write(stdout, kUsageText);
        return 0;
    }
    if (!parser.errorText().isEmpty())
        return usage(parser.errorText());

    const QString language = parser.value(lang);
    if (language != u"de" && language != u"en")
        return usage(QStringLiteral("unknown language \"%1\"").arg(language));
    const exports::Language chosen = language == u"de" ? exports::Language::German : exports::Language::English;
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usage(QStringLiteral("no command"));
    const QString& command = positional[0];
    const bool withOutput = command == u"pdf" || command == u"glb" || command == u"photo" || command == u"dxf";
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
    // The model, the photo, the drawing and the check need no pictures drawn by OpenGL, so they do without a
    // display.
    if ((command == u"glb" || command == u"photo" || command == u"dxf" || command == u"check")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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
    if (command == u"dxf")
        return dxf(positional[1], positional[2], chosen, catalogueFile);
    if (command == u"photo") {
        const auto options = tools::photoOptions(parser.value(sizeOption), parser.value(secondsOption),
                                                 parser.value(samplesOption), parser.value(cameraOption), parser.value(lightOption));
        if (const auto* problem = std::get_if<QString>(&options))
            return usage(*problem);
        return photoPicture(positional[1], positional[2], chosen, catalogueFile, std::get<tools::PhotoOptions>(options));
    }
    return glb(positional[1], positional[2], chosen, catalogueFile);
}
