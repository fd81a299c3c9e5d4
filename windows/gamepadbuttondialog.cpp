#include "windows/gamepadbuttondialog.h"

#include "ui/accessible.h"
#include "gamepad/gamepaddecisions.h"
#include "ui/paddriver.h"
#include "ui/padpoll.h"
#include "gamepad/padlegend.h"
#include "gamepad/padsample.h"
#include "ui/appicon/appicon.h"
#include "ui/dialogfocus.h"
#include "ui/textsize.h"
#include "ui/windowname.h"
#include "settings/prefs.h"
#include "settings/texts.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <SDL.h>

#include <algorithm>
#include <iterator>

wxBEGIN_EVENT_TABLE(GamepadButtonDialog, wxDialog)
    EVT_BUTTON(GamepadButtonDialog::ID_CLEAR, GamepadButtonDialog::OnClear)
    EVT_BUTTON(GamepadButtonDialog::ID_OKAY, GamepadButtonDialog::OnOkay)
    EVT_BUTTON(GamepadButtonDialog::ID_CANCEL, GamepadButtonDialog::OnCancel)
    EVT_TIMER(GamepadButtonDialog::ID_CAPTURE_TIMER, GamepadButtonDialog::OnTimer)
wxEND_EVENT_TABLE()

// Where the line starts; a longer text or a larger font makes it larger.
static const wxSize ASSIGNMENT_LINE_SIZE(200, 20);

// The one update of its own the dialog makes: what is held must be what is
// held at the moment it opened, not at the last poll.
static std::vector<PadState> PrimePadSticks()
{
    SDL_JoystickUpdate();
    return SamplePads();
}

GamepadButtonDialog::GamepadButtonDialog(wxWindow* parent, const wxString& label, const wxString& current)
    : wxDialog(parent, wxID_ANY, CurrentText(TEXT_LAUNCHER), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_assignmentText(nullptr),
      m_captureTimer(this, ID_CAPTURE_TIMER),
      m_assignment(current),
      m_captured(false),
      m_padDriven(PadDriver::Pressing()),
      m_takenText(nullptr),
      m_slot(0),
      m_hatText(nullptr)
{
    SetIcons(LauncherIcons());
    TakeFocusWithoutWindowManager(this);
    KeepLegacyName(this);
    SetDialogRole(this);
    // Neither text is the label of the button that follows it.
    wxStaticText* prompt =
        new NotALabel<wxStaticText>(this, wxID_ANY, CurrentText(TEXT_PRESS_BUTTON) + label);
    m_assignmentText =
        new NotALabel<wxStaticText>(this, wxID_ANY, CurrentText(TEXT_CURRENT_ASSIGNMENT) + m_assignment,
                                    wxDefaultPosition, ASSIGNMENT_LINE_SIZE);
    HoldTextWhole(m_assignmentText, ASSIGNMENT_LINE_SIZE);
    wxButton* clear = new wxButton(this, ID_CLEAR, CurrentText(TEXT_CLEAR));
    wxButton* okay = new wxButton(this, ID_OKAY, CurrentText(TEXT_OKAY));
    wxButton* cancel = new wxButton(this, ID_CANCEL, CurrentText(TEXT_CANCEL));
    // Last: a label is taken to name the control created after it, and this
    // one names none.
    m_takenText = new wxStaticText(this, wxID_ANY, "");
    m_hatText = new wxStaticText(this, wxID_ANY, CurrentText(TEXT_HAT_NOT_ASSIGNABLE));
    DescribeButtons();

    wxBoxSizer* assignmentRow = new wxBoxSizer(wxHORIZONTAL);
    assignmentRow->Add(m_assignmentText, 1, 0, 0);
    assignmentRow->Add(clear, 0, 0, 0);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    buttons->Add(okay, 0, wxRIGHT, 4);
    buttons->Add(cancel, 0, 0, 0);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(prompt, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
    if (m_padDriven)
        top->Add(new wxStaticText(this, wxID_ANY, CurrentText(TEXT_CAPTURE_PAD_HELP)), 0,
                 wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
    top->Add(assignmentRow, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
    top->Add(m_takenText, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
    top->Add(m_hatText, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
    // Hidden until a hat moves; the dialog then grows by the note.
    top->Hide(m_hatText);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    if (m_padDriven)
    {
        NavBindings unused;
        top->Add(new wxStaticText(this, wxID_ANY,
                                  PadLegend(PAD_PLACE_CAPTURE, unused, static_cast<int>(globals->language))),
                 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    }
    SetSizer(top);
    top->SetSizeHints(this);
    Fit();

    // The close box (and Escape) clicks Cancel: the toolkit's own close
    // would end with wxID_CANCEL, which the caller takes for Okay.
    SetEscapeId(ID_CANCEL);
    // Return confirms: the first button in the tab order is Clear, which
    // would otherwise take the focus and empty the slot.
    okay->SetFocus();
    // From the pad the focus there shows the player the dialog is theirs.
    if (m_padDriven)
        FocusForPad(okay);

    m_padList = CurrentPadList();
    m_heldAtOpen = InputsHeldAtOpen(PrimePadSticks());
    SetPadAwaited(true);
    m_captureTimer.Start(100, wxTIMER_CONTINUOUS);
}

GamepadButtonDialog::~GamepadButtonDialog()
{
    SetPadAwaited(false);
}

void GamepadButtonDialog::SetWorkingCopy(const wxString (&map)[GAMEPAD_SLOT_COUNT], size_t slot)
{
    std::copy(std::begin(map), std::end(map), std::begin(m_workingCopy));
    m_slot = slot;
    ShowAssignment();
}

// The line is linked to no control, and a screen reader speaks a change only
// of the focused control: each button's description is the line, so the
// player hears the capture wherever the focus is, and hears it again on Tab.
void GamepadButtonDialog::DescribeButtons()
{
    for (int id : {ID_CLEAR, ID_OKAY, ID_CANCEL})
        SetAccessibleDescription(FindWindow(id), m_assignmentText->GetLabel());
}

void GamepadButtonDialog::ShowAssignment()
{
    const wxString line = CurrentText(TEXT_CURRENT_ASSIGNMENT) + m_assignment;
    // Every tick that finds the input still held shows it again: a screen
    // reader hears it once.
    bool resized = false;
    if (line != m_assignmentText->GetLabel())
    {
        m_assignmentText->SetLabel(line);
        DescribeButtons();
        const wxSize before = m_assignmentText->GetMinSize();
        HoldTextWhole(m_assignmentText, ASSIGNMENT_LINE_SIZE);
        resized = m_assignmentText->GetMinSize() != before;
    }

    wxString holders;
    // Okay moves only a captured input off another slot; nothing to say else.
    const std::vector<size_t> others =
        m_captured ? SlotsHoldingInput(m_workingCopy, m_slot, m_assignment) : std::vector<size_t>();
    for (size_t other : others)
        holders += (holders.empty() ? "" : ", ") + CurrentText(slotTextRows[other]);
    // From the pad the release swaps at once, and only the hold declines.
    const wxString taken =
        holders.empty()
            ? wxString()
            : wxString::Format(CurrentText(m_padDriven ? TEXT_INPUT_TAKEN_PAD : TEXT_INPUT_TAKEN), holders);
    if (taken != m_takenText->GetLabel())
    {
        m_takenText->SetLabel(taken);
        resized = true;
    }
    if (!resized)
        return;
    // The line or the note may be wider than the dialog was.
    GetSizer()->SetSizeHints(this);
    Fit();
}

void GamepadButtonDialog::ShowHatNote(bool show)
{
    if (GetSizer()->IsShown(m_hatText) == show)
        return;
    GetSizer()->Show(m_hatText, show);
    GetSizer()->SetSizeHints(this);
    Fit();
}

// The pads were listed again under the capture. One of them gone ends it
// as Cancel: the pad in the player's hand may be that one. Pads come in
// are read from now on, as though the capture had just opened.
bool GamepadButtonDialog::FollowPadList()
{
    const PadListStamp now = CurrentPadList();
    if (now.losses != m_padList.losses)
    {
        m_captureTimer.Stop();
        EndModal(0);
        return false;
    }
    if (now.listings != m_padList.listings)
    {
        m_padList = now;
        m_heldAtOpen = InputsHeldAtOpen(PrimePadSticks());
    }
    return true;
}

void GamepadButtonDialog::OnTimer(wxTimerEvent&)
{
    KeepPadPace(m_captureTimer);
    if (!FollowPadList())
        return;
    // Behind another program the pad is someone else's.
    if (!IsActive())
        return;
    const std::vector<PadState> pads = SamplePads();
    wxString taken;
    const bool found = CaptureInput(WithoutHeldAtOpen(m_heldAtOpen, pads), taken);
    if (found)
    {
        m_assignment = taken;
        m_captured = true;
        ShowAssignment();
        ShowHatNote(false);
    }
    else if (AnyHatMoved(pads))
        ShowHatNote(true);
    if (!m_padDriven)
        return;
    const CaptureOutcome outcome = StepPadCapture(m_padCapture, found, taken, PadClockMs());
    if (outcome != CAPTURE_WAIT)
        m_captureTimer.Stop();
    switch (outcome)
    {
    case CAPTURE_CONFIRM:
        EndModal(1);
        break;
    case CAPTURE_CANCEL:
        EndModal(0);
        break;
    case CAPTURE_WAIT:
        break;
    }
}

void GamepadButtonDialog::OnClear(wxCommandEvent&)
{
    m_assignment.clear();
    m_captured = false;
    ShowAssignment();
}

void GamepadButtonDialog::OnOkay(wxCommandEvent&)
{
    EndModal(1);
}

void GamepadButtonDialog::OnCancel(wxCommandEvent&)
{
    EndModal(0);
}
