// Where the launcher's files live: the bundle it runs from and the per-user folder.
#pragma once

#include <wx/string.h>

extern const wxString APP_NAME;
extern const wxString LAUNCH_FILE;

// Every path holds the bytes of a file name through the toolkit's file-name
// conversion (wxConvFile): fn_str() gives them back unchanged.

// The bundle root (three levels above the running executable), no trailing
// "/"; empty when it cannot be found.
const wxString& GetBundleDir();
// HOME, or when it is unset or empty the home folder the password database
// gives this user; empty when there is neither.
wxString GetHomeDir();
// Makes a relative HOME absolute against the working directory, so that it
// names the same folder once start-up has moved into the bundle, for the
// launcher and for the game it starts. Called before that move.
void AnchorHome();
// The per-user folder inside a home folder: home/Library/Preferences/Morvane.
wxString UserDirIn(const wxString& home);
// UserDirIn(GetHomeDir()), created on the first call when missing; empty
// when there is no home folder.
const wxString& GetUserDir();
// Why the first GetUserDir() could not make the folder; 0 when it was there
// or was made.
int UserDirError();
// Creates every missing directory along path; false at the first that fails,
// with its system error number in error (when given): ENOTDIR where
// something other than a folder has the name.
bool CreateDir(const wxString& path, int* error = nullptr);

// The bundle root for an executable at the given path: B for
// B/Contents/MacOS/MorvaneLauncher. Empty when the path is too short.
wxString BundleDirOf(const wxString& executable);
