/*
 * Builds the row of 3D controls from left to right: up and down buttons with their step combo,
 * left and right buttons with theirs, the two front buttons as one speed-button group with the
 * hinge button, and an empty layout returned as trashPlace. After a stretch come the three
 * lighting presets as a second group and the screenshot button. Every widget is made by the
 * WidgetFactory under its name; this code only chooses names, icons, sizes and order.
 */
#include "panels.h"

#include "icons.h"
#include "theme.h"
#include "widget_factory.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace duxo::ui {

namespace {

// Each list is passed as the group of every button it names, and its order must match the icon
// order used below.
const QStringList kFrontGroup{QStringLiteral("buttonFRONT1"), QStringLiteral("buttonFRONT2")};
const QStringList kPresetGroup{QStringLiteral("speedbuttonKUNSTLICHT"), QStringLiteral("speedbuttonBEWOELKT"),
                               QStringLiteral("speedbuttonSONNIG")};

// Fixed square button with a smaller icon; e.g. 34 and 24 leave 5 pixels around the icon on each
// side.
void sizeButton(QToolButton* button, int side, int iconSide)
{
    button->setIconSize(QSize(iconSide, iconSide));
    button->setFixedSize(side, side);
}

// A 64-wide step combo followed by a grey "cm" label, without margins so it lines up with its
// buttons in the grid.
QWidget* stepBox(WidgetFactory& make, const char* name, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    QComboBox* combo = make.comboBox(QString::fromLatin1(name), box);
    combo->setFixedWidth(64);
    row->addWidget(combo);
    auto* unit = new QLabel(QStringLiteral("cm"), box);
    unit->setStyleSheet(QStringLiteral("color: #aaa;"));
    row->addWidget(unit);
    return box;
}

// A vertical line between groups, drawn in the style sheet's colour.
QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: #555;"));
    return line;
}

} // namespace

Panel buildPanel3D(WidgetFactory& make, QWidget* parent)
{
    Panel result;
    QWidget* panel = make.panel(QStringLiteral("panel3D"), parent);
    theme::stylePanel(*panel);
    result.widget = panel;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(18);

    // Makes a command button and gives it size 34 with a 24 icon; it captures make and panel by
    // reference, so it is only used within this function.
    const auto step = [&](const char* name, Icon kind) {
        QToolButton* button = make.commandButton(QString::fromLatin1(name), icon(kind), panel);
        sizeButton(button, 34, 24);
        return button;
    };
    auto* height = new QGridLayout;
    height->setSpacing(2);
    height->addWidget(step("button3Dup", Icon::MoveUp3D), 0, 0);
    height->addWidget(step("button3Ddown", Icon::MoveDown3D), 1, 0);
    // The combo spans both rows, centred beside the up and down buttons.
    height->addWidget(stepBox(make, "edit3dupdown", panel), 0, 1, 2, 1, Qt::AlignVCenter);
    row->addLayout(height);

    auto* side = new QGridLayout;
    side->setSpacing(2);
    side->addWidget(step("button3DLINKS", Icon::MoveLeft3D), 0, 0);
    side->addWidget(step("button3DRECHTS", Icon::MoveRight3D), 0, 1);
    // Here the combo spans both columns, centred under the left and right buttons.
    side->addWidget(stepBox(make, "edit3DMOVE", panel), 1, 0, 1, 2, Qt::AlignHCenter);
    row->addLayout(side);

    row->addWidget(separator(panel));
    auto* fronts = new QHBoxLayout;
    fronts->setSpacing(4);
    // The index picks the button name from kFrontGroup, and the icon comes from the same pair.
    for (const auto& [index, kind] : {std::pair{0, Icon::Front1}, {1, Icon::Front2}}) {
        QToolButton* button = make.speedButton(kFrontGroup[index], icon(kind), kFrontGroup, panel);
        sizeButton(button, 44, 30);
        fronts->addWidget(button);
    }
    QToolButton* hinge = make.commandButton(QStringLiteral("buttonANSCHLAG"), icon(Icon::Hinge), panel);
    sizeButton(hinge, 44, 30);
    fronts->addWidget(hinge);
    row->addLayout(fronts);

    // Left empty here; the caller gets it through result.trashPlace.
    result.trashPlace = new QVBoxLayout;
    row->addLayout(result.trashPlace);

    // The stretch pushes the presets and the screenshot button to the right end.
    row->addStretch(1);
    row->addWidget(separator(panel));
    // "bewölkt" shares the handler of "Kunstlicht": both build their preset from the button that is down.
    const QStringList handlers{QStringLiteral("speedbuttonKUNSTLICHTClick"), QStringLiteral("speedbuttonKUNSTLICHTClick"),
                               QStringLiteral("speedbuttonSONNIGClick")};
    const Icon presets[] = {Icon::Spotlights, Icon::Cloudy, Icon::Sunny};
    // i indexes three parallel lists (names, icons, handler names); all three must stay in the
    // same order.
    for (int i = 0; i < 3; ++i) {
        QToolButton* button = make.speedButton(kPresetGroup[i], icon(presets[i]), kPresetGroup, panel, handlers[i]);
        sizeButton(button, 48, 34);
        row->addWidget(button);
    }
    row->addWidget(separator(panel));
    QToolButton* photo = make.commandButton(QStringLiteral("speedbuttonFOTO"), icon(Icon::Screenshot), panel);
    sizeButton(photo, 48, 34);
    row->addWidget(photo);
    return result;
}

} // namespace duxo::ui
