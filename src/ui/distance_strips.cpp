/*
 * Builds two overlay strips inside the viewer area: a white top strip with three labels, the
 * middle one in inverted colours, and a grey left strip with three labels. Both let mouse events
 * pass through to the viewer below, and this code gives them no position or text.
 */
#include "panels.h"

#include "widget_factory.h"

#include <QLabel>

namespace duxo::ui {

namespace {

// A centred label made by name with the given style sheet.
QLabel* measure(WidgetFactory& make, const char* name, QWidget* parent, const QString& style)
{
    QLabel* label = make.label(QString::fromLatin1(name), parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(style);
    return label;
}

} // namespace

void buildDistanceStrips(WidgetFactory& make, QWidget* viewerArea)
{
    const QString font = QStringLiteral("font-family: Tahoma, 'DejaVu Sans'; font-size: 11px;");
    QWidget* top = make.panel(QStringLiteral("panelABSTANDOBEN"), viewerArea);
    // WA_StyledBackground is needed for the panel's style-sheet background to be painted.
    top->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->setAttribute(Qt::WA_StyledBackground);
    top->setStyleSheet(QStringLiteral("#panelABSTANDOBEN { background: white; }"));
    const QString plain = font + QStringLiteral("background: white; color: #800000; border: 1px solid #c0c0c0;");
    measure(make, "statictextLINKS", top, plain);
    measure(make, "statictextMITTE", top,
            font + QStringLiteral("background: #800000; color: #00ff00; border: 1px solid #c0c0c0;"));
    measure(make, "statictextRECHTS", top, plain);

    QWidget* side = make.panel(QStringLiteral("panelABSTANDLINKS"), viewerArea);
    side->setAttribute(Qt::WA_TransparentForMouseEvents);
    side->setAttribute(Qt::WA_StyledBackground);
    side->setStyleSheet(QStringLiteral("#panelABSTANDLINKS { background: #c0c0c0; border: 1px solid #808080; }"));
    for (const char* name : {"panelOBEN", "panelMITTE", "panelUNTEN"})
        measure(make, name, side, font + QStringLiteral("background: white; color: black; border: 1px solid #c0c0c0;"));
}

} // namespace duxo::ui
