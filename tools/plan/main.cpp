// duxo-plan: a plan pair <name>.HMZ / <name>.POS on the command line.
//
//   duxo-plan dump <name>.HMZ                 both tables as JSON
//   duxo-plan articles <name>.HMZ [--lang de|en] [--catalogue <file>]
//                                             the article list as CSV, texts from the catalogue
//                                             (HMZ.VCD in the working directory unless named)
//
// Output goes to stdout; messages go to stderr in the chosen language. Exit codes: 0 done, 1 a file
// could not be used, 2 the command line is wrong.

#include "article_list.h"
#include "plan_json.h"

#include "catalogue/database.h"
#include "plans/plan_files.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>

#include <cstdio>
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
    "       duxo-plan articles <name>.HMZ [--lang de|en] [--catalogue <file>]\n");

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

int dump(const QString& headerFile, tools::Language language)
{
    const bool german = language == tools::Language::German;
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

int articles(const QString& headerFile, tools::Language language, const QString& catalogueFile)
{
    const bool german = language == tools::Language::German;
    const auto read = plans::readPlanFiles(headerFile);
    if (const auto* error = std::get_if<planner::TextPair>(&read))
        return fail(german ? error->de : error->en);
    tools::CatalogueReader catalogue;
    QString error;
    if (!catalogue.open(catalogueFile, error))
        return fail(error);
    QStringList warnings;
    const QString csv = tools::articleListCsv(
        std::get<plans::PlanTables>(read).pos, [&catalogue](const QString& artnr) { return catalogue.article(artnr); },
        language, warnings);
    for (const QString& warning : warnings)
        write(stderr, QStringLiteral("duxo-plan: %1\n").arg(warning));
    write(stdout, csv);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("de or en"), QStringLiteral("language"),
                                  QStringLiteral("de"));
    const QCommandLineOption catalogueOption(QStringLiteral("catalogue"), QStringLiteral("the catalogue file"),
                                             QStringLiteral("file"),
                                             QDir::current().filePath(QLatin1StringView(catalogue::Database::kFileName)));
    parser.addOptions({lang, catalogueOption});
    if (!parser.parse(app.arguments()))
        return usage(parser.errorText());

    const QString language = parser.value(lang);
    if (language != u"de" && language != u"en")
        return usage(QStringLiteral("unknown language \"%1\"").arg(language));
    const tools::Language chosen = language == u"de" ? tools::Language::German : tools::Language::English;
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2)
        return usage(arguments.isEmpty() ? QStringLiteral("no command") : QStringLiteral("expected a command and one plan file"));
    if (arguments[0] == u"dump")
        return dump(arguments[1], chosen);
    if (arguments[0] == u"articles")
        return articles(arguments[1], chosen, parser.value(catalogueOption));
    return usage(QStringLiteral("unknown command \"%1\"").arg(arguments[0]));
}
