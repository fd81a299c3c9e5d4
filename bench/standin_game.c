/* Stands in for the game in the benchmark's bundle: notes the moment it
 * runs and the preferences file exactly as it finds it, then ends.
 *
 * Writes to $MORVANE_BENCH_RECORD the line "T ARGC" (T: CLOCK_MONOTONIC
 * nanoseconds at entry) and to $MORVANE_BENCH_RECORD.prefs the bytes of
 * $HOME/Library/Preferences/Morvane/prefs.xml read at that moment.
 */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char** argv)
{
    (void)argv;
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);

    const char* record = getenv("MORVANE_BENCH_RECORD");
    const char* home = getenv("HOME");
    if (!record || !home)
        return 1;

    char path[4096];
    snprintf(path, sizeof path, "%s/Library/Preferences/Morvane/prefs.xml", home);
    char copy[4096];
    snprintf(copy, sizeof copy, "%s.prefs", record);
    FILE* in = fopen(path, "rb");
    FILE* out = fopen(copy, "wb");
    if (in && out)
    {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, in)) > 0)
            fwrite(buffer, 1, got, out);
    }
    if (in)
        fclose(in);
    if (out)
        fclose(out);

    FILE* note = fopen(record, "w");
    if (!note)
        return 1;
    fprintf(note, "%lld %d\n", ts.tv_sec * 1000000000LL + ts.tv_nsec, argc);
    fclose(note);
    return 0;
}
