#pragma once

#include "control_binder.h"
#include "cursors.h"
#include "handlers.h"
#include "widget_factory.h"

#include "render/render_options.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>

class QBoxLayout;
class QLineEdit;

namespace duxo::planner {
class Planner;
}

namespace duxo::render {
class ViewerWidget;
}

namespace duxo::ui {

class CatalogueTreeWidget;
class PrintPreview;
class SelectorWidget;

// The main window `TForm1`: the viewer on the left with the planning or 3D panel under it, the
// thumbnail selector and the catalogue trees on the right, the match-code field under the trees, the
// tool buttons and the main menu at the top. Every control is bound by name to the planner's control
// model; what the user does runs the handlers of the same names.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(planner::Planner& p, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up of the main window: the planner's start-up on the catalogue in `directory` with the
    // language ("D" or "E") and the range ("A" or "S"). False when a step failed: it was reported, and
    // the window ends the run (terminated) instead of opening.
    bool FormCreate(const QString& sprache, const QString& sortiment, const QString& directory);
    // The planner's start-up that FormCreate runs; the application, a floor above the window, installs it.
    using StartUp = std::function<bool(planner::Planner& p, const QString& sprache, const QString& sortiment,
                                       const QString& directory)>;
    void setStartUp(StartUp startUp) { m_startUp = std::move(startUp); }

    planner::Planner& planner() const { return m_p; }
    Handlers& handlers() { return m_handlers; }
    InputHooks& inputHooks() { return m_input; }
    ControlBinder& binder() { return m_binder; }
    render::ViewerWidget* viewer() const { return m_viewer; }
    const Cursors& cursors() const { return m_cursors; }
    // Draws the viewer now, with the planner's current camera and look (UiPort::render).
    void renderViewer();
    // Draws the viewer now and gives its frame as a picture of its size.
    QImage snapshotViewer();
    // Paints the widget bound to the control now, or the whole window where none is.
    void repaintControl(const QString& name);
    // Fullscreen: the viewer alone over the whole screen, without border, or back to the window.
    void setFullscreen(bool on);
    // Gives the keyboard focus to the control of that name.
    void focusControl(const QString& name);
    // Shows the print preview window maximised, made on first use; it is a window of its own, so that
    // it stays usable while this one is disabled.
    void showPrintPreview();
    // The name of the control that has the keyboard focus (a field inside a list box counts as the
    // box); empty when none of the window's controls has it.
    QString focusedControl() const;

signals:
    // The window was closed, or its start-up failed: the run is over.
    void terminated();
    // Something the user did has run to its end and may have changed the plan: the handler of that name,
    // or "viewer3DMouseUp" (a press in the viewer let go), "selectorDragRelease" (a thumbnail dropped),
    // "FormKeyDown", "MouseWheel".
    void acted(const QString& what);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    QWidget* buildViewerColumn(QWidget* parent);
    QWidget* buildSelectorColumn(QWidget* parent);
    QWidget* buildTreeColumn(QWidget* parent);
    void bindViewer();
    // The planner's background, ambient light and fog as the viewer draws them.
    render::RenderOptions viewerOptions() const;
    // The viewer draws through the planner's current camera, background and ambient light; the
    // window takes them over after every handler and whenever the tool buttons change.
    void syncViewer();
    // Shows the cursors the pointer logic asks for over the viewer and over the whole screen.
    void showCursors();
    void FormResize(int viewerWidth, int viewerHeight);
    void placeTrashButton();
    void placeRoomPanel();
    void focusChanged(QWidget* old, QWidget* now);
    // Closing a modified plan asks "Planung speichern?": Yes saves and closes only when the plan was
    // saved, No closes, Cancel (also Esc and the box's close button) keeps the window.
    bool mayClose();

    planner::Planner& m_p;
    StartUp m_startUp;
    ControlBinder m_binder;
    Handlers m_handlers;
    InputHooks m_input;
    WidgetFactory m_make;
    Cursors m_cursors;
    QTimer m_timerSHADOWS;
    bool m_screenCursorShown = false;

    render::ViewerWidget* m_viewer = nullptr;
    QWidget* m_toolBar = nullptr;
    QWidget* m_selectorColumn = nullptr;
    QBoxLayout* m_body = nullptr;
    QBoxLayout* m_trashInAUF = nullptr;
    QBoxLayout* m_trashIn3D = nullptr;
    QWidget* m_trash = nullptr;
    QWidget* m_treeColumn = nullptr;
    QWidget* m_panelRAUM = nullptr;
    QWidget* m_properties = nullptr;
    QLineEdit* m_matchCode = nullptr;
    CatalogueTreeWidget* m_tvPLANEN = nullptr;
    CatalogueTreeWidget* m_tv3D = nullptr;
    SelectorWidget* m_selector = nullptr;
    std::unique_ptr<PrintPreview> m_preview;
};

} // namespace duxo::ui
