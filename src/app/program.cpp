#include "program.h"

#include "app/assembly.h"
#include "app/history_commands.h"
#include "catalogue/database.h"
#include "planner/data_files.h"
#include "planner/state.h"
#include "plans/plan_files.h"
#include "render/offscreen.h"
#include "ui/main_window.h"
#include "ui/qt_ui_port.h"
#include "ui/splash_picture.h"
#include "ui/splash_window.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QTimer>

#include <functional>

namespace duxo::app {

namespace {

// Runs `work` once, after the widget's first paint has gone to the screen.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* widget, std::function<void()> work)
        : QObject(widget)
        , m_work(std::move(work))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_work();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

Program::Program(const StartOptions& options)
    : m_options(options)
    , m_catalogue(options.catalogue)
    , m_ui(std::make_unique<ui::QtUiPort>())
    , m_planner(std::make_unique<planner::Planner>(*m_ui))
{
    // Without a catalogue in any data folder, start-up reports the one of the working folder as missing.
    if (m_catalogue.isEmpty())
        m_catalogue = planner::findDataFile(QLatin1StringView(catalogue::Database::kFileName));
    if (m_catalogue.isEmpty())
        m_catalogue = QDir::currentPath();
}

Program::~Program() = default;

bool Program::start()
{
    if (m_options.skipsStartWindow())
        return launch(m_options.sprache, m_options.sortiment);
    m_splash = std::make_unique<ui::SplashWindow>(ui::readSplashArt(m_catalogue),
                                                  [this](const QString& sprache, const QString& sortiment) {
                                                      launch(sprache, sortiment);
                                                  });
    // While the start window waits for the user, the OpenGL driver is loaded (it stays loaded for the
    // run), so that the main window need not wait for it after the click. Not before the start window
    // has painted, so that it shows no later.
    new AfterFirstPaint(m_splash.get(), [] { const render::OffscreenContext loadsTheDriver; });
    m_splash->show();
    return true;
}

bool Program::launch(const QString& sprache, const QString& sortiment)
{
    if (sprache == QLatin1StringView("D")
        && m_qtTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&m_qtTexts);
    m_window = std::make_unique<ui::MainWindow>(*m_planner);
    assemble(*m_window);
    m_ui->setWindow(m_window.get());
    m_ui->setProgress([this](int percent) {
        if (m_splash)
            m_splash->setProgress(percent);
    });
    QObject::connect(m_window.get(), &ui::MainWindow::terminated, qApp, &QApplication::quit);
    m_history = std::make_unique<HistoryCommands>(*m_window);
    // Without its catalogue the planner can do nothing: the message has said why, and the run ends.
    if (!m_window->FormCreate(sprache, sortiment, m_catalogue))
        return false;
    m_window->showMaximized();
    m_history->start();
    // Opened once the window shows, as "Öffnen" would open it.
    if (!m_options.plan.isEmpty()) {
        QTimer::singleShot(0, m_window.get(), [this] {
            plans::openPlan(*m_planner, m_options.plan);
            m_window->renderViewer();
        });
    }
    return true;
}

} // namespace duxo::app
