// duxo-screenshots <folder>: the pictures of the windows for the README and the help document, taken
// with the windows' own grab in the working folder (under Xvfb: xvfb-run -a -s "-screen 0 1280x1024x24").
// splash.png, and for German and English planning_<de|en>.png, view3d_<de|en>.png, sunny_<de|en>.png (the
// sunny preset with its soft shadow and reflections) and preview_<de|en>.png (the print preview) of a small
// kitchen; then, with two base units along the left wall too, elevation_<de|en>.png (the printed
// elevation of the front wall). The window's grab leaves out what is painted over the viewer's frame, so
// the planning view with its dimension chains (docs/dimensions_en.png) is a picture of the screen.
#include "app/assembly.h"
#include "app/sample_kitchen.h"
#include "interaction/selection.h"
#include "engine/meshnode.h"
#include "planner/state.h"
#include "plans/position_list.h"
#include "printing/page_painter.h"
#include "printing/pages.h"
#include "scene/article_loading.h"
#include "render/viewer_widget.h"
#include "planner/uiport.h"
#include "ui/handlers.h"
#include "ui/main_window.h"
#include "ui/print_preview.h"
#include "views/presets.h"
#include "ui/splash_picture.h"
#include "ui/splash_window.h"
#include "ui/theme.h"

#include <QApplication>
#include <QPainter>
#include <QDir>
#include <QTest>

#include <cstdio>

namespace {

// Messages go to the terminal: nobody is there to press OK. Pictures and the preview come from the window.
class ConsoleUi : public duxo::planner::UiPort {
public:
    duxo::ui::MainWindow* window = nullptr;
    QImage snapshot() override { return window->snapshotViewer(); }
    void showPrintPreview() override { window->showPrintPreview(); }
    void message(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    duxo::planner::Answer question(const QString&, bool) override { return duxo::planner::Answer::No; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    void render() override {}
    void beep(int, int) override {}
};

void settle(int milliseconds = 600)
{
    QTest::qWait(milliseconds);
}

bool save(QWidget& window, const QDir& folder, const QString& name)
{
    const bool saved = window.grab().save(folder.filePath(name));
    std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "cannot write", qPrintable(folder.filePath(name)));
    return saved;
}

bool shootMainWindow(const QDir& folder, const QString& sprache)
{
    ConsoleUi ui;
    duxo::planner::Planner p(ui);
    duxo::ui::MainWindow window(p);
    ui.window = &window;
    duxo::app::assemble(window);
    window.FormCreate(sprache, QStringLiteral("A"), QDir::currentPath());
    duxo::app::placeSampleKitchen(p);
    window.handlers().run(QStringLiteral("speedbuttonPLANENClick"));
    window.resize(1280, 1000);
    window.show();
    settle(1200);
    // The sink cabinet selected, as a click in the plan selects it: every article shows its mark.
    for (const auto& child : p.nodes.freeformARTIKEL->children())
        if (child->name().contains(QStringLiteral("SP6065L")))
            p.aktARTIKEL = child.get();
    duxo::interaction::markCurrentOnly(p);
    duxo::interaction::enablePlanningButtons(p);
    window.renderViewer();
    settle(600);
    const QString suffix = sprache == u"D" ? QStringLiteral("de") : QStringLiteral("en");
    bool ok = save(window, folder, QStringLiteral("planning_%1.png").arg(suffix));
    window.handlers().run(QStringLiteral("speedbutton3DClick"));
    settle(1500);
    ok = save(window, folder, QStringLiteral("view3d_%1.png").arg(suffix)) && ok;
    duxo::views::presetKey(p, duxo::views::kSunny);
    window.renderViewer();
    settle(1500);
    ok = save(window, folder, QStringLiteral("sunny_%1.png").arg(suffix)) && ok;
    window.handlers().run(QStringLiteral("speedbuttonDRUCKENClick"));
    settle(1500);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<duxo::ui::PrintPreview*>(top); preview && preview->isVisible()) {
            ok = save(*preview, folder, QStringLiteral("preview_%1.png").arg(suffix)) && ok;
            preview->close();
        }
    }

    // A kitchen along two walls, and the elevation of its front wall as printed.
    for (const auto& [artnr, y] : {std::pair{"U6065L", 140.0f}, std::pair{"U6065S", 200.0f}}) {
        duxo::scene::LADEARTIKEL(p, QString::fromLatin1(artnr), 0, y, 0, 90, true);
        duxo::plans::generatePOS(p);
        duxo::plans::updatePOS(p);
    }
    const std::vector<duxo::printing::Page> pages = duxo::printing::GeneratePages(p);
    QImage sheet(1485, 1050, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        duxo::printing::paintPage(painter, pages[pages.size() - 2]);
    }
    const QString elevation = folder.filePath(QStringLiteral("elevation_%1.png").arg(suffix));
    ok = sheet.save(elevation) && ok;
    std::fprintf(stderr, "wrote %s\n", qPrintable(elevation));
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DUXO Küchenplaner 17b"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: duxo-screenshots <folder>\n");
        return 2;
    }
    duxo::ui::theme::apply(app);
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    duxo::ui::SplashWindow splash(duxo::ui::readSplashArt(QDir::currentPath()), [](const QString&, const QString&) {});
    splash.show();
    settle();
    bool ok = save(splash, folder, QStringLiteral("splash.png"));
    splash.hide();

    ok = shootMainWindow(folder, QStringLiteral("D")) && ok;
    ok = shootMainWindow(folder, QStringLiteral("E")) && ok;
    return ok ? 0 : 1;
}
