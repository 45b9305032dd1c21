#pragma once

class QBoxLayout;
class QWidget;

namespace duxo::ui {

class WidgetFactory;

// A panel of the main window. The delete button moves between the planning and the 3D panel: each
// keeps a place for it.
struct Panel {
    QWidget* widget = nullptr;
    QBoxLayout* trashPlace = nullptr;
};

// The tool buttons at the top: planning view, 3D view, fullscreen, print (one radio group) and the
// system settings.
QWidget* buildToolBar(WidgetFactory& make, QWidget* parent);
// `panelAUF`: step moves, rotation, delete and the view and snap options of the planning view.
Panel buildPanelAUF(WidgetFactory& make, QWidget* parent);
// `panel3D`: height and side steps, front colours, hinge side, delete and the lighting presets.
Panel buildPanel3D(WidgetFactory& make, QWidget* parent);
// `panelRAUM`: the room measures and "Generiere Raum".
QWidget* buildPanelRAUM(WidgetFactory& make, QWidget* parent);
// `panelOBJEKTEIGENSCHAFTEN`: the current article's placement, size, plinth and worktop.
QWidget* buildPanelOBJEKTEIGENSCHAFTEN(WidgetFactory& make, QWidget* parent);
// `panelVOLLBILDBUTTONS`: leave fullscreen and save the screen, shown over the view in fullscreen.
QWidget* buildPanelVOLLBILDBUTTONS(WidgetFactory& make, QWidget* parent);
// The wall-distance strips over the viewer while an article is dragged: `panelABSTANDOBEN` with the
// distances along the room's width, `panelABSTANDLINKS` with those along its depth. The logic places
// and fills them.
void buildDistanceStrips(WidgetFactory& make, QWidget* viewerArea);

} // namespace duxo::ui
