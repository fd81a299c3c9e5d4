/*
 * Runs a given entry function with virtual pads attached beforehand and lets another process drive
 * those pads through standard input. RunWithPads attaches the pads, publishes them in gPads,
 * starts the reader thread if commands are wanted, then blocks in the entry. The reader thread
 * never touches a pad: it queues each line on the toolkit's event loop, where Apply parses it,
 * acts and answers. A line that arrives while no loop can take it is refused by the reader itself.
 */
#include "tests/support/padfront.h"

#include <wx/app.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace
{
// Borrowed from the unique_ptr in RunWithPads, and null when the environment asks for no pads.
VirtualPads* gPads = nullptr;
// Atomic because the main thread writes it while the reader thread tests it.
std::atomic<bool> gRunning(false);

// endl flushes, so a process waiting at the other end of a pipe gets the answer at once.
void Answer(const std::string& text)
{
    std::cout << text << std::endl;
}

// Returns whether the line could be read, not whether the pad call worked. A failed call is
// answered here and still returns true, or Apply would answer a second time.
bool Plug(const std::string& what, std::istringstream& in)
{
    int first = -1;
    int second = -1;
    if (what == "detach")
    {
        in >> first;
        if (in)
            Answer(gPads->Detach(first) ? "ok" : "failed: " + gPads->Error());
    }
    else
    {
        int hats = 0;
        // Kept apart from the stream's state, because a missing hat count makes the stream fail
        // although the line is good: "attach 6 11" must still return true.
        const bool read = static_cast<bool>(in >> first >> second);
        // Optional: without it the pad has no hat.
        if (read && !(in >> hats))
            hats = 0;
        const int pad = read ? gPads->Attach(first, second, hats) : -1;
        if (read)
            Answer(pad >= 0 ? "ok " + std::to_string(pad) : "failed: " + gPads->Error());
        return read;
    }
    return static_cast<bool>(in);
}

void Apply(const std::string& line)
{
    std::istringstream in(line);
    std::string what;
    in >> what;
    if (gPads && (what == "attach" || what == "detach"))
    {
        if (!Plug(what, in))
            Answer("failed: cannot read \"" + line + "\"");
        return;
    }
    int pad = -1;
    int input = -1;
    int value = 0;
    in >> pad >> input >> value;
    bool done = false;
    if (!in)
        Answer("failed: cannot read \"" + line + "\"");
    else if (!gPads)
        Answer("failed: no pads");
    else if (what == "button")
        done = gPads->SetButton(pad, input, value != 0);
    else if (what == "axis")
        done = gPads->SetAxis(pad, input, static_cast<int16_t>(value));
    else if (what == "hat")
        done = gPads->SetHat(pad, input, static_cast<uint8_t>(value));
    else
    {
        Answer("failed: unknown \"" + what + "\"");
        return;
    }
    // Unreadable lines and missing pads were answered above and leave one of these two false, so a
    // command gets a single answer.
    if (in && gPads)
        Answer(done ? "ok" : "failed: " + gPads->Error());
}

// The axis values after "=" in a shape ("6x11x1=0/0/0/0/-32768/-32768"),
// set before SDL 1.2 opens the pad: where its axes rest, as a real pad's
// triggers rest at the bottom.
bool SetRests(VirtualPads& pads, int pad, const std::string& shape)
{
    const size_t values = shape.find('=');
    if (values == std::string::npos)
        return true;
    // Values go to axes 0, 1, ... in order; with fewer values than axes the remaining axes are not
    // set.
    std::istringstream in(shape.substr(values + 1));
    std::string value;
    for (int axis = 0; std::getline(in, value, '/'); ++axis)
    {
        if (!pads.SetAxis(pad, axis, static_cast<int16_t>(std::stoi(value))))
            return false;
    }
    return true;
}

// Reads commands and hands each to the toolkit's loop, where SDL is polled.
void ReadCommands()
{
    std::string line;
    while (std::getline(std::cin, line))
    {
        if (!gRunning || !wxTheApp)
        {
            Answer("failed: launcher not running");
            continue;
        }
        // The lambda takes a copy of the line, since getline overwrites it before the loop runs
        // the call.
        wxTheApp->CallAfter([line] { Apply(line); });
    }
}
} // namespace

std::unique_ptr<VirtualPads> AttachPadsFromEnvironment()
{
    const char* shapes = std::getenv("MORVANE_TEST_PADS");
    // Pads plugged in later need the virtual driver from the start.
    if ((!shapes || !*shapes) && !std::getenv("MORVANE_TEST_PAD_COMMANDS"))
        return nullptr;
    if (!shapes)
        shapes = "";
    std::unique_ptr<VirtualPads> pads(new VirtualPads);
    if (!pads->IsOk())
    {
        std::fprintf(stderr, "no virtual pads: %s\n", pads->Error().c_str());
        std::exit(3);
    }
    std::istringstream list(shapes);
    std::string shape;
    while (std::getline(list, shape, ','))
    {
        int axes = 0;
        int buttons = 0;
        int hats = 0;
        int pad = -1;
        const bool unknown = !shape.empty() && shape[0] == 'u';
        // Two numbers are enough: "4x8" gives 4 axes, 8 buttons and 0 hats. The scan stops at "=",
        // which SetRests handles once Attach has returned the pad number it needs.
        if (std::sscanf(shape.c_str() + (unknown ? 1 : 0), "%dx%dx%d", &axes, &buttons, &hats) < 2 ||
            (pad = pads->Attach(axes, buttons, hats, !unknown)) < 0 || !SetRests(*pads, pad, shape))
        {
            std::fprintf(stderr, "cannot attach pad \"%s\": %s\n", shape.c_str(), pads->Error().c_str());
            std::exit(3);
        }
    }
    return pads;
}

int RunWithPads(int (*entry)(int, char**), int argc, char** argv)
{
    const std::unique_ptr<VirtualPads> pads = AttachPadsFromEnvironment();
    gPads = pads.get();
    gRunning = true;
    // Detached because the thread may sit in getline for as long as standard input stays open, and
    // joining it would hold up the exit.
    if (std::getenv("MORVANE_TEST_PAD_COMMANDS"))
        std::thread(ReadCommands).detach();
    const int code = entry(argc, argv);
    gRunning = false;
    return code;
}
