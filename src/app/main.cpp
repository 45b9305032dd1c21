// The planner: the command line may name the language, the range, the catalogue and a plan; the splash
// window asks for what it leaves open, then the main window runs until it is closed. The catalogue and
// the help document are found in the data folders (planner::dataFolders).
#include "app/assembly.h"
#include "app/history_commands.h"
#include "app/command_line.h"
#include "catalogue/database.h"
#include "planner/data_files.h"
#include "planner/state.h"
#include "plans/plan_files.h"
#include "ui/main_window.h"
#include "ui/qt_ui_port.h"
#include "ui/splash_picture.h"
#include "ui/splash_window.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <memory>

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

    // Without a catalogue in any data folder, start-up reports the one of the working folder as missing.
    QString catalogue = options.catalogue;
    if (catalogue.isEmpty())
        catalogue = duxo::planner::findDataFile(QLatin1StringView(duxo::catalogue::Database::kFileName));
    if (catalogue.isEmpty())
        catalogue = QDir::currentPath();

    duxo::ui::QtUiPort ui;
    duxo::planner::Planner planner(ui);
    std::unique_ptr<duxo::ui::MainWindow> window;
    std::unique_ptr<duxo::ui::SplashWindow> splash;
    // Before the window goes, so that a clean end removes the recovery pair.
    std::unique_ptr<duxo::app::HistoryCommands> history;

    // Qt's own buttons and dialogs ("Ja", "Abbrechen") speak the chosen language too, where the
    // system has Qt's translations.
    QTranslator qtTexts;
    const auto launch = [&](const QString& sprache, const QString& sortiment) {
        if (sprache == QLatin1StringView("D")
            && qtTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qtTexts);
        window = std::make_unique<duxo::ui::MainWindow>(planner);
        duxo::app::assemble(*window);
        ui.setWindow(window.get());
        ui.setProgress([&splash](int percent) {
            if (splash)
                splash->setProgress(percent);
        });
        QObject::connect(window.get(), &duxo::ui::MainWindow::terminated, &app, &QApplication::quit);
        history = std::make_unique<duxo::app::HistoryCommands>(*window);
        // Without its catalogue the planner can do nothing: the message has said why, and the run ends.
        if (!window->FormCreate(sprache, sortiment, catalogue))
            return false;
        window->showMaximized();
        history->start();
        // Opened once the window shows, as "Öffnen" would open it.
        if (!options.plan.isEmpty()) {
            QTimer::singleShot(0, window.get(), [&] {
                duxo::plans::openPlan(planner, options.plan);
                window->renderViewer();
            });
        }
        return true;
    };
    if (options.skipsStartWindow()) {
        // The event loop is not running yet, so the window's end of the run would not end it.
        if (!launch(options.sprache, options.sortiment))
            return 1;
    } else {
        splash = std::make_unique<duxo::ui::SplashWindow>(duxo::ui::readSplashArt(catalogue), launch);
        splash->show();
    }
    return app.exec();
}
