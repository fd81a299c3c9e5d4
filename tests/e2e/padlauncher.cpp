// The launcher with virtual gamepads, for end-to-end tests only. The pads
// must exist before SDL starts, and the launcher cannot make them itself:
// this program attaches them, then runs the launcher's own SDL_main.
//
//   MORVANE_TEST_PADS="4x8,2x4x1"   one pad per entry, axes x buttons
//                                   [x hats]
//
// Lines on standard input move the pads, on the launcher's main thread:
//   button PAD N 0|1      axis PAD N VALUE      hat PAD N BITS
// each answered on standard output with "ok" or "failed: reason".
#include "launcher/launcherapp.h"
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

void Apply(const std::string& line)
{
    std::istringstream in(line);
    std::string what;
    int pad = -1;
    int input = -1;
    int value = 0;
    in >> what >> pad >> input >> value;
    bool done = false;
    if (!in)
        Answer("failed: cannot read \"" + line + "\"");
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
        int hats = 0;
        if (std::sscanf(shape.c_str(), "%dx%dx%d", &axes, &buttons, &hats) < 2 ||
            pads.Attach(axes, buttons, hats) < 0)
        {
            std::fprintf(stderr, "cannot attach pad \"%s\": %s\n", shape.c_str(), pads.Error().c_str());
            return 3;
        }
    }
    gPads = &pads;
    gRunning = true;
    std::thread(ReadCommands).detach();
    const int code = SDL_main(argc, argv);
    gRunning = false;
    return code;
}
