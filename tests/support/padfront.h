// The launcher with virtual gamepads, for the end-to-end tests and the
// benchmark. The pads must exist before SDL starts, and the launcher cannot
// make them itself: the front attaches them, then runs the launcher's entry.
//
//   MORVANE_TEST_PADS="4x8,2x4x1"   one pad per entry, axes x buttons
//                                   [x hats]
//   "6x11x1=0/0/0/0/-32768/-32768"  and where its axes are when SDL opens
//                                   it (an Xbox pad, triggers at rest)
//   "u6x11x1"                       a pad SDL 2 does not know (no layout)
//
// With MORVANE_TEST_PAD_COMMANDS set, lines on standard input move the pads,
// on the launcher's main thread:
//   button PAD N 0|1      axis PAD N VALUE      hat PAD N BITS
// or plug pads in and out while the launcher runs:
//   attach AXES BUTTONS [HATS]   (answered "ok PAD")      detach PAD
// each answered on standard output with "ok" or "failed: reason".
#pragma once

#include "tests/support/virtualpads.h"

#include <memory>

// The pads $MORVANE_TEST_PADS asks for, attached; null when it asks for
// none, so that a run without pads loads no SDL 2 of its own. Ends the
// process with status 3 when one cannot be attached: a run that asked for
// pads must not go on without them. They must live until SDL has been shut
// down.
std::unique_ptr<VirtualPads> AttachPadsFromEnvironment();

// Runs entry (the launcher's SDL_main) with those pads, and the commands.
int RunWithPads(int (*entry)(int, char**), int argc, char** argv);
