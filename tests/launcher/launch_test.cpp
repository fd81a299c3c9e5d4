// Launch through real clicks. The launcher starts the game that lies in its
// own bundle, so each case runs in a copy of this program placed in a
// bundle of its own, beside a stand-in game that records every start.
#include "settings/paths.h"
#include "tests/support/launchbundle.h"
#include "tests/support/testutil.h"
#include "tests/support/gui/windowtest.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/mount.h>

namespace fs = std::filesystem;

namespace
{

// The record as the player leaves the window, and what they do to get there.
struct LaunchCase
{
    const char* name;
    Prefs stored;
    int language;
    bool toggleFullscreen;
    const char* resolution; // "" for "Automatic"
    bool vsync;
    bool postProcess;
    const char* arguments;
};

Prefs Record(int language, const char* resolution, bool fullscreen, bool vsync, bool postProcess,
             const char* arguments)
{
    Prefs prefs;
    prefs.language = language;
    prefs.resolution = resolution;
    prefs.fullscreen = fullscreen;
    prefs.vsync = vsync;
    prefs.postProcess = postProcess;
    prefs.arguments = arguments;
    return prefs;
}

std::vector<LaunchCase> LaunchCases()
{
    Prefs bound = Record(LANGUAGE_ENGLISH, "1280x800", false, true, false, "-old");
    bound.gamepadBindings[SLOT_UP] = "button3";
    bound.gamepadBindings[SLOT_START] = "stick1+";
    return {
        {"automatic, emptied parameters", bound, LANGUAGE_JAPANESE, true, "", false, true, ""},
        {"a mode, spaced parameters", Record(LANGUAGE_FRENCH, "", false, false, true, ""), LANGUAGE_GERMAN,
         false, "1280x720", true, true, "  -windowed  -log  "},
    };
}

Prefs Expected(const LaunchCase& c)
{
    Prefs prefs = c.stored;
    prefs.language = c.language;
    prefs.resolution = c.resolution;
    prefs.fullscreen = c.stored.fullscreen != c.toggleFullscreen;
    prefs.vsync = c.vsync;
    prefs.postProcess = c.postProcess;
    prefs.useGamepad = false;
    prefs.arguments = c.arguments;
    return prefs;
}

// What keeps the settings from being saved.
enum class Blocker
{
    None,
    FileForFolder, // a file where the per-user folder should be
    ReadOnlyHome,  // a home on a read-only disk, the folder not made
    NoFreeInodes,  // a home on a disk with no inode left
};

struct FailureCase
{
    const char* name;
    Game game;
    Blocker blocker;
    int language;
    int startReason; // the row of the reason told, 0 when the game starts
};

const FailureCase failureCases[] = {
    {"game missing", Game::Missing, Blocker::None, LANGUAGE_FRENCH, TEXT_REASON_NO_SUCH_FILE},
    {"game not executable", Game::NotExecutable, Blocker::None, LANGUAGE_JAPANESE, TEXT_REASON_NOT_A_PROGRAM},
    {"preferences folder is a file", Game::Recorder, Blocker::FileForFolder, LANGUAGE_ENGLISH, 0},
    {"both", Game::Missing, Blocker::FileForFolder, LANGUAGE_KOREAN, TEXT_REASON_NO_SUCH_FILE},
    {"home read-only", Game::Recorder, Blocker::ReadOnlyHome, LANGUAGE_GERMAN, 0},
    {"home without a free inode", Game::Recorder, Blocker::NoFreeInodes, LANGUAGE_SPANISH, 0},
};

// The reason the save failure gives: that of the step that failed.
int SaveReason(Blocker blocker)
{
    switch (blocker)
    {
    case Blocker::ReadOnlyHome:
        return TEXT_REASON_READ_ONLY;
    case Blocker::NoFreeInodes:
        return TEXT_REASON_NO_SPACE;
    case Blocker::FileForFolder:
    case Blocker::None:
        break;
    }
    return TEXT_REASON_NOT_FOLDER;
}

// A tmpfs of its own over the home; false when this process may not mount.
bool MountHome(const std::string& home, Blocker blocker)
{
    const char* options = blocker == Blocker::ReadOnlyHome ? "size=64k" : "size=64k,nr_inodes=1";
    if (mount("tmpfs", home.c_str(), "tmpfs", 0, options) != 0)
        return false;
    if (blocker == Blocker::ReadOnlyHome &&
        mount(nullptr, home.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    {
        umount2(home.c_str(), MNT_DETACH);
        return false;
    }
    return true;
}

const char* const BLOCKER = "not a folder\n";

} // namespace

class LaunchTest : public LauncherWindowTest
{
};

TEST_F(LaunchTest, StoresTheControlsAndStartsTheGameOnce)
{
    const std::vector<LaunchCase> cases = LaunchCases();
    if (!IsChildRun())
    {
        for (size_t i = 0; i < cases.size(); ++i)
        {
            SCOPED_TRACE(cases[i].name);
            const Bundle bundle = MakeBundle(Game::Recorder);
            ASSERT_EQ(RunInBundle(bundle, i), 0);

            const std::string expected = PreferencesDocument(Expected(cases[i]));
            EXPECT_EQ(ReadFile(bundle.PrefsFile()), expected);
            const std::vector<Start> starts = Starts(bundle, true);
            ASSERT_EQ(starts.size(), 1u);
            EXPECT_TRUE(starts[0].arguments.empty());
            // Complete on disk before the game started.
            EXPECT_TRUE(starts[0].sawPrefs);
            EXPECT_EQ(starts[0].prefs, expected);
        }
        return;
    }

    const LaunchCase& c = cases.at(CaseIndex());
    m_prefs = c.stored;
    LauncherFrame* frame = Open();
    Choose(frame->m_languageCombo, langTable[c.language]);
    if (c.toggleFullscreen)
        ClickOn(frame->m_fullscreenCheck);
    Choose(frame->m_resolutionCombo,
           *c.resolution ? wxString(c.resolution) : Text(TEXT_AUTOMATIC, c.language));
    if (frame->m_vsyncCheck->IsChecked() != c.vsync)
        ClickOn(frame->m_vsyncCheck);
    if (frame->m_postProcessCheck->IsChecked() != c.postProcess)
        ClickOn(frame->m_postProcessCheck);
    TypeInto(frame->m_parametersText, c.arguments);
    ASSERT_EQ(frame->m_vsyncCheck->IsChecked(), c.vsync);
    ASSERT_EQ(frame->m_postProcessCheck->IsChecked(), c.postProcess);
    ASSERT_EQ(frame->m_parametersText->GetValue(), c.arguments);

    // A double click: both clicks reach the button before the window goes.
    EventCounter<wxCommandEvent> clicks(frame->m_launchButton, wxEVT_BUTTON);
    DialogGuard noDialog;
    const wxRect rect = frame->m_launchButton->GetScreenRect();
    wxUIActionSimulator sim;
    sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    Pump(20);
    sim.MouseClick();
    sim.MouseClick();
    Pump(200);
    EXPECT_EQ(clicks.Count(), 2) << "the second click did not arrive";
    EXPECT_FALSE(m_frame) << "the window is still open";
}

// Failures are told in the player's language, after which the launch goes
// on: the file is written although the game is missing, the game is started
// although the file could not be written.
TEST_F(LaunchTest, TellsThePlayerOfEachFailure)
{
    if (!IsChildRun())
    {
        for (size_t i = 0; i < std::size(failureCases); ++i)
        {
            const FailureCase& c = failureCases[i];
            SCOPED_TRACE(c.name);
            const Bundle bundle = MakeBundle(c.game);
            const bool mounted = c.blocker == Blocker::ReadOnlyHome || c.blocker == Blocker::NoFreeInodes;
            if (c.blocker == Blocker::FileForFolder)
            {
                fs::create_directories(bundle.home + "/Library/Preferences");
                WriteFile(bundle.UserDir(), BLOCKER);
            }
            else if (mounted && !MountHome(bundle.home, c.blocker))
            {
                std::printf("[ NOTE ] cannot mount a tmpfs (%s): %s not made\n", std::strerror(errno),
                            c.name);
                continue;
            }
            const int status = RunInBundle(bundle, i);
            if (mounted)
            {
                EXPECT_FALSE(fs::exists(bundle.home + "/Library"));
                umount2(bundle.home.c_str(), MNT_DETACH);
            }
            ASSERT_EQ(status, 0);

            if (c.blocker == Blocker::FileForFolder)
            {
                EXPECT_EQ(ReadFile(bundle.UserDir()), BLOCKER);
            }
            else if (c.blocker == Blocker::None)
            {
                Prefs expected;
                expected.language = c.language;
                EXPECT_EQ(ReadFile(bundle.PrefsFile()), PreferencesDocument(expected));
            }
            const std::vector<Start> starts = Starts(bundle, c.startReason == 0);
            ASSERT_EQ(starts.size(), c.startReason == 0 ? 1u : 0u);
            if (!starts.empty())
            {
                EXPECT_FALSE(starts[0].sawPrefs);
            }
        }
        return;
    }

    const FailureCase& c = failureCases[CaseIndex()];
    LauncherFrame* frame = Open();
    Choose(frame->m_languageCombo, langTable[c.language]);

    struct Told
    {
        int row;
        wxString file;
        int reason;
    };
    std::vector<Told> expected;
    if (c.blocker != Blocker::None)
        expected.push_back(
            {TEXT_SAVE_FAILED,
             wxString::FromUTF8(std::getenv("HOME")) + "/Library/Preferences/Morvane/prefs.xml",
             SaveReason(c.blocker)});
    if (c.startReason)
        expected.push_back(
            {TEXT_START_FAILED, wxString::FromUTF8(std::getenv("MORVANE_GAME")), c.startReason});

    std::vector<SeenMessage> seen(expected.size());
    std::vector<ExpectMessage> expectations;
    expectations.reserve(expected.size());
    DialogGuard hook(__FILE__, __LINE__, "launch");
    for (SeenMessage& message : seen)
    {
        expectations.emplace_back(message);
        hook.AddExpectation(expectations.back());
    }
    ClickOn(frame->m_launchButton);
    Pump(100);
    hook.CheckUnmetExpectations();

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The reason in the player's language, not the system's English.
        EXPECT_EQ(seen[i].message, wxString::Format(Text(expected[i].row, c.language), expected[i].file,
                                                    Text(expected[i].reason, c.language)));
        EXPECT_EQ(seen[i].caption, Text(TEXT_LAUNCHER, c.language));
        EXPECT_TRUE(seen[i].style & wxICON_ERROR) << std::hex << seen[i].style;
    }
    EXPECT_FALSE(m_frame) << "the window is still open";
}

namespace
{

// A file name as the player reads it: here every byte above ASCII is one
// that is not UTF-8, shown as U+FFFD.
wxString Readable(const std::string& bytes)
{
    std::string shown;
    for (char c : bytes)
        shown += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : std::string("\xef\xbf\xbd");
    return wxString::FromUTF8(shown);
}

} // namespace

// A bundle and a home whose names are not UTF-8: both failures name the
// files readably.
TEST_F(LaunchTest, NamesFilesThatAreNotUtf8Readably)
{
    if (!IsChildRun())
    {
        const Bundle bundle = MakeBundle(Game::Missing, "caf\xe9", "h\xf6me \xff");
        fs::create_directories(bundle.home + "/Library/Preferences");
        WriteFile(bundle.UserDir(), BLOCKER);
        ASSERT_EQ(RunInBundle(bundle, 0), 0);
        EXPECT_EQ(ReadFile(bundle.UserDir()), BLOCKER);
        return;
    }
    LauncherFrame* frame = Open();
    SeenMessage saveFailed, startFailed;
    ExpectMessage first(saveFailed), second(startFailed);
    DialogGuard hook(__FILE__, __LINE__, "launch");
    hook.AddExpectation(first);
    hook.AddExpectation(second);
    ClickOn(frame->m_launchButton);
    Pump(100);
    hook.CheckUnmetExpectations();
    const std::string home = std::getenv("HOME");
    EXPECT_EQ(saveFailed.message, wxString::Format(Text(TEXT_SAVE_FAILED, LANGUAGE_ENGLISH),
                                                   Readable(home + "/Library/Preferences/Morvane/prefs.xml"),
                                                   Text(TEXT_REASON_NOT_FOLDER, LANGUAGE_ENGLISH)));
    EXPECT_EQ(startFailed.message, wxString::Format(Text(TEXT_START_FAILED, LANGUAGE_ENGLISH),
                                                    Readable(std::getenv("MORVANE_GAME")),
                                                    Text(TEXT_REASON_NO_SUCH_FILE, LANGUAGE_ENGLISH)));
    EXPECT_FALSE(m_frame) << "the window is still open";
}
