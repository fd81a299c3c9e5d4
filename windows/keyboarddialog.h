// The on-screen keyboard: a line typed with the pad, key by key.
#pragma once

#include "gamepad/screenkeyboard.h"
#include "ui/launcherdialog.h"

class wxButton;
class wxStaticText;

class KeyboardDialog : public LauncherDialog
{
public:
    // The keys carry the ids ID_FIRST_KEY + their index in screenKeys.
    enum
    {
        ID_POLL_TIMER = 1,
        ID_FIRST_KEY
    };

    // label: what the line is; text: the line now; room: the most
    // characters it may hold. ShowModal returns 1 after Done, 0 after
    // Cancel; Text() is then the line typed.
    KeyboardDialog(wxWindow* parent, const wxString& label, const wxString& text, size_t room);

    wxString Text() const;

    void OnKey(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

private:
    void ShowLine();
    void LabelKeys();
    void DescribeKeys();
    void DrivePad();

    wxStaticText* m_line;
    wxButton* m_keys[SCREEN_KEY_COUNT];
    KeyboardLine m_text;
    KeyboardFocus m_focus;
    size_t m_shownFrom;
    // The line as the keys last told it.
    wxString m_described;
    // The line as it was: Cancel from the pad asks only when it changed.
    wxString m_startText;

    wxDECLARE_EVENT_TABLE();
};
