/*
 * Computes the next focus or selection index from the current one and keeps no state, so the
 * caller stores the result and passes it back on the next step. Rings wrap, lists stop at their
 * ends, and the grid search compares cell positions. AssignmentFocusPoints supplies the positions
 * for GridMove, whose result is an index into that same vector.
 */
#include "gamepad/focusgrid.h"

#include <cstdlib>
#include <limits>

int CycleFocus(int current, int count, int step)
{
    if (count <= 0)
        return -1;
    // An index past the end, perhaps left from a longer ring, counts as no focus.
    if (current < 0 || current >= count)
        return step > 0 ? 0 : count - 1;
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder: from 0 of 5 with step -1, -1 becomes 4.
    return ((current + step) % count + count) % count;
}

// A backTo outside the ring is ignored, which also leaves an empty ring to CycleFocus and its -1.
int WindowFocusStep(int current, int count, int step, int backTo)
{
    const bool wraps = step < 0 && (current <= 0 || current >= count);
    return wraps && backTo >= 0 && backTo < count ? backTo : CycleFocus(current, count, step);
}

int StepEntry(int selection, int count, int step)
{
    if (count <= 0)
        return -1;
    if (selection < 0)
        return step > 0 ? 0 : selection;
    const int next = selection + step;
    if (next < 0)
        return 0;
    return next >= count ? count - 1 : next;
}

std::vector<GridPoint> AssignmentFocusPoints()
{
    // Cells are stored by slot number, so the scan order of the grid does not affect the indices.
    // The header's check that each slot appears once ensures that every placeholder is
    // overwritten.
    std::vector<GridPoint> points(GAMEPAD_SLOT_COUNT, GridPoint{0, 0});
    for (int row = 0; row < ASSIGNMENT_ROWS; ++row)
    {
        for (int column = 0; column < ASSIGNMENT_COLUMNS; ++column)
        {
            const int slot = assignmentGrid[row][column];
            if (slot >= 0)
                points[static_cast<size_t>(slot)] = GridPoint{row, column};
        }
    }
    // This order must match ASSIGNMENT_OKAY, ASSIGNMENT_CANCEL and ASSIGNMENT_STANDARD, which are
    // indices 12, 13 and 14.
    points.push_back(ASSIGNMENT_OKAY_CELL);
    points.push_back(ASSIGNMENT_CANCEL_CELL);
    points.push_back(ASSIGNMENT_STANDARD_CELL);
    return points;
}

int GridMove(const std::vector<GridPoint>& points, size_t firstButton, int from, int cameFrom,
             NavInput direction)
{
    if (from < 0 || static_cast<size_t>(from) >= points.size())
        return from;
    if (direction == NAV_UP && static_cast<size_t>(from) >= firstButton && cameFrom >= 0 &&
        static_cast<size_t>(cameFrom) < firstButton)
        return cameFrom;

    const bool alongButtons =
        static_cast<size_t>(from) >= firstButton && (direction == NAV_LEFT || direction == NAV_RIGHT);
    const GridPoint origin = points[static_cast<size_t>(from)];
    int best = from;
    int bestCost = std::numeric_limits<int>::max();
    // Without the later start, left from Okay would reach Start at cost 2 + 2*2 = 6 before
    // Standard layout at cost 7.
    for (size_t index = alongButtons ? firstButton : 0; index < points.size(); ++index)
    {
        const int rows = points[index].row - origin.row;
        const int columns = points[index].column - origin.column;
        int along = 0;
        int across = 0;
        switch (direction)
        {
        case NAV_UP:
            along = -rows;
            across = columns;
            break;
        case NAV_DOWN:
            along = rows;
            across = columns;
            break;
        case NAV_LEFT:
            along = -columns;
            across = rows;
            break;
        case NAV_RIGHT:
            along = columns;
            across = rows;
            break;
        default:
            return from;
        }
        const int cost = along + 2 * std::abs(across);
        // Requiring along > 0 excludes the origin itself. Right from SLOT_UP, the left shoulder
        // costs 2 and beats SLOT_RIGHT, which is one column nearer but one row off and costs 3.
        if (along > 0 && cost < bestCost)
        {
            best = static_cast<int>(index);
            bestCost = cost;
        }
    }
    return best;
}
