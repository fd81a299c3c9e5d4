// The one record of every setting the launcher edits, and its file.
#pragma once

#include "settings/bindingmap.h"

#include <wx/string.h>

// The record is copied whole (ReadPreferences fills a copy and keeps it only
// when it can be saved again); clang-tidy 14 takes the loop variable of the
// compiler's copy of the bindings array for one of ours.
struct Prefs // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
{
    Prefs();

    wxString resolution;
    wxString arguments;
    wxInt64 language;
    bool fullscreen;
    bool vsync;
    bool postProcess;
    bool useGamepad;
    wxString gamepadBindings[GAMEPAD_SLOT_COUNT];
};

extern Prefs* globals;

// The bounds: the reader takes any file up to MAX_SETTINGS_FILE_SIZE bytes
// and the writer never writes more, so whatever is saved is read again; a
// real prefs.xml is well under 2 KiB. The reader's cost grows with the file
// (at worst, a text of line breaks, about 270 instructions a byte), so that
// the largest file still starts the launcher about as fast as a small one.
// The parameters field holds ArgumentsRoom characters; the writer escapes a
// character into up to MAX_ESCAPED_CHARACTER_SIZE bytes ("&" as "&amp;").
enum
{
    MAX_SETTINGS_FILE_SIZE = 128 * 1024,
    MAX_ESCAPED_CHARACTER_SIZE = 5
};
// GTK holds at most 65535 characters in a field with a limit.
static_assert(MAX_SETTINGS_FILE_SIZE / MAX_ESCAPED_CHARACTER_SIZE < 65536, "the field holds the room");

// Whether path is a regular file (through symlinks) of at most
// MAX_SETTINGS_FILE_SIZE bytes: a FIFO or a device is never opened.
bool IsReadableSettingsFile(const wxString& path);

// The text of a textBible row in the record's language.
const wxString& CurrentText(int row);

// The language a purchase_url.xml names by its root's "language" attribute,
// 0 when the file is missing, broken or names none of the nine.
wxInt64 ReadBundleLanguage(const wxString& path);

// prefs.xml in GetUserDir(); empty when there is no home folder.
wxString PreferencesPath();
// The same for the player to read; without a home folder, where it would
// be in one ("~/Library/Preferences/Morvane/prefs.xml").
wxString ShownPreferencesPath();
// Where the next save keeps the prefs.xml the last read found unreadable
// (or the file a symlink there leads to): beside it, as prefs.xml.unreadable
// or, where anything holds that name, the first free prefs.xml.unreadable.N.
// Empty when every name is taken: the save then keeps nothing and refuses
// to replace the file.
wxString UnreadableCopyPath();

// What the last ReadPreferences found at PreferencesPath().
enum PrefsFileState
{
    PREFS_FILE_READ,
    PREFS_FILE_MISSING,    // nothing there: the first run
    PREFS_FILE_UNREADABLE, // something there that cannot be read
};

// Loads prefs.xml into *globals; false, and the record untouched, when the
// file is missing, does not load or its root is not "preferences". state,
// when given, tells a missing file from an unreadable one.
bool ReadPreferences(PrefsFileState* state = nullptr);
// Saves *globals to prefs.xml, or through a symlink there to the file it
// leads to. The previous file stays whole until the new one is complete; on
// failure reason (when given) holds the system's words and error the
// system's error number. When the last read found the file unreadable, that
// very file, if it is still there, is first kept as UnreadableCopyPath().
bool WritePreferences(wxString* reason = nullptr, int* error = nullptr);

// The exact bytes WritePreferences puts into the file.
std::string PreferencesDocument(const Prefs& prefs);
// Their number, counted without making them.
size_t PreferencesDocumentSize(const Prefs& prefs);
// How many characters of any kind arguments may hold and the record still be
// saved, with any mode text as its resolution and any bindings the gamepad
// dialogs make.
size_t ArgumentsRoom(const Prefs& prefs);
