// The language of the messages shown before the player's own is known:
// the system's where it is one of the nine.
#pragma once

#include <wx/string.h>

// The language a locale name ("fr_FR.UTF-8", "pt_BR", "zh_TW") stands
// for, or -1 when it is none of the nine: Simplified Chinese, "C", "POSIX".
int LanguageOfLocale(const wxString& locale);

// The system's language as gettext chooses one from these variables (null
// or empty when unset): the first set of LC_ALL, LC_MESSAGES and LANG names
// the locale; unless that is the C locale, the list in LANGUAGE comes
// first. -1 when none of them is one of the nine.
int LanguageOfEnvironment(const char* lcAll, const char* lcMessages, const char* lang, const char* language);

// The same, read from the environment.
int SystemLanguage();

// From now on the record's language is the player's: read from prefs.xml
// or chosen in the window.
void SetLanguageKnown();

// The language a message box speaks: the record's once it is known, until
// then the system's where it is one of the nine, else the record's (the
// bundle's default).
int MessageLanguage();
// A textBible row in MessageLanguage().
const wxString& MessageText(int row);
