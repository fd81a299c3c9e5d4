/*
 * Builds known records, predicts what saving and reading does to them, and reports where two
 * records disagree. Differences sends pairs of members through a DifferenceList, which collects
 * one line per mismatch, so an empty result means equal. StartRecord and FullRecord give fixed
 * contents, Unlike derives a contrasting record, and the two AfterRoundTrip overloads compute the
 * expected outcome without calling the code that writes files.
 */
#include "tests/support/prefscompare.h"

#include "settings/texts.h"

#include <cstdio>

std::string Quoted(const wxString& text)
{
    std::string out = "\"";
    for (wxUniChar c : text)
    {
        const unsigned v = c.GetValue();
        if (v >= 0x20 && v < 0x7F && v != '\\' && v != '"')
            out += char(v);
        else
        {
            char hex[16];
            std::snprintf(hex, sizeof hex, "\\u{%X}", v);
            out += hex;
        }
    }
    return out + "\"";
}

namespace
{

class DifferenceList
{
public:
    void Compare(const char* name, const wxString& e, const wxString& a)
    {
        if (e != a)
            m_out += std::string(name) + ": expected " + Quoted(e) + ", got " + Quoted(a) + "\n";
    }
    // Flags and the language number convert to long long and land here, so a flag shows as 0 or 1.
    void Compare(const char* name, long long e, long long a)
    {
        if (e != a)
            m_out +=
                std::string(name) + ": expected " + std::to_string(e) + ", got " + std::to_string(a) + "\n";
    }
    // N is deduced from both arrays, so arrays of different lengths do not compile. Each element
    // goes to the text overload under its own name, such as "binding 3".
    template <size_t N> void Compare(const char* name, const wxString (&e)[N], const wxString (&a)[N])
    {
        for (size_t i = 0; i < N; ++i)
            Compare((std::string(name) + " " + std::to_string(i)).c_str(), e[i], a[i]);
    }
    const std::string& Text() const { return m_out; }

private:
    std::string m_out;
};

} // namespace

std::string Differences(const Prefs& expected, const Prefs& actual)
{
    // A structured binding names every member: one more or one less in
    // Prefs and these lines no longer compile.
    const auto& [resolution, arguments, language, fullscreen, vsync, postProcess, useGamepad, bindings] =
        expected;
    // Names bind by position: reordering members of the same type in Prefs still compiles, but the
    // report then puts the wrong names on them.
    const auto& [resolution2, arguments2, language2, fullscreen2, vsync2, postProcess2, useGamepad2,
                 bindings2] = actual;
    DifferenceList list;
    list.Compare("resolution", resolution, resolution2);
    list.Compare("arguments", arguments, arguments2);
    list.Compare("language", language, language2);
    list.Compare("fullscreen", fullscreen, fullscreen2);
    list.Compare("vsync", vsync, vsync2);
    list.Compare("postProcess", postProcess, postProcess2);
    list.Compare("useGamepad", useGamepad, useGamepad2);
    list.Compare("binding", bindings, bindings2);
    return list.Text();
}

Prefs StartRecord()
{
    Prefs prefs;
    prefs.language = LANGUAGE_ITALIAN;
    prefs.resolution = "1024x768";
    prefs.arguments = "before";
    prefs.fullscreen = false;
    prefs.vsync = false;
    prefs.postProcess = true;
    prefs.useGamepad = true;
    // Slot 1 gets button 21 here and button 1 in FullRecord, so the two records do not share a
    // button number in any slot.
    for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        prefs.gamepadBindings[slot] = ButtonBinding(slot + 20);
    return prefs;
}

Prefs FullRecord()
{
    Prefs prefs;
    prefs.language = LANGUAGE_JAPANESE;
    prefs.resolution = "1366x768";
    // FromUTF8 makes the decoding independent of the locale. The escapes are one character of two
    // bytes, two of three bytes and one of four.
    prefs.arguments =
        wxString::FromUTF8("-name \"Ren\xc3\xa9\" <fast> & \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xae");
    prefs.fullscreen = false;
    prefs.vsync = false;
    prefs.postProcess = true;
    prefs.useGamepad = true;
    // Odd slots get buttons and even slots sticks: slot 0 gives StickBinding(0, true), slot 1
    // ButtonBinding(1), slot 2 StickBinding(1, false), slot 4 StickBinding(2, true).
    for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        prefs.gamepadBindings[slot] = slot % 2 ? ButtonBinding(slot) : StickBinding(slot / 2, slot % 4 == 0);
    return prefs;
}

Prefs Unlike(const Prefs& record)
{
    // A prefix changes even an empty text, which becomes "not ".
    auto other = [](const wxString& text) { return "not " + text; };
    Prefs prefs = record;
    // The remainder wraps the last language round to 0, so the number stays a valid language.
    prefs.language = (record.language + 1) % LANGUAGE_COUNT;
    prefs.resolution = other(record.resolution);
    prefs.arguments = other(record.arguments);
    prefs.fullscreen = !record.fullscreen;
    prefs.vsync = !record.vsync;
    prefs.postProcess = !record.postProcess;
    prefs.useGamepad = !record.useGamepad;
    for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        prefs.gamepadBindings[slot] = other(record.gamepadBindings[slot]);
    return prefs;
}

// Written independently of the writer: XML 1.0's Char production.
wxString AfterRoundTrip(const wxString& text)
{
    wxString kept;
    for (wxUniChar c : text)
    {
        const wxUint32 v = c.GetValue();
        if (v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
            (v >= 0x10000 && v <= 0x10FFFF))
            kept += c;
    }
    // White space around other characters is kept: " a " stays as it is, while " \n" and a text
    // with nothing left become empty.
    return kept.find_first_not_of(" \t\r\n") == wxString::npos ? wxString() : kept;
}

Prefs AfterRoundTrip(const Prefs& written, const Prefs& before)
{
    // Starting from a copy means the language and the flags are expected back exactly as written.
    Prefs expected = written;
    expected.resolution = AfterRoundTrip(written.resolution);
    expected.arguments = AfterRoundTrip(written.arguments);
    for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
    {
        // Emptiness is tested before characters are dropped. A binding holding only U+0001 is not
        // empty, so it is expected back as an empty text and not as the value from before.
        expected.gamepadBindings[slot] = written.gamepadBindings[slot].empty()
                                             ? before.gamepadBindings[slot]
                                             : AfterRoundTrip(written.gamepadBindings[slot]);
    }
    return expected;
}
