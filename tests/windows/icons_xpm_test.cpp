// The compiled-in gamepad icons as the toolkit decodes them: opaque 16 x 16
// images whose three colours share frame and glyph.
#include <gtest/gtest.h>
#include <wx/image.h>

#include "windows/icons/a_blue.xpm"
#include "windows/icons/a_green.xpm"
#include "windows/icons/a_red.xpm"
#include "windows/icons/b_blue.xpm"
#include "windows/icons/b_green.xpm"
#include "windows/icons/b_red.xpm"
#include "windows/icons/back_blue.xpm"
#include "windows/icons/back_green.xpm"
#include "windows/icons/back_red.xpm"
#include "windows/icons/down_blue.xpm"
#include "windows/icons/down_green.xpm"
#include "windows/icons/down_red.xpm"
#include "windows/icons/left_blue.xpm"
#include "windows/icons/left_green.xpm"
#include "windows/icons/left_red.xpm"
#include "windows/icons/leftshoulder_blue.xpm"
#include "windows/icons/leftshoulder_green.xpm"
#include "windows/icons/leftshoulder_red.xpm"
#include "windows/icons/right_blue.xpm"
#include "windows/icons/right_green.xpm"
#include "windows/icons/right_red.xpm"
#include "windows/icons/rightshoulder_blue.xpm"
#include "windows/icons/rightshoulder_green.xpm"
#include "windows/icons/rightshoulder_red.xpm"
#include "windows/icons/start_blue.xpm"
#include "windows/icons/start_green.xpm"
#include "windows/icons/start_red.xpm"
#include "windows/icons/up_blue.xpm"
#include "windows/icons/up_green.xpm"
#include "windows/icons/up_red.xpm"
#include "windows/icons/x_blue.xpm"
#include "windows/icons/x_green.xpm"
#include "windows/icons/x_red.xpm"
#include "windows/icons/y_blue.xpm"
#include "windows/icons/y_green.xpm"
#include "windows/icons/y_red.xpm"

namespace
{
struct SlotIcons
{
    const char* key;
    const char* const* red;
    const char* const* green;
    const char* const* blue;
};

const SlotIcons slotIcons[] = {
    {"up", up_red_xpm, up_green_xpm, up_blue_xpm},
    {"down", down_red_xpm, down_green_xpm, down_blue_xpm},
    {"left", left_red_xpm, left_green_xpm, left_blue_xpm},
    {"right", right_red_xpm, right_green_xpm, right_blue_xpm},
    {"back", back_red_xpm, back_green_xpm, back_blue_xpm},
    {"start", start_red_xpm, start_green_xpm, start_blue_xpm},
    {"a", a_red_xpm, a_green_xpm, a_blue_xpm},
    {"b", b_red_xpm, b_green_xpm, b_blue_xpm},
    {"x", x_red_xpm, x_green_xpm, x_blue_xpm},
    {"y", y_red_xpm, y_green_xpm, y_blue_xpm},
    {"leftshoulder", leftshoulder_red_xpm, leftshoulder_green_xpm, leftshoulder_blue_xpm},
    {"rightshoulder", rightshoulder_red_xpm, rightshoulder_green_xpm, rightshoulder_blue_xpm},
};

bool IsWhite(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}
} // namespace

TEST(GamepadIcons, DecodeOpaqueWithFrameAndGlyph)
{
    for (const SlotIcons& slot : slotIcons)
    {
        SCOPED_TRACE(slot.key);
        const wxImage red(slot.red), green(slot.green), blue(slot.blue);
        int white = 0;
        for (const wxImage* image : {&red, &green, &blue})
        {
            ASSERT_TRUE(image->IsOk());
            ASSERT_EQ(16, image->GetWidth());
            ASSERT_EQ(16, image->GetHeight());
            // A mask would let the button face show through.
            EXPECT_FALSE(image->HasMask());
            EXPECT_FALSE(image->HasAlpha());
            for (int i = 0; i < 16; ++i)
            {
                for (const wxPoint& p : {wxPoint(i, 0), wxPoint(i, 15), wxPoint(0, i), wxPoint(15, i)})
                {
                    EXPECT_EQ(0x83, image->GetRed(p.x, p.y)) << p.x << "," << p.y;
                    EXPECT_EQ(0x83, image->GetGreen(p.x, p.y));
                    EXPECT_EQ(0x83, image->GetBlue(p.x, p.y));
                }
            }
        }
        for (int y = 0; y < 16; ++y)
        {
            for (int x = 0; x < 16; ++x)
            {
                white += IsWhite(red, x, y);
                EXPECT_EQ(IsWhite(red, x, y), IsWhite(green, x, y)) << x << "," << y;
                EXPECT_EQ(IsWhite(red, x, y), IsWhite(blue, x, y)) << x << "," << y;
            }
        }
        EXPECT_GE(white, 12);
        // Red means unassigned, green assigned, blue held: the fill says which.
        EXPECT_GT(red.GetRed(7, 1), red.GetGreen(7, 1));
        EXPECT_GT(green.GetGreen(7, 1), green.GetRed(7, 1));
        EXPECT_GT(blue.GetBlue(7, 1), blue.GetRed(7, 1));
    }
}
