// The pad driving a window as keys would: which window takes the pad now,
// what acts at a poll, the press of a button or check box, and the focus
// ring that GTK hides after the mouse was used.
#pragma once

#include "settings/bindingmap.h"
#include "gamepad/padinput.h"
#include "gamepad/padjournal.h"

#include <vector>

class wxTopLevelWindow;
class wxWindow;

// Clicks a button or toggles a check box with its usual events.
void PressControl(wxWindow* control);
// Moves the focus there for real (a screen reader follows) and shows it.
void FocusForPad(wxWindow* control);
// The monotonic clock in milliseconds, for the pad's timing.
long long PadClockMs();
// Which of controls has the focus, itself or inside it; -1 for none.
int FocusedIndex(const std::vector<wxWindow*>& controls);

class PadDriver
{
public:
    // window: the one the pad drives, and the message boxes over it.
    explicit PadDriver(wxTopLevelWindow* window);

    // One poll through bindings: the inputs that act on the window. A
    // window behind another program, or under a modal dialog (which may
    // leave it active where no window manager runs), ignores the pad and
    // samples nothing; a window just come up,
    // or come back, waits for what is held to be released. In an open
    // message box over the window A presses the focused answer, B closes
    // it, the directions move between the answers, and nothing else acts;
    // its focus wears the wide ring once the pad is used there, or at once
    // when a press of the pad opened it.
    std::vector<NavInput> Poll(const wxString (&bindings)[GAMEPAD_SLOT_COUNT]);

    // Presses control later, from the event loop: a dialog opened on a
    // timer's stack would stop that timer, and with it the polling.
    void Press(wxWindow* control);

    // Whether a press is running now: a dialog it opens is the pad's.
    static bool Pressing();
    // Whether the innermost press running now is one in window's top-level
    // window: only then did the pad, not a key or the mouse, act there. A
    // dialog opened by a press runs its loop inside that press.
    static bool PressingIn(wxWindow* window);

private:
    wxTopLevelWindow* m_window;
    NavTracker m_tracker;
    NavBindings m_bindings;
    // The pads' changes this window has acted on.
    PadReader m_reader;
    // What took the pad at the last poll: the window, an open message, or
    // null.
    const void* m_taking;
    // How many of each pad's first axes the bindings read (2 at least).
    size_t m_axesRead;
};
