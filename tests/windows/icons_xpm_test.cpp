// The compiled-in gamepad icons as the toolkit decodes them: opaque 16 x 16
// images whose three colours share frame and glyph, one set per slot in
// slot order.
#include "settings/bindingmap.h"
#include "windows/icons/icons.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <iterator>

namespace
{
bool IsWhite(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}
} // namespace

TEST(GamepadIcons, DecodeOpaqueWithFrameAndGlyph)
{
    for (const PadIconSet& slot : padIcons)
    {
        SCOPED_TRACE(slot.key);
        const wxImage red(slot.xpm[0][0]), green(slot.xpm[1][0]), blue(slot.xpm[2][0]);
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

// The table is generated apart from the slots: a slot added, or the order
// changed, in one place only would show one slot another's icon.
TEST(GamepadIcons, OneSetPerSlotInSlotOrder)
{
    ASSERT_EQ(std::size(padIcons), static_cast<size_t>(GAMEPAD_SLOT_COUNT));
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        EXPECT_EQ(GamepadMap::buttonNames[slot], padIcons[slot].key) << "slot " << slot;
}
