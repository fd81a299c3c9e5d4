// Mode texts and the two resolution lists. The input is lines of text: the
// first is the stored resolution, every other one a size SDL reports, read
// with the mode-text parser itself. Checked: the parser and the order on any
// text, both lists strictly sorted and filtered as offered, and every choice
// of entry within the combo box.
#include "fuzzsupport.h"

#include "displaymodes.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>

static const char* const extraSizes[] = {"854x480", "1366x768", "1280x720", "1920x1080"};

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
    return std::string(s.utf8_str());
}

static void CheckStrictOrder(const std::vector<wxString>& list, const char* name)
{
    for (size_t i = 0; i + 1 < list.size(); ++i)
    {
        Require(ModeSortPredicate(list[i], list[i + 1]) && !ModeSortPredicate(list[i + 1], list[i]),
                std::string(name) + " not strictly sorted at " + Text(list[i]) + ", " + Text(list[i + 1]));
    }
}

static wxArrayString Entries(const std::vector<wxString>& list)
{
    wxArrayString entries;
    entries.Add("Automatic");
    for (const wxString& mode : list)
        entries.Add(mode);
    return entries;
}

static unsigned long Distance(const wxString& a, const wxString& b)
{
    unsigned long aw, ah, bw, bh;
    ParseDisplayMode(a, aw, ah);
    ParseDisplayMode(b, bw, bh);
    return (aw > bw ? aw - bw : bw - aw) + (ah > bh ? ah - bh : bh - ah);
}

// Every selection of the list shown before, moved to the other list.
static void CheckNearest(const wxArrayString& before, const wxArrayString& after)
{
    for (size_t s = 0; s < before.size(); ++s)
    {
        const int entry = NearestModeEntry(after, int(s), before[s]);
        Require(entry >= 0 && size_t(entry) < after.size(), "nearest entry out of range");
        if (s == 0 || after.size() < 2)
        {
            Require(entry == 0, "Automatic or an empty list must give entry 0");
            continue;
        }
        Require(entry >= 1, "a mode was selected but Automatic chosen");
        const unsigned long best = Distance(before[s], after[entry]);
        for (int i = 1; i < entry; ++i)
            Require(Distance(before[s], after[i]) > best, "an earlier entry is as near for " + Text(before[s]));
        for (size_t i = entry + 1; i < after.size(); ++i)
            Require(Distance(before[s], after[i]) >= best, "a later entry is nearer for " + Text(before[s]));
    }
}

static void CheckChoice(const wxArrayString& entries, const wxString& resolution)
{
    const int entry = ChooseModeEntry(entries, resolution);
    Require(entry >= 0 && size_t(entry) < entries.size(), "chosen entry out of range");
    if (resolution.empty())
        Require(entry == 0, "empty resolution must choose Automatic");
    const int found = entries.Index(resolution, false);
    if (!resolution.empty() && found != wxNOT_FOUND)
        Require(entry == found, "offered resolution " + Text(resolution) + " not chosen");
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxStringTokenizer lines(TextOfBytes(data, size), "\n", wxTOKEN_RET_EMPTY_ALL);
    const wxString resolution = lines.GetNextToken();
    std::vector<wxString> texts;
    std::vector<ModeSize> sizes;
    while (lines.HasMoreTokens() && sizes.size() < 256)
    {
        const wxString line = lines.GetNextToken();
        unsigned long w, h;
        ParseDisplayMode(line, w, h);
        texts.push_back(line);
        sizes.push_back({uint16_t(w), uint16_t(h)});
    }

    // The order on arbitrary texts: irreflexive and asymmetric, or std::sort
    // could run off the end of a list.
    texts.push_back(resolution);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        const wxString& a = texts[i];
        const wxString& b = texts[(i + 1) % texts.size()];
        Require(!ModeSortPredicate(a, a), "order not irreflexive on " + Text(a));
        Require(!(ModeSortPredicate(a, b) && ModeSortPredicate(b, a)), "order not asymmetric");
    }

    std::vector<wxString> fullscreen, windowed;
    BuildModeLists(sizes, fullscreen, windowed);
    CheckStrictOrder(fullscreen, "fullscreen");
    CheckStrictOrder(windowed, "windowed");

    for (const ModeSize& s : sizes)
    {
        const wxString mode = wxString::Format("%ix%i", int(s.width), int(s.height));
        const bool offered = s.width >= 640 && s.height >= 480 && OfferedAspect(s.width, s.height);
        const bool listed = std::find(fullscreen.begin(), fullscreen.end(), mode) != fullscreen.end();
        Require(offered == listed, "fullscreen filter wrong for " + Text(mode));
    }
    for (const wxString& mode : fullscreen)
        Require(std::find(windowed.begin(), windowed.end(), mode) != windowed.end(),
                "windowed list lacks " + Text(mode));
    for (const wxString& mode : windowed)
    {
        const bool extra = std::find(std::begin(extraSizes), std::end(extraSizes), mode) != std::end(extraSizes);
        const bool full = std::find(fullscreen.begin(), fullscreen.end(), mode) != fullscreen.end();
        Require(extra || full, "windowed list holds " + Text(mode));
        // No window larger than the largest fullscreen mode.
        if (!fullscreen.empty())
            Require(!ModeSortPredicate(fullscreen.back(), mode), "window " + Text(mode) + " too large");
    }
    if (fullscreen.empty())
        Require(windowed.size() == std::size(extraSizes), "with no fullscreen mode every extra size is offered");

    const wxArrayString full = Entries(fullscreen), window = Entries(windowed);
    CheckChoice(full, resolution);
    CheckChoice(window, resolution);
    CheckNearest(full, window);
    CheckNearest(window, full);
    return 0;
}
