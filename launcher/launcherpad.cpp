// The pad drives the launcher window as the keys would: the focus moves in
// tab order, the lists step, A presses (on the parameters field it opens
// the on-screen keyboard), Start launches; in a message box A and B answer
// it.
#include "launcher/launcherframe.h"

#include "gamepad/focusgrid.h"
#include "gamepad/hotplug.h"
#include "gamepad/joysticks.h"
#include "gamepad/padlegend.h"
#include "gamepad/padsample.h"
#include "settings/prefs.h"
#include "windows/keyboarddialog.h"
#include "ui/accessible.h"
#include "ui/messagebox.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

// At every tick, and whenever a watched pad sends.
void LauncherFrame::PollPads()
{
    if (!PollTimerShouldRun(CheckForGamepad(), m_padWindowOpen, m_padLost))
        return;
    // SDL 2 notices pads plugged in and pulled out at the update, also
    // where no device folder can be watched.
    ReadPadEvents();
    if (PadListChanged())
        ListPadsAgain();
    if (CheckForGamepad())
        DrivePad();
    PacePad();
}

void LauncherFrame::DrivePad()
{
    for (NavInput input : m_pad.Poll(globals->gamepadBindings))
        ActOnPad(input);
    // The legend follows the focus, moved by the pad, the keys or the mouse.
    if (m_padLegend && FocusOnList() != m_legendOnList)
        ShowPadLegend();
}

bool LauncherFrame::FocusOnList() const
{
    return HoldsKeyboardFocus(m_languageCombo) || HoldsKeyboardFocus(m_resolutionCombo);
}

// The open dialogs follow the window's pace.
void LauncherFrame::PacePad()
{
    PadPollState state;
    state.active = LauncherIsActive();
    state.openPads = CheckForGamepad();
    state.allWatched = m_padWake.AllWatched();
    state.padWindowOpen = m_padWindowOpen;
    state.awaited = PadAwaited();
    state.held = PadInputHeld(PadInputs(), m_held);
    m_pollPace.Step(state, PollTimerShouldRun(state.openPads, m_padWindowOpen, m_padLost));
}

void LauncherFrame::ShowPadLegend()
{
    const bool show = CheckForGamepad() > 0;
    if (!show && !m_padLegend)
        return;
    if (!m_padLegend)
    {
        // Last among the panel's children: it names no control.
        m_padLegend = new wxStaticText(m_languageCombo->GetParent(), wxID_ANY, "");
        m_topSizer->Add(m_padLegend, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    }
    NavBindings bindings;
    DecodeNavBindings(globals->gamepadBindings, bindings);
    // On a list Left and Right change it and A does nothing.
    m_legendOnList = FocusOnList();
    const PadPlace place = m_legendOnList ? PAD_PLACE_WINDOW_LIST : PAD_PLACE_WINDOW;
    const wxString legend =
        show ? PadLegend(place, bindings, SamplePads(0, 0, 0), static_cast<int>(globals->language))
             : wxString();
    if (m_padLegend->IsShown() == show && m_padLegend->GetLabel() == legend)
        return;
    // The legend changes with the focus: the window is fitted only when
    // the line comes, goes or no longer fits.
    const bool fit = m_padLegend->IsShown() != show;
    m_padLegend->SetLabel(legend);
    m_padLegend->Show(show);
    if (fit || m_padLegend->GetBestSize().x > m_padLegend->GetSize().x)
        m_topSizer->Fit(this);
    else
        Layout();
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
static void StepList(wxChoice* list, int step)
{
    const int entry = StepEntry(list->GetSelection(), static_cast<int>(list->GetCount()), step);
    FocusForPad(list);
    if (entry < 0 || entry == list->GetSelection())
        return;
    list->SetSelection(entry);
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    event.SetInt(entry);
    event.SetString(list->GetString(static_cast<unsigned>(entry)));
    list->GetEventHandler()->ProcessEvent(event);
}

// Done puts the line typed in the field, Cancel leaves the field as it was.
// The keyboard keeps to the field's own limit.
void LauncherFrame::TypeParameters()
{
    FillArgumentsField();
    const size_t room =
        static_cast<size_t>(gtk_entry_get_max_length(GTK_ENTRY(m_parametersText->GetHandle())));
    KeyboardDialog keyboard(this, m_parametersLabel->GetLabel(), m_parametersText->GetValue(), room);
    keyboard.Centre(wxBOTH);
    // Pads pulled out and plugged in under it drive it.
    SetPadWindowOpen(true);
    const int result = keyboard.ShowModal();
    SetPadWindowOpen(false);
    if (result == 0 || QuitRequested())
        return;
    m_parametersText->SetValue(keyboard.Text());
    m_parametersText->SetInsertionPointEnd();
}

void LauncherFrame::ActOnPad(NavInput input)
{
    const std::vector<wxWindow*> controls = PadFocusOrder();
    const int count = static_cast<int>(controls.size());
    const int current = FocusedIndex(controls);
    const int launch =
        static_cast<int>(std::find(controls.begin(), controls.end(), m_launchButton) - controls.begin());
    // dynamic_cast: the toolkit's cast macro casts before it checks.
    wxChoice* list = current >= 0 ? dynamic_cast<wxChoice*>(controls[current]) : nullptr;

    switch (input)
    {
    case NAV_LEFT:
    case NAV_RIGHT:
        if (list)
            StepList(list, input == NAV_RIGHT ? 1 : -1);
        else
            FocusForPad(controls[WindowFocusStep(current, count, input == NAV_RIGHT ? 1 : -1, launch)]);
        return;
    case NAV_UP:
    case NAV_DOWN:
        FocusForPad(controls[WindowFocusStep(current, count, input == NAV_DOWN ? 1 : -1, launch)]);
        return;
    case NAV_A:
        // Space on a list would open it: the pad does not. On the field it
        // types with the on-screen keyboard, opened from the event loop so
        // that this poll's timer goes on.
        if (current >= 0 && controls[current] == m_parametersText)
            CallAfter(&LauncherFrame::TypeParameters);
        else if (current >= 0 && !list)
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
