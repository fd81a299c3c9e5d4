/* Stands in for the game: writes the descriptors it was started with to
 * $HOME/game-fds, one line each, "NUMBER TARGET", in number order. */
#include <dirent.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int by_number(const void* a, const void* b)
{
    return *(const int*)a - *(const int*)b;
}

int main(void)
{
    /* Listed before anything else is opened: the listing's own descriptor
     * is then the only one that is not inherited. */
    int fds[1024];
    size_t count = 0;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return 1;
    for (struct dirent* entry; (entry = readdir(dir)) != NULL;)
    {
        if (entry->d_name[0] == '.')
            continue;
        const int fd = atoi(entry->d_name);
        if (fd != dirfd(dir) && count < sizeof fds / sizeof fds[0])
            fds[count++] = fd;
    }
    qsort(fds, count, sizeof fds[0], by_number);

    const char* home = getenv("HOME");
    char path[PATH_MAX];
    char temp[PATH_MAX];
    if (!home || snprintf(path, sizeof path, "%s/game-fds", home) >= (int)sizeof path ||
        snprintf(temp, sizeof temp, "%s.tmp", path) >= (int)sizeof temp)
        return 1;
    /* Read before the record is opened, which takes a descriptor itself. */
    char targets[1024][128];
    for (size_t i = 0; i < count; ++i)
    {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", fds[i]);
        const ssize_t n = readlink(link, targets[i], sizeof targets[i] - 1);
        targets[i][n < 0 ? 0 : n] = '\0';
    }
    closedir(dir);
    FILE* out = fopen(temp, "w");
    if (!out)
        return 1;
    for (size_t i = 0; i < count; ++i)
        fprintf(out, "%d %s\n", fds[i], targets[i]);
    /* Renamed into place: a record that exists is complete. */
    return fclose(out) == 0 && rename(temp, path) == 0 ? 0 : 1;
}
