// The banner and the gamepad icons on the screen at the toolkit's scale
// factor: at 1 the 400 x 111 and 16 x 16 pictures, at 2 (GDK_SCALE=2) the
// pictures drawn at twice the size, pixel for pixel, never the small ones
// enlarged. The same controls keep their size in the toolkit's units.
#include "windows/gamepaddialog.h"
#include "launcher/banner/splash.h"
#include "settings/texts.h"
#include "tests/support/gui/windowtest.h"

#include <wx/bmpbuttn.h>
#include <wx/mstream.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace
{

wxImage DecodePng(const unsigned char* bytes, size_t size)
{
    wxMemoryInputStream stream(bytes, size);
    return wxImage(stream, wxBITMAP_TYPE_PNG);
}

// The scale the test run was started for; 1 without GDK_SCALE.
int RequestedScale()
{
    const char* value = std::getenv("GDK_SCALE");
    return value ? std::atoi(value) : 1;
}

// The window as the X server shows it, in device pixels: the window's
// rectangle times the scale.
XImage* Grab(wxWindow* window, int scale)
{
    const wxRect rect = window->GetScreenRect();
    Display* display = GDK_WINDOW_XDISPLAY(gtk_widget_get_window(window->GetHandle()));
    return XGetImage(display, DefaultRootWindow(display), rect.GetLeft() * scale, rect.GetTop() * scale,
                     static_cast<unsigned>(rect.GetWidth() * scale),
                     static_cast<unsigned>(rect.GetHeight() * scale), AllPlanes, ZPixmap);
}

// How many of the picture's opaque pixels the screen shows otherwise with
// the picture's corner at (left, top); no more than limit are counted.
int Differing(XImage* screen, int left, int top, const wxImage& picture, int limit)
{
    int differing = 0;
    for (int y = 0; y < picture.GetHeight() && differing < limit; ++y)
    {
        for (int x = 0; x < picture.GetWidth(); ++x)
        {
            if (picture.HasAlpha() && picture.GetAlpha(x, y) != 255)
                continue;
            const unsigned long pixel = XGetPixel(screen, left + x, top + y);
            const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
            differing += std::abs(red - picture.GetRed(x, y)) > 1 ||
                         std::abs(green - picture.GetGreen(x, y)) > 1 ||
                         std::abs(blue - picture.GetBlue(x, y)) > 1;
        }
    }
    return differing;
}

// The fewest differing pixels over every place the picture fits in the
// window: 0 when the window shows it whole, pixel for pixel.
int FewestDiffering(wxWindow* window, const wxImage& picture, int scale)
{
    XImage* screen = Grab(window, scale);
    int fewest = picture.GetWidth() * picture.GetHeight();
    if (!screen)
        return fewest;
    for (int top = 0; top + picture.GetHeight() <= screen->height; ++top)
    {
        for (int left = 0; left + picture.GetWidth() <= screen->width; ++left)
            fewest = std::min(fewest, Differing(screen, left, top, picture, fewest));
    }
    XDestroyImage(screen);
    return fewest;
}

} // namespace

using HiDpi = LauncherWindowTest;

TEST_F(HiDpi, BannerShowsThePictureDrawnForTheScale)
{
    LauncherFrame* frame = Open();
    const int scale = static_cast<int>(frame->GetContentScaleFactor());
    ASSERT_EQ(scale, RequestedScale()) << "the toolkit did not take GDK_SCALE";
    wxStaticBitmap* banner = dynamic_cast<wxStaticBitmap*>(frame->m_languageBox->GetPrevSibling());
    ASSERT_NE(banner, nullptr) << DescribeChildren(frame).utf8_str();
    EXPECT_EQ(banner->GetSize(), wxSize(400, 111));

    const wxImage small = DecodePng(splash_png, splash_png_size);
    const wxImage large = DecodePng(splash2x_png, splash2x_png_size);
    ASSERT_TRUE(small.IsOk() && large.IsOk());
    const wxImage& wanted = scale == 2 ? large : small;
    EXPECT_EQ(banner->GetBitmap().GetSize(), wanted.GetSize());
    Pump(100);
    EXPECT_EQ(FewestDiffering(banner, wanted, scale), 0);
    if (scale == 2)
    {
        // The small picture enlarged is what a blurred banner would show.
        const wxImage enlarged = small.Scale(800, 222, wxIMAGE_QUALITY_NEAREST);
        EXPECT_GT(FewestDiffering(banner, enlarged, scale), 800 * 222 / 10);
    }
}

TEST_F(HiDpi, GamepadIconsShowThePictureDrawnForTheScale)
{
    LauncherFrame* frame = Open();
    const int scale = static_cast<int>(frame->GetContentScaleFactor());
    ASSERT_EQ(scale, RequestedScale()) << "the toolkit did not take GDK_SCALE";
    auto dialog = std::make_unique<GamepadDialog>(frame);
    dialog->Show();
    Pump(200);
    // Unassigned slots are red: every icon shows its red picture.
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
    {
        SCOPED_TRACE(textBible[SlotTextRow(slot)][LANGUAGE_ENGLISH].utf8_str());
        wxBitmapButton* icon = dialog->m_slots[slot].icon;
        EXPECT_EQ(icon->GetSize(), wxSize(30, 30));
        const wxImage wanted(SlotIcon(slot, ICON_RED, scale));
        ASSERT_EQ(wanted.GetSize(), wxSize(16 * scale, 16 * scale));

        EXPECT_EQ(FewestDiffering(icon, wanted, scale), 0)
            << "the screen does not show the icon's picture pixel for pixel";
    }
    dialog->Destroy();
    dialog.release();
    Pump();
}
