// Replacing a file so that it is at every moment either the old or the new one.
#pragma once

#include <wx/string.h>

#include <string>

// Writes bytes to a temporary file beside path (TemporaryPrefix of its name,
// then six letters or digits), flushes it to disk and renames it over path.
// On failure path is untouched, no temporary file remains, reason holds the
// system's words and error (when given) the system's error number.
// Temporary files of path left by a save that was killed are removed first,
// and nothing else.
bool SaveFileAtomically(const wxString& path, const std::string& bytes, wxString& reason,
                        int* error = nullptr);

// The start of the temporary names of the file called name: ".name.morvane-save-".
std::string TemporaryPrefix(const std::string& name);
