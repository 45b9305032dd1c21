// Figures for the window (needs an X server: xvfb-run -a -s "-screen 0 1280x1024x24"): the time from
// creating the main window to its first frame of the planning view, drawing the splash picture, what one
// selector cell costs the model and the selector painting a screen of cells with the whole catalogue
// listed.
#include "bench_support.h"

#include "app/assembly.h"
#include "browse/browser.h"
#include "browse/selector.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"
#include "render/viewer_widget.h"
#include "ui/main_window.h"
#include "ui/selector_cell_painter.h"
#include "ui/splash_picture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace duxo;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// From `new` to the first frame of the planning view on screen.
double startToFirstFrameMs(const QString& catalogueFolder)
{
    QElapsedTimer clock;
    clock.start();
    planner::testing::ScriptedUi ui;
    planner::Planner p{ui};
    ui::MainWindow window(p);
    app::assemble(window);
    window.FormCreate(QStringLiteral("D"), QStringLiteral("A"), catalogueFolder);
    bool drawn = false;
    QObject::connect(window.viewer(), &QOpenGLWidget::frameSwapped, [&drawn] { drawn = true; });
    window.resize(1280, 1000);
    window.show();
    while (!drawn && clock.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!bench::hasDisplay("bench_window"))
        return 0;
    QApplication app(argc, argv);
    if (!bench::hasSampleCatalogue())
        return 0;
    QTemporaryDir dir;
    QFile::copy(QStringLiteral("HMZ.VCD"), dir.filePath(QStringLiteral("HMZ.VCD")));
    QFile(dir.filePath(QStringLiteral("HMZ.VCD"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    std::vector<double> starts;
    for (int run = 0; run < 5; ++run)
        starts.push_back(startToFirstFrameMs(dir.path()));
    std::printf("main window from creation to the first planning-view frame: median %.0f ms (5 runs)\n", median(starts));

    std::vector<double> splash;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer clock;
        clock.start();
        ui::drawSplashPicture(ui::readSplashArt(QDir::currentPath()));
        splash.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("splash picture read and drawn: median %.1f ms\n", median(splash));

    planner::testing::ScriptedUi ui;
    planner::Planner p{ui};
    ui::MainWindow window(p);
    app::assemble(window);
    window.FormCreate(QStringLiteral("D"), QStringLiteral("A"), dir.path());
    window.resize(1280, 1000);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 30000))
        std::fprintf(stderr, "the window was not shown within 30 s; the figures below are not meaningful\n");
    // The whole article list: the match-code search with an empty text.
    browse::editMATCHCODEEnter(p);
    const int rows = browse::browser(p).selector.rowCount();

    // A screen of the selector: seven cells painted into a picture, screen after screen down the whole
    // list (each thumbnail is decoded on its first screen).
    QImage screen(browse::cell::kWidth, browse::cell::kHeight * browse::cell::kVisibleCells, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> painted;
    for (int first = 0; first + browse::cell::kVisibleCells <= rows; first += browse::cell::kVisibleCells) {
        QElapsedTimer clock;
        clock.start();
        QPainter painter(&screen);
        for (int i = 0; i < browse::cell::kVisibleCells; ++i)
            ui::paintSelectorCell(painter, QRect(0, i * browse::cell::kHeight, browse::cell::kWidth, browse::cell::kHeight),
                                  browse::browser(p).selector.cell(first + i));
        painter.end();
        painted.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("selector, %d articles listed, a screen of seven cells painted: median %.2f ms; %d thumbnails decoded\n",
                rows, median(painted), browse::browser(p).selector.thumbnailDecodes());

    // What a cell costs the model alone, without painting.
    std::vector<double> cells;
    for (int row = 0; row < rows; row += 7) {
        QElapsedTimer clock;
        clock.start();
        browse::browser(p).selector.cell(row);
        cells.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("selector model, one cell's content: median %.3f ms\n", median(cells));
    return 0;
}
