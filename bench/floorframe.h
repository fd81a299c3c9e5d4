// The floor's window: the launcher window's kinds of controls, their texts
// and styles in the same sizers, and a timer that does nothing. A test
// compares it with the launcher's window, so that the two stay alike.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

class FloorFrame : public wxFrame
{
public:
    FloorFrame();

    void OnTimer(wxTimerEvent& event);

private:
    wxTimer m_timer;

    wxDECLARE_EVENT_TABLE();
};
