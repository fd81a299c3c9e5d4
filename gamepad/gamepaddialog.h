// The gamepad assignment dialog: the twelve logical buttons as icons laid
// out like a gamepad, red unassigned, green assigned, blue while held.
#pragma once

#include "gamepad/bindingmap.h"
#include "gamepad/padnavigation.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstdint>

class wxBitmapButton;

struct ButtonInfo
{
    wxString label; // English, never translated
    const char* const* redXpm;
    const char* const* greenXpm;
    const char* const* blueXpm;
    // The same, 32 x 32, for a scale factor of 2.
    const char* const* red2xXpm;
    const char* const* green2xXpm;
    const char* const* blue2xXpm;
};

// One per slot; the definition checks the count.
extern const ButtonInfo gButtonInfo[];

struct ButtonSlot
{
    wxBitmapButton* icon = nullptr;
    BindingKind kind = BINDING_NONE;
    uint32_t index = 0;
    int32_t negative = 0;
    bool highlighted = false;
    bool held = false;
};

class GamepadDialog : public wxDialog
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
        ID_POLL_TIMER
    };

    // padDriven: opened by the pad, which then moves between the icons.
    explicit GamepadDialog(wxWindow* parent, bool padDriven = false);
    ~GamepadDialog() override;

    void SetButton(size_t slot);
    void UpdateButton(size_t slot);

    void OnChooseButton(wxCommandEvent& event);
    void OnOkay(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxString m_map[GAMEPAD_SLOT_COUNT];
    ButtonSlot m_slots[GAMEPAD_SLOT_COUNT];
    wxTimer m_pollTimer;
    bool m_padDriven;
    NavTracker m_padTracker;
    NavBindings m_padBindings;
    // The icon the pad's focus left for Okay or Cancel; up goes back there.
    int m_padCameFrom;
    // Set while the pad presses an icon: the capture it opens is the pad's.
    bool m_padPressing;

private:
    void DrivePad();
    void PressForPad(wxWindow* control);

    wxDECLARE_EVENT_TABLE();
};
