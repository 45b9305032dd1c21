/*
 * Builds the main window's top tool bar and the small panelVOLLBILDBUTTONS strip from buttons made
 * by the WidgetFactory, so each button is bound to its named control and runs the handler of that
 * name. The four speed buttons of kViewGroup share one radio group, so pressing one puts the
 * others up; the other buttons of the bar are plain command buttons. Separators split the bar into
 * groups, and a stretch pushes the brand label to the right edge.
 */
#include "panels.h"

#include "check_panel.h"
#include "icons.h"
#include "widget_factory.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace duxo::ui {

namespace {

// The build below takes these names by index, and each speed button is handed the whole list as
// its group, so every name here must be one of the four buttons built.
const QStringList kViewGroup{QStringLiteral("speedbuttonPLANEN"), QStringLiteral("speedbutton3D"),
                             QStringLiteral("speedbuttonVOLLBILD"), QStringLiteral("speedbuttonDRUCKEN")};

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: #555;"));
    return line;
}

} // namespace

QWidget* buildToolBar(WidgetFactory& make, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("toolBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);
    // Every bar button gets a 30-pixel icon in a fixed 44-pixel square, so the row keeps an even
    // height whatever the icons are.
    const auto add = [&](QToolButton* button) {
        button->setIconSize(QSize(30, 30));
        button->setFixedSize(44, 44);
        row->addWidget(button);
    };
    add(make.speedButton(kViewGroup[0], icon(Icon::Planning), kViewGroup, bar));
    add(make.speedButton(kViewGroup[1], icon(Icon::View3D), kViewGroup, bar));
    row->addWidget(separator(bar));
    add(make.speedButton(kViewGroup[2], icon(Icon::Fullscreen), kViewGroup, bar));
    add(make.speedButton(kViewGroup[3], icon(Icon::Print), kViewGroup, bar));
    row->addWidget(separator(bar));
    add(make.commandButton(QStringLiteral("speedbuttonSYSTEM"), icon(Icon::System), bar));
    row->addWidget(separator(bar));
    add(make.commandButton(QStringLiteral("speedbuttonRUECKGAENGIG"), icon(Icon::Undo), bar));
    add(make.commandButton(QStringLiteral("speedbuttonWIEDERHOLEN"), icon(Icon::Redo), bar));
    row->addWidget(separator(bar));
    // The check button takes its icon from checkIcon() rather than from the Icon set.
    add(make.commandButton(QStringLiteral("speedbuttonPRUEFUNG"), checkIcon(), bar));
    row->addStretch(1);
    auto* brand = new QLabel(QStringLiteral("<span style='color:#b41e28'>■</span> DUXO"), bar);
    brand->setStyleSheet(QStringLiteral("color: #d0d0d0; font-size: 18px; font-weight: bold; letter-spacing: 2px;"));
    row->addWidget(brand);
    return bar;
}

QWidget* buildPanelVOLLBILDBUTTONS(WidgetFactory& make, QWidget* parent)
{
    auto* panel = make.panel(QStringLiteral("panelVOLLBILDBUTTONS"), parent);
    panel->setAttribute(Qt::WA_StyledBackground, true);
    // A translucent dark background scoped to the panel's object name, so the two buttons inside
    // keep their own look.
    panel->setStyleSheet(QStringLiteral("#panelVOLLBILDBUTTONS { background: rgba(40,40,40,210); border-radius: 6px; }"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    for (const auto& [name, kind] : {std::pair{"speedbuttonVOLLBILDEXIT", Icon::FullscreenExit},
                                     {"speedbuttonVOLLBILDSPEICHERN", Icon::Screenshot}}) {
        QToolButton* button = make.commandButton(QString::fromLatin1(name), icon(kind), panel);
        button->setIconSize(QSize(26, 26));
        row->addWidget(button);
    }
    // Sizes the panel to fit its two buttons from the layout's size hint.
    panel->adjustSize();
    return panel;
}

} // namespace duxo::ui
