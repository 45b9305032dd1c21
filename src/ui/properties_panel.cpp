/*
 * Builds the object properties panel: the article number and a wrapping description at the top,
 * then a grid of number fields for position, angles and size. Below these come the
 * manufacturer-size button, two check boxes and two overhang groups for plinth and worktop. Every
 * number field is a spin edit from the factory that reports to the same handler name, kApply.
 * Captions are either factory labels found by name or fixed texts. The look comes from one style
 * sheet on the panel plus per-widget styles from the caption helpers.
 */
#include "panels.h"

#include "widget_factory.h"

#include "controls/spin_float_edit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace duxo::ui {

namespace {

// Every number field of the panel reports its changes to one handler.
const QString kApply = QStringLiteral("updateFORM1");

// Styles the label in place and returns it, so it can be wrapped around a creating call.
QLabel* fieldCaption(QLabel* label)
{
    label->setStyleSheet(QStringLiteral("color: #303030; font-size: 11px;"));
    return label;
}

QLabel* groupCaption(QLabel* label)
{
    label->setStyleSheet(QStringLiteral("color: #202020; font-weight: bold; margin-top: 4px;"));
    return label;
}

// Up to three fields in a row, each under its caption. A caption is either a named label of the
// window or a fixed text.
struct Field {
    // When set it wins and fixedCaption is ignored; a fixed caption is read as UTF-8.
    const char* captionName; // bound label, or nullptr
    const char* fixedCaption;
    const char* edit;
};

// Each field takes one column, with its caption in `row` and its edit in `row + 1`, so callers
// step rows by two (0, 2, 4). A list longer than three would simply add columns.
void fieldRow(WidgetFactory& make, QGridLayout& grid, int row, std::initializer_list<Field> fields, QWidget* parent)
{
    int column = 0;
    for (const Field& f : fields) {
        QLabel* caption = f.captionName ? make.label(QString::fromLatin1(f.captionName), parent)
                                        : new QLabel(QString::fromUtf8(f.fixedCaption), parent);
        grid.addWidget(fieldCaption(caption), row, column);
        controls::QSpinFloatEdit* edit = make.spinEdit(QString::fromLatin1(f.edit), kApply, parent);
        // The fixed 57×22 size keeps the columns equally wide across all rows.
        edit->setFixedSize(57, 22);
        grid.addWidget(edit, row + 1, column);
        ++column;
    }
}

// The overhangs of the plinth or the worktop: left, rear, right under their group's caption.
void overhangs(WidgetFactory& make, QVBoxLayout& column, const char* caption, std::initializer_list<Field> fields,
               QWidget* parent)
{
    // Each group gets its own grid starting at row 0, placed under the group's bold caption in the
    // column.
    column.addWidget(groupCaption(make.label(QString::fromLatin1(caption), parent)));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    fieldRow(make, *grid, 0, fields, parent);
    column.addLayout(grid);
}

QFrame* rule(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #a8a8a8;"));
    return line;
}

} // namespace

// Without WA_StyledBackground a plain QWidget would not paint the style sheet's background and
// rounded border.
QWidget* buildPanelOBJEKTEIGENSCHAFTEN(WidgetFactory& make, QWidget* parent)
{
    QWidget* panel = make.panel(QStringLiteral("panelOBJEKTEIGENSCHAFTEN"), parent);
    panel->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector limits the grey background and radius to the panel itself; the QLabel,
    // QCheckBox and QLineEdit rules reach all of its descendants.
    panel->setStyleSheet(QStringLiteral(
        "#panelOBJEKTEIGENSCHAFTEN { background: #c0c0c0; border-radius: 6px; }"
        "QLabel { color: #202020; } QCheckBox { color: #202020; }"
        "QLineEdit { background: white; color: black; font-family: Tahoma, 'DejaVu Sans'; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);

    QLabel* artnr = make.label(QStringLiteral("labelARTNR"), panel);
    artnr->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px;"));
    column->addWidget(artnr);
    QLabel* description = make.label(QStringLiteral("labelT1T2OBJEKTEIGENSCHAFTEN"), panel);
    description->setWordWrap(true);
    // The minimum height keeps room for the text, so the fields below do not move up when the
    // description gets shorter or empty.
    description->setMinimumHeight(34);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(description);
    column->addWidget(rule(panel));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    fieldRow(make, *grid, 0, {{nullptr, "X-Pos", "editXPOS"}, {nullptr, "Y-Pos", "editYPOS"}, {nullptr, "Z-Pos", "editZPOS"}},
             panel);
    // Only two fields here, so column 2 stays empty in rows 2 and 3. Rotation uses a fixed
    // caption, while the pitch caption is a named label.
    fieldRow(make, *grid, 2, {{nullptr, "Rotation", "editROLLANGLE"}, {"labelPITCHANGLE", nullptr, "editPITCHANGLE"}},
             panel);
    fieldRow(make, *grid, 4,
             {{"labeleditBREITE", nullptr, "editBREITE"}, {"labeleditTIEFE", nullptr, "editTIEFE"},
              {"labeleditHOEHE", nullptr, "editHOEHE"}},
             panel);
    column->addLayout(grid);

    QPushButton* factory = make.pushButton(QStringLiteral("buttonHERSTELLERMASSE"), panel);
    factory->setStyleSheet(QStringLiteral("QPushButton { color: #202020; background: #e8e8e8; border: 1px solid #909090;"
                                          " border-radius: 3px; padding: 4px; } QPushButton:hover { background: white; }"));
    column->addWidget(factory);
    column->addWidget(rule(panel));

    auto* boxes = new QHBoxLayout;
    // Plinth and worktop check boxes side by side, above their overhang groups.
    for (const char* name : {"cbSOCKEL", "cbAPL"})
        boxes->addWidget(make.checkBox(QString::fromLatin1(name), panel));
    column->addLayout(boxes);

    // Both groups list their fields left, rear, right.
    overhangs(make, *column, "labelSOCKELUEBERSTAND",
              {{"editlabelSOCKELLINKS", nullptr, "editSOCKELLINKS"}, {"editlabelSOCKELHINTEN", nullptr, "editSOCKELHINTEN"},
               {"editlabelSOCKELRECHTS", nullptr, "editSOCKELRECHTS"}},
              panel);
    overhangs(make, *column, "labelAPLUEBERSTAND",
              {{"editlabelAPLLINKS", nullptr, "editAPLLINKS"}, {"editlabelAPLHINTEN", nullptr, "editAPLHINTEN"},
               {"editlabelAPLRECHTS", nullptr, "editAPLRECHTS"}},
              panel);
    // The stretch keeps the content at the top when the panel is taller than its fields.
    column->addStretch(1);
    return panel;
}

} // namespace duxo::ui
