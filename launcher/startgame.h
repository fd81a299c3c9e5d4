// Starting the game as a process of its own.
#pragma once

#include <wx/string.h>

// Starts the executable at path with no arguments, in the current working
// directory and environment (with HOME set when the home folder came from
// the password database), without waiting for it. False, with the system's
// error number, when it could not be started: posix_spawn reports a failed
// exec, where an asynchronous wxExecute would still return a pid.
bool StartGame(const wxString& path, int& error);
