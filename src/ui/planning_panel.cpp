/*
 * Builds the "AUF" planning panel: a cross of four step-move buttons around a centimetre step box,
 * two turn buttons over a degree step box, an empty layout slot, a vertical separator and a
 * two-column grid of check-box options. Every control comes from the WidgetFactory under the name
 * passed to it; this file only sizes, styles and arranges those controls. The result is returned
 * as a Panel holding the panel widget and the empty slot.
 */
#include "panels.h"

#include "icons.h"
#include "theme.h"
#include "widget_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace duxo::ui {

namespace {

// Icon 22 px inside a fixed 34 px square leaves 6 px on each side, and all step buttons are the
// same size whatever their icon.
QToolButton* stepButton(WidgetFactory& make, const char* name, Icon kind, QWidget* parent)
{
    QToolButton* button = make.commandButton(QString::fromLatin1(name), icon(kind), parent);
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(34, 34);
    return button;
}

// A step box with its unit beside it.
QWidget* stepBox(WidgetFactory& make, const char* name, const QString& unit, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    // Zero margins and 4 px spacing keep the box as compact as the buttons beside it in the move
    // grid.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    QComboBox* combo = make.comboBox(QString::fromLatin1(name), box);
    // A fixed width keeps the box the same size whatever value is chosen, so the arrow cross
    // around it does not shift.
    combo->setFixedWidth(64);
    row->addWidget(combo);
    auto* label = new QLabel(unit, box);
    label->setStyleSheet(QStringLiteral("color: #aaa;"));
    row->addWidget(label);
    return box;
}

// An option: the check box and its label, the label carrying the text. A click on the label ticks
// the box as a click on the box would.
void option(WidgetFactory& make, QGridLayout& grid, int row, int column, const char* box, const char* label,
            QWidget* parent)
{
    QCheckBox* check = make.checkBox(QString::fromLatin1(box), parent, false);
    QLabel* text = make.label(QString::fromLatin1(label), parent);
    text->setWordWrap(true);
    text->setCursor(Qt::PointingHandCursor);
    make.forwardClicks(text, check);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(6);
    pair->addWidget(check);
    // Stretch 1 gives the label the spare width to wrap in, while the check box keeps its own
    // size.
    pair->addWidget(text, 1);
    grid.addLayout(pair, row, column);
}

} // namespace

// Controls run left to right in the row: moves, turns, the empty slot, the separator, then the
// options.
Panel buildPanelAUF(WidgetFactory& make, QWidget* parent)
{
    Panel result;
    QWidget* panel = make.panel(QStringLiteral("panelAUF"), parent);
    theme::stylePanel(*panel);
    result.widget = panel;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);

    // Step moves: a cross of arrows around the step box.
    auto* moves = new QGridLayout;
    moves->setSpacing(2);
    // Grid cells: back at (0,1), left/box/right across row 1, forward at (2,1); the four corners
    // stay empty. The middle column is as wide as the step box with its unit, so the buttons there
    // are centred.
    moves->addWidget(stepButton(make, "button25back", Icon::MoveBack, panel), 0, 1, Qt::AlignCenter);
    moves->addWidget(stepButton(make, "button25LINKS", Icon::MoveLeft, panel), 1, 0);
    moves->addWidget(stepBox(make, "editMOVE", QStringLiteral("cm"), panel), 1, 1, Qt::AlignCenter);
    moves->addWidget(stepButton(make, "button25RECHTS", Icon::MoveRight, panel), 1, 2);
    moves->addWidget(stepButton(make, "button25vor", Icon::MoveForward, panel), 2, 1, Qt::AlignCenter);
    row->addLayout(moves);

    auto* turns = new QVBoxLayout;
    turns->setSpacing(4);
    auto* turnButtons = new QHBoxLayout;
    turnButtons->addWidget(stepButton(make, "buttonDREHLINKS", Icon::RotateLeft, panel));
    turnButtons->addWidget(stepButton(make, "buttonDREHRECHTS", Icon::RotateRight, panel));
    // The stretches above and below centre the turn buttons and their box vertically against the
    // taller move cross.
    turns->addStretch(1);
    turns->addLayout(turnButtons);
    turns->addWidget(stepBox(make, "editROTATE", QStringLiteral("°"), panel));
    turns->addStretch(1);
    row->addLayout(turns);

    // Returned empty in result.trashPlace; it only reserves a place between the turn controls and
    // the separator.
    result.trashPlace = new QVBoxLayout;
    row->addLayout(result.trashPlace);

    auto* line = new QFrame(panel);
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: #555;"));
    row->addWidget(line);

    auto* options = new QGridLayout;
    options->setHorizontalSpacing(16);
    options->setVerticalSpacing(6);
    // The view options on the left, the snap options on the right.
    option(make, *options, 0, 0, "optionHIDEARTNR", "labelHIDEARTNR", panel);
    option(make, *options, 1, 0, "optionHIDEOBERSCHRAENKE", "labelOBERSCHRAENKEAUSBLENDEN", panel);
    option(make, *options, 2, 0, "optionBEMASSUNG", "labelBEMASSUNG", panel);
    option(make, *options, 0, 1, "optionWANDSNAP", "labelWANDFANG", panel);
    option(make, *options, 1, 1, "optionOBJEKTFANG", "labelOBJEKTFANG", panel);
    option(make, *options, 2, 1, "optionWANDROT", "labelROTATIONBEIWANDBERUEHRUNG", panel);
    // Stretch 1 lets the options grid take the panel's spare width; the step controls keep their
    // fixed sizes.
    row->addLayout(options, 1);
    return result;
}

} // namespace duxo::ui
