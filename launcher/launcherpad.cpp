// The pad drives the launcher window as the keys would: the focus moves in
// tab order, the lists step, A presses, Start launches; in a message box A
// and B answer it.
#include "launcher/launcherframe.h"

#include "gamepad/focusgrid.h"
#include "settings/prefs.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <vector>

void LauncherFrame::DrivePad()
{
    for (NavInput input : m_pad.Poll(globals->gamepadBindings))
        ActOnPad(input);
}

// The Tab order: the panel's children that take the focus, as created.
std::vector<wxWindow*> LauncherFrame::PadFocusOrder() const
{
    std::vector<wxWindow*> controls;
    for (wxWindow* child : m_languageCombo->GetParent()->GetChildren())
    {
        if (child->CanAcceptFocusFromKeyboard())
            controls.push_back(child);
    }
    return controls;
}

// One entry along, as the keys step a read-only list, with the event a
// choice made there sends.
static void StepList(wxComboBox* list, int step)
{
    const int entry = StepEntry(list->GetSelection(), static_cast<int>(list->GetCount()), step);
    FocusForPad(list);
    if (entry < 0 || entry == list->GetSelection())
        return;
    list->SetSelection(entry);
    wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(entry);
    event.SetString(list->GetString(static_cast<unsigned>(entry)));
    list->GetEventHandler()->ProcessEvent(event);
}

void LauncherFrame::ActOnPad(NavInput input)
{
    const std::vector<wxWindow*> controls = PadFocusOrder();
    const int count = static_cast<int>(controls.size());
    const int current = FocusedIndex(controls);
    // dynamic_cast: the toolkit's cast macro casts before it checks.
    wxComboBox* list = current >= 0 ? dynamic_cast<wxComboBox*>(controls[current]) : nullptr;

    switch (input)
    {
    case NAV_LEFT:
    case NAV_RIGHT:
        if (list)
            StepList(list, input == NAV_RIGHT ? 1 : -1);
        else
            FocusForPad(controls[CycleFocus(current, count, input == NAV_RIGHT ? 1 : -1)]);
        return;
    case NAV_UP:
    case NAV_DOWN:
        FocusForPad(controls[CycleFocus(current, count, input == NAV_DOWN ? 1 : -1)]);
        return;
    case NAV_A:
        // Space on a list would open it, on the field type a space: the pad
        // does neither.
        if (current >= 0 && !list && controls[current] != m_parametersText)
            m_pad.Press(controls[current]);
        return;
    case NAV_START:
        m_pad.Press(m_launchButton);
        return;
    case NAV_B:
    case NAV_Y:
    case NAV_INPUT_COUNT:
        return;
    }
}
