/*
 * Turns two preference records into a readable list of mismatches, one line per differing member,
 * with texts escaped so that invisible characters show in a test's output. Also builds a fixed
 * record to compare against.
 */
#include "tests/prefscompare.h"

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

std::string Differences(const Prefs& expected, const Prefs& actual)
{
    std::string out;
    auto text = [&out](const char* name, const wxString& e, const wxString& a)
    {
        if (e != a)
            out += std::string(name) + ": expected " + Quoted(e) + ", got " + Quoted(a) + "\n";
    };
    // Flags widen to long long and print as 0 or 1.
    auto value = [&out](const char* name, long long e, long long a)
    {
        if (e != a)
            out +=
                std::string(name) + ": expected " + std::to_string(e) + ", got " + std::to_string(a) + "\n";
    };
    // Members are listed by hand: one left out here would differ unnoticed.
    text("resolution", expected.resolution, actual.resolution);
    text("arguments", expected.arguments, actual.arguments);
    value("language", expected.language, actual.language);
    value("fullscreen", expected.fullscreen, actual.fullscreen);
    value("vsync", expected.vsync, actual.vsync);
    value("postProcess", expected.postProcess, actual.postProcess);
    value("useGamepad", expected.useGamepad, actual.useGamepad);
    for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
    {
        const std::string name = "binding " + std::to_string(slot);
        text(name.c_str(), expected.gamepadBindings[slot], actual.gamepadBindings[slot]);
    }
    return out;
}

// Differs from the defaults in every member a file can set.
Prefs StartRecord()
{
    Prefs prefs;
    prefs.language = LANGUAGE_KOREAN;
    prefs.resolution = "1024x768";
    prefs.arguments = "before";
    prefs.fullscreen = false;
    prefs.postProcess = true;
    // Slot 0 gets 20, slot 1 gets 21: a separate number for each slot.
    for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        prefs.gamepadBindings[slot] = ButtonBinding(slot + 20);
    return prefs;
}
