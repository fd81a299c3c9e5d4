#include "gamepad/padpace.h"

#include <cstdlib>

static const int AXIS_CHANGE = 32768 / 16;

static bool SameShape(const PadState& a, const PadState& b)
{
    return a.buttons.size() == b.buttons.size() && a.axes.size() == b.axes.size() &&
           a.hats.size() == b.hats.size();
}

bool PadInputChanged(std::vector<PadState>& before, const std::vector<PadState>& now)
{
    bool sameShape = before.size() == now.size();
    for (size_t pad = 0; sameShape && pad < now.size(); ++pad)
        sameShape = SameShape(before[pad], now[pad]);
    if (!sameShape)
    {
        before = now;
        return false;
    }
    bool changed = false;
    for (size_t pad = 0; pad < now.size(); ++pad)
    {
        PadState& last = before[pad];
        const PadState& current = now[pad];
        changed = changed || last.buttons != current.buttons || last.hats != current.hats;
        last.buttons = current.buttons;
        last.hats = current.hats;
        for (size_t axis = 0; axis < current.axes.size(); ++axis)
        {
            if (std::abs(current.axes[axis] - last.axes[axis]) < AXIS_CHANGE)
                continue;
            last.axes[axis] = current.axes[axis];
            changed = true;
        }
    }
    return changed;
}

std::chrono::milliseconds StepPadPace(PadPace& pace, bool active, const std::vector<PadState>& pads,
                                      long long nowMs)
{
    if (!active)
    {
        pace.primed = false;
        return PAD_POLL_PERIOD;
    }
    if (!pace.primed)
    {
        pace.primed = true;
        pace.changed = false;
        pace.last = pads;
        return PAD_POLL_PERIOD;
    }
    if (PadInputChanged(pace.last, pads))
    {
        pace.changed = true;
        pace.changedAt = nowMs;
    }
    const bool inUse = pace.changed && std::chrono::milliseconds(nowMs - pace.changedAt) < PAD_IN_USE_FOR;
    return inUse ? PAD_FAST_POLL_PERIOD : PAD_POLL_PERIOD;
}
