// Plumbing shared by the benchmark's two GUI programs, the floor and the
// launcher with virtual pads, so that both pay for exactly the same.
#pragma once

#include <memory>

class VirtualPads;

// Attaches $MORVANE_BENCH_PADS virtual pads (6 axes, 12 buttons each, like a common gamepad) when
// it is set and not 0; they must live until SDL has been shut down. Null
// when none were asked for, so a run without pads loads no SDL 2 of its own.
std::unique_ptr<VirtualPads> AttachBenchPads();

// With $MORVANE_BENCH_EXIT_AT_MAP set, ends the process at once when the
// first MapNotify of one of its own windows reaches it, inside the toolkit's
// event dispatch: start-up then always ends at the same point, which keeps
// instruction counts repeatable. Call before the toolkit starts.
void ExitAtFirstMap();
