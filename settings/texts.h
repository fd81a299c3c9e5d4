// The interface texts in the nine languages, and the language names and codes.
#pragma once

#include "settings/bindingmap.h"

#include <wx/string.h>

#include <cstddef>

enum
{
    LANGUAGE_ENGLISH,
    LANGUAGE_TCHINESE,
    LANGUAGE_FRENCH,
    LANGUAGE_GERMAN,
    LANGUAGE_ITALIAN,
    LANGUAGE_JAPANESE,
    LANGUAGE_KOREAN,
    LANGUAGE_SPANISH,
    LANGUAGE_PORTUGUESE,
    LANGUAGE_COUNT
};

// Rows of textBible.
enum TextRow
{
    TEXT_LAUNCHER,
    TEXT_LANGUAGE,
    TEXT_LAUNCH,
    TEXT_RESOLUTION,
    TEXT_FULLSCREEN,
    TEXT_VSYNC,
    TEXT_CANCEL,
    TEXT_OPTIONAL_PARAMETERS,
    TEXT_GAMEPAD,
    TEXT_POST_PROCESS,
    TEXT_GAMEPAD_HELP,
    TEXT_OKAY,
    TEXT_PRESS_BUTTON,
    TEXT_CURRENT_ASSIGNMENT,
    TEXT_CLEAR,
    TEXT_NO_GAMEPADS,
    TEXT_AUTOMATIC,
    TEXT_SAVE_FAILED,
    TEXT_START_FAILED,
    TEXT_BINDING_BUTTON,
    TEXT_BINDING_STICK_PLUS,
    TEXT_BINDING_STICK_MINUS,
    TEXT_NOT_ASSIGNED,
    TEXT_PREFS_UNREADABLE,
    // The same when every name for the copy is taken.
    TEXT_PREFS_UNREADABLE_NOT_KEPT,
    TEXT_REASON_NO_SPACE,
    TEXT_REASON_PERMISSION,
    TEXT_REASON_READ_ONLY,
    TEXT_REASON_NO_SUCH_FILE,
    TEXT_REASON_IS_FOLDER,
    TEXT_REASON_NOT_FOLDER,
    TEXT_REASON_TOO_MANY_LINKS,
    TEXT_REASON_TOO_LARGE,
    TEXT_REASON_NOT_A_PROGRAM,
    TEXT_REASON_NO_INTERPRETER,
    TEXT_REASON_NO_INTERPRETER_NAMED,
    TEXT_REASON_QUOTA,
    TEXT_REASON_COPY_NAMES_TAKEN,
    // The slots' names in the player's language, in slot order, and the
    // note that a captured input already sits on another slot.
    TEXT_SLOT_UP,
    TEXT_SLOT_DOWN,
    TEXT_SLOT_LEFT,
    TEXT_SLOT_RIGHT,
    TEXT_SLOT_BACK,
    TEXT_SLOT_START,
    TEXT_SLOT_A,
    TEXT_SLOT_B,
    TEXT_SLOT_X,
    TEXT_SLOT_Y,
    TEXT_SLOT_LEFT_SHOULDER,
    TEXT_SLOT_RIGHT_SHOULDER,
    TEXT_INPUT_TAKEN,
    TEXT_CAPTURE_PAD_HELP,
    // A hat moved in a capture
    TEXT_HAT_NOT_ASSIGNABLE,
    // A recognised pad's own layout, in the assignment dialog.
    TEXT_STANDARD_LAYOUT,
    // What the pad does, said to a player who holds one: the legends and
    // the assignment dialog's help when the pad drives them.
    TEXT_LEGEND_SELECT,
    TEXT_LEGEND_BACK,
    // Left and Right on a list of the window.
    TEXT_LEGEND_CHANGE,
    TEXT_LEGEND_CAPTURE,
    TEXT_GAMEPAD_PAD_HELP,
    // What confirming a capture does to the other slots that hold its
    // input: Okay, or from the pad the release, which a hold declines.
    TEXT_OKAY_SWAPS,
    TEXT_OKAY_CLEARS,
    TEXT_RELEASE_SWAPS,
    TEXT_RELEASE_CLEARS,
    TEXT_HOLD_CHANGES_NOTHING,
    // Leaving the assignment dialog from the pad with changes made, and the
    // on-screen keyboard that types the parameters with the pad.
    TEXT_DISCARD_CHANGES,
    TEXT_DISCARD,
    TEXT_KEEP,
    TEXT_KEY_SPACE,
    TEXT_KEY_BACKSPACE,
    TEXT_KEY_CURSOR_LEFT,
    TEXT_KEY_CURSOR_RIGHT,
    TEXT_KEY_CAPITALS,
    TEXT_KEY_DONE,
    TEXT_ARGUMENTS_CUT,
    TEXT_ROW_COUNT
};

extern const wxString langTable[LANGUAGE_COUNT];
extern const wxString prefsLangTable[LANGUAGE_COUNT];
// Row-major, nine cells per row: textBible[row][language].
extern const wxString textBible[TEXT_ROW_COUNT][LANGUAGE_COUNT];

static_assert(TEXT_INPUT_TAKEN - TEXT_SLOT_UP == GAMEPAD_SLOT_COUNT, "one name row per slot, in slot order");

// The row of a gamepad slot's name; its English cell is the name a screen
// reader hears for the slot's icon.
constexpr int SlotTextRow(size_t slot)
{
    return TEXT_SLOT_UP + static_cast<int>(slot);
}

// Whether a value may be used as a column of the tables.
inline bool IsLanguage(long long index)
{
    return index >= 0 && index < LANGUAGE_COUNT;
}
