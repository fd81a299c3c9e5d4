/* Starts a program and tells, as the X server sees it, when its first
 * top-level window is mapped; on request it clicks into that window and
 * reports when a file is renamed into a watched folder.
 *
 *   benchwatch [-w FOLDER] -- PROGRAM [ARGS...]
 *
 * Lines out (times are CLOCK_MONOTONIC nanoseconds, comparable with those
 * other processes take):
 *   spawned T                just before posix_spawn
 *   pid PID                  the program's process id
 *   mapped WINDOW T X Y W H  MapNotify of the program's window on the root
 *   startcpu NS              CPU time of the program's threads read then
 *   clicked T                left button released at the asked position
 *   written NAME T           IN_CLOSE_WRITE in FOLDER
 *   renamed NAME T           IN_MOVED_TO in FOLDER
 *   exited STATUS T          the program has ended; benchwatch ends too
 * Commands in, one a line:
 *   click DX DY              press, wait 30 ms, release at window + (DX, DY)
 *   term                     SIGTERM to the program (also on end of input)
 *   kill                     SIGKILL to the program
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static long long Now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static long WindowPid(Display* display, Window window, Atom pidAtom)
{
    Atom type;
    int format;
    unsigned long count;
    unsigned long after;
    unsigned char* data = NULL;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        pid = (long)*(unsigned long*)data;
    if (data)
        XFree(data);
    return pid;
}

/* CPU nanoseconds of every live thread of the program, from schedstat. */
static long long ProgramCpu(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (!tasks)
        return -1;
    long long total = 0;
    const struct dirent* task;
    while ((task = readdir(tasks)) != NULL)
    {
        if (task->d_name[0] == '.')
            continue;
        char file[sizeof path + sizeof task->d_name + 16];
        snprintf(file, sizeof file, "/proc/%d/task/%s/schedstat", (int)pid, task->d_name);
        FILE* f = fopen(file, "r");
        long long ns = 0;
        if (f && fscanf(f, "%lld", &ns) == 1)
            total += ns;
        if (f)
            fclose(f);
    }
    closedir(tasks);
    return total;
}

static void Sleep(long ms)
{
    struct timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR)
    {
    }
}

int main(int argc, char** argv)
{
    const char* folder = NULL;
    int first = 1;
    for (; first < argc; ++first)
    {
        if (strcmp(argv[first], "-w") == 0 && first + 1 < argc)
            folder = argv[++first];
        else if (strcmp(argv[first], "--") == 0)
        {
            ++first;
            break;
        }
        else
            break;
    }
    if (first >= argc)
    {
        fprintf(stderr, "usage: benchwatch [-w FOLDER] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);

    Display* display = XOpenDisplay(NULL);
    if (!display)
    {
        fprintf(stderr, "benchwatch: cannot open display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    /* Subscribed and acknowledged before the program exists, so no map
     * can slip past. */
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    pid_t pid;
    printf("spawned %lld\n", Now());
    if (posix_spawnp(&pid, argv[first], NULL, NULL, &argv[first], environ) != 0)
    {
        fprintf(stderr, "benchwatch: cannot start %s\n", argv[first]);
        return 2;
    }
    printf("pid %d\n", (int)pid);
    const int pidfd = (int)syscall(SYS_pidfd_open, pid, 0);

    Window mapped = 0;
    int mapX = 0;
    int mapY = 0;
    int notify = -1;
    int inputOpen = 1;
    char line[256];
    size_t lineLength = 0;

    for (;;)
    {
        struct pollfd fds[4] = {
            {ConnectionNumber(display), POLLIN, 0},
            {pidfd, POLLIN, 0},
            {inputOpen ? 0 : -1, POLLIN, 0},
            {notify, POLLIN, 0},
        };
        if (XPending(display) == 0 && poll(fds, 4, -1) < 0 && errno != EINTR)
            break;

        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            const long long t = Now();
            if (mapped || event.type != MapNotify || event.xmap.override_redirect)
                continue;
            if (WindowPid(display, event.xmap.window, pidAtom) != pid)
                continue;
            mapped = event.xmap.window;
            Window parent;
            unsigned int w, h, border, depth;
            XGetGeometry(display, mapped, &parent, &mapX, &mapY, &w, &h, &border, &depth);
            const long long cpu = ProgramCpu(pid);
            printf("mapped 0x%lx %lld %d %d %u %u\n", mapped, t, mapX, mapY, w, h);
            printf("startcpu %lld\n", cpu);
        }

        if (fds[3].revents & POLLIN)
        {
            char buffer[4096] __attribute__((aligned(__alignof__(struct inotify_event))));
            const ssize_t got = read(notify, buffer, sizeof buffer);
            const long long t = Now();
            for (ssize_t at = 0; at < got;)
            {
                const struct inotify_event* event = (const struct inotify_event*)(buffer + at);
                if (event->len > 0)
                    printf("%s %s %lld\n", (event->mask & IN_MOVED_TO) ? "renamed" : "written", event->name,
                           t);
                at += (ssize_t)(sizeof *event + event->len);
            }
        }

        if (fds[2].revents & (POLLIN | POLLHUP))
        {
            const ssize_t got = read(0, line + lineLength, sizeof line - 1 - lineLength);
            if (got <= 0)
            {
                inputOpen = 0;
                kill(pid, SIGTERM);
            }
            else
                lineLength += (size_t)got;
            char* end;
            while ((end = memchr(line, '\n', lineLength)) != NULL)
            {
                *end = 0;
                int dx, dy;
                if (sscanf(line, "click %d %d", &dx, &dy) == 2 && mapped)
                {
                    if (folder && notify < 0)
                    {
                        notify = inotify_init1(IN_CLOEXEC);
                        inotify_add_watch(notify, folder, IN_MOVED_TO | IN_CLOSE_WRITE);
                    }
                    XTestFakeMotionEvent(display, -1, mapX + dx, mapY + dy, 0);
                    XTestFakeButtonEvent(display, 1, True, 0);
                    XSync(display, False);
                    Sleep(30);
                    const long long t = Now();
                    XTestFakeButtonEvent(display, 1, False, 0);
                    XFlush(display);
                    printf("clicked %lld\n", t);
                }
                else if (strcmp(line, "term") == 0)
                    kill(pid, SIGTERM);
                else if (strcmp(line, "kill") == 0)
                    kill(pid, SIGKILL);
                const size_t used = (size_t)(end - line) + 1;
                memmove(line, end + 1, lineLength - used);
                lineLength -= used;
            }
            if (lineLength == sizeof line - 1)
                lineLength = 0;
        }

        if (fds[1].revents & POLLIN)
        {
            /* Drain what inotify still holds before saying the end. */
            if (notify >= 0)
            {
                struct pollfd last = {notify, POLLIN, 0};
                if (poll(&last, 1, 0) > 0)
                    continue;
            }
            int status = 0;
            waitpid(pid, &status, 0);
            printf("exited %d %lld\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                   Now());
            return 0;
        }
    }
    return 1;
}
