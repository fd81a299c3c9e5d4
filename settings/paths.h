// Where the launcher's files live: the bundle it runs from and the per-user folder.
#pragma once

#include <wx/string.h>

extern const wxString APP_NAME;
extern const wxString LAUNCH_FILE;

// The bundle root (three levels above the running executable), no trailing "/".
const wxString& GetBundleDir();
// $HOME/Library/Preferences/Morvane, created on the first call when missing.
const wxString& GetUserDir();
// Creates every missing directory along path; false at the first that fails.
bool CreateDir(const wxString& path);

// The bundle root for an executable at the given path: B for
// B/Contents/MacOS/MorvaneLauncher. Empty when the path is too short.
wxString BundleDirOf(const wxString& executable);
