/*
 * Builds the room-size panel: a styled frame holding a three-row grid, each row a bold name label,
 * a combo box and a grey side label, above a row of two buttons. Every child comes from the
 * WidgetFactory under a fixed name from this function, and the function only lays out and styles
 * them and connects no signals. The stylesheet's #panelRAUM selector matches only if the factory
 * gives the panel that object name.
 */
#include "panels.h"

#include "widget_factory.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace duxo::ui {

QWidget* buildPanelRAUM(WidgetFactory& make, QWidget* parent)
{
    QWidget* panel = make.panel(QStringLiteral("panelRAUM"), parent);
    // A plain QWidget paints the stylesheet's background and rounded border only with
    // WA_StyledBackground set; without it only the children would be styled.
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet(QStringLiteral(
        "#panelRAUM { background: #3a3a3a; border: 1px solid #8cc83c; border-radius: 8px; }"
        "QLabel { color: #ebebeb; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // Each row holds the names for the leading label, the combo box and the trailing label, in the
    // grid's column order 0, 1, 2.
    const char* rows[][3] = {{"labelBREITE", "editRAUMBREITE", "Label7"},
                             {"labelTIEFE", "editRAUMTIEFE", "Label8"},
                             {"labelHOEHE", "editRAUMHOEHE", "Label14"}};
    for (int r = 0; r < 3; ++r) {
        QLabel* name = make.label(QString::fromLatin1(rows[r][0]), panel);
        name->setStyleSheet(QStringLiteral("font-weight: bold;"));
        grid->addWidget(name, r, 0);
        QComboBox* combo = make.comboBox(QString::fromLatin1(rows[r][1]), panel);
        combo->setMinimumWidth(80);
        combo->setMaxVisibleItems(14);
        grid->addWidget(combo, r, 1);
        QLabel* range = make.label(QString::fromLatin1(rows[r][2]), panel);
        range->setStyleSheet(QStringLiteral("color: #a0a0a0;"));
        grid->addWidget(range, r, 2);
    }
    // Only column 2 stretches, so spare width goes to the trailing labels while the names and
    // combo boxes keep their natural widths.
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    QPushButton* generate = make.pushButton(QStringLiteral("buttonGENERIERERAUM"), panel);
    // The default property only has an effect inside a QDialog, where Return then triggers this
    // button.
    generate->setDefault(true);
    generate->setStyleSheet(QStringLiteral(
        "QPushButton { background: #5a8a24; color: white; border: none; border-radius: 4px; padding: 6px 12px;"
        " font-weight: bold; } QPushButton:hover { background: #6ea22e; }"));
    QPushButton* cancel = make.pushButton(QStringLiteral("buttonABBRECHEN"), panel);
    cancel->setStyleSheet(QStringLiteral(
        "QPushButton { background: #555; color: white; border: none; border-radius: 4px; padding: 6px 12px; }"
        " QPushButton:hover { background: #666; }"));
    // Stretch factor 1 gives the first button all the spare width; the cancel button stays at its
    // size hint.
    buttons->addWidget(generate, 1);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    // Sizes the panel to its layout's size hint, so the caller receives it already at its natural
    // size.
    panel->adjustSize();
    return panel;
}

} // namespace duxo::ui
