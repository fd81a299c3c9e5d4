// The on-screen keyboard that types a line with the pad: its keys on a grid,
// how the pad's directions move among them, and the edits the keys make.
// Plain values in and out; the dialog shows the keys and acts.
#pragma once

#include "gamepad/padinput.h"

#include <wx/string.h>

#include <cstddef>
#include <iterator>

enum KeyKind
{
    KEY_CHARACTER,
    KEY_SPACE,
    KEY_BACKSPACE,
    KEY_CURSOR_LEFT,
    KEY_CURSOR_RIGHT,
    KEY_CAPITALS,
    KEY_DONE,
    KEY_CANCEL
};
// KEY_CANCEL stays last; a count among the kinds would need a case in every
// switch over them.
constexpr int KEY_KIND_COUNT = KEY_CANCEL + 1;

// The row of the texts that names a kind of key (on the key itself, to a
// screen reader when the key shows a sign, in the legend for a shortcut),
// or -1 for a character, which names itself.
int KeyTextRow(KeyKind kind);
// The sign a key shows in place of its name, or nullptr.
const wchar_t* KeySign(KeyKind kind);

// A key covers span cells of its row from column on.
struct ScreenKey
{
    KeyKind kind;
    wchar_t character; // KEY_CHARACTER only; letters in lower case
    int row;
    int column;
    int span;
};

constexpr int KEYBOARD_ROWS = 5;
constexpr int KEYBOARD_COLUMNS = 12;

constexpr ScreenKey CharKey(wchar_t character, int row, int column)
{
    return {KEY_CHARACTER, character, row, column, 1};
}

constexpr ScreenKey CommandKey(KeyKind kind, int row, int column, int span)
{
    return {kind, 0, row, column, span};
}

// Row by row, left to right: digits, letters in the order of the alphabet,
// the punctuation a command line needs, and the editing keys. The
// directions wrap at every edge; the rows stand so that a parameter's dash,
// its name, = and its digits are a few moves apart. The source checks that
// the keys cover every cell once.
inline constexpr ScreenKey screenKeys[] = {
    CharKey('\'', 0, 0),
    CharKey('"', 0, 1),
    CharKey('1', 0, 2),
    CharKey('2', 0, 3),
    CharKey('3', 0, 4),
    CharKey('4', 0, 5),
    CharKey('5', 0, 6),
    CharKey('6', 0, 7),
    CharKey('7', 0, 8),
    CharKey('8', 0, 9),
    CharKey('9', 0, 10),
    CharKey('0', 0, 11),

    CommandKey(KEY_CURSOR_LEFT, 1, 0, 1),
    CharKey('a', 1, 1),
    CharKey('b', 1, 2),
    CharKey('c', 1, 3),
    CharKey('d', 1, 4),
    CharKey('e', 1, 5),
    CharKey('f', 1, 6),
    CharKey('g', 1, 7),
    CharKey('h', 1, 8),
    CharKey('i', 1, 9),
    CharKey('j', 1, 10),
    CommandKey(KEY_CAPITALS, 1, 11, 1),

    CommandKey(KEY_CURSOR_RIGHT, 2, 0, 1),
    CharKey('k', 2, 1),
    CharKey('l', 2, 2),
    CharKey('m', 2, 3),
    CharKey('n', 2, 4),
    CharKey('o', 2, 5),
    CharKey('p', 2, 6),
    CharKey('q', 2, 7),
    CharKey('r', 2, 8),
    CharKey('s', 2, 9),
    CharKey('t', 2, 10),
    CharKey('_', 2, 11),

    CharKey('u', 3, 0),
    CharKey('v', 3, 1),
    CharKey('w', 3, 2),
    CharKey('x', 3, 3),
    CharKey('y', 3, 4),
    CharKey('z', 3, 5),
    CharKey('-', 3, 6),
    CharKey(':', 3, 7),
    CharKey('/', 3, 8),
    CharKey('=', 3, 9),
    CharKey(',', 3, 10),
    CharKey('.', 3, 11),

    CommandKey(KEY_SPACE, 4, 0, 6),
    CommandKey(KEY_BACKSPACE, 4, 6, 2),
    CommandKey(KEY_DONE, 4, 8, 2),
    CommandKey(KEY_CANCEL, 4, 10, 2),
};
constexpr size_t SCREEN_KEY_COUNT = std::size(screenKeys);

// The key that covers a cell, as an index of screenKeys.
int KeyAt(int row, int column);

// Besides moving and A, which presses the focused key, the pad's buttons
// that press a key wherever the focus is.
struct PadKeyShortcut
{
    NavInput input;
    KeyKind key;
};
inline constexpr PadKeyShortcut keyboardShortcuts[] = {
    {NAV_B, KEY_BACKSPACE},
    {NAV_START, KEY_DONE},
    {NAV_Y, KEY_CAPITALS},
};

// The cell the focus is on; its key is KeyAt(row, column). A wide key keeps
// the column it was entered at, so that up and down come back where they
// left.
struct KeyboardFocus
{
    int row = 0;
    int column = 0;
};

// Left and right go to the next key along the row, up and down to the key
// in the same column; all four wrap around.
void MoveKeyboardFocus(KeyboardFocus& focus, NavInput direction);
// The focus on a key chosen another way (the mouse, Tab): its first cell.
KeyboardFocus FocusOnKey(int key);
// Where the focus is when the keyboard opens: on -, which a parameter
// starts with.
KeyboardFocus FirstKeyboardFocus();

// The line being typed: text, the cursor between its characters (0 to its
// length) and the most characters it may hold.
struct KeyboardLine
{
    wxString text;
    size_t cursor = 0;
    size_t room = 0;
    bool capitals = false;
};

enum KeyboardOutcome
{
    KEYBOARD_EDITING,
    KEYBOARD_DONE,
    KEYBOARD_CANCEL
};

// A line to edit with the cursor at its end. A text longer than room (read
// from the file so) stays whole; it can then only shrink.
KeyboardLine StartLine(const wxString& text, size_t room);

// What a key shows: its character, in capitals while they are on.
wxString KeyCharacter(const ScreenKey& key, bool capitals);

// One key pressed: a character or space goes in at the cursor while there
// is room, Backspace takes the one before the cursor, the cursor keys move
// it within the text, Capitals switches the letters' case.
KeyboardOutcome PressKey(KeyboardLine& line, const ScreenKey& key);

// The first character shown when at most width characters of a line of
// length fit: the cursor, and the place after the last character when it
// is there, stays in sight, the shown part moving as little as it can.
size_t ShownFrom(size_t length, size_t cursor, size_t width, size_t shownFrom);
