/*
 * Sets up the application's dark look and the look of single panels. apply picks the Fusion style,
 * fills a palette from the shared colours of theme.h plus a few fixed greys, and adds an
 * application-wide style sheet for tool tips, tool buttons and menus. stylePanel gives one widget
 * a rounded, bordered background through a style sheet scoped to its object name, naming the
 * widget first if it has no name.
 */
#include "theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

namespace duxo::ui::theme {

namespace {

// Formats a colour as "#rrggbb" for use inside style sheets; any alpha is dropped.
QString rgb(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

} // namespace

void apply(QApplication& app)
{
    // The style goes first because switching styles resets the application palette, which would
    // undo the palette set below.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    p.setColor(QPalette::Window, kWindow);
    p.setColor(QPalette::WindowText, kText);
    p.setColor(QPalette::Base, QColor(38, 38, 38));
    p.setColor(QPalette::AlternateBase, kPanel);
    p.setColor(QPalette::Text, kText);
    p.setColor(QPalette::Button, QColor(70, 70, 70));
    p.setColor(QPalette::ButtonText, kText);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(96, 140, 40));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::PlaceholderText, kMutedText);
    // The three-argument calls above set a role for every colour group; these override only the
    // disabled group, so disabled text and labels turn grey.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    app.setPalette(p);

    // Only the checked tool button's border takes a theme colour, through %1; every other colour
    // is fixed in the sheet.
    app.setStyleSheet(QStringLiteral(
                          "QToolTip { color: black; background: #ffffe1; border: 1px solid #808080; }"
                          "QToolButton { border: 1px solid transparent; border-radius: 4px; padding: 3px; }"
                          "QToolButton:hover { background: #4a4a4a; border-color: #6a6a6a; }"
                          "QToolButton:checked { background: #2e3a22; border-color: %1; }"
                          "QToolButton:disabled { background: transparent; }"
                          "QMenuBar { background: #2c2c2c; color: #ebebeb; }"
                          "QMenuBar::item:selected { background: #4a4a4a; }"
                          "QMenu { background: #353535; color: #ebebeb; border: 1px solid #555; }"
                          "QMenu::item:selected { background: #4f6d2a; }"
                          "QMenu::separator { height: 1px; background: #555; margin: 4px 8px; }")
                          .arg(rgb(kAccent)));
}

void stylePanel(QWidget& panel)
{
    panel.setAttribute(Qt::WA_StyledBackground, true);
    // A widget without an object name is named "panel" so the "#name" selector below has something
    // to match.
    const QString name = panel.objectName().isEmpty() ? QStringLiteral("panel") : panel.objectName();
    if (panel.objectName().isEmpty())
        panel.setObjectName(name);
    // Scoping by object name keeps the background and border on the panel itself instead of
    // passing them to its child widgets.
    panel.setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 6px; }")
                            .arg(name, rgb(kPanel), rgb(kPanelBorder)));
}

} // namespace duxo::ui::theme
