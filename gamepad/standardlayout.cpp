#include "gamepad/standardlayout.h"

#include <iterator>

namespace
{
// The control behind each slot, in slot order; for a direction its D-pad
// control, with the left stick axis and direction used where that is no
// button.
struct SlotSource
{
    PadControl control;
    PadControl stickAxis;
    bool negative;
};

const SlotSource slotSources[] = {
    {PAD_DPAD_UP, PAD_LEFT_Y, true},                // SLOT_UP
    {PAD_DPAD_DOWN, PAD_LEFT_Y, false},             // SLOT_DOWN
    {PAD_DPAD_LEFT, PAD_LEFT_X, true},              // SLOT_LEFT
    {PAD_DPAD_RIGHT, PAD_LEFT_X, false},            // SLOT_RIGHT
    {PAD_BACK, PAD_CONTROL_COUNT, false},           // SLOT_BACK
    {PAD_START, PAD_CONTROL_COUNT, false},          // SLOT_START
    {PAD_A, PAD_CONTROL_COUNT, false},              // SLOT_A
    {PAD_B, PAD_CONTROL_COUNT, false},              // SLOT_B
    {PAD_X, PAD_CONTROL_COUNT, false},              // SLOT_X
    {PAD_Y, PAD_CONTROL_COUNT, false},              // SLOT_Y
    {PAD_LEFT_SHOULDER, PAD_CONTROL_COUNT, false},  // SLOT_LEFT_SHOULDER
    {PAD_RIGHT_SHOULDER, PAD_CONTROL_COUNT, false}, // SLOT_RIGHT_SHOULDER
};
static_assert(std::size(slotSources) == GAMEPAD_SLOT_COUNT, "one source per slot");

wxString SlotBinding(const PadLayout& layout, const SlotSource& source)
{
    const PadSource& own = layout.controls[source.control];
    if (own.kind == SOURCE_BUTTON)
        return ButtonBinding(own.index);
    if (source.stickAxis == PAD_CONTROL_COUNT)
        return wxString();
    const PadSource& axis = layout.controls[source.stickAxis];
    return axis.kind == SOURCE_AXIS ? StickBinding(axis.index, source.negative) : wxString();
}
} // namespace

bool StandardLayout(const PadLayout& layout, wxString (&bindings)[GAMEPAD_SLOT_COUNT])
{
    if (!layout.known)
        return false;
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        bindings[slot] = SlotBinding(layout, slotSources[slot]);
    return true;
}
