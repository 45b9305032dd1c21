/*
 * Builds and runs the planning-check dock. refresh asks the checker for the current plan and its
 * findings, drops the dismissed ones, and fills the list and the summary. choose turns a clicked
 * finding into a selection of its articles and into coloured boxes under one shared marks node.
 * dismissChosen and restoreDismissed edit the planner's dismissed set and then refresh. The chosen
 * finding is remembered by key rather than by row, so a rebuilt list can find it again, and the
 * marks are cleared on every refresh and on hiding, so they only show the finding last clicked.
 */
#include "check_panel.h"

#include "main_window.h"

#include "engine/nodes.h"
#include "interaction/selection.h"
#include "planner/state.h"
#include "plans/position_list.h"
#include "scene/article_ops.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace duxo::ui {

namespace {

// Name by which marksOf finds the container again among the room's children; the first child with
// this name is reused, so it must not clash with another child's name.
const QString kMarks = QStringLiteral("dummyPRUEFUNG");
// Above every article's body, below the labels: the planning camera sees the mark over the articles.
constexpr float kMarkHeight = 400.0f;

// The container of the marks, made on first use beside the articles, so that the renderer draws them
// in both views; it takes no part in picking, collisions or shadows.
engine::Node& marksOf(planner::Planner& p)
{
    // Dereferenced unchecked; showMarks, the caller here, returns early when shadowvolumeHAUPT is
    // null.
    engine::Node& room = *p.nodes.shadowvolumeHAUPT;
    // Searched by name on every call, so the container is made once and later calls find it
    // instead of adding more.
    for (const auto& child : room.children()) {
        if (child->name() == kMarks)
            return *child;
    }
    engine::Node& marks = room.addNew(engine::NodeKind::Dummy, kMarks);
    marks.setPickable(false);
    return marks;
}

// Adds one translucent unlit box: plan X and Y become room X and Z, and z0..z1 is its vertical
// span. Width and depth are at least 2 and height at least 0.5, so an empty spot still shows; e.g.
// a 0 by 10 rect at z 400..401 gives a box 2 by 1 by 10 centred at height 400.5.
void addMark(engine::Node& marks, const QRectF& plan, float z0, float z1, const QVector4D& colour)
{
    auto& box = marks.addNew<engine::BoxNode>(QStringLiteral("boxPRUEFMARKE"));
    box.setPickable(false);
    box.setCastsShadow(false);
    // The box's width, height and depth run along room X, up and room Z.
    box.setWidth(float(std::max(plan.width(), 2.0)));
    box.setHeight(std::max(z1 - z0, 0.5f));
    box.setDepth(float(std::max(plan.height(), 2.0)));
    box.setPosition({float(plan.center().x()), (z0 + z1) / 2.0f, float(plan.center().y())});
    // Colour and blending are set on this box's own material, so each mark can take the colour
    // showMarks passes.
    engine::Material& m = box.material().own;
    m.front.diffuse = colour;
    // The diffuse keeps the caller's alpha (0.3 to 0.45 from showMarks) for the transparency
    // blend; the emission copy is given alpha 1.
    m.front.emission = QVector4D(colour.x(), colour.y(), colour.z(), 1.0f);
    m.blending = engine::BlendingMode::Transparency;
    m.unlit = true;
}

// Maps a checker rule id to its display name in the chosen language; an id not in the table is
// returned unchanged, so an unknown rule still shows by its id.
QString ruleName(const QString& rule, bool german)
{
    struct Name {
        const char* rule;
        const char* de;
        const char* en;
    };
    static const Name names[] = {
        {"overlap", "Überschneidung", "Overlap"},
        {"door-clash", "Türen und Auszüge", "Doors and drawers"},
        {"aisle", "Gangbreite", "Aisle"},
        {"hob-side", "Neben dem Kochfeld", "Beside the hob"},
        {"hob-window", "Kochfeld am Fenster", "Hob at a window"},
        {"hood", "Dunstabzug", "Cooker hood"},
        {"sink-side", "Neben der Spüle", "Beside the sink"},
        {"dishwasher-sink", "Geschirrspüler", "Dishwasher"},
        {"triangle", "Arbeitsdreieck", "Work triangle"},
        {"window-blocked", "Fenster verstellt", "Window blocked"},
        {"door-blocked", "Tür verstellt", "Door blocked"},
    };
    // Exact, case-sensitive match on the Latin-1 id; the names contain non-ASCII letters as UTF-8
    // literals, hence fromUtf8.
    for (const Name& n : names) {
        if (rule == QLatin1StringView(n.rule))
            return QString::fromUtf8(german ? n.de : n.en);
    }
    return rule;
}

} // namespace

// Paints on a 64 by 64 transparent pixmap: a grey rounded outline, a filled tab (24..40, 6..14)
// overlapping its top edge at y 10, and a green round-capped stroke across it.
QIcon checkIcon()
{
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(12, 10, 40, 48), 4, 4);
    painter.setBrush(QColor(0xd0, 0xd0, 0xd0));
    painter.drawRect(QRectF(24, 6, 16, 8));
    painter.setPen(QPen(QColor(0x4c, 0xc2, 0x5a), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(21, 34), QPointF(29, 43), QPointF(44, 24)}));
    // Painting ends before the pixmap is wrapped, so the icon holds the finished picture.
    painter.end();
    return QIcon(picture);
}

// Lays out the summary, the wrapping list and the two buttons in one column, then wires list
// clicks to choose, the buttons to dismiss and restore, and the window's acted signal to refresh.
// Showing the dock refreshes it, and hiding it removes the marks.
CheckPanel::CheckPanel(MainWindow& window)
    : QDockWidget(&window)
    , m_window(window)
    , m_p(window.planner())
{
    // QMainWindow uses the object name to save and restore the dock's state.
    setObjectName(QStringLiteral("panelPRUEFUNG"));
    // Without the floatable feature the dock can be closed or moved between areas but not torn
    // off.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(6, 6, 6, 6);
    m_summary = new QLabel(body);
    m_summary->setWordWrap(true);
    m_list = new QListWidget(body);
    m_list->setObjectName(QStringLiteral("listPRUEFUNG"));
    m_list->setWordWrap(true);
    // No elision with word wrap: long findings wrap instead of ending in an ellipsis; fitRows then
    // gives each row its height.
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setSpacing(3);
    m_list->setMinimumWidth(230);
    auto* buttons = new QHBoxLayout;
    m_ignore = new QPushButton(body);
    m_ignore->setObjectName(QStringLiteral("buttonPRUEFUNGIGNORIEREN"));
    m_restore = new QPushButton(body);
    m_restore->setObjectName(QStringLiteral("buttonPRUEFUNGZEIGEN"));
    buttons->addWidget(m_ignore);
    buttons->addWidget(m_restore);
    column->addWidget(m_summary);
    // Stretch 1 gives the list the spare height while the summary and buttons keep theirs.
    column->addWidget(m_list, 1);
    column->addLayout(buttons);
    setWidget(body);
    // Needs the buttons to exist already; it is called again on each refresh, so a language switch
    // shows there.
    retranslate();

    // itemClicked rather than a current-row signal, so setCurrentRow in refresh restores the
    // highlight without running choose again.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    connect(m_ignore, &QPushButton::clicked, this, &CheckPanel::dismissChosen);
    connect(m_restore, &QPushButton::clicked, this, &CheckPanel::restoreDismissed);
    // acted fires after each completed action; a hidden panel skips the check and catches up when
    // it becomes visible.
    connect(&window, &MainWindow::acted, this, [this] {
        if (isVisible())
            refresh();
    });
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            refresh();
        else
            showMarks(nullptr);
    });
}

CheckPanel::~CheckPanel() = default;

// Reads the language from the planner on each call.
void CheckPanel::retranslate()
{
    const bool german = m_p.german();
    setWindowTitle(german ? QStringLiteral("Planungsprüfung") : QStringLiteral("Planning check"));
    m_ignore->setText(german ? QStringLiteral("Ignorieren") : QStringLiteral("Ignore"));
    m_ignore->setToolTip(german ? QStringLiteral("Den gewählten Hinweis für diese Planung nicht mehr zeigen")
                                : QStringLiteral("Stop showing the chosen finding for this plan"));
    m_restore->setText(german ? QStringLiteral("Ignorierte zeigen") : QStringLiteral("Show ignored"));
    m_restore->setToolTip(german ? QStringLiteral("Alle ignorierten Hinweise wieder zeigen")
                                 : QStringLiteral("Show all ignored findings again"));
}

// Does nothing until both a database and data are loaded. Otherwise it re-reads the plan, takes
// all findings, drops the dismissed ones and rebuilds list and summary. If the previously chosen
// key is among the new findings its row is made current, else the key is forgotten and Ignore
// disabled. E.g. 5 findings with 2 dismissed give 3 rows and "3 findings. Click one to see the
// spot. (2 ignored)".
void CheckPanel::refresh()
{
    if (!m_p.db || !m_p.data)
        return;
    // Made on the first refresh that finds data, then kept.
    if (!m_checker)
        m_checker = std::make_unique<checks::Checker>(m_p);
    retranslate();
    // Kept so that findingKey here and the item indices in choose refer to the same plan the
    // findings came from.
    m_plan = m_checker->plan();
    const std::vector<checks::Finding> all = m_checker->findings(m_plan);
    m_shown = checks::shownFindings(all, m_plan, m_p.dismissedFindings);
    // Counts the findings shownFindings left out, so the note and the Show-ignored button follow
    // it.
    m_dismissedCount = int(all.size() - m_shown.size());

    const bool german = m_p.german();
    // Clearing deletes the old items; each new item is made with the list as parent, which appends
    // it.
    m_list->clear();
    int chosen = -1;
    for (const checks::Finding& f : m_shown) {
        auto* item = new QListWidgetItem(QStringLiteral("%1 — %2").arg(ruleName(f.rule, german), german ? f.text.de : f.text.en),
                                         m_list);
        // The raw rule id as the tooltip, the same text ruleName falls back to.
        item->setToolTip(f.rule);
        // Keys, not rows, tie a finding across refreshes; if two rows share the key, the last one
        // is kept.
        if (checks::findingKey(f, m_plan) == m_chosenKey)
            chosen = m_list->count() - 1;
    }
    // Three wordings by count, because the click hint also changes between one finding and
    // several.
    if (m_shown.empty())
        m_summary->setText(german ? QStringLiteral("Keine Hinweise: Die Planung erfüllt alle Prüfregeln.")
                                  : QStringLiteral("No findings: the plan meets every rule of the check."));
    else if (m_shown.size() == 1)
        m_summary->setText(german ? QStringLiteral("1 Hinweis. Ein Klick zeigt die Stelle.")
                                  : QStringLiteral("1 finding. Click it to see the spot."));
    else
        m_summary->setText(german ? QStringLiteral("%1 Hinweise. Ein Klick zeigt die Stelle.").arg(m_shown.size())
                                  : QStringLiteral("%1 findings. Click one to see the spot.").arg(m_shown.size()));
    // The ignored note is appended to whichever of the three texts was set.
    if (m_dismissedCount > 0)
        m_summary->setText(m_summary->text() + u' '
                           + (german ? QStringLiteral("(%1 ignoriert)") : QStringLiteral("(%1 ignored)")).arg(m_dismissedCount));
    // Rows are sized only after they exist, since fitRows works on the current items.
    fitRows();
    m_restore->setEnabled(m_dismissedCount > 0);
    m_ignore->setEnabled(chosen >= 0);
    // The marks belong to the click: after a change the spot may lie elsewhere.
    showMarks(nullptr);
    // Restores the highlight without calling choose, so the marks stay cleared until the next
    // click.
    if (chosen >= 0)
        m_list->setCurrentRow(chosen);
    else
        m_chosenKey.clear();
}

// Sizes each row to its wrapped text: the width is the viewport width less 12 but at least 80, the
// height the text's bounding height plus 8. E.g. a 250-pixel viewport gives 238; a finding
// wrapping to three lines of 14 pixels gets a 50-pixel row.
void CheckPanel::fitRows()
{
    // The view does not grow wrapped rows by itself: each row gets the height of its text at the
    // list's width, so that no finding is cut off.
    const int width = std::max(80, m_list->viewport()->width() - 12);
    const QFontMetrics metrics(m_list->font());
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        // The 100000 height only bounds the layout; the returned height is what the wrapped text
        // needs.
        const QRect text = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, item->text());
        item->setSizeHint(QSize(width, text.height() + 8));
    }
}

// A resize changes the wrap width, so the rows are fitted again after the dock's own handling.
void CheckPanel::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    fitRows();
}

// raise also brings the dock's tab to the front when it shares a tabbed area.
void CheckPanel::toggle()
{
    setVisible(!isVisible());
    if (isVisible())
        raise();
}

// Rows outside the shown list are ignored. It records the finding's key, then searches
// freeformARTIKEL and freeformSELFILUM for every node named by an involved item's ident. The first
// node found becomes the current article marked aquamarine and the later ones are marked blue. If
// none is found, the marks still show.
void CheckPanel::choose(int row)
{
    if (row < 0 || row >= int(m_shown.size()))
        return;
    const checks::Finding& f = m_shown[row];
    m_chosenKey = checks::findingKey(f, m_plan);
    m_ignore->setEnabled(true);

    // Selected as a click in the plan selects: the first article current, the others marked blue.
    scene::DEMARKIEREN(m_p);
    engine::Node* first = nullptr;
    for (int index : f.items) {
        // f.items holds indices into m_plan.items; an article node is matched by its name against
        // the item's ident.
        const QString& ident = m_plan.items[index].ident;
        // Both containers are searched, and every node with the ident is marked, not only the
        // first.
        for (engine::Node* container : {static_cast<engine::Node*>(m_p.nodes.freeformARTIKEL),
                                        static_cast<engine::Node*>(m_p.nodes.freeformSELFILUM)}) {
            for (engine::Node* article : scene::articleNodes(*container)) {
                if (article->name() != ident)
                    continue;
                if (!first) {
                    first = article;
                } else {
                    scene::setMark(*article, scene::kMarkBlue);
                }
            }
        }
    }
    // Only with an article found: the current article is set and fillPanel, enablePlanningButtons
    // and updatePOS run, plus putMarker3D when the 3D camera is active.
    if (first) {
        m_p.aktARTIKEL = first;
        scene::setMark(*first, scene::kMarkAquamarine);
        interaction::fillPanel(m_p, *first);
        m_p.controls.setEnabled(QStringLiteral("panelOBJEKTEIGENSCHAFTEN"), true);
        interaction::enablePlanningButtons(m_p);
        plans::updatePOS(m_p);
        if (interaction::camera3D(m_p))
            scene::putMarker3D(m_p, *first);
    }
    // The marks are shown whether or not an article was found, then the viewer is redrawn at once.
    showMarks(&f);
    m_window.renderViewer();
}

// Does nothing without a chosen finding; otherwise its key goes into the planner's dismissed set.
void CheckPanel::dismissChosen()
{
    if (m_chosenKey.isEmpty())
        return;
    m_p.dismissedFindings.insert(m_chosenKey);
    // Kept with the plan: saving it keeps the dismissal.
    m_p.markModified();
    // Cleared before refresh, so the dismissed finding is not sought again and Ignore ends
    // disabled.
    m_chosenKey.clear();
    refresh();
    // Redrawn because refresh removed the marks of the dismissed finding.
    m_window.renderViewer();
}

// With nothing dismissed it returns without marking the plan modified.
void CheckPanel::restoreDismissed()
{
    if (m_p.dismissedFindings.isEmpty())
        return;
    m_p.dismissedFindings.clear();
    m_p.markModified();
    refresh();
}

// Always empties the marks first, so a null finding just removes them. In the planning view the
// spot, grown by 3 on each side, becomes a red layer at kMarkHeight..+1 and each swing an orange
// layer one unit below it. In the 3D view only the swings show, from swingZ0 to at least swingZ0 +
// 2; e.g. swingZ0 = swingZ1 = 0 gives the band 0..2.
void CheckPanel::showMarks(const checks::Finding* finding)
{
    // Without the room node there is nowhere to hang the marks.
    if (!m_p.nodes.shadowvolumeHAUPT)
        return;
    engine::Node& marks = marksOf(m_p);
    marks.deleteChildren();
    if (!finding)
        return;
    // The spot, flat over everything in the planning view; in the 3D view the swept ground of the
    // opened fronts, in their height band.
    const bool planning = interaction::planningCamera(m_p);
    if (planning)
        addMark(marks, finding->spot.adjusted(-3, -3, 3, 3), kMarkHeight, kMarkHeight + 1.0f, {1.0f, 0.15f, 0.1f, 0.45f});
    for (const QRectF& swing : finding->swings) {
        // In planning the swing lies just under the spot layer, so the red spot stays on top where
        // they overlap.
        const float z0 = planning ? kMarkHeight - 1.0f : float(finding->swingZ0);
        const float z1 = planning ? kMarkHeight : float(std::max(finding->swingZ1, finding->swingZ0 + 2.0));
        addMark(marks, swing, z0, z1, {1.0f, 0.6f, 0.0f, planning ? 0.3f : 0.4f});
    }
}

// Creates the dock, parented to the window, in the left area and hidden; both handler names toggle
// the same panel.
CheckPanel* installCheckPanel(MainWindow& window)
{
    auto* panel = new CheckPanel(window);
    window.addDockWidget(Qt::LeftDockWidgetArea, panel);
    panel->hide();
    for (const char* name : {"Planungspruefung1Click", "speedbuttonPRUEFUNGClick"})
        window.handlers().install(QString::fromLatin1(name), [panel] { panel->toggle(); });
    return panel;
}

} // namespace duxo::ui
