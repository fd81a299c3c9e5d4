// Input storms: the same control worked far more often and faster than a
// player would, through the real pointer and keyboard. Launch must still
// write once and start once; the window must come back to the same size for
// the same state; the heap must not grow with the number of rounds.
#include "windows/gamepaddialog.h"
#include "tests/support/gui/dialogscript.h"
#include "tests/support/launchbundle.h"
#include "tests/support/testutil.h"
#include "tests/support/virtualpads.h"
#include "tests/support/gui/windowtest.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/time.h>
#include <wx/uiaction.h>

#include <gdk/gdkx.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <malloc.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace fs = std::filesystem;

namespace
{

// Bytes the program holds on the heap. Under ASan the allocator is the
// sanitizer's and glibc's figures say nothing, so ask the sanitizer.
size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// What a storm may leave behind after its warm-up. The toolkit's caches
// (GSlice magazines, CSS nodes, Pango layouts) move by up to about 30 KiB
// either way and level off: 6000 Fullscreen clicks end within 15 KiB of
// the first 100. A leak of 80 bytes per round over the 800 to 900 rounds
// of a storm does not fit; nor does one lost dialog per round.
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer counts the same bytes (not its own metadata) but was
// measured less often: twice the room.
const size_t HEAP_SLACK = 128 * 1024;
#else
const size_t HEAP_SLACK = 64 * 1024;
#endif

void ExpectHeapKept(const char* storm, size_t before, size_t after, int rounds)
{
    // Under valgrind glibc's counters stay at zero: nothing to compare.
    if (before == 0 && after == 0)
    {
        std::printf("[ NOTE ] %s: no heap figure from this allocator\n", storm);
        return;
    }
    const long long growth = static_cast<long long>(after) - static_cast<long long>(before);
    std::printf("[ NOTE ] %s: heap %zu bytes after the warm-up, %zu after %d more rounds (%+lld)\n", storm,
                before, after, rounds, growth);
    EXPECT_LE(growth, static_cast<long long>(HEAP_SLACK))
        << storm << ": the heap grew by " << growth << " bytes";
}

// A click and a key press through XTest, as wxUIActionSimulator sends them
// but without the 20 ms it waits after each event: a storm goes as fast as
// the X server takes it.
Display* XDisplay()
{
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

void FastClick()
{
    XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
    XFlush(XDisplay());
}

void FastKey(KeySym key)
{
    const KeyCode code = XKeysymToKeycode(XDisplay(), key);
    XTestFakeKeyEvent(XDisplay(), code, True, CurrentTime);
    XTestFakeKeyEvent(XDisplay(), code, False, CurrentTime);
    XFlush(XDisplay());
}

void PointAt(wxWindow* window)
{
    wxUIActionSimulator sim;
    const wxRect rect = window->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    Pump(50);
}

std::string SizeText(const wxSize& size)
{
    return std::to_string(size.GetWidth()) + "x" + std::to_string(size.GetHeight());
}

// Renames onto prefs.xml and files closed after writing in one folder,
// read once the writer is gone.
struct FolderWrites
{
    int renamedOnto = 0;
    int written = 0;
};

FolderWrites CountWrites(int fd)
{
    FolderWrites writes;
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
    {
        for (char* at = buffer; at < buffer + n;)
        {
            const inotify_event* event = reinterpret_cast<const inotify_event*>(at);
            if ((event->mask & IN_MOVED_TO) && event->len && std::strcmp(event->name, "prefs.xml") == 0)
                ++writes.renamedOnto;
            if (event->mask & IN_CLOSE_WRITE)
                ++writes.written;
            at += sizeof(inotify_event) + event->len;
        }
    }
    return writes;
}

const int LAUNCH_CLICKS = 20;

} // namespace

class LaunchStorm : public LauncherWindowTest
{
};

// Twenty clicks sent at once, all queued before the first is handled.
TEST_F(LaunchStorm, ManyClicksWriteOnceAndStartOnce)
{
    if (!IsChildRun())
    {
        const Bundle bundle = MakeBundle(Game::Recorder);
        fs::create_directories(bundle.UserDir());
        const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        ASSERT_GE(inotify_add_watch(fd, bundle.UserDir().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0)
            << std::strerror(errno);
        ASSERT_EQ(RunInBundle(bundle, 0), 0);
        const std::vector<Start> starts = Starts(bundle, true);
        const FolderWrites writes = CountWrites(fd);
        close(fd);

        Prefs expected;
        expected.language = LANGUAGE_GERMAN;
        EXPECT_EQ(ReadFile(bundle.PrefsFile()), PreferencesDocument(expected));
        EXPECT_EQ(writes.renamedOnto, 1);
        EXPECT_EQ(writes.written, 1);
        EXPECT_EQ(starts.size(), 1u);
        std::printf("[ NOTE ] %d clicks on Launch: %d save, %zu game started\n", LAUNCH_CLICKS,
                    writes.renamedOnto, starts.size());
        return;
    }

    m_prefs.language = LANGUAGE_GERMAN;
    LauncherFrame* frame = Open();
    EventCounter<wxCommandEvent> clicks(frame->m_launchButton, wxEVT_BUTTON);
    PointAt(frame->m_launchButton);
    DialogGuard noDialog;
    for (int i = 0; i < LAUNCH_CLICKS; ++i)
        FastClick();
    Pump(300);
    EXPECT_FALSE(m_frame) << "the window is still open";
    // More than one must get there, or the storm tested nothing.
    EXPECT_GE(clicks.Count(), 2);
    std::printf("[ NOTE ] %d of %d clicks reached Launch before the window went\n", clicks.Count(),
                LAUNCH_CLICKS);
}

using InputStorm = LauncherWindowTest;

TEST_F(InputStorm, FullscreenToggledAThousandTimes)
{
    const int warmUp = 100;
    const int toggles = 1000;
    m_prefs.fullscreen = true;
    LauncherFrame* frame = Open();
    wxCheckBox* box = frame->m_fullscreenCheck;
    EventCounter<wxCommandEvent> seen(box, wxEVT_CHECKBOX);
    PointAt(box);
    const wxSize size = frame->GetSize();
    // The selection each state comes back to, from the first round trip.
    std::map<bool, wxString> selection;
    size_t heapBefore = 0;
    for (int i = 1; i <= toggles; ++i)
    {
        FastClick();
        ASSERT_TRUE(PumpUntil([&] { return seen.Count() == i; })) << "click " << i << " did not arrive";
        const bool fullscreen = i % 2 == 0;
        ASSERT_EQ(box->IsChecked(), fullscreen) << "after click " << i;
        const std::vector<wxString>& modes = fullscreen ? frame->m_fullscreenModes : frame->m_windowedModes;
        ASSERT_EQ(frame->m_resolutionCombo->GetCount(), modes.size() + 1) << "after click " << i;
        ASSERT_EQ(frame->GetSize(), size) << "after click " << i << ": " << SizeText(frame->GetSize());
        if (i <= 2)
            selection[fullscreen] = frame->m_resolutionCombo->GetStringSelection();
        else
            ASSERT_EQ(frame->m_resolutionCombo->GetStringSelection(), selection[fullscreen])
                << "after click " << i;
        if (i == warmUp)
            heapBefore = HeapInUse();
    }
    Pump(100);
    ExpectHeapKept("Fullscreen", heapBefore, HeapInUse(), toggles - warmUp);
}

// Down through the nine languages and up again, a hundred passes, each
// switch through the real keyboard. A switch fits the window at once, but
// the toolkit may learn a relabelled control's final height only in its
// next layout pass (a CJK label is 3 pixels taller); the window follows by
// itself. What must hold is the size it settles at.
TEST_F(InputStorm, LanguageCycledAHundredTimes)
{
    const int passes = 100;
    LauncherFrame* frame = Open();
    wxChoice* combo = frame->m_languageCombo;
    EventCounter<wxCommandEvent> seen(combo, wxEVT_CHOICE);
    const wxSize built = frame->GetSize();
    combo->SetFocus();
    Pump(50);
    auto fitted = [frame] { return frame->GetClientSize() == frame->m_topSizer->GetMinSize(); };
    std::map<int, wxSize> sizes;
    size_t heapBefore = 0;
    int switches = 0;
    int late = 0;
    for (int pass = 0; pass < passes; ++pass)
    {
        const bool down = pass % 2 == 0;
        for (int step = 1; step < LANGUAGE_COUNT; ++step)
        {
            const int language = down ? step : LANGUAGE_COUNT - 1 - step;
            FastKey(down ? XK_Down : XK_Up);
            ++switches;
            ASSERT_TRUE(PumpUntil([&] { return seen.Count() == switches; })) << "switch " << switches;
            ASSERT_EQ(combo->GetSelection(), language);
            ASSERT_EQ(m_prefs.language, language);
            if (!fitted())
                ++late;
            ASSERT_TRUE(PumpUntil(fitted)) << "pass " << pass << ", " << langTable[language].utf8_str()
                                           << ": the window did not settle at its content's size";
            const wxSize size = frame->GetSize();
            if (!sizes.count(language))
                sizes[language] = size;
            ASSERT_EQ(size, sizes[language])
                << "pass " << pass << ", " << langTable[language].utf8_str() << ": " << SizeText(size)
                << " after " << SizeText(sizes[language]);
        }
        if (pass == 1)
            heapBefore = HeapInUse();
    }
    // Back in English, as it was built.
    EXPECT_EQ(sizes[LANGUAGE_ENGLISH], built)
        << SizeText(sizes[LANGUAGE_ENGLISH]) << " after " << SizeText(built);
    std::printf("[ NOTE ] %d language switches, one size per language; %d settled only after the switch\n",
                switches, late);
    Pump(100);
    ExpectHeapKept("Language", heapBefore, HeapInUse(), passes - 2);
}

namespace
{

GamepadDialog* AnyGamepadDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (GamepadDialog* dialog = dynamic_cast<GamepadDialog*>(window))
            return dialog;
    }
    return nullptr;
}

// The input-device folder is watched, as on any desktop, so that the pads
// are listed once and not again at every tick of the box: with virtual pads
// SDL 2 keeps state for every listing.
class GamepadStorm : public LauncherWindowTest
{
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        AttachPads({{4, 8}, {2, 4}});
        WatchInputFolder();
    }
};

} // namespace

// Opened with the Gamepad box, dismissed with Cancel and the close box in
// turn: every round starts from the record and leaves it, and the box, as
// they were.
TEST_F(GamepadStorm, DialogOpenedAndCancelledAHundredTimes)
{
    const int rounds = 100;
    const int warmUp = 10;
    m_prefs.gamepadBindings[SLOT_UP] = "button 3";
    m_prefs.gamepadBindings[SLOT_B] = "stick 1 -";
    m_prefs.gamepadBindings[SLOT_RIGHT_SHOULDER] = "Button 1"; // hand-edited, kept as it is
    LauncherFrame* frame = Open();
    ASSERT_EQ(CheckForGamepad(), 2u);
    const std::vector<wxString> before = Bindings();
    size_t heapBefore = 0;
    size_t heapAfter = 0;
    GamepadDialog* dialog = nullptr;
    int closeBoxes = 0;

    Script script;
    for (int round = 0; round < rounds; ++round)
    {
        const std::string name = "round " + std::to_string(round);
        script.Step(
            name + ": dialog", [&] { return (dialog = Shown<GamepadDialog>()) != nullptr; },
            [&, round]
            {
                EXPECT_EQ(std::vector<wxString>(std::begin(dialog->m_map), std::end(dialog->m_map)), before)
                    << "round " << round;
                if (round % 2 == 0)
                    Click(dialog->FindWindow(GamepadDialog::ID_CANCEL));
                else
                {
                    ClickCloseBox(dialog);
                    ++closeBoxes;
                }
            });
        script.Step(
            name + ": dialog gone", [] { return AnyGamepadDialog() == nullptr; },
            [&, round]
            {
                EXPECT_FALSE(frame->m_gamepadCheck->IsChecked()) << "round " << round;
                EXPECT_EQ(Bindings(), before) << "round " << round;
                if (round + 1 == warmUp)
                    heapBefore = HeapInUse();
                if (round + 1 < rounds)
                    Click(frame->m_gamepadCheck);
                else
                    heapAfter = HeapInUse();
            });
    }
    script.Run([&] { Click(frame->m_gamepadCheck); });

    EXPECT_EQ(closeBoxes, rounds / 2);
    EXPECT_FALSE(frame->m_gamepadCheck->IsChecked());
    EXPECT_EQ(Bindings(), before);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u) << "a dialog outlived its round";
    ExpectHeapKept("Gamepad dialog", heapBefore, heapAfter, rounds - warmUp);
}

namespace
{

class PadNoiseStorm : public LauncherWindowTest
{
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        AttachPads({{6, 12, 1}, {6, 12, 1}});
        WatchInputFolder();
    }
};

} // namespace

// Four axes on two pads flipped every millisecond, in the active window: the
// events SDL queues for every move are all read, so that the heap stays as
// it was. (Left unread, SDL 2 kept each, up to 65535 of them: about 55 KiB
// a second here.)
TEST_F(PadNoiseStorm, AxesFlippedEveryMillisecondKeepTheHeap)
{
    LauncherFrame* frame = Open();
    ClickOn(frame->m_languageLabel);
    ASSERT_TRUE(PumpUntil([frame] { return frame->IsActive(); }, 1000));
    const auto flip = [this](int16_t value)
    {
        for (int pad = 0; pad < 2; ++pad)
        {
            for (int axis : {2, 3})
                ASSERT_TRUE(Pads().SetAxis(pad, axis, value)) << Pads().Error();
        }
    };
    const auto storm = [&](int ms)
    {
        const wxLongLong end = wxGetLocalTimeMillis() + ms;
        // Each time to the other side and a little further, so that every
        // poll finds all four moved.
        for (int step = 0; wxGetLocalTimeMillis() < end; ++step)
        {
            flip(static_cast<int16_t>((step % 2 ? 1 : -1) * (16000 + step % 16000)));
            Pump(1);
        }
    };
    storm(1000);
    const size_t before = HeapInUse();
    const int rounds = 6000;
    storm(rounds);
    flip(0);
    Pump(100);
    ExpectHeapKept("Axis noise", before, HeapInUse(), rounds);
    EXPECT_TRUE(frame->IsActive());
}
