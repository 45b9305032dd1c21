#pragma once

#include <QString>
#include <QStringList>

#include <variant>

namespace duxo::app {

// What the command line of `duxo` asks for.
struct StartOptions {
    // "D" or "E", and "A" or "S"; empty where the start window is to ask.
    QString sprache;
    QString sortiment;
    // The catalogue file named with --catalogue; empty to look for HMZ.VCD in the data folders.
    QString catalogue;
    // The plan to open after start-up, absolute; empty for none.
    QString plan;

    // With both the language and the range given there is nothing left to ask on the start window.
    bool skipsStartWindow() const { return !sprache.isEmpty() && !sortiment.isEmpty(); }
};

// The program ends at once: --help and --version (code 0, text for standard output) or a wrong command
// line (code 2, the problem and the usage for standard error).
struct CommandLineExit {
    int code = 0;
    QString out;
    QString err;
};

// Reads `duxo [--lang de|en] [--range A|S] [--catalogue FILE] [PLAN.HMZ]` (`arguments` without the
// program name). Texts are in the language given with --lang, else German when `systemGerman`.
std::variant<StartOptions, CommandLineExit> parseCommandLine(const QStringList& arguments, bool systemGerman);

} // namespace duxo::app
