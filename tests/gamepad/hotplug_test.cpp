// When the joysticks are listed again: the device names, the changes that
// count, the wait for open dialogs, and the poll timer.
#include "gamepad/hotplug.h"

#include <gtest/gtest.h>
#include <wx/fswatcher.h>

TEST(Hotplug, JoystickDeviceNames)
{
    const std::pair<const char*, bool> cases[] = {
        {"js0", true},      {"js12", true},    {"event0", true}, {"event255", true}, {"js", false},
        {"event", false},   {"mouse0", false}, {"mice", false},  {"by-id", false},   {"by-path", false},
        {"js0.tmp", false}, {"js-1", false},   {"ajs0", false},  {"Event3", false},  {"eventx", false},
        {"js 0", false},    {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsJoystickDeviceName(c.first), c.second) << '"' << c.first << '"';
}

TEST(Hotplug, ChangesThatMayChangeTheSetOfPads)
{
    struct Case
    {
        int type;
        const char* name;
        const char* newName;
        bool counts;
    };
    const Case cases[] = {
        {wxFSW_EVENT_CREATE, "js0", "js0", true},
        {wxFSW_EVENT_DELETE, "event7", "event7", true},
        // The device manager sets the node's rights after it appears.
        {wxFSW_EVENT_ATTRIB, "event7", "event7", true},
        {wxFSW_EVENT_RENAME, "event7", "tmp", true},
        {wxFSW_EVENT_RENAME, "tmp", "js1", true},
        {wxFSW_EVENT_RENAME, "a", "b", false},
        {wxFSW_EVENT_CREATE, "mouse0", "mouse0", false},
        {wxFSW_EVENT_CREATE, "by-id", "by-id", false},
        // Reads of a device: never asked for, and never a reason.
        {wxFSW_EVENT_ACCESS, "event3", "event3", false},
        {wxFSW_EVENT_MODIFY, "event3", "event3", false},
        // Lost changes: anything may have happened.
        {wxFSW_EVENT_WARNING, "", "", true},
        {wxFSW_EVENT_ERROR, "", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangesPadList(c.type, c.name, c.newName), c.counts) << c.type << " " << c.name;
}

// Without a pad the idle window sleeps; under a gamepad dialog or a message
// the poll goes on, so that a pad plugged in there is seen.
TEST(Hotplug, PollTimerRunsWhilePadsOrPadWindowsAreOpen)
{
    EXPECT_FALSE(PollTimerShouldRun(0, false, false));
    EXPECT_TRUE(PollTimerShouldRun(0, true, false));
    EXPECT_TRUE(PollTimerShouldRun(1, false, false));
    EXPECT_TRUE(PollTimerShouldRun(3, true, false));
    // A pad pulled out: the next one may show only in SDL 2's list.
    EXPECT_TRUE(PollTimerShouldRun(0, false, true));
    EXPECT_EQ(std::string(INPUT_DEVICE_FOLDER), "/dev/input");
}
