// A record built from the input, written with WritePreferences and read back
// into a fresh record: everything must come back, except that characters XML
// cannot hold are left out and a text of white space only reads as empty.
#include "fuzz/fuzzsupport.h"

#include "settings/texts.h"

#include <fuzzer/FuzzedDataProvider.h>

static std::string gPath;

// Weighted towards what is awkward in XML: markup, white space, line ends,
// control characters, surrogates and non-characters.
static wxUniChar AnyChar(FuzzedDataProvider& input)
{
    static const wxUint32 awkward[] = {' ',    '\t',   '\n',   '\r',   '<',    '>',     '&',     '"',
                                       '\'',   ']',    ';',    '#',    0x0,    0x1,     0x8,     0xB,
                                       0xC,    0x1F,   0x7F,   0x85,   0xA0,   0x2028,  0xD800,  0xDBFF,
                                       0xDC00, 0xDFFF, 0xFEFF, 0xFFFE, 0xFFFF, 0x10000, 0x1F3AE, 0x10FFFF};
    switch (input.ConsumeIntegralInRange(0, 3))
    {
    case 0:
        return wxUniChar(input.ConsumeIntegralInRange<wxUint32>(0x20, 0x7E));
    case 1:
        return wxUniChar(awkward[input.ConsumeIntegralInRange<size_t>(0, std::size(awkward) - 1)]);
    case 2:
        return wxUniChar(input.ConsumeIntegralInRange<wxUint32>(0, 0xFFFF));
    default:
        return wxUniChar(input.ConsumeIntegralInRange<wxUint32>(0, 0x10FFFF));
    }
}

static wxString AnyText(FuzzedDataProvider& input)
{
    wxString text;
    const int length = input.ConsumeIntegralInRange(0, 48);
    for (int i = 0; i < length && input.remaining_bytes() > 0; ++i)
        text += AnyChar(input);
    return text;
}

static wxString AnyBinding(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 3))
    {
    case 0:
        return wxString();
    case 1:
        return ButtonBinding(input.ConsumeIntegralInRange(0, 255));
    case 2:
        return StickBinding(input.ConsumeIntegralInRange(0, 31), input.ConsumeBool());
    default:
        return AnyText(input);
    }
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzUpToTheReadersBound(argc, argv);
    StartFuzzing();
    gPath = std::string(PreferencesPath().fn_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    Prefs written;
    written.language = input.ConsumeIntegralInRange<wxInt64>(0, LANGUAGE_COUNT - 1);
    written.fullscreen = input.ConsumeBool();
    written.vsync = input.ConsumeBool();
    written.postProcess = input.ConsumeBool();
    written.useGamepad = input.ConsumeBool();
    written.resolution = AnyText(input);
    written.arguments = AnyText(input);
    for (wxString& binding : written.gamepadBindings)
        binding = AnyBinding(input);

    {
        ScopedGlobals use(written);
        wxString reason;
        REQUIRE(WritePreferences(&reason), "save failed: " + std::string(reason.utf8_str()));
    }
    const std::string file = ReadBytes(gPath);
    REQUIRE(file == PreferencesDocument(written), "the file is not the document");

    // A record that differs from the written one everywhere, so that a
    // member the reader forgets shows.
    const Prefs before = Unlike(written);
    Prefs read = before;
    {
        ScopedGlobals use(read);
        REQUIRE(ReadPreferences(), "the written file does not load:\n" + file);
    }
    const Prefs expected = AfterRoundTrip(written, before);
    const std::string changed = Differences(expected, read);
    REQUIRE(changed.empty(), "round trip differs:\n" + changed + file);
    return 0;
}
