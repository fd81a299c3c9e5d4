#include "ui/paddriver.h"

#include "gamepad/joysticks.h"
#include "gamepad/padsample.h"
#include "ui/accessible.h"
#include "ui/messagebox.h"
#include "ui/padfocus.h"

#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <chrono>
#include <vector>

// The top-level windows of the presses running, the innermost last.
static std::vector<wxWindow*> gPressedIn;

void PressControl(wxWindow* control)
{
    // GTK's own click: a check box toggles and tells the toolkit, which
    // sends the same event as a click with the mouse.
    GtkWidget* widget = control->GetHandle();
    if (GTK_IS_BUTTON(widget))
        gtk_button_clicked(GTK_BUTTON(widget));
}

void FocusForPad(wxWindow* control)
{
    control->SetFocus();
    if (wxWindow* top = wxGetTopLevelParent(control))
    {
        gtk_window_set_focus_visible(GTK_WINDOW(top->GetHandle()), TRUE);
        ShowPadFocus(top);
    }
}

long long PadClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int FocusedIndex(const std::vector<wxWindow*>& controls)
{
    int current = -1;
    for (size_t index = 0; index < controls.size(); ++index)
    {
        if (HoldsKeyboardFocus(controls[index]))
            current = static_cast<int>(index);
    }
    return current;
}

PadDriver::PadDriver(wxTopLevelWindow* window)
    : m_window(window),
      m_taking(nullptr),
      m_axesRead(0)
{
}

// The open message box's window over window, once GTK shows it. It runs
// GTK's own loop and takes the launcher's input even where no window
// manager focused it. A message over another window is that window's: the
// window under a dialog polls too.
static GtkWindow* OpenMessageBox(const wxWindow* window)
{
    wxGenericMessageDialog* message = OpenMessage();
    return message && message->GetHandle() && message->GetParent() == window
               ? GTK_WINDOW(message->GetHandle())
               : nullptr;
}

static void ShowMessageFocus()
{
    wxGenericMessageDialog* message = OpenMessage();
    gtk_window_set_focus_visible(GTK_WINDOW(message->GetHandle()), TRUE);
    ShowPadFocus(message);
}

// In a message box A presses the focused answer, B is its close box, the
// directions move between the answers.
static void AnswerMessage(const std::vector<NavInput>& acting)
{
    for (NavInput input : acting)
    {
        if (input == NAV_A && PressOpenMessage())
            return;
        if (input == NAV_B && EndOpenMessage())
            return;
        if (input == NAV_LEFT || input == NAV_UP)
            MoveInOpenMessage(-1);
        else if (input == NAV_RIGHT || input == NAV_DOWN)
            MoveInOpenMessage(1);
    }
}

std::vector<NavInput> PadDriver::Poll(const wxString (&bindings)[GAMEPAD_SLOT_COUNT])
{
    GtkWindow* message = OpenMessageBox(m_window);
    if (!message && UnderModal(m_window))
    {
        m_taking = nullptr;
        return {};
    }
    const bool active = m_window->IsActive() || (message && gtk_window_is_active(message));
    const void* taking = !active ? nullptr : message ? static_cast<const void*>(message) : m_window;
    if (!taking)
    {
        m_taking = nullptr;
        return {};
    }
    // The first poll decodes them all: the cache starts empty.
    const bool rebound = DecodeNavBindings(bindings, m_bindings) || m_axesRead == 0;
    if (rebound)
    {
        size_t buttons = 0;
        NavInputsNeeded(m_bindings, buttons, m_axesRead);
    }
    if (taking != m_taking)
    {
        m_taking = taking;
        SkipPadChanges(PadInputs(), m_reader);
        BlockHeldInputs(m_tracker, HeldNavInputs(m_bindings, m_reader.pads, m_tracker.axes));
        if (message && Pressing())
            ShowMessageFocus();
        return {};
    }
    std::vector<NavInput> acting =
        ReplayNavigation(m_tracker, m_bindings, PadInputs(), m_reader, m_axesRead, PadClockMs(), rebound);
    if (!message)
    {
        // From the first press on, the focus must be plain to see.
        if (!acting.empty())
        {
            gtk_window_set_focus_visible(GTK_WINDOW(m_window->GetHandle()), TRUE);
            ShowPadFocus(m_window);
        }
        return acting;
    }
    if (!acting.empty())
        ShowMessageFocus();
    AnswerMessage(acting);
    return {};
}

void PadDriver::Press(wxWindow* control)
{
    m_window->CallAfter(
        [control]
        {
            gPressedIn.push_back(wxGetTopLevelParent(control));
            PressControl(control);
            gPressedIn.pop_back();
        });
}

bool PadDriver::Pressing()
{
    return !gPressedIn.empty();
}

bool PadDriver::PressingIn(wxWindow* window)
{
    return !gPressedIn.empty() && gPressedIn.back() == wxGetTopLevelParent(window);
}
