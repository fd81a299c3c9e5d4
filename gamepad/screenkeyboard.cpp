/*
 * Keeps the on-screen keyboard's state as plain values: a focus cell moved over the key grid, and
 * a line of text that pressed keys edit. A focus cell becomes a key through KeyAt, and PressKey
 * applies that key to the line and tells whether editing goes on, is done or is cancelled.
 * ShownFrom then works out which part of a long line to show. Compile-time checks hold the key
 * tables to the grid and to KeyKind, and the lookups rely on them.
 */
#include "gamepad/screenkeyboard.h"

#include "settings/texts.h"

#include <algorithm>
#include <iterator>

namespace
{
struct KeyWords
{
    int textRow;
    const wchar_t* sign;
};

// In KeyKind order.
constexpr KeyWords keyWords[] = {
    {-1, nullptr},
    {TEXT_KEY_SPACE, nullptr},
    {TEXT_KEY_BACKSPACE, L"\u232B"},
    {TEXT_KEY_CURSOR_LEFT, L"\u2190"},
    {TEXT_KEY_CURSOR_RIGHT, L"\u2192"},
    {TEXT_KEY_CAPITALS, L"\u21E7"},
    {TEXT_KEY_DONE, nullptr},
    {TEXT_CANCEL, nullptr},
};
// Catches a missing or extra entry only; the order still has to be kept by hand, as KeyTextRow and
// KeySign index by kind.
static_assert(std::size(keyWords) == KEY_KIND_COUNT, "words for every kind of key");

// Every cell covered by exactly one key, the keys in row and column order.
constexpr bool KeysCoverTheGridOnce()
{
    // The cell the next key must start at. In the last row the spans 6, 2, 2 and 2 move column to
    // 6, 8, 10 and 12, which ends the row.
    int row = 0;
    int column = 0;
    for (const ScreenKey& key : screenKeys)
    {
        if (key.row != row || key.column != column || key.span < 1)
            return false;
        column += key.span;
        if (column > KEYBOARD_COLUMNS)
            return false;
        if (column == KEYBOARD_COLUMNS)
        {
            ++row;
            column = 0;
        }
    }
    return row == KEYBOARD_ROWS && column == 0;
}
static_assert(KeysCoverTheGridOnce(), "the keys cover the grid, each cell once, in order");

int Wrap(int value, int count)
{
    // The remainder of a negative value is negative or zero in C++, so count is added before the
    // second one: -1 of 12 gives 11, and 12 gives 0.
    return (value % count + count) % count;
}

bool IsLetter(wchar_t character)
{
    return character >= 'a' && character <= 'z';
}
} // namespace

int KeyTextRow(KeyKind kind)
{
    return keyWords[kind].textRow;
}

const wchar_t* KeySign(KeyKind kind)
{
    return keyWords[kind].sign;
}

int KeyAt(int row, int column)
{
    for (size_t index = 0; index < SCREEN_KEY_COUNT; ++index)
    {
        const ScreenKey& key = screenKeys[index];
        if (key.row == row && column >= key.column && column < key.column + key.span)
            return static_cast<int>(index);
    }
    return -1;
}

void MoveKeyboardFocus(KeyboardFocus& focus, NavInput direction)
{
    switch (direction)
    {
    case NAV_LEFT:
    case NAV_RIGHT:
    {
        // Steps from the key's edges, not from the focused cell: from column 3 of the space key,
        // which covers 0 to 5, right goes to 6 and left wraps to 11. The focus must lie on the
        // grid, or KeyAt gives -1 as an index.
        const ScreenKey& from = screenKeys[KeyAt(focus.row, focus.column)];
        focus.column = direction == NAV_RIGHT ? Wrap(from.column + from.span, KEYBOARD_COLUMNS)
                                              : Wrap(from.column - 1, KEYBOARD_COLUMNS);
        return;
    }
    case NAV_UP:
        // The column stays as it is, even when the key reached is a wide one that starts further
        // left.
        focus.row = Wrap(focus.row - 1, KEYBOARD_ROWS);
        return;
    case NAV_DOWN:
        focus.row = Wrap(focus.row + 1, KEYBOARD_ROWS);
        return;
    default:
        return;
    }
}

KeyboardFocus FocusOnKey(int key)
{
    KeyboardFocus focus;
    focus.row = screenKeys[key].row;
    focus.column = screenKeys[key].column;
    return focus;
}

KeyboardFocus FirstKeyboardFocus()
{
    for (size_t index = 0; index < SCREEN_KEY_COUNT; ++index)
    {
        if (screenKeys[index].kind == KEY_CHARACTER && screenKeys[index].character == '-')
            return FocusOnKey(static_cast<int>(index));
    }
    return KeyboardFocus();
}

KeyboardLine StartLine(const wxString& text, size_t room)
{
    KeyboardLine line;
    line.text = text;
    line.cursor = text.length();
    line.room = room;
    return line;
}

wxString KeyCharacter(const ScreenKey& key, bool capitals)
{
    if (key.kind != KEY_CHARACTER)
        return wxString();
    return wxString(capitals && IsLetter(key.character) ? wchar_t(key.character - 'a' + 'A') : key.character);
}

static void Insert(KeyboardLine& line, const wxString& character)
{
    // Not a test for equality, as a line may start out longer than its room.
    if (line.text.length() >= line.room)
        return;
    line.text.insert(line.cursor, character);
    ++line.cursor;
}

KeyboardOutcome PressKey(KeyboardLine& line, const ScreenKey& key)
{
    switch (key.kind)
    {
    case KEY_CHARACTER:
        Insert(line, KeyCharacter(key, line.capitals));
        break;
    case KEY_SPACE:
        Insert(line, " ");
        break;
    case KEY_BACKSPACE:
        // The cursor steps back first, so it names the character to erase and ends up where that
        // one stood.
        if (line.cursor > 0)
            line.text.erase(--line.cursor, 1);
        break;
    case KEY_CURSOR_LEFT:
        if (line.cursor > 0)
            --line.cursor;
        break;
    case KEY_CURSOR_RIGHT:
        line.cursor = std::min(line.cursor + 1, line.text.length());
        break;
    case KEY_CAPITALS:
        line.capitals = !line.capitals;
        break;
    case KEY_DONE:
        return KEYBOARD_DONE;
    case KEY_CANCEL:
        return KEYBOARD_CANCEL;
    }
    return KEYBOARD_EDITING;
}

size_t ShownFrom(size_t length, size_t cursor, size_t width, size_t shownFrom)
{
    // With a width of 0 the last branch would put the first cell one past the cursor.
    width = std::max<size_t>(width, 1);
    // The cursor after the last character takes a cell of its own.
    const size_t cells = length + 1;
    // Pulls the start back when the text has shrunk, so no more cells stay empty at the end than
    // needed. For length 10 and width 5 there are 11 cells and the start is at most 6; a cursor at
    // 10 with shownFrom 0 also gives 10 - 5 + 1 = 6. The comparison keeps the unsigned subtraction
    // from wrapping on a short line.
    size_t first = std::min(shownFrom, cells > width ? cells - width : 0);
    if (cursor < first)
        first = cursor;
    else if (cursor >= first + width)
        first = cursor - width + 1;
    return first;
}
