// The toolkit's idle round after every event: no window of the launcher
// handles an idle or a UI-update event, and sent to each window at each
// round they were most of the work of an idle pad's poll.
#pragma once

// Once, before the first window: from then on only a window that asks for
// them (wxWS_EX_PROCESS_IDLE, wxWS_EX_PROCESS_UI_UPDATES) gets them. The
// application itself still gets its idle events.
void LightenIdleRounds();
