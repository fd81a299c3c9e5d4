// SDL's fullscreen mode query on the dummy video driver, which needs no
// display.
#include "display/sdlmodes.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

class SdlModes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SDL chooses its video driver during SDL_Init, so this has to come first. The final 1
        // overrides a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // A fatal failure in SetUp makes gtest skip the test body, so no query runs without video.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    // Also leaves SDL stopped for the test below that needs it so.
    void TearDown() override { SDL_Quit(); }
};

TEST_F(SdlModes, SizesFeedTheFilter)
{
    // The answer is null for no modes, -1 for any size, or else an array ended by a null pointer.
    SDL_Rect** answer = SDL_ListModes(NULL, SDL_FULLSCREEN);
    if (answer == NULL)
        std::cout << "dummy driver answers: null\n";
    else if (answer == reinterpret_cast<SDL_Rect**>(-1))
        std::cout << "dummy driver answers: any size\n";
    else
    {
        std::cout << "dummy driver answers:";
        for (int i = 0; answer[i] != NULL; ++i)
            std::cout << " " << answer[i]->w << "x" << answer[i]->h;
        std::cout << "\n";
    }

    const std::vector<ModeSize> sizes = ListFullscreenSizes();
    if (answer == NULL)
    {
        EXPECT_TRUE(sizes.empty());
    }
    if (answer == reinterpret_cast<SDL_Rect**>(-1))
    {
        // Any size: the common sizes that fit the current screen.
        const SDL_VideoInfo* info = SDL_GetVideoInfo();
        ASSERT_NE(info, nullptr);
        std::cout << "current screen: " << info->current_w << "x" << info->current_h << "\n";
        // 640x480 is the smallest size the filter accepts, so a smaller screen may rightly give
        // none.
        if (info->current_w >= 640 && info->current_h >= 480)
        {
            EXPECT_FALSE(sizes.empty());
        }
        for (const ModeSize& size : sizes)
        {
            EXPECT_LE(size.width, info->current_w);
            EXPECT_LE(size.height, info->current_h);
        }
    }
    std::vector<wxString> fullscreen, windowed;
    BuildModeLists(sizes, fullscreen, windowed);
    std::cout << "fullscreen modes:";
    for (const wxString& mode : fullscreen)
        std::cout << " " << mode;
    std::cout << "\n";

    for (const ModeSize& size : sizes)
    {
        EXPECT_GT(size.width, 0);
        EXPECT_GT(size.height, 0);
    }
    // Every offered mode is one SDL gave.
    for (const wxString& mode : fullscreen)
    {
        // Left unset because ParseDisplayMode writes both, even for text it can't read.
        unsigned long width, height;
        ParseDisplayMode(mode, width, height);
        const bool listed =
            std::any_of(sizes.begin(), sizes.end(),
                        [&](const ModeSize& size) { return size.width == width && size.height == height; });
        EXPECT_TRUE(listed) << mode;
    }
    // The windowed list mixes in sizes SDL never gave, so only its order is checked.
    EXPECT_TRUE(std::is_sorted(windowed.begin(), windowed.end(), ModeSortPredicate));
}

// A plain TEST without the fixture, so nothing starts SDL here.
TEST(SdlModesStopped, NoVideoGivesNoSizes)
{
    // Without the video subsystem SDL has no format to list modes for.
    EXPECT_TRUE(ListFullscreenSizes().empty());
}
