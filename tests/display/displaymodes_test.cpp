/*
 * Table-driven checks of how screen sizes become the entries of a resolution list. Sizes pass
 * through BuildModeLists, which filters, sorts and merges them into a fullscreen and a windowed
 * list. Entries then puts "Automatic" in front, and ChooseModeEntry or NearestModeEntry picks an
 * index from the result. Because of that leading entry, the mode at index i of a ModeList is entry
 * i + 1, and entry 0 means automatic. The expected entry numbers below count this way.
 */
#include "display/displaymodes.h"

#include <gtest/gtest.h>

#include <vector>

typedef std::vector<wxString> ModeList;

// Builds the list the two entry functions work on. An empty ModeList still yields one entry, so 0
// is a valid answer even without modes.
static wxArrayString Entries(const ModeList& modes)
{
    wxArrayString entries;
    entries.Add("Automatic");
    for (const wxString& mode : modes)
        entries.Add(mode);
    return entries;
}

// Drops the windowed list, whose extra sizes appear whatever is passed in and would hide whether
// the filter let a given size through.
static ModeList FullscreenOf(const std::vector<ModeSize>& sizes)
{
    ModeList fullscreen, windowed;
    BuildModeLists(sizes, fullscreen, windowed);
    return fullscreen;
}

TEST(DisplayModes, ParseReadsTheFirstTwoPieces)
{
    struct Case
    {
        const char* text;
        unsigned long width;
        unsigned long height;
    };
    // A third piece such as the 32 is ignored, and a piece that is missing or not a number reads
    // as 0.
    const Case cases[] = {
        {"1280x800", 1280, 800},
        {"640x480", 640, 480},
        {"65535x49151", 65535, 49151},
        {"1280x800x32", 1280, 800},
        // Empty pieces between delimiters count, so the height is the empty
        // piece here, not "800".
        {"1280xx800", 1280, 0},
        {"x800", 0, 800},
        // Only a lower-case x separates.
        {"1280X800", 1280, 0},
        {"Automatic", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases)
    {
        // Neither start value is expected by a row, so a width or height left unwritten fails the
        // test instead of passing as 0.
        unsigned long width = 99, height = 99;
        ParseDisplayMode(c.text, width, height);
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

TEST(DisplayModes, SortIsNumericByWidthThenHeight)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool less;
    };
    // As text, "1024x768" sorts before "800x600" because '1' precedes '8'; as numbers, 800 is less
    // than 1024. Equal modes must give false both ways round, since std::sort requires a strict
    // ordering.
    const Case cases[] = {
        {"800x600", "1024x768", true}, // not the text order
        {"1024x768", "800x600", false},  {"1280x720", "1280x800", true}, {"1280x800", "1280x720", false},
        {"1360x768", "1366x768", true},  {"854x480", "1024x600", true},  {"1920x1080", "1920x1200", true},
        {"1280x800", "1280x800", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModeSortPredicate(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST(DisplayModes, ListsFromTheUsualAnswer)
{
    // SDL lists the largest mode first; some sizes come twice (several
    // depths or refresh rates).
    const std::vector<ModeSize> sizes = {
        {1440, 900}, {1280, 1024}, {1280, 800}, {1024, 768}, {1440, 900},
        {800, 600},  {640, 480},   {1024, 768}, {1280, 800}, {640, 480},
    };
    ModeList fullscreen, windowed;
    BuildModeLists(sizes, fullscreen, windowed);
    // Ten sizes hold six different ones. 1280x1024 goes because its ratio of 1.25 is 0.083 away
    // from 4:3, which leaves five, now smallest first.
    EXPECT_EQ(fullscreen, ModeList({"640x480", "800x600", "1024x768", "1280x800", "1440x900"}));
    // 854x480, 1280x720 and 1366x768 are added without being in the answer. 1920x1080 is not,
    // being wider than the largest mode, 1440x900.
    EXPECT_EQ(windowed, ModeList({"640x480", "800x600", "854x480", "1024x768", "1280x720", "1280x800",
                                  "1366x768", "1440x900"}));
}

TEST(DisplayModes, ExtraWindowedSizesStopAtTheLargestMode)
{
    struct Case
    {
        const char* name;
        std::vector<ModeSize> sizes;
        ModeList fullscreen;
        ModeList windowed;
    };
    // The four extra sizes are 854x480, 1280x720, 1366x768 and 1920x1080. One that is as wide as
    // the largest mode still joins if it is lower, as 1080 is under 1200; 1366 against a largest
    // width of 1360 does not. When no mode survives the filter there is no largest to stop at, and
    // all four are offered.
    const Case cases[] = {
        {"as wide as the largest and lower joins",
         {{1920, 1200}, {1024, 768}},
         {"1024x768", "1920x1200"},
         {"854x480", "1024x768", "1280x720", "1366x768", "1920x1080", "1920x1200"}},
        {"already offered sizes come once",
         {{1920, 1080}, {1280, 720}, {800, 600}},
         {"800x600", "1280x720", "1920x1080"},
         {"800x600", "854x480", "1280x720", "1366x768", "1920x1080"}},
        {"wider than the largest is left out",
         {{1360, 768}, {1024, 768}},
         {"1024x768", "1360x768"},
         {"854x480", "1024x768", "1280x720", "1360x768"}},
        {"null answer", {}, {}, {"854x480", "1280x720", "1366x768", "1920x1080"}},
        {"nothing passes the filter",
         {{1280, 1024}, {320, 240}, {1024, 600}},
         {},
         {"854x480", "1280x720", "1366x768", "1920x1080"}},
    };
    for (const Case& c : cases)
    {
        // Filled beforehand to show that BuildModeLists replaces what the lists held instead of
        // appending to it.
        ModeList fullscreen = {"stale"}, windowed = {"stale"};
        BuildModeLists(c.sizes, fullscreen, windowed);
        EXPECT_EQ(fullscreen, c.fullscreen) << c.name;
        EXPECT_EQ(windowed, c.windowed) << c.name;
    }
}

TEST(DisplayModes, SizeAndAspectFilter)
{
    struct Case
    {
        ModeSize size;
        bool offered;
    };
    // A size needs at least 640 by 480 and a ratio within 0.01 of 4:3, 16:10 or 16:9. For example
    // 1360/768 is 1.7708, which is 0.007 below 16:9 and passes, while 848/480 is 1.7667, 0.011
    // below, and fails.
    const Case cases[] = {
        // 4:3
        {{640, 480}, true},
        {{800, 600}, true},
        {{1024, 768}, true},
        {{1280, 960}, true},
        {{1600, 1200}, true},
        {{1280, 1024}, false},
        // 16:10
        {{1280, 800}, true},
        {{1440, 900}, true},
        {{1680, 1050}, true},
        {{1920, 1200}, true},
        {{1280, 768}, false},
        // 16:9
        {{854, 480}, true},
        {{1280, 720}, true},
        {{1360, 768}, true},
        {{1366, 768}, true},
        {{1920, 1080}, true},
        {{848, 480}, false},
        {{1024, 600}, false},
        // Ratios exactly 0.01 off pass in single precision (in double
        // precision they would not); one pixel further does not.
        {{806, 600}, true},
        {{794, 600}, true},
        {{807, 600}, false},
        {{793, 600}, false},
        {{1288, 800}, true},
        {{1272, 800}, true},
        {{1289, 800}, false},
        {{1271, 800}, false},
        {{1609, 900}, true},
        {{1591, 900}, true},
        {{1610, 900}, false},
        {{1590, 900}, false},
        // Too small, though of a good ratio; no division by a zero height.
        {{639, 480}, false},
        {{640, 479}, false},
        {{320, 240}, false},
        {{640, 0}, false},
        {{0, 0}, false},
        // The full 16-bit range.
        {{65535, 49151}, true},
    };
    for (const Case& c : cases)
    {
        // The %u specifiers take unsigned int, so the fields are converted to exactly that before
        // they go through the variable arguments.
        const wxString text = wxString::Format("%ux%u", unsigned(c.size.width), unsigned(c.size.height));
        const ModeList expected = c.offered ? ModeList({text}) : ModeList();
        // Each size is given alone, so no other size can hide its absence or merge with it.
        EXPECT_EQ(FullscreenOf({c.size}), expected) << text;
    }
}

TEST(DisplayModes, StandardSizesFitTheScreenAndPassTheFilter)
{
    // Zero for width and height sets no limit, so this is the whole table.
    const std::vector<ModeSize> all = StandardModeSizes(0, 0);
    EXPECT_EQ(all.size(), 14u);
    // An equal count means that no standard size is filtered out and none is listed twice, since
    // either would make the list shorter.
    EXPECT_EQ(FullscreenOf(all).size(), all.size());

    // A size equal to the screen still fits.
    EXPECT_EQ(FullscreenOf(StandardModeSizes(1024, 768)),
              ModeList({"640x480", "800x600", "854x480", "1024x768"}));
    // Both dimensions must fit: 1280x800 is narrow enough for this screen but 32 rows too high.
    EXPECT_EQ(FullscreenOf(StandardModeSizes(1366, 768)),
              ModeList({"640x480", "800x600", "854x480", "1024x768", "1280x720", "1360x768", "1366x768"}));
    EXPECT_EQ(FullscreenOf(StandardModeSizes(1920, 1080)),
              ModeList({"640x480", "800x600", "854x480", "1024x768", "1280x720", "1280x800", "1280x960",
                        "1360x768", "1366x768", "1440x900", "1680x1050", "1920x1080"}));
    // One row short of 480 leaves nothing, even though the width would do.
    EXPECT_TRUE(StandardModeSizes(800, 479).empty());
}

TEST(DisplayModes, StoredResolutionSelection)
{
    const ModeList fullscreen = {"640x480", "800x600", "1024x768", "1280x800", "1440x900"};
    const ModeList windowed = {"640x480",  "800x600",  "854x480",  "1024x768",
                               "1280x720", "1280x800", "1366x768", "1440x900"};
    struct Case
    {
        const ModeList* modes;
        const char* resolution;
        int entry;
    };
    // An empty setting means automatic. A stored mode is found with either case of x, unlike in
    // ParseDisplayMode. Anything not in the list falls back to a fixed mode: 1280x720 is at index
    // 4 of the windowed list, hence entry 5, and 1280x800 is at index 3 of the fullscreen list,
    // hence entry 4.
    const Case cases[] = {
        {&fullscreen, "", 0},         {&fullscreen, "1024x768", 3}, {&fullscreen, "1024X768", 3},
        {&windowed, "1366x768", 7},   {&windowed, "1366X768", 7},   {&windowed, "2560x1440", 5}, // 1280x720
        {&fullscreen, "1366x768", 4}, // no 1280x720: 1280x800
        {&fullscreen, "garbage", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseModeEntry(Entries(*c.modes), c.resolution), c.entry) << c.resolution;
}

TEST(DisplayModes, FallbacksAreTriedInOrder)
{
    // Each row lacks the candidate the row before found.
    struct Case
    {
        ModeList modes;
        int entry;
    };
    // The order is 1280x720, 1280x800, 1280x1024, 1024x768, 800x600, 640x480, then automatic. The
    // first three rows all expect 4, but a different mode sits there each time. The lone 1600x1200
    // gives 0, so the last resort is not simply the first mode.
    const Case cases[] = {
        {{"640x480", "800x600", "1024x768", "1280x720", "1280x800", "1280x1024"}, 4},
        {{"640x480", "800x600", "1024x768", "1280x800", "1280x1024"}, 4},
        {{"640x480", "800x600", "1024x768", "1280x1024"}, 4},
        {{"640x480", "800x600", "1024x768"}, 3},
        {{"640x480", "800x600"}, 2},
        {{"640x480", "1600x1200"}, 1},
        {{"1600x1200"}, 0},
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseModeEntry(Entries(c.modes), "1366x768"), c.entry) << c.modes.size() << " modes";
}

TEST(DisplayModes, NearestSizeAfterTheListChanges)
{
    struct Case
    {
        const char* name;
        ModeList modes;
        // The entry in the list before the change, so it may lie beyond the end of the new one, as
        // 7 does with three modes.
        int selection;
        const char* selected;
        int entry;
    };
    // Distance is the width difference plus the height difference: from 1366x768 to 1280x720 it is
    // 86 + 48 = 134. In the tie both modes are 24 away. "Automatic" parses as 0x0 and would be
    // nearest to 640x480, so it has to be settled before anything is measured.
    const Case cases[] = {
        // Distances 134, 6 and 206.
        {"nearest", {"1280x720", "1360x768", "1440x900"}, 7, "1366x768", 2},
        {"same size", {"640x480", "1024x768", "1280x800"}, 5, "1280x800", 3},
        {"smaller than every mode", {"1024x768", "1280x800"}, 3, "854x480", 1},
        {"larger than every mode", {"640x480", "1440x900"}, 8, "1920x1080", 2},
        {"tie keeps the earlier", {"1000x768", "1048x768"}, 4, "1024x768", 1},
        {"automatic stays", {"640x480", "1024x768"}, 0, "Automatic", 0},
        {"empty list", {}, 3, "1024x768", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestModeEntry(Entries(c.modes), c.selection, c.selected), c.entry) << c.name;
}

TEST(DisplayModes, FullscreenToggleRoundTrip)
{
    ModeList fullscreen, windowed;
    BuildModeLists({{1440, 900}, {1280, 800}, {1024, 768}, {800, 600}, {640, 480}}, fullscreen, windowed);
    const wxArrayString windowedEntries = Entries(windowed);
    const wxArrayString fullscreenEntries = Entries(fullscreen);

    // Windowed 1366x768, then Fullscreen ticked: 1280x800 is nearest.
    const int start = ChooseModeEntry(windowedEntries, "1366x768");
    // Fatal on failure, because the steps below start from this entry.
    ASSERT_EQ(windowedEntries[start], "1366x768");
    // 1280x800 is 86 + 32 = 118 away, against 206 for 1440x900.
    const int ticked = NearestModeEntry(fullscreenEntries, start, windowedEntries[start]);
    EXPECT_EQ(fullscreenEntries[ticked], "1280x800");
    // The windowed list has 1280x800 itself, at distance 0, so unticking keeps it and does not
    // bring 1366x768 back.
    const int unticked = NearestModeEntry(windowedEntries, ticked, fullscreenEntries[ticked]);
    EXPECT_EQ(windowedEntries[unticked], "1280x800");
}
