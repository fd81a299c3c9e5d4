#include "ui/padwake.h"

#include <glib-unix.h>
#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

PadWake::PadWake(std::function<void()> onInput)
    : m_onInput(std::move(onInput)),
      m_all(false)
{
}

PadWake::~PadWake()
{
    Watch({});
}

void PadWake::Forget(Node& node)
{
    if (node.source)
        g_source_remove(node.source);
    if (node.fd >= 0)
        close(node.fd);
    node.source = 0;
    node.fd = -1;
}

void PadWake::Watch(const std::vector<std::string>& paths)
{
    for (Node& node : m_nodes)
        Forget(node);
    m_nodes.clear();
    m_all = !paths.empty();
    for (const std::string& path : paths)
    {
        // Read only, to be woken: the pad's own events reach SDL however
        // many readers the node has.
        const int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
        {
            m_all = false;
            continue;
        }
        const GIOCondition wanted = static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR);
        const unsigned source =
            g_unix_fd_add(fd, wanted, reinterpret_cast<GUnixFDSourceFunc>(&PadWake::OnReadable), this);
        m_nodes.push_back({fd, source});
    }
}

bool PadWake::AllWatched() const
{
    return m_all;
}

int PadWake::OnReadable(int fd, unsigned condition, void* self)
{
    PadWake* wake = static_cast<PadWake*>(self);
    char buffer[1024];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        continue;
    // The end of the node (the pad pulled out, the writer of a pipe gone):
    // it would wake the loop for ever, and the window polls instead.
    const bool ended = got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR) ||
                       (condition & (G_IO_HUP | G_IO_ERR)) != 0;
    if (ended)
    {
        auto node = std::find_if(wake->m_nodes.begin(), wake->m_nodes.end(),
                                 [fd](const Node& watched) { return watched.fd == fd; });
        if (node != wake->m_nodes.end())
        {
            // GLib drops the source itself once this returns false.
            node->source = 0;
            close(node->fd);
            node->fd = -1;
        }
        wake->m_all = false;
    }
    wake->m_onInput();
    return ended ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}
