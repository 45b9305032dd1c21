// The planner: the command line may name the language, the range, the catalogue and a plan; the splash
// window asks for what it leaves open, then the main window runs until it is closed. The catalogue and
// the help document are found in the data folders (planner::dataFolders).
#include "app/command_line.h"
#include "app/program.h"
#include "ui/theme.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>

namespace {

void print(std::FILE* to, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
}

} // namespace

int main(int argc, char* argv[])
{
    // Read before the application exists: --help, --version and a wrong command line need no display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto parsed = duxo::app::parseCommandLine(arguments, QLocale::system().language() == QLocale::German);
    if (const auto* exit = std::get_if<duxo::app::CommandLineExit>(&parsed)) {
        print(stdout, exit->out);
        print(stderr, exit->err);
        return exit->code;
    }
    const duxo::app::StartOptions options = std::get<duxo::app::StartOptions>(parsed);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DUXO Küchenplaner 17b"));
    QApplication::setDesktopFileName(QStringLiteral("duxo"));
    duxo::ui::theme::apply(app);

    duxo::app::Program program(options);
    // The event loop is not running yet, so a failed start-up without the start window would not end it.
    if (!program.start())
        return 1;
    return app.exec();
}
