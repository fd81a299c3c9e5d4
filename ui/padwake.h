// Wakes the launcher when a pad sends, rather than at its next poll: each
// opened pad's device node is watched for input in the toolkit's loop. What
// is read there is passed over; SDL reads its own copy of every event.
#pragma once

#include <functional>
#include <string>
#include <vector>

class PadWake
{
public:
    explicit PadWake(std::function<void()> onInput);
    ~PadWake();
    PadWake(const PadWake&) = delete;
    PadWake& operator=(const PadWake&) = delete;

    // Watches these nodes and no others. An empty path (a virtual pad) or
    // one that cannot be opened is not watched.
    void Watch(const std::vector<std::string>& paths);
    // Whether there is a node and every one given to the last Watch is
    // watched still: a node that ends (a pad pulled out) is no longer.
    bool AllWatched() const;

private:
    struct Node
    {
        int fd;
        unsigned source;
    };

    static int OnReadable(int fd, unsigned condition, void* self);
    void Forget(Node& node);

    std::function<void()> m_onInput;
    std::vector<Node> m_nodes;
    bool m_all;
};
