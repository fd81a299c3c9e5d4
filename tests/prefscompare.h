// Comparing preferences records, for the tests and the fuzz targets.
#pragma once

#include "settings/prefs.h"

#include <string>

// The members that differ, empty when none.
std::string Differences(const Prefs& expected, const Prefs& actual);
// The text with every character outside printable ASCII as \u{hex}.
std::string Quoted(const wxString& text);
// Differs from the defaults in every member a file can set.
Prefs StartRecord();
