/*
 * Shows the slots as coloured icons and lets the user reassign them by mouse, keyboard or pad.
 * Edits go to the working copy m_map, and only OnOkay writes it back to globals. SetButton decodes
 * a slot's string into m_slots, which the poll timer compares with the pads to light the icons. In
 * a dialog opened by the pad, the same timer then runs DrivePad, which moves the focus or queues a
 * press that ends up in the ordinary button handlers.
 */
#include "gamepad/gamepaddialog.h"

#include "gamepad/accessible.h"
#include "gamepad/gamepadbuttondialog.h"
#include "gamepad/gamepaddecisions.h"
#include "gamepad/padcontrols.h"
#include "gamepad/padnavigation.h"
#include "gamepad/padsample.h"
#include "launcher/appicon/appicon.h"
#include "launcher/messagebox.h"
#include "settings/prefs.h"
#include "settings/texts.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <iterator>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "gamepad/icons/up_red.xpm"
#include "gamepad/icons/up_green.xpm"
#include "gamepad/icons/up_blue.xpm"
#include "gamepad/icons/down_red.xpm"
#include "gamepad/icons/down_green.xpm"
#include "gamepad/icons/down_blue.xpm"
#include "gamepad/icons/left_red.xpm"
#include "gamepad/icons/left_green.xpm"
#include "gamepad/icons/left_blue.xpm"
#include "gamepad/icons/right_red.xpm"
#include "gamepad/icons/right_green.xpm"
#include "gamepad/icons/right_blue.xpm"
#include "gamepad/icons/back_red.xpm"
#include "gamepad/icons/back_green.xpm"
#include "gamepad/icons/back_blue.xpm"
#include "gamepad/icons/start_red.xpm"
#include "gamepad/icons/start_green.xpm"
#include "gamepad/icons/start_blue.xpm"
#include "gamepad/icons/a_red.xpm"
#include "gamepad/icons/a_green.xpm"
#include "gamepad/icons/a_blue.xpm"
#include "gamepad/icons/b_red.xpm"
#include "gamepad/icons/b_green.xpm"
#include "gamepad/icons/b_blue.xpm"
#include "gamepad/icons/x_red.xpm"
#include "gamepad/icons/x_green.xpm"
#include "gamepad/icons/x_blue.xpm"
#include "gamepad/icons/y_red.xpm"
#include "gamepad/icons/y_green.xpm"
#include "gamepad/icons/y_blue.xpm"
#include "gamepad/icons/leftshoulder_red.xpm"
#include "gamepad/icons/leftshoulder_green.xpm"
#include "gamepad/icons/leftshoulder_blue.xpm"
#include "gamepad/icons/rightshoulder_red.xpm"
#include "gamepad/icons/rightshoulder_green.xpm"
#include "gamepad/icons/rightshoulder_blue.xpm"
#include "gamepad/icons/up_red_2x.xpm"
#include "gamepad/icons/up_green_2x.xpm"
#include "gamepad/icons/up_blue_2x.xpm"
#include "gamepad/icons/down_red_2x.xpm"
#include "gamepad/icons/down_green_2x.xpm"
#include "gamepad/icons/down_blue_2x.xpm"
#include "gamepad/icons/left_red_2x.xpm"
#include "gamepad/icons/left_green_2x.xpm"
#include "gamepad/icons/left_blue_2x.xpm"
#include "gamepad/icons/right_red_2x.xpm"
#include "gamepad/icons/right_green_2x.xpm"
#include "gamepad/icons/right_blue_2x.xpm"
#include "gamepad/icons/back_red_2x.xpm"
#include "gamepad/icons/back_green_2x.xpm"
#include "gamepad/icons/back_blue_2x.xpm"
#include "gamepad/icons/start_red_2x.xpm"
#include "gamepad/icons/start_green_2x.xpm"
#include "gamepad/icons/start_blue_2x.xpm"
#include "gamepad/icons/a_red_2x.xpm"
#include "gamepad/icons/a_green_2x.xpm"
#include "gamepad/icons/a_blue_2x.xpm"
#include "gamepad/icons/b_red_2x.xpm"
#include "gamepad/icons/b_green_2x.xpm"
#include "gamepad/icons/b_blue_2x.xpm"
#include "gamepad/icons/x_red_2x.xpm"
#include "gamepad/icons/x_green_2x.xpm"
#include "gamepad/icons/x_blue_2x.xpm"
#include "gamepad/icons/y_red_2x.xpm"
#include "gamepad/icons/y_green_2x.xpm"
#include "gamepad/icons/y_blue_2x.xpm"
#include "gamepad/icons/leftshoulder_red_2x.xpm"
#include "gamepad/icons/leftshoulder_green_2x.xpm"
#include "gamepad/icons/leftshoulder_blue_2x.xpm"
#include "gamepad/icons/rightshoulder_red_2x.xpm"
#include "gamepad/icons/rightshoulder_green_2x.xpm"
#include "gamepad/icons/rightshoulder_blue_2x.xpm"

// Indexed by slot, so the rows must stay in the order of the ids from ID_UP on. The asserts below
// check only the counts: two swapped rows would compile and show the wrong icon and name.
const ButtonInfo gButtonInfo[] = {
    {"Up", up_red_xpm, up_green_xpm, up_blue_xpm, up_red_2x_xpm, up_green_2x_xpm, up_blue_2x_xpm},
    {"Down", down_red_xpm, down_green_xpm, down_blue_xpm, down_red_2x_xpm, down_green_2x_xpm,
     down_blue_2x_xpm},
    {"Left", left_red_xpm, left_green_xpm, left_blue_xpm, left_red_2x_xpm, left_green_2x_xpm,
     left_blue_2x_xpm},
    {"Right", right_red_xpm, right_green_xpm, right_blue_xpm, right_red_2x_xpm, right_green_2x_xpm,
     right_blue_2x_xpm},
    {"Back", back_red_xpm, back_green_xpm, back_blue_xpm, back_red_2x_xpm, back_green_2x_xpm,
     back_blue_2x_xpm},
    {"Start", start_red_xpm, start_green_xpm, start_blue_xpm, start_red_2x_xpm, start_green_2x_xpm,
     start_blue_2x_xpm},
    {"A", a_red_xpm, a_green_xpm, a_blue_xpm, a_red_2x_xpm, a_green_2x_xpm, a_blue_2x_xpm},
    {"B", b_red_xpm, b_green_xpm, b_blue_xpm, b_red_2x_xpm, b_green_2x_xpm, b_blue_2x_xpm},
    {"X", x_red_xpm, x_green_xpm, x_blue_xpm, x_red_2x_xpm, x_green_2x_xpm, x_blue_2x_xpm},
    {"Y", y_red_xpm, y_green_xpm, y_blue_xpm, y_red_2x_xpm, y_green_2x_xpm, y_blue_2x_xpm},
    {"Left Shoulder", leftshoulder_red_xpm, leftshoulder_green_xpm, leftshoulder_blue_xpm,
     leftshoulder_red_2x_xpm, leftshoulder_green_2x_xpm, leftshoulder_blue_2x_xpm},
    {"Right Shoulder", rightshoulder_red_xpm, rightshoulder_green_xpm, rightshoulder_blue_xpm,
     rightshoulder_red_2x_xpm, rightshoulder_green_2x_xpm, rightshoulder_blue_2x_xpm},
};
static_assert(std::size(gButtonInfo) == GAMEPAD_SLOT_COUNT, "one icon set per slot");
// Ids and slots are converted by adding or subtracting ID_UP, which needs the icon ids to run
// without a gap: 12 - 1 + 1 = 12.
static_assert(GamepadDialog::ID_RIGHT_SHOULDER - GamepadDialog::ID_UP + 1 == GAMEPAD_SLOT_COUNT,
              "one icon id per slot");

// All icons share one handler, which works out the slot from the id of the event.
wxBEGIN_EVENT_TABLE(GamepadDialog, wxDialog)
    EVT_BUTTON(GamepadDialog::ID_UP, GamepadDialog::OnChooseButton)
    EVT_BUTTON(GamepadDialog::ID_DOWN, GamepadDialog::OnChooseButton)
    EVT_BUTTON(GamepadDialog::ID_LEFT, GamepadDialog::OnChooseButton)
    EVT_BUTTON(GamepadDialog::ID_RIGHT, GamepadDialog::OnChooseButton)
    EVT_BUTTON(GamepadDialog::ID_BACK, GamepadDialog::OnChooseButton)
    EVT_BUTTON(GamepadDialog::ID_START, GamepadDialog::OnChooseButton)
    EVT_BUTTON(GamepadDialog::ID_A, GamepadDialog::OnChooseButton)
    EVT_BUTTON(GamepadDialog::ID_B, GamepadDialog::OnChooseButton)
    EVT_BUTTON(GamepadDialog::ID_X, GamepadDialog::OnChooseButton)
    EVT_BUTTON(GamepadDialog::ID_Y, GamepadDialog::OnChooseButton)
    EVT_BUTTON(GamepadDialog::ID_LEFT_SHOULDER, GamepadDialog::OnChooseButton)
    EVT_BUTTON(GamepadDialog::ID_RIGHT_SHOULDER, GamepadDialog::OnChooseButton)
    EVT_BUTTON(GamepadDialog::ID_OKAY, GamepadDialog::OnOkay)
    EVT_BUTTON(GamepadDialog::ID_CANCEL, GamepadDialog::OnCancel)
    EVT_TIMER(GamepadDialog::ID_POLL_TIMER, GamepadDialog::OnTimer)
wxEND_EVENT_TABLE()

namespace
{
// Used for the empty cells of the grid too, so that they take the same room as an icon.
const int ICON_SIZE = 30;
constexpr int NO_ICON = -1;

// The layout, shared with the pad's moves between the icons.
constexpr const auto& iconGrid = assignmentGrid;

// Runs at compile time. A slot missing from the grid would leave its icon outside the sizer, and a
// repeated one would add the same window twice.
constexpr bool GridShowsEverySlotOnce()
{
    int seen[GAMEPAD_SLOT_COUNT] = {};
    for (const auto& row : iconGrid)
    {
        for (int cell : row)
        {
            // The range is checked before seen is indexed. The increment yields the old count, so
            // a slot's first visit gives 0 and passes, and a second gives 1 and fails.
            if (cell != NO_ICON && (cell < 0 || cell >= GAMEPAD_SLOT_COUNT || seen[cell]++))
                return false;
        }
    }
    for (int count : seen)
    {
        // The loop above has ruled out repeats, so what this finds is a slot that the grid leaves
        // out.
        if (count != 1)
            return false;
    }
    return true;
}
static_assert(GridShowsEverySlotOnce(), "the grid shows every slot once");
} // namespace

// The 32 x 32 version is drawn at a scale factor of 2, in the same 16 x 16
// of the button's own size.
static wxBitmapBundle IconBitmap(size_t slot, IconColour colour)
{
    const ButtonInfo& info = gButtonInfo[slot];
    switch (colour)
    {
    case ICON_GREEN:
        return wxBitmapBundle::FromBitmaps(wxBitmap(info.greenXpm), wxBitmap(info.green2xXpm));
    case ICON_BLUE:
        return wxBitmapBundle::FromBitmaps(wxBitmap(info.blueXpm), wxBitmap(info.blue2xXpm));
    case ICON_RED:
        // Red is drawn after the switch, so every path returns a bitmap.
        break;
    }
    return wxBitmapBundle::FromBitmaps(wxBitmap(info.redXpm), wxBitmap(info.red2xXpm));
}

// A button that holds only an image has no name a screen reader could say,
// and its colour alone tells whether it is assigned: its description says
// so in words.
static void DescribeIcon(wxWindow* icon, size_t slot, const wxString& binding)
{
    SetAccessibleName(icon, gButtonInfo[slot].label);
    // Has to be called again whenever the slot's string changes, or the spoken text would still
    // give the old binding.
    SetAccessibleDescription(icon, BindingInWords(binding, static_cast<int>(globals->language)));
}

// GTK's default button padding leaves less than 16 pixels inside a button
// of 30 and crops the icon; without it the icon sits whole in the middle.
static void FitIconsInside(const ButtonSlot (&slots)[GAMEPAD_SLOT_COUNT])
{
#ifdef __WXGTK__
    // The provider is added to each icon's own style context, so Okay and Cancel keep their
    // padding. Each context holds its own reference, which is why this one can be dropped at the
    // end.
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "button { padding: 0; }", -1, nullptr);
    for (const ButtonSlot& slot : slots)
        gtk_style_context_add_provider(gtk_widget_get_style_context(slot.icon->GetHandle()),
                                       GTK_STYLE_PROVIDER(css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
#else
    wxUnusedVar(slots);
#endif
}

// The map is filled first, because the icons take their colour and description from it. The icons
// must all exist before FitIconsInside, the sizers and the timer use them.
GamepadDialog::GamepadDialog(wxWindow* parent, bool padDriven)
    : wxDialog(parent, wxID_ANY, CurrentText(TEXT_LAUNCHER), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_pollTimer(this, ID_POLL_TIMER),
      m_padDriven(padDriven),
      m_padCameFrom(-1),
      m_padPressing(false)
{
    SetIcons(LauncherIcons());
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        m_map[slot] = globals->gamepadBindings[slot];

    SetDialogRole(this);
    wxStaticText* help = new NotALabel<wxStaticText>(this, wxID_ANY, CurrentText(TEXT_GAMEPAD_HELP));
    wxStaticBox* box = new NotALabel<wxStaticBox>(this, wxID_ANY, "");
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
    {
        // Comes before the icon is made, since the colour is chosen from the kind decoded here.
        SetButton(slot);
        m_slots[slot].icon = new wxBitmapButton(
            this, ID_UP + static_cast<int>(slot), IconBitmap(slot, SlotColour(m_slots[slot].kind, false)),
            wxDefaultPosition, wxSize(ICON_SIZE, ICON_SIZE), wxBU_AUTODRAW);
        DescribeIcon(m_slots[slot].icon, slot, m_map[slot]);
    }
    FitIconsInside(m_slots);
    wxButton* okay = new wxButton(this, ID_OKAY, CurrentText(TEXT_OKAY));
    wxButton* cancel = new wxButton(this, ID_CANCEL, CurrentText(TEXT_CANCEL));

    // The sizer fills row by row, so the rows of assignmentGrid must have 11 cells each to line
    // up. With gaps of 2 the icons take 11 * 30 + 10 * 2 = 350 by 3 * 30 + 2 * 2 = 94 pixels.
    wxGridSizer* grid = new wxGridSizer(3, 11, 2, 2);
    for (const auto& row : assignmentGrid)
    {
        for (int slot : row)
        {
            // An empty cell still needs an entry; without the spacer the icons after it would move
            // up one place.
            if (slot == NO_ICON)
                grid->Add(ICON_SIZE, ICON_SIZE, 0, wxALIGN_CENTER, 0);
            else
                grid->Add(m_slots[slot].icon, 0, wxALIGN_CENTER, 0);
        }
    }
    wxStaticBoxSizer* boxSizer = new wxStaticBoxSizer(box, wxHORIZONTAL);
    boxSizer->Add(grid, 0, wxALIGN_CENTER, 0);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    buttons->Add(okay, 0, wxLEFT, 4);
    buttons->Add(cancel, 0, wxLEFT | wxRIGHT, 4);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(help, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
    top->Add(boxSizer, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizer(top);
    top->SetSizeHints(this);
    Fit();

    // The close box (and Escape) clicks Cancel: without this the toolkit
    // would end the dialog with wxID_CANCEL, which the caller takes for Okay.
    SetEscapeId(ID_CANCEL);
    if (m_padDriven)
        FocusForPad(m_slots[0].icon);

    // Ten ticks a second serve both the icons' lighting and the pad's moves, so an input pressed
    // and released between two ticks can go unnoticed.
    m_pollTimer.Start(100, wxTIMER_CONTINUOUS);
}

// Nothing to stop by hand: the timer is a member and stops when destroyed, and the controls are
// child windows, which wxWidgets deletes with the dialog.
GamepadDialog::~GamepadDialog()
{
}

// Changes only the decoded state, not the picture. As it marks the slot unlit, a caller with an
// icon on screen must also draw it unlit, or UpdateButton would compare against a state that is
// not shown.
void GamepadDialog::SetButton(size_t slot)
{
    // A string that is no binding (a hand-edited file) decodes as
    // unassigned: red and never lit, while m_map keeps it as it stands.
    Binding binding;
    DecodeBinding(m_map[slot], binding);
    ButtonSlot& button = m_slots[slot];
    button.kind = binding.kind;
    button.index = binding.index;
    button.negative = binding.negative;
    button.highlighted = false;
    button.held = false;
}

void GamepadDialog::UpdateButton(size_t slot)
{
    ButtonSlot& button = m_slots[slot];
    if (button.kind == BINDING_NONE)
        return;

    Binding binding;
    binding.kind = button.kind;
    binding.index = button.index;
    binding.negative = button.negative != 0;
    // Judged by the decoded copy in m_slots, so a change to m_map has no effect here until
    // SetButton has run for the slot.
    button.held = IsBindingHeld(binding, SamplePads());

    // Redraws only when the state flips, not on every tick. Update paints at once instead of
    // waiting for the next paint event.
    if (button.highlighted != button.held)
    {
        button.icon->SetBitmapLabel(IconBitmap(slot, SlotColour(button.kind, button.held)));
        button.icon->Refresh();
        button.icon->Update();
    }
    button.highlighted = button.held;
}

void GamepadDialog::OnChooseButton(wxCommandEvent& event)
{
    // A click queued behind a quit request opens nothing; under the capture
    // dialog nothing acts.
    if (QuitRequested() || UnderModal(this))
        return;
    // ID_A is 7 and ID_UP is 1, which gives slot 6, the row "A" of gButtonInfo.
    const size_t slot = static_cast<size_t>(event.GetId() - ID_UP);
    // m_padPressing is true only when PressForPad caused this click, so a mouse click in a
    // pad-driven dialog opens an ordinary capture.
    GamepadButtonDialog dialog(this, gButtonInfo[slot].label, m_map[slot], m_padPressing);
    dialog.SetWorkingCopy(m_map, slot);
    dialog.Centre(wxBOTH);
    // Zero means the capture was left without a new assignment, so the working copy stays as it
    // was.
    if (dialog.ShowModal() == 0)
        return;

    // A swap changes a second slot: every slot whose string changed shows
    // its new colour at once.
    wxString before[GAMEPAD_SLOT_COUNT];
    // Taken before AssignCapture, which may also change slots other than the chosen one; comparing
    // with it finds them.
    std::copy(std::begin(m_map), std::end(m_map), std::begin(before));
    AssignCapture(m_map, slot, dialog.m_assignment);
    for (size_t changed = 0; changed < GAMEPAD_SLOT_COUNT; ++changed)
    {
        // The chosen slot is redrawn even when its string is unchanged.
        if (changed != slot && m_map[changed] == before[changed])
            continue;
        SetButton(changed);
        // Drawn unlit to match the flags SetButton has just cleared. If the new input is still
        // held, the next tick turns the icon blue.
        m_slots[changed].icon->SetBitmapLabel(IconBitmap(changed, SlotColour(m_slots[changed].kind, false)));
        DescribeIcon(m_slots[changed].icon, changed, m_map[changed]);
    }
}

// Okay or Cancel activated under the capture dialog would end this loop
// while the capture's runs on top of it.
void GamepadDialog::OnOkay(wxCommandEvent&)
{
    if (QuitRequested() || UnderModal(this))
        return;
    // The whole map is copied, including strings that are no binding and were left alone. The 1
    // passed to EndModal tells the caller that the bindings were accepted.
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        globals->gamepadBindings[slot] = m_map[slot];
    EndModal(1);
}

void GamepadDialog::OnCancel(wxCommandEvent&)
{
    // Unlike Okay, this does not test for a quit request, so the dialog can still be closed while
    // one is pending. The working copy is dropped with the dialog.
    if (UnderModal(this))
        return;
    EndModal(0);
}

void GamepadDialog::OnTimer(wxTimerEvent&)
{
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        UpdateButton(slot);
    if (m_padDriven)
        DrivePad();
}

void GamepadDialog::PressForPad(wxWindow* control)
{
    // Later, from the loop: a capture dialog opened on the timer's stack
    // would stop this timer, and the icons with it.
    CallAfter(
        [this, control]
        {
            // The flag is up just for the length of the press, where OnChooseButton reads it. Left
            // set, it would make a later mouse click open a capture as if from the pad.
            m_padPressing = true;
            PressControl(control);
            m_padPressing = false;
        });
}

// The working copy's bindings drive the dialog: what has just been
// assigned works at once.
void GamepadDialog::DrivePad()
{
    // Decoded anew on each tick, because a capture or a swap may have changed the map since the
    // last one.
    DecodeNavBindings(m_map, m_padBindings);
    const NavHeld held = HeldNavInputs(m_padBindings, SamplePads());
    // While another window is active, such as the capture dialog, the pad moves and presses
    // nothing here. The tracker is still told what is held, so that it does not fall behind.
    if (!IsActive())
    {
        BlockHeldInputs(m_padTracker, held);
        return;
    }
    // The position in this list is the number GridMove works with: 0 to 11 are the icons in slot
    // order, 12 is Okay and 13 is Cancel. The focus points must follow the same order.
    std::vector<wxWindow*> targets;
    for (const ButtonSlot& slot : m_slots)
        targets.push_back(slot.icon);
    targets.push_back(FindWindow(ID_OKAY));
    targets.push_back(FindWindow(ID_CANCEL));
    const wxWindow* focus = FindFocus();
    // Stays -1 when the focus is on none of the targets. A direction then goes to the first icon,
    // and A does nothing.
    int current = -1;
    for (size_t index = 0; index < targets.size(); ++index)
    {
        if (targets[index] == focus)
            current = static_cast<int>(index);
    }

    static const std::vector<GridPoint> points = AssignmentFocusPoints();
    for (NavInput input : StepNavigation(m_padTracker, held, PadClockMs()))
    {
        switch (input)
        {
        case NAV_UP:
        case NAV_DOWN:
        case NAV_LEFT:
        case NAV_RIGHT:
        {
            const int next =
                current < 0 ? 0 : GridMove(points, GAMEPAD_SLOT_COUNT, current, m_padCameFrom, input);
            // Recorded only on the step from an icon (0 to 11) to Okay or Cancel (12 or 13).
            // Moving between those two keeps the icon, so up still finds the way back.
            if (current >= 0 && current < static_cast<int>(GAMEPAD_SLOT_COUNT) &&
                next >= static_cast<int>(GAMEPAD_SLOT_COUNT))
                m_padCameFrom = current;
            // One tick may yield several inputs; the next one starts from here without asking for
            // the focus again.
            current = next;
            FocusForPad(targets[static_cast<size_t>(next)]);
            break;
        }
        // A press ends the tick's work, here and for Start and B below: it is queued and may open
        // the capture or close the dialog, so later inputs of this tick are dropped.
        case NAV_A:
            if (current >= 0)
                PressForPad(targets[static_cast<size_t>(current)]);
            return;
        case NAV_START:
            PressForPad(FindWindow(ID_OKAY));
            return;
        case NAV_B:
            PressForPad(FindWindow(ID_CANCEL));
            return;
        // The number of inputs, not an input; listed so that the switch names it without a
        // default.
        case NAV_INPUT_COUNT:
            break;
        }
    }
}
