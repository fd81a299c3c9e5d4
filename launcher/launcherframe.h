// The launcher's one window.
#pragma once

#include "gamepad/padinput.h"
#include "launcher/devicewatch.h"
#include "ui/paddriver.h"
#include "ui/padpoll.h"
#include "ui/padwake.h"

#include <wx/frame.h>
#include <wx/fswatcher.h>
#include <wx/timer.h>

#include <vector>

class wxBoxSizer;
class wxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

enum
{
    ID_LAUNCH = 1,
    ID_CANCEL = 2,
    ID_FULLSCREEN = 4,
    ID_GAMEPAD = 5,
    ID_LANGUAGE = 6,
    ID_TIMER = 7,
    ID_RELIST_TIMER = 8
};

// What the player can change in the window, the bindings included;
// clang-tidy 14 takes the loop variable of the compiler's copy of its arrays
// for one of ours.
struct WindowChoices // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
{
    int language = 0;
    wxString resolution;
    bool checks[4] = {};
    wxString arguments;
    wxString bindings[GAMEPAD_SLOT_COUNT];
};
bool SameChoices(const WindowChoices& a, const WindowChoices& b);

class LauncherFrame : public wxFrame
{
public:
    explicit LauncherFrame(const wxString& title);

    void SetLanguageSettings();
    void SetArgumentsSettings();
    // A long stored line the field is still to be given.
    void FillArgumentsField();
    void EnumerateModes();
    void SetGraphicsSettings();
    void UpdatePreferences();

    void OnLaunch(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnLanguageSelection(wxCommandEvent& event);
    void OnFullscreen(wxCommandEvent& event);
    void OnGamepad(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    // Text typed or pasted past the field's limit, which the toolkit refuses.
    void OnParametersFull(wxCommandEvent& event);
    // Says under the field that the parameters were cut at its limit.
    void ShowArgumentsCut();
    void OnActivate(wxActivateEvent& event);
    // Tells the player that prefs.xml could not be read and where the next
    // save keeps it.
    void TellUnreadableSettings();

    // Once the window has been drawn: the larger icons, a long stored line.
    void AfterFirstPaint();

    // Pads plugged in or pulled out after start-up.
    void WatchInputDevices();
    void ListPadsAgain();
    void UpdatePollTimer();
    void OnDeviceChange(wxFileSystemWatcherEvent& event);
    void OnRelistTimer(wxTimerEvent& event);
    // A gamepad dialog or message opens or closes.
    void SetPadWindowOpen(bool open);
    // False when a quit request ended the message.
    bool ShowPadMessage(const wxString& text);

    std::vector<wxString> m_fullscreenModes;
    std::vector<wxString> m_windowedModes;
    wxStaticBox* m_languageBox;
    wxStaticText* m_languageLabel;
    wxChoice* m_languageCombo;
    wxStaticBox* m_graphicsBox;
    wxStaticText* m_resolutionLabel;
    wxChoice* m_resolutionCombo;
    wxCheckBox* m_fullscreenCheck;
    wxCheckBox* m_vsyncCheck;
    wxCheckBox* m_postProcessCheck;
    wxCheckBox* m_gamepadCheck;
    wxStaticBox* m_parametersBox;
    wxStaticText* m_parametersLabel;
    wxTextCtrl* m_parametersText;
    wxButton* m_launchButton;
    wxButton* m_cancelButton;
    wxBoxSizer* m_topSizer;
    wxTimer m_timer;
    // Launch runs once: a second click queued before the window is gone
    // must neither write the file again nor start a second game.
    bool m_launched;
    // The pad drives the window as the keys do (launcher/launcherpad.cpp).
    PadDriver m_pad;
    // Pads plugged in or pulled out after start-up; its settling wait
    // carries ID_RELIST_TIMER.
    InputDeviceWatch m_deviceWatch;
    // A gamepad dialog or a message is open: pads are listed again there
    // as they come and go, and drive it.
    bool m_padWindowOpen;
    // What the pad's buttons do here; made when a pad is first open, so
    // that a window without one has no empty line.
    wxStaticText* m_padLegend;
    // Whether the legend was made for a list, where Left and Right change it.
    bool m_legendOnList = false;
    // The pace m_timer keeps, which the open dialogs follow.
    PadPollPace m_pollPace;
    // The choices as the window showed them first: Cancel from the pad
    // asks before it drops any change made since.
    WindowChoices m_startChoices;
    WindowChoices Choices() const;
    // Made when first needed, like the legend.
    wxStaticText* m_argumentsNote;
    // A stored line too long to lay out before the window shows: the field
    // gets it once the window has drawn itself, or when it is first read.
    wxString m_laterArguments;
    // Each open pad's device node, where it has one: the pad wakes the
    // window when it sends.
    PadWake m_padWake;
    // A listing found a pad gone that the folder did not show going: the
    // window goes on looking for pads, which may show only in SDL 2's list.
    bool m_padLost;
    PadHeldCache m_held;

    // Shows the legend while a pad is open, hides it otherwise, and fits
    // the window to it.
    void ShowPadLegend();

private:
    void CreateControls(wxWindow* panel);
    wxSizer* LayOutControls(wxWindow* banner);
    void PollPads();
    void DrivePad();
    void PacePad();
    std::vector<wxWindow*> PadFocusOrder() const;
    void ActOnPad(NavInput input);
    bool FocusOnList() const;
    void TypeParameters();

    // False when a quit request ended the message.
    bool ShowError(int row, const wxString& file, const wxString& reason);

    wxDECLARE_EVENT_TABLE();
};
