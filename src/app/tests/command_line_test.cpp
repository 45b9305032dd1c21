// The command line of the planner: what it asks for, and what the program answers to --help, --version
// and a wrong command line (without a display: it needs none for them).

#include "program_fixture.h"

#include "app/command_line.h"

#include <QDir>

#include <gtest/gtest.h>

namespace duxo::app {
namespace {

// Only StartOptions is compared here. Every case passes true as the second argument of
// parseCommandLine.
TEST(CommandLine, ReadsLanguageRangeCatalogueAndPlan)
{
    struct Case {
        QStringList arguments;
        StartOptions expected;
    };
    // Relative plan names resolve against the current directory ("KUECHE.HMZ" becomes here +
    // "/KUECHE.HMZ"), absolute ones stay as given. Values are normalised ("de" to "D", "EN" to
    // "E", "a" to "A"), both "--opt value" and "--opt=value" are read, and no arguments give
    // all-empty options.
    const QString here = QDir::currentPath();
    const Case cases[] = {
        {{}, {}},
        {{"--lang", "de", "--range", "S"}, {"D", "S", {}, {}}},
        {{"--lang=EN", "--range=a", "KUECHE.HMZ"}, {"E", "A", {}, here + "/KUECHE.HMZ"}},
        {{"--catalogue", "/tmp/K.VCD", "/plans/K.HMZ"}, {{}, {}, "/tmp/K.VCD", "/plans/K.HMZ"}},
        {{"--range", "S"}, {{}, "S", {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const auto parsed = parseCommandLine(c.arguments, true);
        ASSERT_TRUE(std::holds_alternative<StartOptions>(parsed));
        const StartOptions& o = std::get<StartOptions>(parsed);
        EXPECT_EQ(o.sprache, c.expected.sprache);
        EXPECT_EQ(o.sortiment, c.expected.sortiment);
        EXPECT_EQ(o.catalogue, c.expected.catalogue);
        EXPECT_EQ(o.plan, c.expected.plan);
        // The start window is skipped only when language and range are both given. "--range S"
        // alone still shows it.
        EXPECT_EQ(o.skipsStartWindow(), !c.expected.sprache.isEmpty() && !c.expected.sortiment.isEmpty());
    }
}

// The built program runs as a child process with LC_ALL and LANG set to the case's locale. The
// answer's language comes from --lang when given, in any position (e.g. "--version --lang de"
// under "C" answers in German), otherwise from the locale. Help and version exit with 0, errors
// exit with 2.
TEST(CommandLine, TheProgramAnswersInTheChosenOrTheSystemLanguage)
{
    struct Case {
        QStringList arguments;
        const char* locale;
        int exitCode;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {{"--help"}, "de_DE.UTF-8", 0, "Aufruf: duxo [--lang de|en]", ""},
        {{"--help"}, "C", 0, "Usage: duxo [--lang de|en]", ""},
        {{"--lang", "de", "--help"}, "C", 0, "Mit --lang und --range entfällt das Startfenster.", ""},
        {{"--version"}, "en_GB.UTF-8", 0, "DUXO Kitchen Planner 17b, version ", ""},
        {{"--version", "--lang", "de"}, "C", 0, "DUXO Küchenplaner 17b, Version ", ""},
        {{"--fullscreen"}, "de_DE.UTF-8", 2, "", "duxo: unbekannte Option „fullscreen“\nAufruf: duxo"},
        {{"--lang", "fr"}, "C", 2, "", "duxo: unknown language \"fr\" (de or en)\nUsage: duxo"},
        {{"--range", "X", "--lang", "de"}, "C", 2, "", "unbekanntes Sortiment „X“"},
        {{"A.HMZ", "B.HMZ"}, "C", 2, "", "only one plan can be opened"},
        {{"--catalogue"}, "C", 2, "", "duxo: the option \"--catalogue\" lacks its value\nUsage: duxo"},
        {{"--lang"}, "de_DE.UTF-8", 2, "", "duxo: der Option „--lang“ fehlt ihr Wert\nAufruf: duxo"},
        {{"--help=ja"}, "de_DE.UTF-8", 2, "", "duxo: die Option „--help“ nimmt keinen Wert\nAufruf: duxo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const test::ProgramRun run = test::runProgram(QStringLiteral(DUXO_PROGRAM), c.arguments,
                                                      {QStringLiteral("LC_ALL=") + QLatin1StringView(c.locale),
                                                       QStringLiteral("LANG=") + QLatin1StringView(c.locale)});
        EXPECT_EQ(run.exitCode, c.exitCode);
        // An empty expected text means the stream must stay empty. Otherwise the output only has
        // to contain it.
        EXPECT_TRUE(QLatin1StringView(c.out).isEmpty() ? run.out.isEmpty() : run.out.contains(QString::fromUtf8(c.out)))
            << run.out.toStdString();
        // Errors match anywhere in stderr, so a text such as the range message can sit after a
        // program-name prefix.
        EXPECT_TRUE(QLatin1StringView(c.err).isEmpty() ? run.err.isEmpty() : run.err.startsWith(QString::fromUtf8(c.err)) || run.err.contains(QString::fromUtf8(c.err)))
            << run.err.toStdString();
    }
}

} // namespace
} // namespace duxo::app
