// The gamepad assignment dialog: the twelve logical buttons as icons laid
// out like a gamepad, red unassigned, green assigned, blue while held.
#pragma once

#include "settings/bindingmap.h"
#include "gamepad/gamepaddecisions.h"
#include "gamepad/padinput.h"
#include "ui/launcherdialog.h"

#include <vector>

class wxBitmapButton;
class wxStaticBox;
class wxStaticText;

// A slot's icon as XPM data, at a scale of 1 (16 x 16) or 2 (32 x 32).
const char* const* SlotIcon(size_t slot, IconColour colour, int scale = 1);

struct ButtonSlot
{
    wxBitmapButton* icon = nullptr;
    Binding binding;
    bool highlighted = false;
    bool held = false;
};

class GamepadDialog : public LauncherDialog
{
public:
    // Icons carry the ids ID_UP + slot.
    enum
    {
        ID_UP = 1,
        ID_DOWN,
        ID_LEFT,
        ID_RIGHT,
        ID_BACK,
        ID_START,
        ID_A,
        ID_B,
        ID_X,
        ID_Y,
        ID_LEFT_SHOULDER,
        ID_RIGHT_SHOULDER,
        ID_OKAY,
        ID_CANCEL,
        ID_POLL_TIMER,
        ID_STANDARD_LAYOUT
    };

    // Opened by a press of the pad, the pad then moves between the icons.
    explicit GamepadDialog(wxWindow* parent);

    void SetButton(size_t slot);
    void UpdateButton(size_t slot);

    void OnChooseButton(wxCommandEvent& event);
    void OnOkay(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    // Fills every slot from the recognised pad's own layout.
    void OnStandardLayout(wxCommandEvent& event);

    wxString m_map[GAMEPAD_SLOT_COUNT];
    ButtonSlot m_slots[GAMEPAD_SLOT_COUNT];
    bool m_padDriven;
    // The icon the pad's focus left for Okay or Cancel; up goes back there.
    int m_padCameFrom;
    // What the pad's buttons do here; only when the pad opened the dialog.
    wxStaticText* m_padLegend;
    // The pads' listing the legend was made for.
    unsigned m_legendListing = 0;
    // What the dialog is for, which it is read by as it opens.
    wxStaticText* m_help;

private:
    void CreateIcons();
    void LayOut(wxStaticText* help, wxStaticBox* box);
    void ShowBinding(size_t slot);
    void ShowPadLegend();
    void DrivePad();
    void ClearSlot(int point);
    int MovePadFocus(const std::vector<wxWindow*>& targets, int current, NavInput direction);

    wxDECLARE_EVENT_TABLE();
};
