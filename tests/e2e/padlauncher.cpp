// The launcher with virtual gamepads, for end-to-end tests only. The pads
// must exist before SDL starts, and the launcher cannot make them itself:
// this program attaches them, then runs the launcher's own SDL_main.
//
//   MORVANE_TEST_PADS="4x8,2x4"   one pad per entry, axes x buttons
//   MORVANE_TEST_INPUT_FOLDER=DIR  watched in place of /dev/input
//
// Lines on standard input move the pads, on the launcher's main thread:
//   button PAD N 0|1      axis PAD N VALUE
// or plug pads in and out while the launcher runs:
//   attach AXES BUTTONS   (answered "ok PAD")      detach PAD
// each answered on standard output with "ok" or "failed: reason".
#include "launcher/launcherapp.h"
#include "launcher/launcherframe.h"
#include "tests/virtualpads.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace
{
VirtualPads* gPads = nullptr;
std::atomic<bool> gRunning(false);

void Answer(const std::string& text)
{
    std::cout << text << std::endl;
}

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
        in >> first >> second;
        const int pad = in ? gPads->Attach(first, second) : -1;
        if (in)
            Answer(pad >= 0 ? "ok " + std::to_string(pad) : "failed: " + gPads->Error());
    }
    return static_cast<bool>(in);
}

void Apply(const std::string& line)
{
    std::istringstream in(line);
    std::string what;
    in >> what;
    if (what == "attach" || what == "detach")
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
    else if (what == "button")
        done = gPads->SetButton(pad, input, value != 0);
    else if (what == "axis")
        done = gPads->SetAxis(pad, input, static_cast<int16_t>(value));
    else
    {
        Answer("failed: unknown \"" + what + "\"");
        return;
    }
    if (in)
        Answer(done ? "ok" : "failed: " + gPads->Error());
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
        wxTheApp->CallAfter([line] { Apply(line); });
    }
}
} // namespace

int main(int argc, char** argv)
{
    VirtualPads pads;
    if (!pads.IsOk())
    {
        std::fprintf(stderr, "no virtual pads: %s\n", pads.Error().c_str());
        return 3;
    }
    const char* shapes = std::getenv("MORVANE_TEST_PADS");
    std::istringstream list(shapes ? shapes : "");
    std::string shape;
    while (std::getline(list, shape, ','))
    {
        int axes = 0;
        int buttons = 0;
        if (std::sscanf(shape.c_str(), "%dx%d", &axes, &buttons) != 2 || pads.Attach(axes, buttons) < 0)
        {
            std::fprintf(stderr, "cannot attach pad \"%s\": %s\n", shape.c_str(), pads.Error().c_str());
            return 3;
        }
    }
    if (const char* folder = std::getenv("MORVANE_TEST_INPUT_FOLDER"))
        gInputDeviceFolder = folder;
    gPads = &pads;
    gRunning = true;
    std::thread(ReadCommands).detach();
    const int code = SDL_main(argc, argv);
    gRunning = false;
    return code;
}
