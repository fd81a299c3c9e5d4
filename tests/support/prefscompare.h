// The record oracle, for the tests and the fuzz targets: comparing records,
// records that differ from the defaults, and what a record becomes after a
// write and a read.
#pragma once

#include "settings/prefs.h"

#include <string>

// The members that differ, empty when none. Every member of Prefs is
// compared: a member added to Prefs stops this from compiling until it is.
std::string Differences(const Prefs& expected, const Prefs& actual);
// The text with every character outside printable ASCII as \u{hex}.
std::string Quoted(const wxString& text);

// Differs from the defaults in every member a file can set.
Prefs StartRecord();
// Differs from the defaults in every member too, with markup to escape and
// characters of several UTF-8 lengths, so that a cut can fall inside an
// escape or a character.
Prefs FullRecord();
// Differs from record in every member: the record to read a file into, so
// that a member the reader forgets shows.
Prefs Unlike(const Prefs& record);

// What a text becomes after a write and a read: characters XML 1.0 cannot
// hold are left out, and a text of white space only comes back empty.
wxString AfterRoundTrip(const wxString& text);
// What a record read into before holds after written was saved and read
// back: its texts as above, and an empty binding, which gets no element,
// keeps what before had.
Prefs AfterRoundTrip(const Prefs& written, const Prefs& before);

// Points globals at a record for the life of the scope.
class ScopedGlobals
{
public:
    explicit ScopedGlobals(Prefs& record)
        : m_saved(globals)
    {
        globals = &record;
    }
    ~ScopedGlobals() { globals = m_saved; }
    ScopedGlobals(const ScopedGlobals&) = delete;
    ScopedGlobals& operator=(const ScopedGlobals&) = delete;

private:
    Prefs* m_saved;
};
