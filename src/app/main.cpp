// The planner: the splash window takes the language and the range, then the main window runs until
// it is closed. The working folder holds the catalogue HMZ.VCD and the help document.
#include "app/assembly.h"
#include "planner/state.h"
#include "ui/main_window.h"
#include "ui/qt_ui_port.h"
#include "ui/splash_picture.h"
#include "ui/splash_window.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDir>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DUXO Küchenplaner 17b"));
    duxo::ui::theme::apply(app);

    duxo::ui::QtUiPort ui;
    duxo::planner::Planner planner(ui);
    std::unique_ptr<duxo::ui::MainWindow> window;
    std::unique_ptr<duxo::ui::SplashWindow> splash;

    const auto launch = [&](const QString& sprache, const QString& sortiment) {
        window = std::make_unique<duxo::ui::MainWindow>(planner);
        duxo::app::assemble(*window);
        ui.setWindow(window.get());
        ui.setProgress([&splash](int percent) { splash->setProgress(percent); });
        QObject::connect(window.get(), &duxo::ui::MainWindow::terminated, &app, &QApplication::quit);
        if (window->FormCreate(sprache, sortiment, QDir::currentPath()))
            window->showMaximized();
    };
    splash = std::make_unique<duxo::ui::SplashWindow>(duxo::ui::readSplashArt(QDir::currentPath()), launch);
    splash->show();
    return app.exec();
}
