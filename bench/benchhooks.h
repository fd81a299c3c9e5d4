// Plumbing shared by the benchmark's two GUI programs, the floor and the
// launcher with virtual pads, so that both pay for exactly the same: this,
// and the pads of AttachPadsFromEnvironment (tests/support/padfront.h).
#pragma once

// With $MORVANE_BENCH_EXIT_AT_MAP set, ends the process at once when the
// first MapNotify of one of its own windows reaches it, inside the toolkit's
// event dispatch: start-up then always ends at the same point, which keeps
// instruction counts repeatable. Call before the toolkit starts.
void ExitAtFirstMap();
