/*
 * Binds the name of each panel, properties and viewer handler to its function, for the window to
 * look up and call with the planner.
 */
#include "interaction.h"

#include "commands.h"
#include "pointer.h"
#include "properties.h"

namespace duxo::interaction {

std::span<const Handler> handlers()
{
    // A function-local static table: it is built once on the first call, and the returned span
    // points into it, so the span stays valid after the call.
    static const Handler table[] = {
        {"button25backClick", button25backClick},
        {"button25vorClick", button25vorClick},
        {"button25LINKSClick", button25LINKSClick},
        {"button25RECHTSClick", button25RECHTSClick},
        {"buttonDREHLINKSClick", buttonDREHLINKSClick},
        {"buttonDREHRECHTSClick", buttonDREHRECHTSClick},
        {"buttonPAPIERKORBClick", buttonPAPIERKORBClick},
        {"button3DupClick", button3DupClick},
        {"button3DdownClick", button3DdownClick},
        {"button3DLINKSClick", button3DLINKSClick},
        {"button3DRECHTSClick", button3DRECHTSClick},
        {"updateFORM1", updateFORM1},
        {"buttonHERSTELLERMASSEClick", buttonHERSTELLERMASSEClick},
        {"panelOBJEKTEIGENSCHAFTENEnter", panelOBJEKTEIGENSCHAFTENEnter},
        {"panelOBJEKTEIGENSCHAFTENExit", panelOBJEKTEIGENSCHAFTENExit},
        {"viewer3DMouseEnter", viewer3DMouseEnter},
        {"selectorKeyPlace", selectorKeyPlace},
    };
    return table;
}

} // namespace duxo::interaction
