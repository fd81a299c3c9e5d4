// prefs.xml on arbitrary bytes: the reader never crashes or hangs, keeps the
// language a valid column, leaves the record alone when it refuses the file,
// and what it read survives the writer unchanged. Its results then go where
// the launcher sends them: the text tables, the binding decoder and the
// resolution choice.
#include "fuzz/fuzzsupport.h"

#include "display/displaymodes.h"
#include "settings/texts.h"

#include <wx/arrstr.h>

static std::string gPath;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzUpToTheReadersBound(argc, argv);
    StartFuzzing();
    gPath = std::string(PreferencesPath().fn_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteBytes(gPath, data, size);
    const Prefs start = StartRecord();
    Prefs prefs = start;
    ScopedGlobals use(prefs);
    const bool loaded = ReadPreferences();
    REQUIRE(IsLanguage(prefs.language), "language out of range: " + std::to_string(prefs.language));
    if (!loaded)
    {
        const std::string changed = Differences(start, prefs);
        REQUIRE(changed.empty(), "refused file changed the record:\n" + changed);
        return 0;
    }

    for (int row = 0; row < TEXT_ROW_COUNT; ++row)
        REQUIRE(!CurrentText(row).empty(), "empty text in row " + std::to_string(row));
    for (const wxString& text : prefs.gamepadBindings)
    {
        Binding binding;
        if (!DecodeBinding(text, binding))
            REQUIRE(binding.kind == BINDING_NONE, "refused binding not unassigned");
    }
    wxArrayString entries;
    entries.Add(CurrentText(TEXT_AUTOMATIC));
    for (const ModeSize& size : StandardModeSizes(0, 0))
        entries.Add(wxString::Format("%ix%i", int(size.width), int(size.height)));
    const int entry = ChooseModeEntry(entries, prefs.resolution);
    REQUIRE(entry >= 0 && entry < int(entries.size()), "resolution entry out of range");

    // What was read must come back the same from a written file: its texts
    // hold only characters XML can carry and are never white space alone.
    // An empty binding gets no element, so there the second reader keeps
    // what its record had.
    const std::string document = PreferencesDocument(prefs);
    WriteBytes(gPath, reinterpret_cast<const uint8_t*>(document.data()), document.size());
    Prefs again = Unlike(prefs);
    ScopedGlobals useAgain(again);
    REQUIRE(ReadPreferences(), "the written file does not load:\n" + document);
    const std::string changed = Differences(AfterRoundTrip(prefs, Unlike(prefs)), again);
    REQUIRE(changed.empty(), "read, written and read again differs:\n" + changed + document);
    return 0;
}
