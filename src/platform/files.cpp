// Files: where the desktop finds the font and the music (its own folder, the installed data folder, the
// working folder), opening only regular files, the program's name for messages, and the one way a kept
// file (the settings, the best scores, the progress) is replaced: through a symbolic link to its target,
// atomically, keeping the file's mode, and sweeping away what saves killed before it left behind.
#include "platform/local.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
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

// The file a path names once every symbolic link in its last part is followed (a relative link read from
// the link's folder), whether or not that file exists yet: a dotfile manager's link is written through, not
// replaced. 0 with the path in out; -1 (errno set) on a loop of links or a path too long.
int link_target(const char *path, char *out, int size)
{
    char now[4096], link[4096];
    if (snprintf(now, sizeof now, "%s", path) >= (int)sizeof now) {
        errno = ENAMETOOLONG;
        return -1;
    }
    for (int hops = 0; hops < 40; hops++) {
        ssize_t n = readlink(now, link, sizeof link - 1);
        if (n < 0) {
            if (errno != EINVAL && errno != ENOENT)   // EINVAL: not a link; ENOENT: nothing there yet
                return -1;
            if (snprintf(out, size, "%s", now) >= size) {
                errno = ENAMETOOLONG;
                return -1;
            }
            return 0;
        }
        link[n] = 0;
        char next[4096];
        const char *slash = strrchr(now, '/');
        int len = link[0] == '/' || !slash ? snprintf(next, sizeof next, "%s", link)
                                           : snprintf(next, sizeof next, "%.*s/%s", (int)(slash - now), now, link);
        if (len < 0 || len >= (int)sizeof next) {
            errno = ENAMETOOLONG;
            return -1;
        }
        memcpy(now, next, (size_t)len + 1);
    }
    errno = ELOOP;
    return -1;
}

// The characters mkstemp draws its six from.
static int temp_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// 1 when name is base + "<mark>XXXXXX" with six of mkstemp's letters: a temporary file of one save of base.
static int temp_of(const char *name, const char *base, const char *mark)
{
    size_t b = strlen(base), m = strlen(mark);
    if (strncmp(name, base, b) || strncmp(name + b, mark, m) || strlen(name + b + m) != 6)
        return 0;
    for (const char *c = name + b + m; *c; c++)
        if (!temp_letter(*c))
            return 0;
    return 1;
}

// 1 when the six letters are of more than one kind (capitals, small letters, digits), as mkstemp's random
// ones nearly always are and a word or a date a person gives a copy ("backup", "202501") is not.
static int mixed_letters(const char *six)
{
    int kinds = 0;
    for (const char *c = six; *c; c++)
        kinds |= *c >= 'a' && *c <= 'z' ? 1 : *c >= 'A' && *c <= 'Z' ? 2 : 4;
    return kinds != 1 && kinds != 2 && kinds != 4;
}

// Remove the temporary files that earlier saves of the file at target, killed before their rename, left in
// its folder: exactly "<name>.new-XXXXXX" (what every save writes now), and "<name>.XXXXXX" (what the
// settings' saves once wrote) only when it is a private regular file with mixed letters, so that a person's
// own "brote.conf.backup" is never touched. The caller holds the lock every save of that file holds.
static void sweep_temporaries(const char *target)
{
    char dir[4096];
    snprintf(dir, sizeof dir, "%s", target);
    char *slash = strrchr(dir, '/');
    const char *base = slash ? slash + 1 : target;
    if (slash == dir)
        dir[1] = 0;
    else if (slash)
        *slash = 0;
    else
        snprintf(dir, sizeof dir, ".");
    const char *name = base;   // in dir, past the folder's end
    DIR *d = opendir(dir);
    if (!d)
        return;
    while (struct dirent *e = readdir(d)) {
        int ours = temp_of(e->d_name, name, ".new-");
        if (!ours && temp_of(e->d_name, name, ".") && mixed_letters(e->d_name + strlen(name) + 1)) {
            struct stat st;
            ours = fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                   (st.st_mode & 07777) == 0600 && st.st_uid == geteuid();
        }
        if (ours)
            unlinkat(dirfd(d), e->d_name, 0);
    }
    closedir(d);
}

// Write all of a buffer to a descriptor; 0 on success.
static int write_whole(int fd, const char *p, size_t len)
{
    while (len > 0) {
        ssize_t n = write(fd, p, len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        p += n;
        len -= (size_t)n;
    }
    return 0;
}

// Replace a kept file with a new text so that a crash or a kill at any moment leaves the old file or the new
// one whole: a symbolic link is followed to its target, the text goes to a temporary file in the target's
// folder (<name>.new-XXXXXX, after the ones earlier killed saves left there are removed), is flushed, takes
// the old file's mode (new_mode for a new file), is renamed over the target, and the folder is flushed so
// the rename itself is on the disk. The caller holds the file's lock. 0 on success; -1 with errno set (a
// read-only folder, a full disk), the old file then untouched and the temporary one gone.
int replace_file(const char *path, const char *text, size_t len, int new_mode)
{
    char target[4096], tmp[4200];
    if (link_target(path, target, sizeof target) != 0)
        return -1;
    if (snprintf(tmp, sizeof tmp, "%s.new-XXXXXX", target) >= (int)sizeof tmp) {
        errno = ENAMETOOLONG;
        return -1;
    }
    sweep_temporaries(target);
    struct stat old;
    int mode = stat(target, &old) == 0 && S_ISREG(old.st_mode) ? (int)(old.st_mode & 07777) : new_mode;
    int fd = mkstemp(tmp);
    if (fd < 0)
        return -1;
    int ok = write_whole(fd, text, len) == 0 && fchmod(fd, (mode_t)mode) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && rename(tmp, target) == 0) {
        char *slash = strrchr(tmp, '/');
        if (slash == tmp)
            tmp[1] = 0;
        else if (slash)
            *slash = 0;
        else
            snprintf(tmp, sizeof tmp, ".");
        int dfd = open(tmp, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            fsync(dfd);
            close(dfd);
        }
        return 0;
    }
    int why = errno;   // the failure, for the caller's message, not the clean-up's
    unlink(tmp);
    errno = why;
    return -1;
}
