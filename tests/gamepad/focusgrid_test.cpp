// The focus geometry of the windows: focus rings and lists, and the
// assignment dialog's grid.
#include "gamepad/focusgrid.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PadNavigation, FocusWrapsAndListsStopAtTheirEnds)
{
    struct Case
    {
        int current, count, step, cycled, stepped;
    };
    const Case cases[] = {
        {0, 9, 1, 1, 1},  {8, 9, 1, 0, 8},    {0, 9, -1, 8, 0}, {4, 9, -1, 3, 3},
        {-1, 9, 1, 0, 0}, {-1, 9, -1, 8, -1}, {0, 1, 1, 0, 0},  {0, 0, 1, -1, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CycleFocus(c.current, c.count, c.step), c.cycled)
            << c.current << " of " << c.count << " by " << c.step;
        EXPECT_EQ(StepEntry(c.current, c.count, c.step), c.stepped)
            << c.current << " of " << c.count << " by " << c.step;
    }
}

TEST(PadNavigation, TheWindowWrapsBackOntoLaunchNotCancel)
{
    // Nine controls, Launch the eighth (7) and Cancel the last (8).
    struct Case
    {
        int current, step, backTo, next;
    };
    const Case cases[] = {
        {0, -1, 7, 7},                                // up from the first: Launch
        {-1, -1, 7, 7},                               // none focused: Launch too
        {7, 1, 7, 8},                                 // Cancel is down from Launch
        {8, -1, 7, 7},                                // and up from Cancel is Launch
        {8, 1, 7, 0},                                 // down from the last still wraps to the first
        {4, -1, 7, 3},  {4, 1, 7, 5}, {0, -1, -1, 8}, // no such control: the plain ring
        {0, -1, 9, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowFocusStep(c.current, 9, c.step, c.backTo), c.next)
            << c.current << " by " << c.step << " back to " << c.backTo;
}

TEST(PadNavigation, TheGridMovesToTheNearestIconInTheDirection)
{
    enum
    {
        UP,
        DOWN,
        LEFT,
        RIGHT,
        BACK,
        START,
        A,
        B,
        X,
        Y,
        LS,
        RS,
        OKAY,
        CANCEL,
        STANDARD
    };
    const std::vector<GridPoint> points = AssignmentFocusPoints();
    ASSERT_EQ(points.size(), 15u);
    struct Case
    {
        int from;
        NavInput direction;
        int cameFrom;
        int to;
    };
    const Case cases[] = {
        // The direction pad among itself.
        {UP, NAV_DOWN, -1, DOWN},
        {DOWN, NAV_UP, -1, UP},
        {LEFT, NAV_RIGHT, -1, RIGHT},
        {RIGHT, NAV_LEFT, -1, LEFT},
        {LEFT, NAV_UP, -1, UP},
        // Along a row before a nearer cell one row off.
        {RIGHT, NAV_RIGHT, -1, BACK},
        {BACK, NAV_RIGHT, -1, START},
        {START, NAV_RIGHT, -1, X},
        {X, NAV_RIGHT, -1, B},
        {UP, NAV_RIGHT, -1, LS},
        {LS, NAV_RIGHT, -1, BACK},
        {START, NAV_UP, -1, RS},
        {RS, NAV_RIGHT, -1, Y},
        // The face buttons.
        {X, NAV_UP, -1, Y},
        {B, NAV_DOWN, -1, CANCEL},
        {Y, NAV_DOWN, -1, A},
        // Edges stay.
        {UP, NAV_UP, -1, UP},
        {LEFT, NAV_LEFT, -1, LEFT},
        {B, NAV_RIGHT, -1, B},
        // Down from the lowest icons reaches Okay and Cancel, up comes back.
        {A, NAV_DOWN, -1, OKAY},
        // Standard layout sits under the direction pad.
        {DOWN, NAV_DOWN, -1, STANDARD},
        {STANDARD, NAV_RIGHT, -1, OKAY},
        {OKAY, NAV_LEFT, -1, STANDARD},
        {STANDARD, NAV_UP, DOWN, DOWN},
        {STANDARD, NAV_UP, -1, DOWN},
        // Along the row of buttons, not up into the icons.
        {STANDARD, NAV_LEFT, -1, STANDARD},
        {CANCEL, NAV_RIGHT, -1, CANCEL},
        {OKAY, NAV_RIGHT, -1, CANCEL},
        {CANCEL, NAV_LEFT, -1, OKAY},
        {CANCEL, NAV_DOWN, -1, CANCEL},
        {OKAY, NAV_UP, DOWN, DOWN},
        {CANCEL, NAV_UP, A, A},
        {OKAY, NAV_UP, -1, X},
        {CANCEL, NAV_UP, OKAY, B},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridMove(points, GAMEPAD_SLOT_COUNT, c.from, c.cameFrom, c.direction), c.to)
            << "from " << c.from << " in direction " << c.direction;
}

TEST(PadNavigation, EveryIconIsReachableFromTheFirst)
{
    const std::vector<GridPoint> points = AssignmentFocusPoints();
    std::vector<bool> seen(points.size(), false);
    std::vector<int> queue = {0};
    seen[0] = true;
    while (!queue.empty())
    {
        const int from = queue.back();
        queue.pop_back();
        for (NavInput direction : {NAV_UP, NAV_DOWN, NAV_LEFT, NAV_RIGHT})
        {
            const int to = GridMove(points, GAMEPAD_SLOT_COUNT, from, -1, direction);
            if (!seen[static_cast<size_t>(to)])
            {
                seen[static_cast<size_t>(to)] = true;
                queue.push_back(to);
            }
        }
    }
    for (size_t point = 0; point < points.size(); ++point)
        EXPECT_TRUE(seen[point]) << "point " << point;
}
