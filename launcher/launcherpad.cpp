// The pad drives the launcher window as the keys would: the focus moves in
// tab order, the lists step, A presses, Start launches; in a message box A
// and B answer it.
#include "launcher/launcherframe.h"

#include "gamepad/accessible.h"
#include "gamepad/padcontrols.h"
#include "gamepad/padsample.h"
#include "launcher/messagebox.h"
#include "settings/prefs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <vector>

// The open message box's window, once GTK shows it. It runs GTK's own
// loop and takes the launcher's input even where no window manager
// focused it.
static GtkWindow* OpenMessageBox()
{
    wxMessageDialog* message = OpenMessage();
    return message && message->GetHandle() ? GTK_WINDOW(message->GetHandle()) : nullptr;
}

void LauncherFrame::DrivePad()
{
    GtkWindow* message = OpenMessageBox();
    const bool active = IsActive() || (message && gtk_window_is_active(message));
    const void* window = !active ? nullptr : message ? static_cast<const void*>(message) : this;
    // A launcher behind another program, or under a dialog that reads the
    // pad itself, ignores it, and samples nothing.
    if (!window)
    {
        m_padWindow = nullptr;
        return;
    }
    DecodeNavBindings(globals->gamepadBindings, m_padBindings);
    size_t buttons = 0;
    size_t axes = 0;
    NavInputsNeeded(m_padBindings, buttons, axes);
    const NavHeld held = HeldNavInputs(m_padBindings, SamplePads(buttons, axes, 1));
    if (window != m_padWindow)
    {
        // A window just come up, or come back: what is held waits for its
        // release.
        m_padWindow = window;
        BlockHeldInputs(m_padTracker, held);
        return;
    }
    for (NavInput input : StepNavigation(m_padTracker, held, PadClockMs()))
    {
        if (message)
        {
            if ((input == NAV_A || input == NAV_B) && EndOpenMessage())
                return;
            continue;
        }
        ActOnPad(input);
    }
}

void LauncherFrame::PressForPad(wxWindow* control)
{
    // Later, from the loop: a dialog opened on the timer's stack would stop
    // this timer, and with it the polling the dialogs read.
    CallAfter(
        [this, control]
        {
            m_padPressing = true;
            PressControl(control);
            m_padPressing = false;
        });
}

void LauncherFrame::ActOnPad(NavInput input)
{
    // The Tab order: the panel's children that take the focus, as created.
    std::vector<wxWindow*> controls;
    for (wxWindow* child : m_languageCombo->GetParent()->GetChildren())
    {
        if (child->CanAcceptFocusFromKeyboard())
            controls.push_back(child);
    }
    const int count = static_cast<int>(controls.size());
    int current = -1;
    for (int index = 0; index < count; ++index)
    {
        if (HoldsKeyboardFocus(controls[index]))
            current = index;
    }
    // dynamic_cast: the toolkit's cast macro casts before it checks.
    wxChoice* list = current >= 0 ? dynamic_cast<wxChoice*>(controls[current]) : nullptr;

    switch (input)
    {
    case NAV_LEFT:
    case NAV_RIGHT:
        if (list)
        {
            const int step = input == NAV_RIGHT ? 1 : -1;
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
            return;
        }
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
            PressForPad(controls[current]);
        return;
    case NAV_START:
        PressForPad(m_launchButton);
        return;
    case NAV_B:
    case NAV_INPUT_COUNT:
        return;
    }
}
