// Where the pad moves the focus: a ring of controls, a list's entries, and
// the assignment dialog's grid of icons. Plain values in and out.
#pragma once

#include "settings/bindingmap.h"
#include "gamepad/padinput.h"

#include <iterator>
#include <vector>

// A ring of count controls: the one step (+1 or -1) from current, wrapping.
// From -1 (none focused) forward gives the first, backward the last.
int CycleFocus(int current, int count, int step);
// The launcher window's ring: as CycleFocus, but a step back from the
// first control (or from none) lands on backTo, not on the last. Launch
// comes before Cancel, the last: a player going up from the top for Launch
// never lands on Cancel, which is reached only by a step from Launch.
int WindowFocusStep(int current, int count, int step, int backTo);

// A list's selection after a step, held at both ends; from -1 (none) a
// step forward gives the first entry.
int StepEntry(int selection, int count, int step);

struct GridPoint
{
    int row;
    int column;
};

constexpr int ASSIGNMENT_ROWS = 3;
constexpr int ASSIGNMENT_COLUMNS = 11;
constexpr int NO_ICON = -1;

// The assignment dialog's icons, row by row: the slot in each cell, or
// NO_ICON. The direction pad on the left, the shoulders on top, Back and
// Start in the middle, the face buttons on the right.
inline constexpr int assignmentGrid[][ASSIGNMENT_COLUMNS] = {
    {NO_ICON, SLOT_UP, NO_ICON, SLOT_LEFT_SHOULDER, NO_ICON, NO_ICON, NO_ICON, SLOT_RIGHT_SHOULDER, NO_ICON,
     SLOT_Y, NO_ICON},
    {SLOT_LEFT, NO_ICON, SLOT_RIGHT, NO_ICON, SLOT_BACK, NO_ICON, SLOT_START, NO_ICON, SLOT_X, NO_ICON,
     SLOT_B},
    {NO_ICON, SLOT_DOWN, NO_ICON, NO_ICON, NO_ICON, NO_ICON, NO_ICON, NO_ICON, NO_ICON, SLOT_A, NO_ICON},
};
static_assert(std::size(assignmentGrid) == ASSIGNMENT_ROWS, "the grid's rows");

// A row written short is filled with SLOT_UP, which then shows twice.
constexpr bool GridShowsEverySlotOnce()
{
    int seen[GAMEPAD_SLOT_COUNT] = {};
    for (const auto& row : assignmentGrid)
    {
        for (int cell : row)
        {
            if (cell != NO_ICON && (cell < 0 || cell >= GAMEPAD_SLOT_COUNT || seen[cell]++))
                return false;
        }
    }
    for (int count : seen)
    {
        if (count != 1)
            return false;
    }
    return true;
}
static_assert(GridShowsEverySlotOnce(), "the grid shows every slot once");

// The focus points of the assignment dialog: the twelve icons in slot
// order, then Okay and Cancel on a row below them, under the face buttons,
// and Standard layout on that row under the direction pad.
constexpr int ASSIGNMENT_OKAY = GAMEPAD_SLOT_COUNT;
constexpr int ASSIGNMENT_CANCEL = GAMEPAD_SLOT_COUNT + 1;
constexpr int ASSIGNMENT_STANDARD = GAMEPAD_SLOT_COUNT + 2;
constexpr int ASSIGNMENT_POINT_COUNT = GAMEPAD_SLOT_COUNT + 3;
constexpr GridPoint ASSIGNMENT_OKAY_CELL = {ASSIGNMENT_ROWS, 8};
constexpr GridPoint ASSIGNMENT_CANCEL_CELL = {ASSIGNMENT_ROWS, 10};
constexpr GridPoint ASSIGNMENT_STANDARD_CELL = {ASSIGNMENT_ROWS, 1};

// In the assignment dialog opened from the pad this input clears the
// focused slot: a capture takes every press, Clear included.
constexpr NavInput ASSIGNMENT_CLEAR_INPUT = NAV_Y;

// Every focus point at its cell, in the order above.
std::vector<GridPoint> AssignmentFocusPoints();

// The point nearest to points[from] that lies strictly in the direction
// (distance along it, plus twice the offset across it; the earlier point
// on a tie); from itself when there is none. The points at and beyond
// firstButton are a row of buttons: left and right from one of them stay
// on that row, and up returns to cameFrom when it is a point before them.
int GridMove(const std::vector<GridPoint>& points, size_t firstButton, int from, int cameFrom,
             NavInput direction);
