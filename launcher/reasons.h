// The reason at the end of a failure message, in the player's language.
#pragma once

#include <wx/string.h>

// The textBible row that words a system error number; TEXT_ROW_COUNT for
// one the launcher has no words of its own for.
int ReasonRow(int error);
// The reason for error in language: the row's text, else the system's words.
wxString ReasonText(int error, int language);

// The program a script names on its "#!" line; empty when the file cannot
// be read, has no such line or names no program.
wxString ScriptInterpreter(const wxString& path);
// Why the game at path did not start with error, in language. The system
// says "No such file" both for a missing game and for a game whose
// interpreter is missing; only the second leaves the game file in place.
wxString StartFailureReason(const wxString& path, int error, int language);
