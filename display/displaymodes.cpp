#include "display/displaymodes.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <limits>
#include <utility>

// Taken in this order by the aspect filter; single precision on purpose, so
// sizes whose ratio lies exactly 0.01 off still pass.
static const float aspectTable[] = {4.0f / 3.0f, 1.6f, 16.0f / 9.0f};
static const float ASPECT_TOLERANCE = 0.01f;

// Offered for windowed play even where no fullscreen mode has them.
static const char* const extraWindowedModes[] = {"854x480", "1366x768", "1280x720", "1920x1080"};

// Tried in this order when the stored resolution is not offered.
static const char* const fallbackModes[] = {"1280x720", "1280x800", "1280x1024",
                                            "1024x768", "800x600",  "640x480"};

static const ModeSize standardSizes[] = {
    {640, 480},   {800, 600},   {1024, 768}, {1280, 960}, {1600, 1200}, {1280, 800}, {1440, 900},
    {1680, 1050}, {1920, 1200}, {854, 480},  {1280, 720}, {1360, 768},  {1366, 768}, {1920, 1080},
};

void ParseDisplayMode(const wxString& text, unsigned long& width, unsigned long& height)
{
    width = 0;
    height = 0;
    wxStringTokenizer tokens(text, "x");
    tokens.GetNextToken().ToULong(&width, 10);
    tokens.GetNextToken().ToULong(&height, 10);
}

namespace
{
// A mode as numbers, so that sorting compares numbers, not texts parsed at
// every comparison.
using SizeKey = std::pair<unsigned long, unsigned long>;

SizeKey KeyOf(const wxString& text)
{
    SizeKey key;
    ParseDisplayMode(text, key.first, key.second);
    return key;
}

// Narrower first, then lower, each size once: the order ModeSortPredicate
// gives, since equal texts are equal sizes and the reverse.
std::vector<wxString> SortedTexts(std::vector<SizeKey>& keys)
{
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<wxString> texts;
    texts.reserve(keys.size());
    for (const SizeKey& key : keys)
        texts.push_back(wxString::Format("%lux%lu", key.first, key.second));
    return texts;
}
} // namespace

bool ModeSortPredicate(const wxString& a, const wxString& b)
{
    return KeyOf(a) < KeyOf(b);
}

static bool IsOfferedAspect(uint16_t width, uint16_t height)
{
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    for (float aspect : aspectTable)
    {
        const float difference = ratio - aspect;
        if (difference >= -ASPECT_TOLERANCE && difference <= ASPECT_TOLERANCE)
            return true;
    }
    return false;
}

void BuildModeLists(const std::vector<ModeSize>& sizes, std::vector<wxString>& fullscreenModes,
                    std::vector<wxString>& windowedModes)
{
    std::vector<SizeKey> fullscreen;
    fullscreen.reserve(sizes.size());
    for (const ModeSize& size : sizes)
    {
        if (size.width < 640 || size.height < 480 || !IsOfferedAspect(size.width, size.height))
            continue;
        fullscreen.emplace_back(size.width, size.height);
    }
    fullscreenModes = SortedTexts(fullscreen);

    // A window larger than the largest fullscreen mode would not fit on the
    // screen; with no fullscreen mode known, nothing rules an extra size out.
    std::vector<SizeKey> windowed = fullscreen;
    for (const char* extra : extraWindowedModes)
    {
        const SizeKey key = KeyOf(extra);
        if (fullscreen.empty() || key < fullscreen.back())
            windowed.push_back(key);
    }
    windowedModes = SortedTexts(windowed);
}

std::vector<ModeSize> StandardModeSizes(unsigned maxWidth, unsigned maxHeight)
{
    std::vector<ModeSize> sizes;
    for (const ModeSize& size : standardSizes)
    {
        if ((maxWidth == 0 || size.width <= maxWidth) && (maxHeight == 0 || size.height <= maxHeight))
            sizes.push_back(size);
    }
    return sizes;
}

int ChooseModeEntry(const wxArrayString& entries, const wxString& resolution)
{
    if (resolution.empty())
        return 0;
    int entry = entries.Index(resolution, false);
    for (size_t i = 0; entry == wxNOT_FOUND && i < WXSIZEOF(fallbackModes); ++i)
        entry = entries.Index(fallbackModes[i], false);
    return entry == wxNOT_FOUND ? 0 : entry;
}

static unsigned long Distance(unsigned long a, unsigned long b)
{
    return a > b ? a - b : b - a;
}

int NearestModeEntry(const wxArrayString& entries, int selection, const wxString& selectedText)
{
    if (selection == 0 || entries.size() < 2)
        return 0;

    unsigned long width, height;
    ParseDisplayMode(selectedText, width, height);
    size_t nearest = 1;
    unsigned long nearestDistance = std::numeric_limits<unsigned long>::max();
    for (size_t i = 1; i < entries.size(); ++i)
    {
        unsigned long w, h;
        ParseDisplayMode(entries[i], w, h);
        const unsigned long distance = Distance(width, w) + Distance(height, h);
        // Strictly less: on a tie the earlier, smaller mode stays.
        if (distance < nearestDistance)
        {
            nearest = i;
            nearestDistance = distance;
        }
    }
    const int entry = entries.Index(entries[nearest], false);
    return entry == wxNOT_FOUND ? 0 : entry;
}
