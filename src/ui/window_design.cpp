#include "window_design.h"

#include "planner/controls.h"

namespace duxo::ui {

void designControls(planner::ControlModel& c)
{
    // One of each pair of panels sharing a place is shown; the rest appear on demand.
    for (const char* name : {"panel3D", "tv3D", "panelRAUM", "panelOBJEKTEIGENSCHAFTEN", "panelABDECK",
                             "panelVOLLBILDBUTTONS", "panelABSTANDOBEN", "panelABSTANDLINKS",
                             "PassendeUmfeldfarbenzurFront1"})
        c.setVisible(QString::fromLatin1(name), false);
    c.setEnabled(QStringLiteral("panelOBJEKTEIGENSCHAFTEN"), false);

    // Commands on the current article wait until one is selected.
    for (const char* name : {"button25back", "button25vor", "button25LINKS", "button25RECHTS", "buttonDREHLINKS",
                             "buttonDREHRECHTS", "buttonPAPIERKORB", "button3Dup", "button3Ddown", "button3DLINKS",
                             "button3DRECHTS", "buttonFRONT1", "buttonFRONT2", "buttonANSCHLAG"})
        c.setEnabled(QString::fromLatin1(name), false);

    for (const char* name : {"optionWANDROT", "optionWANDSNAP", "optionOBJEKTFANG"})
        c.setChecked(QString::fromLatin1(name), true);

    c.setText(QStringLiteral("editMOVE"), QStringLiteral("15"));
    c.setText(QStringLiteral("editROTATE"), QStringLiteral("90"));
    c.setText(QStringLiteral("edit3dupdown"), QStringLiteral("13"));
    c.setText(QStringLiteral("edit3DMOVE"), QStringLiteral("15"));
}

} // namespace duxo::ui
