/*
 * Turns the argument list into start options or an immediate exit. The language is picked first
 * from the raw arguments so that every message, including errors about the language itself, is in
 * one language. QCommandLineParser then reads the options. Its failures are reworded into the
 * program's own messages. Help and version end with code 0 and text for standard output. Bad
 * values and more than one plan end with code 2, giving the problem and the usage for standard
 * error. File paths come back absolute.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>

namespace duxo::app {

namespace {

// Used only for a wrong command line; help and version exit with 0.
constexpr int kUsageError = 2;

// Printed alone by --help and after each error message, in the chosen language.
const QString kUsageDe = QStringLiteral(
    "Aufruf: duxo [--lang de|en] [--range A|S] [--catalogue DATEI] [PLANUNG.HMZ]\n"
    "\n"
    "  --lang de|en        Sprache der Oberfläche: Deutsch oder Englisch\n"
    "  --range A|S         Sortiment: A mit Griffen, S grifflos (TRAVENO)\n"
    "  --catalogue DATEI   diesen Katalog statt HMZ.VCD verwenden\n"
    "  --help              diese Hilfe zeigen\n"
    "  --version           die Version zeigen\n"
    "  PLANUNG.HMZ         diese Planung nach dem Start öffnen\n"
    "\n"
    "Mit --lang und --range entfällt das Startfenster.\n");

const QString kUsageEn = QStringLiteral(
    "Usage: duxo [--lang de|en] [--range A|S] [--catalogue FILE] [PLAN.HMZ]\n"
    "\n"
    "  --lang de|en        language of the windows: German or English\n"
    "  --range A|S         range: A with handles, S handle-less (TRAVENO)\n"
    "  --catalogue FILE    use this catalogue instead of HMZ.VCD\n"
    "  --help              show this help\n"
    "  --version           show the version\n"
    "  PLAN.HMZ            open this plan after start-up\n"
    "\n"
    "With --lang and --range the start window is skipped.\n");

// The language asked for with --lang, looked at before the rest so that every message is in it.
bool wantsGerman(const QStringList& arguments, bool systemGerman)
{
    // Both "--lang de" and "--lang=de" count, and the first recognised value wins. An unrecognised
    // one such as "--lang fr" is passed over, so a later --lang or `systemGerman` decides, and the
    // later rejection of "fr" is worded in that language.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString value;
        if (arguments[i] == u"--lang" && i + 1 < arguments.size())
            value = arguments[i + 1];
        else if (arguments[i].startsWith(u"--lang="))
            value = arguments[i].mid(7);
        // Case is ignored here, so "DE" chooses German too.
        if (value.compare(u"de", Qt::CaseInsensitive) == 0)
            return true;
        if (value.compare(u"en", Qt::CaseInsensitive) == 0)
            return false;
    }
    return systemGerman;
}

} // namespace

std::variant<StartOptions, CommandLineExit> parseCommandLine(const QStringList& arguments, bool systemGerman)
{
    const bool german = wantsGerman(arguments, systemGerman);
    const auto tr = [german](const QString& de, const QString& en) { return german ? de : en; };
    // Standard output stays empty; the error text is "duxo: ", the problem, a newline, then the
    // usage.
    const auto wrong = [&](const QString& problem) {
        return CommandLineExit{kUsageError, {}, QStringLiteral("duxo: ") + problem + u'\n' + tr(kUsageDe, kUsageEn)};
    };

    QCommandLineParser parser;
    const QCommandLineOption lang(QStringLiteral("lang"), {}, QStringLiteral("de|en"));
    const QCommandLineOption range(QStringLiteral("range"), {}, QStringLiteral("A|S"));
    const QCommandLineOption catalogue(QStringLiteral("catalogue"), {}, QStringLiteral("file"));
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({lang, range, catalogue, help, version});
    // The program name is put in front because the parser skips the first element as the
    // application's name.
    if (!parser.parse(QStringList{QStringLiteral("duxo")} + arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return wrong(tr(QStringLiteral("unbekannte Option „%1“"), QStringLiteral("unknown option \"%1\""))
                             .arg(unknown.first()));
        // The parser's own text is English only: the option is named in the chosen language instead.
        const QString last = arguments.isEmpty() ? QString() : arguments.last();
        // Only the last argument is checked: `duxo --range` ends in "--range" and gets this
        // message, while a valued option elsewhere takes the next argument as its value.
        for (const QCommandLineOption* valued : {&lang, &range, &catalogue}) {
            if (last == QStringLiteral("--") + valued->names().first())
                return wrong(tr(QStringLiteral("der Option „%1“ fehlt ihr Wert"), QStringLiteral("the option \"%1\" lacks its value"))
                                 .arg(last));
        }
        // Catches a value given to a flag, e.g. "--help=x".
        for (const QCommandLineOption* flag : {&help, &version}) {
            const QString name = QStringLiteral("--") + flag->names().first();
            if (std::any_of(arguments.begin(), arguments.end(), [&name](const QString& a) { return a.startsWith(name + u'='); }))
                return wrong(tr(QStringLiteral("die Option „%1“ nimmt keinen Wert"), QStringLiteral("the option \"%1\" takes no value"))
                                 .arg(name));
        }
        // Any other parser failure gets this general message.
        return wrong(tr(QStringLiteral("die Befehlszeile ist ungültig"), QStringLiteral("the command line is not valid")));
    }
    if (parser.isSet(help))
        return CommandLineExit{0, tr(kUsageDe, kUsageEn), {}};
    if (parser.isSet(version))
        return CommandLineExit{0, tr(QStringLiteral("DUXO Küchenplaner 17b, Version %1\n"),
                                     QStringLiteral("DUXO Kitchen Planner 17b, version %1\n"))
                                      .arg(QStringLiteral(DUXO_VERSION)),
                               {}};

    StartOptions options;
    if (parser.isSet(lang)) {
        // Lowercased before the check and mapped to "D" or "E"; the error quotes the value as
        // typed.
        const QString value = parser.value(lang).toLower();
        if (value != u"de" && value != u"en")
            return wrong(tr(QStringLiteral("unbekannte Sprache „%1“ (de oder en)"),
                            QStringLiteral("unknown language \"%1\" (de or en)"))
                             .arg(parser.value(lang)));
        options.sprache = value == u"de" ? QStringLiteral("D") : QStringLiteral("E");
    }
    if (parser.isSet(range)) {
        // Uppercased, so "s" is taken as "S".
        const QString value = parser.value(range).toUpper();
        if (value != u"A" && value != u"S")
            return wrong(tr(QStringLiteral("unbekanntes Sortiment „%1“ (A oder S)"),
                            QStringLiteral("unknown range \"%1\" (A or S)"))
                             .arg(parser.value(range)));
        options.sortiment = value;
    }
    if (parser.isSet(catalogue))
        options.catalogue = QFileInfo(parser.value(catalogue)).absoluteFilePath();
    const QStringList plans = parser.positionalArguments();
    // Extra plans are refused rather than ignored.
    if (plans.size() > 1)
        return wrong(tr(QStringLiteral("nur eine Planung kann geöffnet werden"), QStringLiteral("only one plan can be opened")));
    if (!plans.isEmpty())
        options.plan = QFileInfo(plans.first()).absoluteFilePath();
    return options;
}

} // namespace duxo::app
