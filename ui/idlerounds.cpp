/*
 * Makes both event kinds opt-in through the toolkit's static, process-wide modes.
 */
#include "ui/idlerounds.h"

#include <wx/event.h>

void LightenIdleRounds()
{
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
}
