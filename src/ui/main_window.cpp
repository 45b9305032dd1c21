/*
 * Builds the planner's main window and carries Qt's events into the planner's logic. The
 * constructor lays out a tool bar over a row of three columns: the viewer with its overlays and
 * two command panels, the article selector with the properties panel, and the catalogue trees with
 * the match-code field and the room panel. Widgets are bound to control names through the binder,
 * so the planner's control state and its named handlers reach them. Pointer, wheel and key events
 * go to the m_input callbacks, and after each handler or event syncViewer pushes the planner's
 * options, camera and cursors to the viewer.
 */
#include "main_window.h"

#include "catalogue_tree_widget.h"
#include "icons.h"
#include "menus.h"
#include "panels.h"
#include "print_preview.h"
#include "selector_widget.h"
#include "theme.h"
#include "window_design.h"
#include "wiring.h"

#include "browse/browser.h"
#include "engine/nodes.h"
#include "planner/numbers.h"
#include "planner/state.h"
#include "planner/texts.h"
#include "render/viewer_widget.h"
#include "scene/camera_reset.h"

#include <QApplication>
#include <QScreen>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace duxo::ui {

namespace {

// The fixed width in pixels of the column that holds the trees.
constexpr int kTreeColumnWidth = 270;

// The viewer's place `panelVIEWER3D`: the viewer fills it; the cover panel shown while the view is
// rebuilt lies over it with its progress bar under the middle, and the fullscreen buttons sit at the top.
// A frame over the viewer while it has the keyboard focus, so that a user without a mouse sees where
// the keys go; the pointer passes through it.
class FocusFrame : public QWidget {
public:
    // Hidden at first; ViewerArea shows it on focus-in. It lets the pointer through and takes no
    // focus, so it neither takes clicks nor moves the focus it marks.
    explicit FocusFrame(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(QColor(140, 200, 60), 2));
        painter.setBrush(Qt::NoBrush);
        // Inset by one pixel so that the 2-pixel line lies wholly inside the widget rather than
        // half cut off at its edges.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// Lays the viewer and its overlays out by hand in resizeEvent rather than with a layout, so they
// can lie on top of each other. It watches the viewer for focus changes and the cover for showing
// and hiding.
class ViewerArea : public QWidget {
public:
    ViewerArea(render::ViewerWidget* viewer, QWidget* parent)
        : QWidget(parent)
        , m_viewer(viewer)
        , m_focusFrame(new FocusFrame(this))
    {
        // The frame was created before the viewer joined this widget and so lies under it; raise
        // puts it back on top.
        viewer->setParent(this);
        viewer->installEventFilter(this);
        m_focusFrame->raise();
    }

    // Until this is called the three pointers are null and resizeEvent skips them. The covered
    // state is read once here because the filter misses any change made before it was installed.
    void setOverlays(QWidget* cover, QWidget* coverProgress, QWidget* fullscreenButtons)
    {
        m_cover = cover;
        m_coverProgress = coverProgress;
        m_fullscreenButtons = fullscreenButtons;
        cover->installEventFilter(this);
        m_viewer->setCovered(!cover->isHidden());
    }

protected:
    // The cover lies over the whole viewer.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // These events fire when the cover's own visibility changes, which tells the viewer
        // whether it lies hidden behind the cover.
        if (watched == m_cover && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
            m_viewer->setCovered(!m_cover->isHidden());
        if (watched == m_viewer && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            // raise keeps the frame above any sibling raised since.
            m_focusFrame->setVisible(event->type() == QEvent::FocusIn);
            m_focusFrame->raise();
        }
        // The filter never consumes an event; it only watches.
        return QWidget::eventFilter(watched, event);
    }

    void resizeEvent(QResizeEvent*) override
    {
        const QRect all = rect();
        m_viewer->setGeometry(all);
        m_focusFrame->setGeometry(all);
        if (m_cover)
            m_cover->setGeometry(all);
        if (m_coverProgress)
            m_coverProgress->setGeometry(qRound(all.width() / 2.0) - 100, qRound(all.height() / 2.0) + 30, 200, 12);
        if (m_fullscreenButtons)
            m_fullscreenButtons->move(all.width() - m_fullscreenButtons->width() - 5, 5);
    }

private:
    render::ViewerWidget* m_viewer;
    QWidget* m_focusFrame;
    QWidget* m_cover = nullptr;
    QWidget* m_coverProgress = nullptr;
    QWidget* m_fullscreenButtons = nullptr;
};

// True when the widget is the ancestor itself or lies inside it; a null on either side gives
// false, as when the focus moves to nothing.
bool contains(const QWidget* ancestor, const QWidget* widget)
{
    return ancestor && widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

// Besides the platform's standard undo and redo sequences, Ctrl+Y and Ctrl+Shift+Z always count as
// history keys.
bool isHistoryKey(const QKeyEvent& key)
{
    const QKeyCombination pressed = key.keyCombination();
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           pressed == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           pressed == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

} // namespace

MainWindow::MainWindow(planner::Planner& p, QWidget* parent)
    : QMainWindow(parent)
    , m_p(p)
    , m_binder(p.controls)
    , m_make(m_binder, m_handlers)
{
    // The browser has to exist before the column builders call browse::browser.
    if (!m_p.browser)
        browse::attach(m_p);
    setObjectName(planner::kMainWindow);
    m_binder.bind(this, planner::kMainWindow, ControlBinder::Caption::WindowTitle);
    designControls(m_p.controls);

    setMinimumSize(1024, 710);
    resize(1920, 1060);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, theme::kWindow);
    setPalette(grey);
    setAutoFillBackground(true);

    // bindViewer has to follow buildLayout, which creates m_viewer.
    buildMainMenu(*menuBar(), m_binder, m_handlers);
    buildLayout();
    bindViewer();

    // Single shot at 100 ms: every start restarts the count, so a burst of resizes runs the shadow
    // routine once, 100 ms after the last.
    m_timerSHADOWS.setSingleShot(true);
    m_timerSHADOWS.setInterval(100);
    // The routine draws the view with the shadows back itself; a second frame would show the same.
    connect(&m_timerSHADOWS, &QTimer::timeout, this, [this] { planner::run(m_p.routines.timerSHADOWSTimer); });
    // These routines let the planner's logic start and stop the timer and create the cursors
    // through this window; the destructor clears them.
    m_p.routines.startTimerSHADOWS = [this] { m_timerSHADOWS.start(); };
    m_p.routines.stopTimerSHADOWS = [this] { m_timerSHADOWS.stop(); };
    m_p.routines.CREATECURSORS = [this] { m_cursors.create(m_p); };

    // After every handler run by name the viewer is synced and acted is emitted with that
    // handler's name.
    m_handlers.setAfterEach([this](const QString& name) {
        syncViewer();
        emit acted(name);
    });
    installWindowHandlers(*this);

    // Showing or hiding either command panel moves the trash button; the mode and fullscreen
    // buttons resync the viewer.
    m_p.controls.addListener([this](const QString& name) {
        if (name == u"panelAUF" || name == u"panel3D")
            placeTrashButton();
        if (name == u"speedbuttonPLANEN" || name == u"speedbutton3D" || name == u"speedbuttonVOLLBILD")
            syncViewer();
    });
    // The first placement, once both panels and their trash places exist.
    placeTrashButton();
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::focusChanged);
    // An application-wide filter, so eventFilter sees the key events of every widget; the
    // destructor removes it.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    // Removed first, so that no event reaches the window while it is being torn down.
    qApp->removeEventFilter(this);
    // Override cursors stack, so only the one this window pushed is popped.
    if (m_screenCursorShown)
        QApplication::restoreOverrideCursor();
    // The routines point into this window.
    m_p.routines.startTimerSHADOWS = nullptr;
    m_p.routines.stopTimerSHADOWS = nullptr;
    m_p.routines.CREATECURSORS = nullptr;
}

// Without an installed start-up, and with the assertion off, the start counts as failed.
bool MainWindow::FormCreate(const QString& sprache, const QString& sortiment, const QString& directory)
{
    Q_ASSERT_X(m_startUp, "MainWindow::FormCreate", "the application installs the start-up");
    const bool started = m_startUp && m_startUp(m_p, sprache, sortiment, directory);
    // The number fields read and show numbers as the chosen language writes them.
    setLocale(planner::numberLocale(m_p.german()));
    syncViewer();
    // Every command works on the catalogue; without it the message has said what is wrong, and the
    // run ends before the window shows.
    if (!started)
        emit terminated();
    return started;
}

// The viewer column gets stretch 1, and the other two columns keep fixed widths. m_body is kept so
// that setFullscreen can change its margins.
void MainWindow::buildLayout()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_toolBar = buildToolBar(m_make, central);
    column->addWidget(m_toolBar);

    m_body = new QHBoxLayout;
    m_body->setContentsMargins(6, 0, 6, 6);
    m_body->setSpacing(6);
    m_body->addWidget(buildViewerColumn(central), 1);
    m_selectorColumn = buildSelectorColumn(central);
    m_body->addWidget(m_selectorColumn);
    m_body->addWidget(buildTreeColumn(central));
    column->addLayout(m_body, 1);
    setCentralWidget(central);
}

QWidget* MainWindow::buildViewerColumn(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // Created without a parent; ViewerArea takes it over. StrongFocus lets both Tab and a click
    // give it the keyboard.
    m_viewer = new render::ViewerWidget;
    m_viewer->setFocusPolicy(Qt::StrongFocus);
    auto* area = new ViewerArea(m_viewer, holder);
    m_binder.bind(area, QStringLiteral("panelVIEWER3D"));
    // Bound by name so that the keys, the wheel and the pointer's entry know the viewer has the focus.
    m_binder.bind(m_viewer, QStringLiteral("viewer3D"));

    // The area, not a layout, sets the cover's geometry.
    auto* cover = new QLabel(area);
    cover->setAlignment(Qt::AlignCenter);
    cover->setStyleSheet(QStringLiteral("background: rgba(30,30,30,235); color: #ebebeb; font-size: 20px;"));
    m_binder.bind(cover, QStringLiteral("panelABDECK"));
    // The bar lies on the cover: it shows only while the cover does.
    auto* coverProgress = new QProgressBar(cover);
    coverProgress->setRange(0, 100);
    coverProgress->setTextVisible(false);
    m_binder.bind(coverProgress, QStringLiteral("progressbarABDECK"));
    // Marked visible in the control state, so that whether the bar shows follows only the cover.
    m_p.controls.setVisible(QStringLiteral("progressbarABDECK"), true);
    area->setOverlays(cover, coverProgress, buildPanelVOLLBILDBUTTONS(m_make, area));
    buildDistanceStrips(m_make, area);
    column->addWidget(area, 1);

    // The two panels under the viewer each offer a trash place; placeTrashButton moves the single
    // trash button between them.
    const Panel planning = buildPanelAUF(m_make, holder);
    const Panel colours = buildPanel3D(m_make, holder);
    m_trashInAUF = planning.trashPlace;
    m_trashIn3D = colours.trashPlace;
    m_trash = m_make.commandButton(QStringLiteral("buttonPAPIERKORB"), icon(Icon::Delete), holder);
    static_cast<QToolButton*>(m_trash)->setIconSize(QSize(26, 26));
    m_trash->setFixedSize(40, 40);
    for (QWidget* panel : {planning.widget, colours.widget}) {
        // Both panels get the same fixed height of 122 pixels.
        panel->setFixedHeight(122);
        column->addWidget(panel);
    }
    return holder;
}

QWidget* MainWindow::buildSelectorColumn(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    SelectorWidget::Events events;
    // The selector's events become named handlers, so the after-each hook syncs the viewer for
    // them too.
    events.mouseDown = [this] { m_handlers.run(QStringLiteral("selectorMouseDown")); };
    events.mouseUp = [this] {
        m_handlers.run(QStringLiteral("selectorMouseUp"));
        // A refused drag ends here too, wherever the button comes up.
        showCursors();
    };
    events.click = [this] { m_handlers.run(QStringLiteral("selectorClick")); };
    // The placed article goes on with the arrow keys of the plan.
    events.place = [this] {
        // Focus moves to the viewer only when placing changed the current article, so a failed
        // place leaves the focus on the selector.
        const engine::Node* before = m_p.currentArticle();
        m_handlers.run(QStringLiteral("selectorKeyPlace"));
        if (m_p.currentArticle() && m_p.currentArticle() != before)
            m_viewer->setFocus(Qt::OtherFocusReason);
    };
    // A cell pressed and dragged over the viewer: the viewer's pointer logic drops it there.
    events.dragMove = [this](QPoint global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
        // Drag positions arrive in global coordinates; they are mapped to the viewer and passed on
        // only inside its rectangle, though the viewer is synced either way.
        const QPoint at = m_viewer->mapFromGlobal(global);
        if (m_viewer->rect().contains(at) && m_input.viewer3DMouseMove) {
            m_viewer->noteMoving();
            m_input.viewer3DMouseMove(at, buttons, modifiers);
        }
        syncViewer();
    };
    events.dragRelease = [this](QPoint global, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        const QPoint at = m_viewer->mapFromGlobal(global);
        // A release outside the viewer is not passed on; the buttons are NoButton because the
        // button has just come up.
        if (m_viewer->rect().contains(at) && m_input.viewer3DMouseUp)
            m_input.viewer3DMouseUp(at, button, Qt::NoButton, modifiers);
        syncViewer();
        emit acted(QStringLiteral("selectorDragRelease"));
    };
    m_selector = new SelectorWidget(browse::browser(m_p).selector, std::move(events), holder);
    m_binder.bind(m_selector, QStringLiteral("selector"));
    column->addWidget(m_selector, 1);
    m_properties = buildPanelOBJEKTEIGENSCHAFTEN(m_make, holder);
    column->addWidget(m_properties, 1);
    // The column is as wide as the selector asks to be, and the properties panel shares that
    // width.
    holder->setFixedWidth(m_selector->sizeHint().width());
    return holder;
}

QWidget* MainWindow::buildTreeColumn(QWidget* parent)
{
    m_treeColumn = new QWidget(parent);
    m_treeColumn->setFixedWidth(kTreeColumnWidth);
    auto* column = new QVBoxLayout(m_treeColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    browse::Browser& b = browse::browser(m_p);
    // Clicks go through named handlers and so through the after-each hook, while mouse-downs call
    // the browser directly, without a sync or acted.
    m_tvPLANEN = new CatalogueTreeWidget(
        b.tvPLANEN,
        {[this] { m_handlers.run(QStringLiteral("tvPLANENClick")); },
         [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
             browse::tvPLANENMouseDown(m_p, button, modifiers);
         }},
        false, m_treeColumn);
    m_tv3D = new CatalogueTreeWidget(
        b.tv3D,
        {[this] { m_handlers.run(QStringLiteral("tv3DClick")); },
         [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
             browse::tv3DMouseDown(m_p, button, modifiers);
         }},
        true, m_treeColumn);
    m_binder.bind(m_tvPLANEN, QStringLiteral("tvPLANEN"));
    m_binder.bind(m_tv3D, QStringLiteral("tv3D"));
    column->addWidget(m_tvPLANEN, 1);
    column->addWidget(m_tv3D, 1);

    QLabel* label = m_make.label(QStringLiteral("labelMATCHCODE"), m_treeColumn);
    label->setStyleSheet(QStringLiteral("color: #b0b0b0; font-weight: bold; padding-top: 4px;"));
    column->addWidget(label);
    m_matchCode = m_make.lineEdit(QStringLiteral("editMATCHCODE"), m_treeColumn);
    m_matchCode->setClearButtonEnabled(true);
    m_matchCode->setMinimumHeight(28);
    m_matchCode->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #262626; color: white; border: 1px solid #5a5a5a; border-radius: 4px; padding: 2px 6px; }"
        "QLineEdit:focus { border-color: #8cc83c; }"));
    column->addWidget(m_matchCode);

    // The room panel lies over the tree outside the layout; both filters let eventFilter place it
    // again on a resize or show.
    m_panelRAUM = buildPanelRAUM(m_make, m_treeColumn);
    m_panelRAUM->installEventFilter(this);
    m_treeColumn->installEventFilter(this);
    return m_treeColumn;
}

void MainWindow::bindViewer()
{
    m_viewer->setScene(&m_p.scene);
    // The viewer reports its own size, which FormResize stores in the planner.
    connect(m_viewer, &render::ViewerWidget::resized, this, &MainWindow::FormResize);
    connect(m_viewer, &render::ViewerWidget::mousePressed, this,
            [this](QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
                if (m_input.viewer3DMouseDown)
                    m_input.viewer3DMouseDown(at, button, buttons, modifiers);
                syncViewer();
            });
    connect(m_viewer, &render::ViewerWidget::mouseMoved, this,
            [this](QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
                // A move syncs only when a callback exists, while a press always does; only
                // release and wheel emit acted.
                if (m_input.viewer3DMouseMove) {
                    m_input.viewer3DMouseMove(at, buttons, modifiers);
                    syncViewer();
                }
            });
    connect(m_viewer, &render::ViewerWidget::mouseReleased, this,
            [this](QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
                if (m_input.viewer3DMouseUp)
                    m_input.viewer3DMouseUp(at, button, buttons, modifiers);
                syncViewer();
                emit acted(QStringLiteral("viewer3DMouseUp"));
            });
    connect(m_viewer, &render::ViewerWidget::wheelTurned, this,
            [this](QPoint, int delta, Qt::MouseButtons, Qt::KeyboardModifiers) {
                // The name of the focused control goes along so that the logic knows which control
                // the wheel works on.
                if (m_input.MouseWheel)
                    m_input.MouseWheel(delta, focusedControl());
                syncViewer();
                emit acted(QStringLiteral("MouseWheel"));
            });
    connect(m_viewer, &render::ViewerWidget::pointerEntered, this,
            [this] { m_handlers.run(QStringLiteral("viewer3DMouseEnter")); });
    connect(m_viewer, &render::ViewerWidget::initializationFailed, this,
            [this](const QString& message) { m_p.ui.message(message); });
}

// Starts from the viewer's current options and replaces only background, ambient and fog with the
// planner's values; every other field keeps its value.
render::RenderOptions MainWindow::viewerOptions() const
{
    render::RenderOptions options = m_viewer->options();
    options.background = m_p.viewerBackground;
    options.ambient = m_p.sceneAmbient;
    const planner::Planner::ViewerFog& fog = m_p.viewerFog;
    options.fog = {fog.enabled, fog.colour, fog.start, fog.end};
    return options;
}

void MainWindow::syncViewer()
{
    m_viewer->setOptions(viewerOptions());
    m_viewer->setCamera(m_p.currentCamera);
    showCursors();
}

// syncViewer first, so the immediate frame shows the current camera and options.
void MainWindow::renderViewer()
{
    syncViewer();
    m_viewer->renderNow();
}

// The snapshot takes the camera and options directly, without setting them on the viewer.
QImage MainWindow::snapshotViewer()
{
    // A picture taken under the cover (a mask, a mirror) needs no paint of the viewer after it.
    showCursors();
    return m_viewer->snapshot(m_p.currentCamera, viewerOptions());
}

// A name with no bound widget repaints the whole window.
void MainWindow::repaintControl(const QString& name)
{
    if (QWidget* control = m_binder.widget(name))
        control->repaint();
    else
        repaint();
}

namespace {

// Three shapes come from Qt and three from the planner's own cursors, looked up by the enum's
// integer value; Default gives the arrow.
QCursor cursorFor(planner::Cursor cursor, const Cursors& own)
{
    switch (cursor) {
    case planner::Cursor::Hand:
        return Qt::PointingHandCursor;
    case planner::Cursor::SizeAll:
        return Qt::SizeAllCursor;
    case planner::Cursor::NotAllowed:
        return Qt::ForbiddenCursor;
    case planner::Cursor::Pan:
    case planner::Cursor::Orbit:
    case planner::Cursor::Pan3D:
        return own.slot(int(cursor));
    case planner::Cursor::Default:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

// The viewer's cursor is set on the viewer itself. The screen cursor uses the override stack: the
// old entry is popped before a new one is pushed, so at most one stays, and Default pushes none.
void MainWindow::showCursors()
{
    m_viewer->setCursor(cursorFor(m_p.viewerCursor, m_cursors));
    const bool screen = m_p.screenCursor != planner::Cursor::Default;
    if (m_screenCursorShown)
        QApplication::restoreOverrideCursor();
    if (screen)
        QApplication::setOverrideCursor(cursorFor(m_p.screenCursor, m_cursors));
    m_screenCursorShown = screen;
}

// Hides the tool bar and the side columns and drops the body's margins; leaving fullscreen
// restores 6-pixel margins and maximises the window.
void MainWindow::setFullscreen(bool on)
{
    for (QWidget* aside : {m_toolBar, m_selectorColumn, m_treeColumn})
        aside->setVisible(!on);
    m_body->setContentsMargins(on ? QMargins() : QMargins(6, 0, 6, 6));
    if (on)
        showFullScreen();
    else
        showMaximized();
    // The new size applies before the logic goes on.
    QApplication::processEvents();
}

void MainWindow::showPrintPreview()
{
    // Created on first use and reused afterwards; the binder gives it its window title.
    if (!m_preview) {
        m_preview = std::make_unique<PrintPreview>(m_p);
        m_binder.bind(m_preview.get(), planner::kPreviewWindow, ControlBinder::Caption::WindowTitle);
        // Where no window manager maximises it, it still starts over the whole screen.
        if (const QScreen* screen = this->screen())
            m_preview->setGeometry(screen->availableGeometry());
    }
    m_preview->showMaximized();
    m_preview->raise();
    m_preview->activateWindow();
}

void MainWindow::focusControl(const QString& name)
{
    if (QWidget* control = m_binder.widget(name))
        control->setFocus(Qt::OtherFocusReason);
}

// Walks up from the focus widget to the first ancestor bound under its own name; with no focus or
// no such ancestor the result is empty.
QString MainWindow::focusedControl() const
{
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && m_binder.widget(w->objectName()) == w)
            return w->objectName();
    return {};
}

// Stores the size and stops any pending shadow run; until the 3D camera exists there is nothing
// more to do. The three HUD overlays are hidden and the scene resized, and only outside the
// planning view does the timer restart, so the shadow routine runs 100 ms after the last resize.
void MainWindow::FormResize(int viewerWidth, int viewerHeight)
{
    m_p.viewerWidth = viewerWidth;
    m_p.viewerHeight = viewerHeight;
    m_timerSHADOWS.stop();
    planner::FixedNodes& n = m_p.nodes;
    if (!n.cam3D)
        return;
    for (engine::Node* overlay : {static_cast<engine::Node*>(n.hudSOFTSHADOW), static_cast<engine::Node*>(n.hudBODENREF),
                                  static_cast<engine::Node*>(n.hudFRONTREF)})
        if (overlay)
            overlay->setVisible(false);
    scene::viewerResized(m_p, viewerWidth, viewerHeight);
    if (!scene::planningViewActive(m_p))
        m_timerSHADOWS.start();
}

void MainWindow::placeTrashButton()
{
    // The 3D panel's place is used only while that panel shows and the planning one does not;
    // otherwise the planning place is used. A button already there is left alone.
    QBoxLayout* place = m_p.controls.isVisible(QStringLiteral("panel3D")) && !m_p.controls.isVisible(QStringLiteral("panelAUF"))
                            ? m_trashIn3D
                            : m_trashInAUF;
    if (!place || place->indexOf(m_trash) >= 0)
        return;
    place->addWidget(m_trash, 0, Qt::AlignCenter);
    // The visibility comes from the control state each time the button moves.
    m_trash->setVisible(m_p.controls.isVisible(QStringLiteral("buttonPAPIERKORB")));
}

void MainWindow::placeRoomPanel()
{
    // Over the tree: 5 pixels in from its left, 35 down from its top.
    const QRect tree = m_tvPLANEN->geometry();
    // Its width is 5 less than the tree's, and its height is its own size hint.
    m_panelRAUM->setGeometry(tree.left() + 5, tree.top() + 35, tree.width() - 5, m_panelRAUM->sizeHint().height());
    m_panelRAUM->raise();
}

void MainWindow::focusChanged(QWidget* old, QWidget* now)
{
    // Enter and exit fire only when the focus crosses the panel's border; focus moving inside the
    // panel fires neither.
    if (contains(m_properties, now) && !contains(m_properties, old))
        m_handlers.run(QStringLiteral("panelOBJEKTEIGENSCHAFTENEnter"));
    else if (contains(m_properties, old) && !contains(m_properties, now))
        m_handlers.run(QStringLiteral("panelOBJEKTEIGENSCHAFTENExit"));
    // Runs each time the focus arrives in the match-code field.
    if (now == m_matchCode)
        m_handlers.run(QStringLiteral("editMATCHCODEEnter"));
}

// An unmodified plan closes at once. Yes saves and then checks the flag again, No closes without
// saving, and Cancel keeps the window.
bool MainWindow::mayClose()
{
    if (!m_p.modified)
        return true;
    switch (m_p.ui.question(m_p.stringPLANUNGSPEICHERN, true)) {
    case planner::Answer::Yes:
        m_handlers.run(QStringLiteral("SpeichernClick"));
        // Only a save that wrote the plan clears the flag: a cancelled or failed one keeps the window.
        return !m_p.modified;
    case planner::Answer::No:
        return true;
    case planner::Answer::Cancel:
        break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the window open.
    if (!mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    emit terminated();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The room panel is placed again when the column resizes or the panel shows; leaving the panel
    // runs the tv3DClick handler.
    if (watched == m_treeColumn && event->type() == QEvent::Resize)
        placeRoomPanel();
    if (watched == m_panelRAUM && event->type() == QEvent::Show)
        placeRoomPanel();
    if (watched == m_panelRAUM && event->type() == QEvent::Leave)
        m_handlers.run(QStringLiteral("tv3DClick"));

    // The undo and redo keys in a properties field are the plan's, as in the "Bearbeiten" menu: the field
    // would otherwise take its own text back and apply the old text as a new step. Left unaccepted, the
    // key reaches the menu's shortcut.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        contains(m_properties, static_cast<QWidget*>(watched)) && isHistoryKey(*static_cast<QKeyEvent*>(event)))
        return true;

    // Key preview: the window sees every key first, once, at the widget that has the focus.
    const bool keyDown = event->type() == QEvent::KeyPress;
    // The application filter sees a key at every widget it passes through, so it is handled only
    // at the focus widget, or at this window when nothing has focus. The window check leaves out
    // keys of the preview and of other windows.
    if ((keyDown || event->type() == QEvent::KeyRelease) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        if (widget == target && widget->window() == this) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (keyDown && m_input.FormKeyDown)
                m_input.FormKeyDown(key->key(), key->modifiers(), focusedControl());
            else if (!keyDown && m_input.FormKeyUp)
                m_input.FormKeyUp(key->key(), key->modifiers());
            // The viewer is synced after every key, but acted is emitted only for presses.
            syncViewer();
            if (keyDown)
                emit acted(QStringLiteral("FormKeyDown"));
        }
    }
    // The base result is returned, so keys still go on to their widgets.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace duxo::ui
