// The reading of prefs.xml's bytes into a record, in one pass.
#pragma once

#include "settings/prefs.h"

#include <string>

// Applies the settings of the document bytes to prefs, as the toolkit's XML
// document would give them: each element's content is its first text or
// CDATA child that is not white space only. False, and prefs untouched,
// when the bytes are not well-formed XML or the root is not "preferences";
// the toolkit's log then says why, as its own loader does.
bool ParsePreferences(const std::string& bytes, Prefs& prefs);
