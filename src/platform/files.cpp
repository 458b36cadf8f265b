// Files: where the desktop finds the font and the music (its own folder, the installed data folder, the
// working folder), opening only regular files, and the program's name for messages.
#include "platform/local.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifndef BROTE_DATA_FROM_GAME
#define BROTE_DATA_FROM_GAME "../../share/games/brote"
#endif

#ifndef __EMSCRIPTEN__

#ifndef BROTE_HANDHELD
// The folders the desktop game looks in for its font and music: its own, the installed data folder seen
// from there, and the working folder. Started from anywhere, the game finds what lies beside it; a data
// folder named on the command line (the working folder by then) is the only one.
static int data_dirs(std::string dirs[3])
{
    int n = 0;
    char exe[4096];
    ssize_t len = data_dir_named ? 0 : readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (len > 0) {
        exe[len] = '\0';
        std::string own(exe, strrchr(exe, '/') - exe);
        dirs[n++] = own.empty() ? "/" : own;
        dirs[n++] = own + "/" BROTE_DATA_FROM_GAME;
    }
    dirs[n++] = ".";
    return n;
}

// Say once per file that it is missing, and where it was looked for.
static void report_missing(const char *name, const std::string *dirs, int n)
{
    static const char *reported[8];
    int k = 0;
    for (; k < 8 && reported[k]; k++)
        if (strcmp(reported[k], name) == 0)
            return;
    if (k < 8)
        reported[k] = name;
    std::string where;
    for (int i = 0; i < n; i++)
        where += (i ? i == n - 1 ? " and " : ", " : "") + (dirs[i] == "." ? std::string("the working folder") : dirs[i]);
    fprintf(stderr, "%s: %s is missing (looked in %s)\n", program_name(), name, where.c_str());
}
#endif

// Open the font or a music file (a name relative to the game's data) as an SDL stream; null when it is
// missing or not a regular file. The handheld reads them from its working folder only, silently.
static SDL_RWops *open_data(const char *name)
{
    int fd = -1;
#ifdef BROTE_HANDHELD
    fd = open_regular_file(name);
#else
    std::string dirs[3];
    int n = data_dirs(dirs);
    for (int i = 0; i < n && fd < 0; i++)
        fd = open_regular_file((dirs[i] + "/" + name).c_str());
    if (fd < 0)
        report_missing(name, dirs, n);
#endif
    if (fd < 0)
        return nullptr;
    FILE *f = fdopen(fd, "rb");
    if (!f) {
        close(fd);
        return nullptr;
    }
    SDL_RWops *rw = SDL_RWFromFP(f, 1);
    if (!rw)
        fclose(f);
    return rw;
}

// The game's font at one size; null when the file is missing or unreadable (texts in it are then skipped).
TTF_Font *open_game_font(int size)
{
    SDL_RWops *rw = open_data("gothic.ttf");
    return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
}

// One of the game's music files; null when it is missing or unreadable (its levels are then silent).
Mix_Music *open_music(const char *name)
{
    SDL_RWops *rw = open_data(name);
    return rw ? Mix_LoadMUSType_RW(rw, MUS_NONE, 1) : nullptr;
}

// The desktop has every picture and sound built in and fetches no file.
const unsigned char *fetched_file(const char *file, int *size)
{
    (void)file;
    *size = 0;
    return nullptr;
}

// A sound from the WAV bytes built into the program; the file is the browser's alone.
Mix_Chunk *open_sound(const unsigned char *data, int size, const char *file)
{
    (void)file;
    return data ? Mix_LoadWAV_RW(SDL_RWFromConstMem(data, size), 1) : nullptr;
}

#endif

// The name the program was started by, for its messages.
const char *program_name(void)
{
#ifdef __GLIBC__
    return program_invocation_short_name;
#else
    return "brote";
#endif
}

// Open a file for reading only if it is a regular file; -1 otherwise. A FIFO or a device under the
// name would block the open or the reads for ever, so it is opened without waiting and looked at first.
int open_regular_file(const char *path)
{
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
