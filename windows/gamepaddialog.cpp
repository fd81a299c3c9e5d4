#include "windows/gamepaddialog.h"

#include "gamepad/focusgrid.h"
#include "windows/gamepadbuttondialog.h"
#include "gamepad/gamepaddecisions.h"
#include "windows/icons/icons.h"
#include "gamepad/joysticks.h"
#include "gamepad/padlegend.h"
#include "gamepad/padsample.h"
#include "gamepad/slotwords.h"
#include "gamepad/standardlayout.h"
#include "settings/prefs.h"
#include "settings/texts.h"
#include "ui/accessible.h"
#include "ui/messagebox.h"
#include "ui/paddriver.h"
#include "ui/padpoll.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <iterator>

#include <gtk/gtk.h>

static_assert(std::size(padIcons) == GAMEPAD_SLOT_COUNT, "one icon set per slot");
static_assert(ICON_RED == 0 && ICON_GREEN == 1 && ICON_BLUE == 2, "the icons' colours in table order");
static_assert(GamepadDialog::ID_RIGHT_SHOULDER - GamepadDialog::ID_UP + 1 == GAMEPAD_SLOT_COUNT,
              "one icon id per slot");
static_assert(GamepadDialog::ID_UP + ASSIGNMENT_OKAY == GamepadDialog::ID_OKAY &&
                  GamepadDialog::ID_UP + ASSIGNMENT_CANCEL == GamepadDialog::ID_CANCEL,
              "the ids in the order of the focus points");

const char* const* SlotIcon(size_t slot, IconColour colour, int scale)
{
    return padIcons[slot].xpm[colour][scale == 2 ? 1 : 0];
}

wxBEGIN_EVENT_TABLE(GamepadDialog, LauncherDialog)
    EVT_COMMAND_RANGE(GamepadDialog::ID_UP, GamepadDialog::ID_UP + GAMEPAD_SLOT_COUNT - 1, wxEVT_BUTTON,
                      GamepadDialog::OnChooseButton)
    EVT_BUTTON(GamepadDialog::ID_OKAY, GamepadDialog::OnOkay)
    EVT_BUTTON(GamepadDialog::ID_CANCEL, GamepadDialog::OnCancel)
    EVT_TIMER(GamepadDialog::ID_POLL_TIMER, GamepadDialog::OnTimer)
    EVT_BUTTON(GamepadDialog::ID_STANDARD_LAYOUT, GamepadDialog::OnStandardLayout)
wxEND_EVENT_TABLE()

static const int ICON_SIZE = 30;

// The 32 x 32 version is drawn at a scale factor of 2, in the same 16 x 16
// of the button's own size.
static wxBitmapBundle IconBitmap(size_t slot, IconColour colour)
{
    return wxBitmapBundle::FromBitmaps(wxBitmap(SlotIcon(slot, colour, 1)),
                                       wxBitmap(SlotIcon(slot, colour, 2)));
}

// A button that holds only an image has no name a screen reader could say,
// and its colour alone tells whether it is assigned: its description says
// so in words.
static void DescribeIcon(wxWindow* icon, size_t slot, const wxString& binding)
{
    SetAccessibleName(icon, SlotName(slot, static_cast<int>(globals->language)));
    SetAccessibleDescription(icon, BindingInWords(binding, static_cast<int>(globals->language)));
}

// GTK's default button padding leaves less than 16 pixels inside a button
// of 30 and crops the icon; without it the icon sits whole in the middle.
static void FitIconsInside(const ButtonSlot (&slots)[GAMEPAD_SLOT_COUNT])
{
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "button { padding: 0; }", -1, nullptr);
    for (const ButtonSlot& slot : slots)
        gtk_style_context_add_provider(gtk_widget_get_style_context(slot.icon->GetHandle()),
                                       GTK_STYLE_PROVIDER(css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
}

GamepadDialog::GamepadDialog(wxWindow* parent)
    : LauncherDialog(parent, ID_POLL_TIMER),
      m_padDriven(PadDriver::Pressing()),
      m_padCameFrom(-1),
      m_padLegend(nullptr),
      m_help(nullptr)
{
    std::copy(std::begin(globals->gamepadBindings), std::end(globals->gamepadBindings), std::begin(m_map));

    // In this order: the help and the box come before the first control,
    // which they must not label.
    // Opened from the pad, the help speaks of the pad.
    const wxString helpText =
        m_padDriven ? wxString::Format(CurrentText(TEXT_GAMEPAD_PAD_HELP),
                                       PadButtonName(NAV_A, static_cast<int>(globals->language)))
                    : CurrentText(TEXT_GAMEPAD_HELP);
    m_help = new NotALabel<wxStaticText>(this, wxID_ANY, helpText);
    wxStaticBox* box = new NotALabel<wxStaticBox>(this, wxID_ANY, "");
    CreateIcons();
    new wxButton(this, ID_STANDARD_LAYOUT, CurrentText(TEXT_STANDARD_LAYOUT));
    FindWindow(ID_STANDARD_LAYOUT)->Enable(RecognisedLayout(gJoysticks) != nullptr);
    new wxButton(this, ID_OKAY, CurrentText(TEXT_OKAY));
    new wxButton(this, ID_CANCEL, CurrentText(TEXT_CANCEL));
    // Last, and no label: it would name the next window made, the capture.
    if (m_padDriven)
        m_padLegend = new NotALabel<wxStaticText>(this, wxID_ANY, "");
    LayOut(m_help, box);
    ShowPadLegend();
    DescribeDialog(this, {m_help, m_padLegend});

    // The close box (and Escape) clicks Cancel: without this the toolkit
    // would end the dialog with wxID_CANCEL, which the caller takes for Okay.
    SetEscapeId(ID_CANCEL);
    if (m_padDriven)
        FocusForPad(m_slots[0].icon);

    StartPolling();
}

void GamepadDialog::CreateIcons()
{
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
    {
        SetButton(slot);
        m_slots[slot].icon =
            new wxBitmapButton(this, ID_UP + static_cast<int>(slot),
                               IconBitmap(slot, SlotColour(m_slots[slot].binding.kind, false)),
                               wxDefaultPosition, wxSize(ICON_SIZE, ICON_SIZE), wxBU_AUTODRAW);
        DescribeIcon(m_slots[slot].icon, slot, m_map[slot]);
    }
    FitIconsInside(m_slots);
}

void GamepadDialog::LayOut(wxStaticText* help, wxStaticBox* box)
{
    wxGridSizer* grid = new wxGridSizer(ASSIGNMENT_ROWS, ASSIGNMENT_COLUMNS, 2, 2);
    for (const auto& row : assignmentGrid)
    {
        for (int slot : row)
        {
            if (slot == NO_ICON)
                grid->Add(ICON_SIZE, ICON_SIZE, 0, wxALIGN_CENTER, 0);
            else
                grid->Add(m_slots[slot].icon, 0, wxALIGN_CENTER, 0);
        }
    }
    wxStaticBoxSizer* boxSizer = new wxStaticBoxSizer(box, wxHORIZONTAL);
    boxSizer->Add(grid, 0, wxALIGN_CENTER, 0);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(FindWindow(ID_STANDARD_LAYOUT), 0, wxLEFT | wxRIGHT, 4);
    buttons->AddStretchSpacer(1);
    buttons->Add(FindWindow(ID_OKAY), 0, wxLEFT, 4);
    buttons->Add(FindWindow(ID_CANCEL), 0, wxLEFT | wxRIGHT, 4);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(help, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
    top->Add(boxSizer, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    if (m_padLegend)
        top->Add(m_padLegend, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);
    top->SetSizeHints(this);
    Fit();
}

void GamepadDialog::SetButton(size_t slot)
{
    // A string that is no binding (a hand-edited file) decodes as
    // unassigned: red and never lit, while m_map keeps it as it stands.
    ButtonSlot& button = m_slots[slot];
    DecodeBinding(m_map[slot], button.binding);
    button.highlighted = false;
    button.held = false;
}

void GamepadDialog::UpdateButton(size_t slot)
{
    ButtonSlot& button = m_slots[slot];
    if (button.binding.kind == BINDING_NONE)
        return;

    button.held = IsBindingHeld(button.binding, SamplePads());
    if (button.highlighted != button.held)
    {
        button.icon->SetBitmapLabel(IconBitmap(slot, SlotColour(button.binding.kind, button.held)));
        button.icon->Refresh();
        button.icon->Update();
    }
    button.highlighted = button.held;
}

// A slot's new binding, in colour and in words.
void GamepadDialog::ShowBinding(size_t slot)
{
    SetButton(slot);
    m_slots[slot].icon->SetBitmapLabel(IconBitmap(slot, SlotColour(m_slots[slot].binding.kind, false)));
    DescribeIcon(m_slots[slot].icon, slot, m_map[slot]);
}

// The working copy and the pads decide: a Start just bound confirms from
// then on, a recognised pad plugged in brings its own.
void GamepadDialog::ShowPadLegend()
{
    if (!m_padLegend)
        return;
    m_legendListing = CurrentPadList().listings;
    NavBindings bindings;
    DecodeNavBindings(m_map, bindings);
    const wxString legend =
        PadLegend(PAD_PLACE_ASSIGNMENT, bindings, SamplePads(0, 0, 0), static_cast<int>(globals->language));
    if (legend == m_padLegend->GetLabel())
        return;
    m_padLegend->SetLabel(legend);
    DescribeDialog(this, {m_help, m_padLegend});
    GetSizer()->SetSizeHints(this);
    Fit();
}

void GamepadDialog::OnChooseButton(wxCommandEvent& event)
{
    // A click queued behind a quit request opens nothing; under the capture
    // dialog nothing acts.
    if (QuitRequested() || UnderModal(this))
        return;
    const size_t slot = static_cast<size_t>(event.GetId() - ID_UP);
    GamepadButtonDialog dialog(this, SlotName(slot, static_cast<int>(globals->language)), m_map[slot]);
    dialog.SetWorkingCopy(m_map, slot);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() == 0)
        return;

    // A swap changes a second slot: every slot whose string changed shows
    // its new colour at once.
    wxString before[GAMEPAD_SLOT_COUNT];
    std::copy(std::begin(m_map), std::end(m_map), std::begin(before));
    // The binding it opened with may be on other slots too (an old file):
    // Okay without a new input leaves them so.
    if (dialog.m_captured)
        AssignCapture(m_map, slot, dialog.m_assignment);
    else
        m_map[slot] = dialog.m_assignment;
    for (size_t changed = 0; changed < GAMEPAD_SLOT_COUNT; ++changed)
    {
        if (changed == slot || m_map[changed] != before[changed])
            ShowBinding(changed);
    }
    ShowPadLegend();
}

// Okay or Cancel activated under the capture dialog would end this loop
// while the capture's runs on top of it.
void GamepadDialog::OnOkay(wxCommandEvent&)
{
    if (QuitRequested() || UnderModal(this))
        return;
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        globals->gamepadBindings[slot] = m_map[slot];
    EndModal(1);
}

void GamepadDialog::OnCancel(wxCommandEvent&)
{
    if (UnderModal(this))
        return;
    // One stray press of the pad would drop every capture: it asks first.
    // The mouse, the keys and the close box cancel at once.
    if (PadDriver::PressingIn(this) &&
        !std::equal(std::begin(m_map), std::end(m_map), std::begin(globals->gamepadBindings)) &&
        !AskMessage(this, CurrentText(TEXT_DISCARD_CHANGES), CurrentText(TEXT_DISCARD),
                    CurrentText(TEXT_KEEP)))
        return;
    EndModal(0);
}

void GamepadDialog::OnStandardLayout(wxCommandEvent&)
{
    const PadLayout* layout = RecognisedLayout(gJoysticks);
    if (!layout || !StandardLayout(*layout, m_map))
        return;
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        ShowBinding(slot);
    ShowPadLegend();
}

void GamepadDialog::OnTimer(wxTimerEvent&)
{
    KeepPadPace(m_pollTimer);
    // Pads come and go while the dialog is open.
    FindWindow(ID_STANDARD_LAYOUT)->Enable(RecognisedLayout(gJoysticks) != nullptr);
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        UpdateButton(slot);
    if (CurrentPadList().listings != m_legendListing)
        ShowPadLegend();
    if (m_padDriven)
        DrivePad();
}

// On Okay or Cancel the pad's clear does nothing.
void GamepadDialog::ClearSlot(int point)
{
    if (point < 0 || point >= static_cast<int>(GAMEPAD_SLOT_COUNT))
        return;
    const size_t slot = static_cast<size_t>(point);
    m_map[slot].clear();
    ShowBinding(slot);
    ShowPadLegend();
}

// From current (or the first icon when nothing is focused) one step in the
// grid; leaving the icons for Okay or Cancel remembers where from.
int GamepadDialog::MovePadFocus(const std::vector<wxWindow*>& targets, int current, NavInput direction)
{
    static const std::vector<GridPoint> points = AssignmentFocusPoints();
    int next = current < 0 ? 0 : GridMove(points, GAMEPAD_SLOT_COUNT, current, m_padCameFrom, direction);
    // A disabled button takes no focus.
    if (!targets[static_cast<size_t>(next)]->IsEnabled())
        next = current;
    if (current >= 0 && current < static_cast<int>(GAMEPAD_SLOT_COUNT) &&
        next >= static_cast<int>(GAMEPAD_SLOT_COUNT))
        m_padCameFrom = current;
    FocusForPad(targets[static_cast<size_t>(next)]);
    return next;
}

// The working copy's bindings drive the dialog: what has just been
// assigned works at once.
void GamepadDialog::DrivePad()
{
    std::vector<wxWindow*> targets;
    targets.reserve(ASSIGNMENT_POINT_COUNT);
    for (int point = 0; point < ASSIGNMENT_STANDARD; ++point)
        targets.push_back(FindWindow(ID_UP + point));
    targets.push_back(FindWindow(ID_STANDARD_LAYOUT));
    int current = FocusedIndex(targets);
    for (NavInput input : m_pad.Poll(m_map))
    {
        if (IsDirection(input))
        {
            current = MovePadFocus(targets, current, input);
            continue;
        }
        if (input == ASSIGNMENT_CLEAR_INPUT)
        {
            ClearSlot(current);
            continue;
        }
        if (input == NAV_A && current >= 0)
            m_pad.Press(targets[static_cast<size_t>(current)]);
        else if (input == NAV_START)
            m_pad.Press(FindWindow(ID_OKAY));
        else if (input == NAV_B)
            m_pad.Press(FindWindow(ID_CANCEL));
        if (input == NAV_A || input == NAV_START || input == NAV_B)
            return;
    }
}
