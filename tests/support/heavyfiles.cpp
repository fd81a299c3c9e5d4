/*
 * Builds preferences documents as strings that strain an XML reader through entity expansion,
 * sheer size or many line breaks. Each heavy document also sets the language to FRENCH besides its
 * arguments.
 */
#include "tests/support/heavyfiles.h"

#include "settings/prefs.h"
#include "settings/texts.h"
#include "tests/support/prefscompare.h"

std::string Document(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<preferences>\n" + body + "</preferences>\n";
}

std::string Repeat(const std::string& piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

std::string BillionLaughs()
{
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE preferences [\n<!ENTITY l0 \"lol\">\n";
    // Each level refers ten times to the one below, so l1 is 10 copies of "lol" and l10 would
    // expand to 10^10 copies, 30 billion characters.
    for (int level = 1; level <= 10; ++level)
    {
        laughs += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            laughs += "&l" + std::to_string(level - 1) + ";";
        laughs += "\">\n";
    }
    return laughs + "]>\n<preferences><args>&l10;</args><language>FRENCH</language></preferences>\n";
}

std::string QuadraticBlowUp()
{
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE preferences [<!ENTITY big \"" + std::string(4000, 'a') +
           "\">]>\n<preferences><args>" + Repeat("&big;", 5000) +
           "</args><language>FRENCH</language></preferences>\n";
}

std::string FiftyMegabytes()
{
    // 63 letters and a line break make 64 bytes; 819200 such lines give 52428800 bytes.
    return Document("<args>" + Repeat(std::string(63, 'b') + "\n", (50u << 20) / 64) +
                    "</args><language>FRENCH</language>");
}

size_t LineBreaksAtTheLimitCount()
{
    // Each break adds one byte, so the limit minus the size without breaks is the count. The body
    // here must match the one in LineBreaksAtTheLimit.
    return MAX_SETTINGS_FILE_SIZE - Document("<args>x</args><language>FRENCH</language>").size();
}

std::string LineBreaksAtTheLimit()
{
    const std::string lines(LineBreaksAtTheLimitCount(), '\n');
    return Document("<args>x" + lines + "</args><language>FRENCH</language>");
}
