// The capture dialog: turns the first gamepad input pressed or moved into
// the binding string of one logical button.
#pragma once

#include "settings/bindingmap.h"
#include "gamepad/gamepaddecisions.h"
#include "gamepad/joysticks.h"
#include "ui/launcherdialog.h"

#include <vector>

class wxStaticText;

class GamepadButtonDialog : public LauncherDialog
{
public:
    enum
    {
        ID_CLEAR = 1,
        ID_OKAY,
        ID_CANCEL,
        ID_CAPTURE_TIMER
    };

    // label: the slot's name as the player reads it; current: its binding
    // string now, which the dialog shows in words.
    // Opened by a press of the pad, releasing the captured input confirms
    // it and a long hold leaves.
    GamepadButtonDialog(wxWindow* parent, const wxString& label, const wxString& current);
    ~GamepadButtonDialog() override;

    // The assignment dialog's working copy, and which of its slots this
    // capture is for: an input another slot holds is then named before Okay.
    void SetWorkingCopy(const wxString (&map)[GAMEPAD_SLOT_COUNT], size_t slot);

    void OnClear(wxCommandEvent& event);
    void OnOkay(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxStaticText* m_assignmentText;
    wxString m_assignment;
    // Whether m_assignment is an input this capture took (not the binding
    // it opened with, nor a Clear): only that may move it off another slot.
    bool m_captured;
    // Inputs held at opening, such as the A that opened it: they count only
    // once released.
    HeldAtOpen m_heldAtOpen;
    bool m_padDriven;
    PadCapture m_padCapture;
    // Names the other slot that holds the input shown; empty otherwise.
    wxStaticText* m_takenText;
    wxString m_workingCopy[GAMEPAD_SLOT_COUNT];
    size_t m_slot;
    // Says that a hat cannot be assigned, once one was moved.
    wxStaticText* m_hatText;
    // The listing the per-pad state above was taken from.
    PadListStamp m_padList;
    // Opened from the pad: the focus ring was hidden once it was active.
    bool m_ringHidden = false;

private:
    void DescribeButtons();
    // noted: a note changed before, which the buttons are to tell too.
    void ShowAssignment(bool noted = false);
    bool ShowHatNote(bool show);
    bool FollowPadList();

    wxDECLARE_EVENT_TABLE();
};
