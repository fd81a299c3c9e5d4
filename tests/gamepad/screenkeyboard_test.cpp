// The on-screen keyboard as plain logic: where the pad's directions move
// the focus among the keys, and what the keys do to the line.
#include "gamepad/screenkeyboard.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>
#include <string>
#include <tuple>

namespace
{

// A key named as the tables below write it: its character, or "Capitals",
// "Left", "Right", "Space", "Backspace", "Done", "Cancel".
std::string KeyName(int index)
{
    const ScreenKey& key = screenKeys[index];
    switch (key.kind)
    {
    case KEY_CHARACTER:
        return std::string(1, static_cast<char>(key.character));
    case KEY_SPACE:
        return "Space";
    case KEY_BACKSPACE:
        return "Backspace";
    case KEY_CURSOR_LEFT:
        return "Left";
    case KEY_CURSOR_RIGHT:
        return "Right";
    case KEY_CAPITALS:
        return "Capitals";
    case KEY_DONE:
        return "Done";
    case KEY_CANCEL:
        return "Cancel";
    }
    return "?";
}

int KeyNamed(const std::string& name)
{
    for (size_t index = 0; index < SCREEN_KEY_COUNT; ++index)
    {
        if (KeyName(static_cast<int>(index)) == name)
            return static_cast<int>(index);
    }
    return -1;
}

// Presses written one character each: a character key as itself, and
// '^' Capitals, '<' and '>' the cursor keys, '#' Backspace, '_' stays the
// underscore key, '~' Space.
const ScreenKey& KeyFor(char press)
{
    static const std::string symbols = "^<>#~";
    static const char* const names[] = {"Capitals", "Left", "Right", "Backspace", "Space"};
    const size_t symbol = symbols.find(press);
    const int index = symbol == std::string::npos ? KeyNamed(std::string(1, press)) : KeyNamed(names[symbol]);
    EXPECT_GE(index, 0) << "no key for " << press;
    return screenKeys[index < 0 ? 0 : index];
}

} // namespace

TEST(ScreenKeyboard, OffersWhatACommandLineNeedsEachKeyOnce)
{
    std::set<std::string> names;
    for (size_t index = 0; index < SCREEN_KEY_COUNT; ++index)
        EXPECT_TRUE(names.insert(KeyName(static_cast<int>(index))).second)
            << KeyName(static_cast<int>(index));
    for (char character : std::string("abcdefghijklmnopqrstuvwxyz0123456789-=.,/:_\"'"))
        EXPECT_EQ(names.count(std::string(1, character)), 1u) << character;
    for (const char* name : {"Space", "Backspace", "Left", "Right", "Capitals", "Done", "Cancel"})
        EXPECT_EQ(names.count(name), 1u) << name;
}

TEST(ScreenKeyboard, DirectionsMoveToTheNextKeyAndWrap)
{
    struct Case
    {
        const char* from;
        const char* moves; // U D L R
        const char* to;
    };
    const Case cases[] = {
        {"1", "R", "2"},
        {"'", "L", "0"},
        {"0", "R", "'"},
        {"'", "U", "Space"},
        {"a", "D", "k"},
        {"Left", "D", "Right"},
        {"_", "R", "Right"},
        {"Capitals", "D", "_"},
        // The wide keys remember the column they were entered at.
        {"z", "D", "Space"},
        {"z", "DU", "z"},
        {"z", "DD", "4"},
        {"Space", "R", "Backspace"},
        {"Space", "RRR", "Cancel"},
        {"Cancel", "R", "Space"},
        {"Space", "L", "Cancel"},
        {"Backspace", "U", "-"},
        {"Backspace", "LU", "z"},
        {"Done", "U", "/"},
        {"Cancel", "LU", "="},
        {".", "D", "Cancel"},
    };
    for (const Case& c : cases)
    {
        KeyboardFocus focus = FocusOnKey(KeyNamed(c.from));
        for (const char* move = c.moves; *move; ++move)
        {
            const NavInput direction = *move == 'U'   ? NAV_UP
                                       : *move == 'D' ? NAV_DOWN
                                       : *move == 'L' ? NAV_LEFT
                                                      : NAV_RIGHT;
            MoveKeyboardFocus(focus, direction);
        }
        EXPECT_EQ(KeyName(KeyAt(focus.row, focus.column)), c.to) << c.from << " " << c.moves;
    }
}

TEST(ScreenKeyboard, KeysEditAtTheCursorWithinTheRoom)
{
    struct Case
    {
        const char* name;
        const char* start;
        size_t room;
        const char* presses;
        const char* text;
        size_t cursor;
    };
    const Case cases[] = {
        {"typed at the end", "", 20, "-w~x=1", "-w x=1", 6},
        {"into an existing line, after it", "-fps", 20, "~-a", "-fps -a", 7},
        {"backspace takes the one before the cursor", "abc", 20, "<<#", "bc", 0},
        {"backspace at the start does nothing", "abc", 20, "<<<<#", "abc", 0},
        {"backspace empties the line", "ab", 20, "###", "", 0},
        {"inserted before the cursor", "ac", 20, "<b", "abc", 2},
        {"the cursor stops at the end", "ab", 20, "<>>>c", "abc", 3},
        {"capitals for letters only", "", 20, "^a1-^b", "A1-b", 4},
        {"punctuation of a command line", "", 20, "\"/:_'.,", "\"/:_'.,", 7},
        {"the room holds", "", 3, "abcd", "abc", 3},
        {"no room in the middle either", "abc", 3, "<x", "abc", 2},
        {"a space needs room too", "ab", 2, "~", "ab", 2},
        {"a line longer than the room stays and can shrink", "abcdef", 3, "x#", "abcde", 5},
        {"room freed by backspace is used", "abc", 3, "#z", "abz", 3},
    };
    for (const Case& c : cases)
    {
        KeyboardLine line = StartLine(c.start, c.room);
        for (const char* press = c.presses; *press; ++press)
            EXPECT_EQ(PressKey(line, KeyFor(*press)), KEYBOARD_EDITING) << c.name;
        EXPECT_EQ(line.text, c.text) << c.name;
        EXPECT_EQ(line.cursor, c.cursor) << c.name;
    }
}

TEST(ScreenKeyboard, DoneAndCancelEndWithTheLineAsTyped)
{
    for (const char* name : {"Done", "Cancel"})
    {
        KeyboardLine line = StartLine("-a", 10);
        PressKey(line, KeyFor('b'));
        EXPECT_EQ(PressKey(line, screenKeys[KeyNamed(name)]),
                  std::string(name) == "Done" ? KEYBOARD_DONE : KEYBOARD_CANCEL);
        EXPECT_EQ(line.text, "-ab") << name;
    }
    EXPECT_EQ(KeyCharacter(KeyFor('q'), true), "Q");
    EXPECT_EQ(KeyCharacter(KeyFor('7'), true), "7");
    EXPECT_EQ(KeyCharacter(KeyFor('<'), false), "");
}

TEST(ScreenKeyboard, TheShownPartKeepsTheCursorInSight)
{
    struct Case
    {
        size_t length, cursor, width, before, first;
    };
    const Case cases[] = {
        {5, 5, 10, 0, 0},                           // all of it fits, the cursor cell too
        {10, 10, 10, 0, 1},                         // the cursor after the last needs a cell
        {30, 30, 10, 0, 21},                        // at the end of a long line
        {30, 25, 10, 21, 21}, {30, 20, 10, 21, 20}, // left of the shown part: it follows
        {30, 0, 10, 21, 0},   {30, 15, 10, 10, 10}, // inside: it stays
        {12, 12, 10, 21, 3},                        // the line shrank under it
        {0, 0, 10, 5, 0},     {3, 3, 0, 0, 3},      // no width still shows the cursor
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownFrom(c.length, c.cursor, c.width, c.before), c.first)
            << c.length << " " << c.cursor << " " << c.width << " " << c.before;
}

namespace
{
// The fewest presses of the pad that type text from the keyboard's first
// focus and end with Done: every direction, A on the focused key and each
// shortcut is one press. A search over the real moves and key presses.
int FewestPresses(const std::string& text)
{
    using State = std::tuple<int, int, bool, size_t>; // row, column, capitals, characters typed
    const KeyboardFocus first = FirstKeyboardFocus();
    std::map<State, int> presses = {{State(first.row, first.column, false, 0), 0}};
    std::queue<State> next;
    next.push(State(first.row, first.column, false, 0));
    while (!next.empty())
    {
        const State state = next.front();
        next.pop();
        const auto [row, column, capitals, typed] = state;
        const int count = presses[state];
        if (typed == text.size())
            return count + 1;
        std::vector<State> after;
        for (NavInput direction : {NAV_UP, NAV_DOWN, NAV_LEFT, NAV_RIGHT})
        {
            KeyboardFocus focus{row, column};
            MoveKeyboardFocus(focus, direction);
            after.push_back(State(focus.row, focus.column, capitals, typed));
        }
        std::vector<int> pressed = {KeyAt(row, column)};
        for (const PadKeyShortcut& shortcut : keyboardShortcuts)
            pressed.push_back(KeyNamed(shortcut.key == KEY_CAPITALS ? "Capitals" : "Done"));
        for (int key : pressed)
        {
            KeyboardLine line = StartLine(wxString::FromUTF8(text.substr(0, typed)), 100);
            line.capitals = capitals;
            if (PressKey(line, screenKeys[key]) != KEYBOARD_EDITING)
                continue;
            // Only presses that keep to the text lead anywhere.
            const std::string now = line.text.utf8_string();
            if (now.size() < typed || now != text.substr(0, now.size()))
                continue;
            after.push_back(State(row, column, line.capitals, now.size()));
        }
        for (const State& reached : after)
        {
            if (presses.emplace(reached, count + 1).second)
                next.push(reached);
        }
    }
    return -1;
}
} // namespace

// A parameter line typed from the sofa: the count a player needs at best,
// from a search over the keys. The bounds beside -Fps=60 -w are the counts
// of this layout, so that a change of it that costs presses shows.
TEST(ScreenKeyboard, ATypicalParameterLineTakesFewPresses)
{
    EXPECT_EQ(KeyName(KeyAt(FirstKeyboardFocus().row, FirstKeyboardFocus().column)), "-");
    struct Case
    {
        const char* text;
        int most;
    };
    const Case cases[] = {
        {"-Fps=60 -w", 35},
        {"-w", 7},
        {"-fullscreen", 47},
        {"-res=1920x1080", 62},
    };
    for (const Case& c : cases)
    {
        const int presses = FewestPresses(c.text);
        EXPECT_GT(presses, 0) << c.text << ": cannot be typed";
        EXPECT_LE(presses, c.most) << c.text;
    }
}
