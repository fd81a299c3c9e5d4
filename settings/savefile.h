// Replacing a file so that it is at every moment either the old or the new one.
#pragma once

#include <wx/string.h>

#include <string>

// Writes bytes to a temporary file beside path (".name.XXXXXX"), flushes it
// to disk and renames it over path. On failure path is untouched, no
// temporary file remains, reason holds the system's words and error (when
// given) the system's error number. Temporary files of path left by a save
// that was killed are removed first.
bool SaveFileAtomically(const wxString& path, const std::string& bytes, wxString& reason,
                        int* error = nullptr);
