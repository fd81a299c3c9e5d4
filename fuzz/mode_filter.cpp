// Mode texts and the two resolution lists. The input is lines of text: the
// first is the stored resolution, every other one a size SDL reports, read
// with the mode-text parser itself. Checked: the parser and the order on any
// text, both lists strictly sorted and filtered as offered, and every choice
// of entry within the combo box.
#include "fuzz/fuzzsupport.h"

#include "display/displaymodes.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>

// Sizes the windowed list may hold without SDL reporting them. The list built by BuildModeLists
// must agree with these texts, or the checks below fail.
static const char* const extraSizes[] = {"854x480", "1366x768", "1280x720", "1920x1080"};

// States the aspect rule separately from the code under test. 1366x768 gives about 1.7786, within
// 0.01 of 16:9, and passes; 1280x1024 gives 1.25, about 0.083 from 4:3, and fails. The height must
// not be 0: the caller tests for at least 480 first.
static bool OfferedAspect(uint16_t w, uint16_t h)
{
    const float ratio = float(w) / float(h);
    for (float c : {4.0f / 3.0f, 1.6f, 16.0f / 9.0f})
    {
        const float d = ratio - c;
        if (d >= -0.01f && d <= 0.01f)
            return true;
    }
    return false;
}

static std::string Text(const wxString& s)
{
    return Quoted(s);
}

// Comparing neighbours in both directions also catches duplicates, because neither of two equal
// modes sorts before the other. A list of one entry or none passes.
static void CheckStrictOrder(const std::vector<wxString>& list, const char* name)
{
    for (size_t i = 0; i + 1 < list.size(); ++i)
    {
        REQUIRE(ModeSortPredicate(list[i], list[i + 1]) && !ModeSortPredicate(list[i + 1], list[i]),
                std::string(name) + " not strictly sorted at " + Text(list[i]) + ", " + Text(list[i + 1]));
    }
}

// Automatic takes entry 0, so mode i of the list becomes entry i + 1 of the combo box.
static wxArrayString Entries(const std::vector<wxString>& list)
{
    wxArrayString entries;
    entries.Add("Automatic");
    for (const wxString& mode : list)
        entries.Add(mode);
    return entries;
}

struct Size
{
    unsigned long w, h;
};

static Size Parsed(const wxString& text)
{
    Size size;
    ParseDisplayMode(text, size.w, size.h);
    return size;
}

// Sum of the width and height differences. The smaller value is subtracted from the larger because
// unsigned subtraction would wrap: 1280x800 and 1366x768 are 86 + 32 = 118 apart.
static unsigned long Distance(const Size& a, const Size& b)
{
    return (a.w > b.w ? a.w - b.w : b.w - a.w) + (a.h > b.h ? a.h - b.h : b.h - a.h);
}

// Every selection of the list shown before, moved to the other list.
static void CheckNearest(const wxArrayString& before, const wxArrayString& after)
{
    // Kept parallel to the entries, so index 0 holds the 0x0 parsed from Automatic. The distance
    // loops start at 1 and leave it out.
    std::vector<Size> sizes;
    for (const wxString& mode : after)
        sizes.push_back(Parsed(mode));
    for (size_t s = 0; s < before.size(); ++s)
    {
        const int entry = NearestModeEntry(after, int(s), before[s]);
        REQUIRE(entry >= 0 && size_t(entry) < after.size(), "nearest entry out of range");
        // Automatic stays Automatic, and a list holding nothing else has no mode to move to.
        if (s == 0 || after.size() < 2)
        {
            REQUIRE(entry == 0, "Automatic or an empty list must give entry 0");
            continue;
        }
        REQUIRE(entry >= 1, "a mode was selected but Automatic chosen");
        const Size selected = Parsed(before[s]);
        const unsigned long best = Distance(selected, sizes[entry]);
        // Earlier entries must be strictly farther while later ones may be equally far, so the
        // first of several nearest entries has to win.
        for (int i = 1; i < entry; ++i)
            REQUIRE(Distance(selected, sizes[i]) > best,
                    "an earlier entry is as near for " + Text(before[s]));
        for (size_t i = entry + 1; i < after.size(); ++i)
            REQUIRE(Distance(selected, sizes[i]) >= best, "a later entry is nearer for " + Text(before[s]));
    }
}

// A stored resolution that matches no entry may lead to any valid index; a matching one must give
// exactly the first match. The search ignores case, so "1280X800" has to select "1280x800".
static void CheckChoice(const wxArrayString& entries, const wxString& resolution)
{
    const int entry = ChooseModeEntry(entries, resolution);
    REQUIRE(entry >= 0 && size_t(entry) < entries.size(), "chosen entry out of range");
    if (resolution.empty())
        REQUIRE(entry == 0, "empty resolution must choose Automatic");
    const int found = entries.Index(resolution, false);
    if (!resolution.empty() && found != wxNOT_FOUND)
        REQUIRE(entry == found, "offered resolution " + Text(resolution) + " not chosen");
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Empty tokens are kept, so an empty first line means an empty stored resolution and does not
    // let the next line take its place.
    wxStringTokenizer lines(TextOfBytes(data, size), "\n", wxTOKEN_RET_EMPTY_ALL);
    const wxString resolution = lines.GetNextToken();
    std::vector<wxString> texts;
    std::vector<ModeSize> sizes;
    // The cap bounds the work for one input, as the nearest-entry checks compare every entry of
    // one list with those of the other.
    while (lines.HasMoreTokens() && sizes.size() < 64)
    {
        const wxString line = lines.GetNextToken();
        unsigned long w, h;
        ParseDisplayMode(line, w, h);
        texts.push_back(line);
        // The cast keeps the low 16 bits: a width of 66816 becomes 1280. The filter is therefore
        // checked against the stored sizes, while the order is checked on the original lines.
        sizes.push_back({uint16_t(w), uint16_t(h)});
    }

    // The order on arbitrary texts: irreflexive and asymmetric, or std::sort
    // could run off the end of a list.
    texts.push_back(resolution);
    // The modulo pairs the last text with the first. The stored resolution was just added, so the
    // list has at least one text; a lone text is paired with itself.
    for (size_t i = 0; i < texts.size(); ++i)
    {
        const wxString& a = texts[i];
        const wxString& b = texts[(i + 1) % texts.size()];
        REQUIRE(!ModeSortPredicate(a, a), "order not irreflexive on " + Text(a));
        REQUIRE(!(ModeSortPredicate(a, b) && ModeSortPredicate(b, a)), "order not asymmetric");
    }

    std::vector<wxString> fullscreen, windowed;
    BuildModeLists(sizes, fullscreen, windowed);
    CheckStrictOrder(fullscreen, "fullscreen");
    CheckStrictOrder(windowed, "windowed");

    // Equality checks both directions: an offered size must be listed and a rejected one must be
    // absent. The text has to be formatted exactly as the list writes it, since the search
    // compares strings.
    for (const ModeSize& s : sizes)
    {
        const wxString mode = wxString::Format("%ix%i", int(s.width), int(s.height));
        const bool offered = s.width >= 640 && s.height >= 480 && OfferedAspect(s.width, s.height);
        const bool listed = std::find(fullscreen.begin(), fullscreen.end(), mode) != fullscreen.end();
        REQUIRE(offered == listed, "fullscreen filter wrong for " + Text(mode));
    }
    for (const wxString& mode : fullscreen)
        REQUIRE(std::find(windowed.begin(), windowed.end(), mode) != windowed.end(),
                "windowed list lacks " + Text(mode));
    // A windowed mode must come from the extra sizes or the fullscreen list. The upper bound can
    // use back() because the order was checked above, and it compares width before height: with
    // 1280x800 last, 1280x720 is accepted and 1366x768 is not.
    for (const wxString& mode : windowed)
    {
        const bool extra =
            std::find(std::begin(extraSizes), std::end(extraSizes), mode) != std::end(extraSizes);
        const bool full = std::find(fullscreen.begin(), fullscreen.end(), mode) != fullscreen.end();
        REQUIRE(extra || full, "windowed list holds " + Text(mode));
        // No window larger than the largest fullscreen mode.
        if (!fullscreen.empty())
            REQUIRE(!ModeSortPredicate(fullscreen.back(), mode), "window " + Text(mode) + " too large");
    }
    if (fullscreen.empty())
        REQUIRE(windowed.size() == std::size(extraSizes),
                "with no fullscreen mode every extra size is offered");

    // The lists can differ in length and position, so the nearest entry is checked for moves in
    // both directions.
    const wxArrayString full = Entries(fullscreen), window = Entries(windowed);
    CheckChoice(full, resolution);
    CheckChoice(window, resolution);
    CheckNearest(full, window);
    CheckNearest(window, full);
    return 0;
}
