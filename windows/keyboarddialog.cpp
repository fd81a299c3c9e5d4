#include "windows/keyboarddialog.h"

#include "gamepad/padlegend.h"
#include "gamepad/padsample.h"
#include "settings/prefs.h"
#include "settings/texts.h"
#include "ui/accessible.h"
#include "ui/messagebox.h"
#include "ui/padpoll.h"
#include "ui/textsize.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <iterator>
#include <vector>

wxBEGIN_EVENT_TABLE(KeyboardDialog, LauncherDialog)
    EVT_COMMAND_RANGE(KeyboardDialog::ID_FIRST_KEY, KeyboardDialog::ID_FIRST_KEY + SCREEN_KEY_COUNT - 1,
                      wxEVT_BUTTON, KeyboardDialog::OnKey)
    EVT_TIMER(KeyboardDialog::ID_POLL_TIMER, KeyboardDialog::OnTimer)
wxEND_EVENT_TABLE()

// As many characters of the line as are shown at once, the cursor included.
static const size_t LINE_WIDTH = 40;
// The cursor between two characters; typed by no key.
static const wchar_t CURSOR_MARK = L'\u2502';
static const int KEY_SIZE = 40;

// What a key shows, and what a screen reader says for the keys that show a
// sign.
static wxString KeyLabel(const ScreenKey& key, bool capitals)
{
    if (key.kind == KEY_CHARACTER)
        return KeyCharacter(key, capitals);
    if (KeySign(key.kind))
        return KeySign(key.kind);
    return CurrentText(KeyTextRow(key.kind));
}

static int KeyOfKind(KeyKind kind)
{
    for (size_t index = 0; index < SCREEN_KEY_COUNT; ++index)
    {
        if (screenKeys[index].kind == kind)
            return static_cast<int>(index);
    }
    return -1;
}

// The key a button of the pad presses wherever the focus is, or -1.
static int ShortcutKey(NavInput input)
{
    for (const PadKeyShortcut& shortcut : keyboardShortcuts)
    {
        if (shortcut.input == input)
            return KeyOfKind(shortcut.key);
    }
    return -1;
}

KeyboardDialog::KeyboardDialog(wxWindow* parent, const wxString& label, const wxString& text, size_t room)
    : LauncherDialog(parent, ID_POLL_TIMER),
      m_line(nullptr),
      m_keys(),
      m_text(StartLine(text, room)),
      m_focus(FirstKeyboardFocus()),
      m_shownFrom(0),
      m_startText(text)
{
    wxStaticText* caption = new NotALabel<wxStaticText>(this, wxID_ANY, label);
    m_line =
        new NotALabel<wxStaticText>(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    wxGridBagSizer* grid = new wxGridBagSizer(2, 2);
    for (size_t index = 0; index < SCREEN_KEY_COUNT; ++index)
    {
        const ScreenKey& key = screenKeys[index];
        m_keys[index] = new wxButton(this, ID_FIRST_KEY + static_cast<int>(index), KeyLabel(key, false),
                                     wxDefaultPosition, wxSize(KEY_SIZE, KEY_SIZE), wxBU_EXACTFIT);
        // A word such as "Abbrechen" is wider than two keys at a large font.
        HoldTextWhole(m_keys[index], wxSize(KEY_SIZE, KEY_SIZE));
        if (KeySign(key.kind))
            SetAccessibleName(m_keys[index], CurrentText(KeyTextRow(key.kind)));
        grid->Add(m_keys[index], wxGBPosition(key.row, key.column), wxGBSpan(1, key.span), wxEXPAND);
    }

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(caption, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
    top->Add(m_line, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 10);
    top->Add(grid, 0, wxALIGN_CENTER | wxALL, 10);
    // Last, and no label: it names no control.
    NavBindings bindings;
    DecodeNavBindings(globals->gamepadBindings, bindings);
    wxStaticText* legend = new NotALabel<wxStaticText>(
        this, wxID_ANY,
        PadLegend(PAD_PLACE_KEYBOARD, bindings, SamplePads(0, 0, 0), static_cast<int>(globals->language)));
    top->Add(legend, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    // Opening, it says which field it types into; the line is that field.
    SetLabelFor(caption, m_line);
    DescribeDialog(this, {caption, legend});
    SetSizer(top);
    // Told once before anything is typed: ATK announces no first
    // description, which the first key pressed would set.
    for (wxButton* key : m_keys)
        SetAccessibleDescription(key, m_text.text);
    m_described = m_text.text;
    ShowLine();
    top->SetSizeHints(this);
    Fit();

    // The close box and Escape are Cancel.
    SetEscapeId(ID_FIRST_KEY + KeyOfKind(KEY_CANCEL));
    FocusForPad(m_keys[KeyAt(m_focus.row, m_focus.column)]);
    StartPolling();
}

wxString KeyboardDialog::Text() const
{
    return m_text.text;
}

// The part of the line around the cursor, the cursor marked.
void KeyboardDialog::ShowLine()
{
    m_shownFrom = ShownFrom(m_text.text.length(), m_text.cursor, LINE_WIDTH, m_shownFrom);
    const wxString shown = m_text.text.Mid(m_shownFrom, LINE_WIDTH);
    const size_t cursor = m_text.cursor - m_shownFrom;
    const wxString marked = shown.Left(cursor) + CURSOR_MARK + shown.Mid(cursor);
    m_line->SetLabel(wxControl::EscapeMnemonics(marked));
    SetAccessibleName(m_line, m_text.text);
    DescribeKeys();
    if (m_line->GetMinSize().GetWidth() < 0)
        m_line->SetMinSize(wxSize(m_line->GetTextExtent(wxString('M', LINE_WIDTH)).GetWidth(), -1));
}

// A screen reader speaks a change only of the focused control: each key's
// description is the line typed, so every key pressed is heard at once, in
// the line it made.
void KeyboardDialog::DescribeKeys()
{
    if (m_text.text == m_described)
        return;
    m_described = m_text.text;
    for (wxButton* key : m_keys)
        SetAccessibleDescription(key, m_text.text);
}

void KeyboardDialog::LabelKeys()
{
    for (size_t index = 0; index < SCREEN_KEY_COUNT; ++index)
    {
        if (screenKeys[index].kind == KEY_CHARACTER)
            m_keys[index]->SetLabel(KeyLabel(screenKeys[index], m_text.capitals));
    }
}

void KeyboardDialog::OnKey(wxCommandEvent& event)
{
    const ScreenKey& key = screenKeys[event.GetId() - ID_FIRST_KEY];
    switch (PressKey(m_text, key))
    {
    case KEYBOARD_DONE:
        EndModal(1);
        return;
    case KEYBOARD_CANCEL:
        // One stray press of the pad would drop what it typed: it asks
        // first. The mouse, the keys and the close box cancel at once.
        if (PadDriver::PressingIn(this) && m_text.text != m_startText &&
            !AskMessage(this, CurrentText(TEXT_DISCARD_CHANGES), CurrentText(TEXT_DISCARD),
                        CurrentText(TEXT_KEEP)))
            return;
        EndModal(0);
        return;
    case KEYBOARD_EDITING:
        break;
    }
    if (key.kind == KEY_CAPITALS)
        LabelKeys();
    ShowLine();
}

void KeyboardDialog::OnTimer(wxTimerEvent&)
{
    KeepPadPace(m_pollTimer);
    DrivePad();
}

void KeyboardDialog::DrivePad()
{
    const std::vector<wxWindow*> keys(std::begin(m_keys), std::end(m_keys));
    // The mouse or Tab may have moved the focus since.
    const int focused = FocusedIndex(keys);
    if (focused >= 0 && focused != KeyAt(m_focus.row, m_focus.column))
        m_focus = FocusOnKey(focused);
    for (NavInput input : m_pad.Poll(globals->gamepadBindings))
    {
        if (IsDirection(input))
        {
            MoveKeyboardFocus(m_focus, input);
            FocusForPad(m_keys[KeyAt(m_focus.row, m_focus.column)]);
            continue;
        }
        const int key = input == NAV_A ? KeyAt(m_focus.row, m_focus.column) : ShortcutKey(input);
        if (key >= 0)
        {
            m_pad.Press(m_keys[key]);
            return;
        }
    }
}
