// The desktop's kept data (the best scores and the furthest level reached): where the files lie, the lock
// that lets several games share them, reading one defensively, writing one so that a crash leaves the old
// text or the new one, and moving a damaged file aside instead of ever deleting it. What the text means is
// the game's business; this file only keeps bytes.
#include "platform/platform.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#if !defined(BROTE_HANDHELD)

#ifdef __EMSCRIPTEN__
// In the browser the kept files live in the program's own memory folder below, each one copied whole
// into the page's persistent storage when it is written and back from there when the game starts, so
// they outlast a reload and a new version of the page (platform_web.cpp).
#define WEB_KEPT_DIR "/kept/brote"
extern "C" int web_kept_bring_in(const char *dir, const char *name);   // -1 when the storage cannot be read
extern "C" int web_kept_copy(const char *dir, const char *name, int i, char *path, int size);
extern "C" int web_kept_store(const char *path, const char *text, int len);   // 0 kept; -1 the storage refused
extern "C" int web_kept_set_aside(const char *path, const char *moved_to);   // 1 moved, 0 name taken, -1 refused
extern "C" void web_kept_forget_copy(const char *path, double older_than_ms);
extern "C" void web_ask_persist(void);
static const char *const web_kept_names[] = {"scores", "progress"};

// Two tabs of the page keep into the same storage, and a tab reads another's writes only some time after
// they were made: two saves at once each read the stored text, merge and store, and the later store would
// drop the earlier one's row. So every save also stores its text once under a name of its own
// (brote.kept.<name>@<time>-<random>, never written again), every read merges those copies in (the
// game's merge, kept_copy), and a copy is forgotten by a save that has merged it into the text it kept,
// once it is older than COPY_KEPT_MS: far longer than any tab can go on reading what was stored before it.
enum { COPY_KEPT_MS = 10 * 60 * 1000 };
#endif

// Where the kept data lives: $XDG_DATA_HOME/brote, or ~/.local/share/brote when that is unset or not an
// absolute path (as the XDG rules say). 0 when neither gives a place.
int kept_dir(char *path, int size)
{
#ifdef __EMSCRIPTEN__
    int n = snprintf(path, size, "%s", WEB_KEPT_DIR);
#else
    const char *xdg = getenv("XDG_DATA_HOME");
    const char *home = getenv("HOME");
    int n;
    if (xdg && xdg[0] == '/')
        n = snprintf(path, size, "%s/brote", xdg);
    else if (home && home[0] == '/')
        n = snprintf(path, size, "%s/.local/share/brote", home);
    else
        return 0;
#endif
    return n > 0 && n < size;
}

// A kept file's full path: the folder and the name. 0 when there is no place.
int kept_path(const char *name, char *path, int size)
{
    char dir[4096];
    if (!kept_dir(dir, sizeof dir))
        return 0;
    int n = snprintf(path, size, "%s/%s", dir, name);
    return n > 0 && n < size;
}

// Make a folder and the folders above it that are missing; 0 when it exists afterwards.
static int make_dirs(const char *dir)
{
    char p[4096];
    if (snprintf(p, sizeof p, "%s", dir) >= (int)sizeof p)
        return -1;
    for (char *s = p + 1; *s; s++)
        if (*s == '/') {
            *s = 0;
            mkdir(p, 0700);
            *s = '/';
        }
    if (mkdir(p, 0700) != 0 && errno != EEXIST)
        return -1;
    struct stat st;
    return stat(p, &st) == 0 && S_ISDIR(st.st_mode) ? 0 : -1;
}

// Take the lock of the kept data: an exclusive flock on the folder itself, which every game holds while it
// reads, merges and writes. The folder is locked rather than a file because a file is replaced by rename
// at every save, and a lock on the old one would guard nothing; a folder also locks when it is read-only.
// Returns the descriptor to hand back to unlock_kept, or -1 when there is no folder to lock.
int lock_kept(void)
{
    char dir[4096];
    if (!kept_dir(dir, sizeof dir) || make_dirs(dir) != 0)
        return -1;
#ifdef __EMSCRIPTEN__
    // At every lock the page's stored copies come into the memory folder, so a game in another tab of the
    // same page, which may have stored since, is merged too; the browser is asked once to keep them.
    static int asked;
    if (!asked) {
        asked = 1;
        web_ask_persist();
    }
    for (const char *name : web_kept_names)
        web_kept_bring_in(dir, name);
#endif
    return lock_folder(dir);
}

// An exclusive flock on a folder, for whoever reads, merges and replaces the files in it (the kept data,
// the settings); the descriptor to close to let go, or -1 when the folder cannot be opened.
int lock_folder(const char *dir)
{
    int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    while (flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) {
            // A file system without locks (some network ones): go on unlocked rather than keep nothing.
            break;
        }
    return fd;
}

// Let the next game in.
void unlock_kept(int fd)
{
    if (fd >= 0)
        close(fd);   // closing the last descriptor releases the flock
}

// Read a kept file whole into text (nul-terminated), following a symbolic link to the file it names.
// Returns its length; KEPT_ABSENT when there is no such file; KEPT_UNREADABLE when something is there that
// is not a regular file of at most size - 1 bytes that reads to the end (a folder, a FIFO, a device, a
// huge file, a loop of links, an I/O error). A FIFO is never waited on.
int read_kept(const char *path, char *text, int size)
{
    text[0] = 0;
    char target[4096];
    if (link_target(path, target, sizeof target) != 0)
        return KEPT_UNREADABLE;
    path = target;
    struct stat st;
    if (lstat(path, &st) != 0)
        return errno == ENOENT ? KEPT_ABSENT : KEPT_UNREADABLE;
    if (!S_ISREG(st.st_mode) || st.st_size >= size)
        return KEPT_UNREADABLE;
    int fd = open_regular_file(path);
    if (fd < 0)
        return KEPT_UNREADABLE;
    int len = 0;
    for (;;) {
        ssize_t n = read(fd, text + len, (size_t)(size - 1 - len));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            text[0] = 0;
            return KEPT_UNREADABLE;
        }
        if (n == 0)
            break;
        len += (int)n;
        if (len == size - 1) {   // grew past the limit since it was looked at
            char extra;
            if (read(fd, &extra, 1) > 0) {
                close(fd);
                text[0] = 0;
                return KEPT_UNREADABLE;
            }
            break;
        }
    }
    close(fd);
    text[len] = 0;
    return len;
}

// Move a damaged kept file aside as <path>.damaged-<date and time>, never deleting or overwriting anything
// (a symbolic link's target, beside the target, so that the link leads to the new file once it is written):
// 1 when it was moved, 0 when it is left where it is (not a regular file, or the folder refuses).
int set_aside(const char *path, char *moved_to, int size)
{
    struct stat st;
    char target[4096];
    moved_to[0] = 0;
    if (link_target(path, target, sizeof target) != 0)
        return 0;
    path = target;
    if (lstat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    time_t now = time(nullptr);
    struct tm t;
    gmtime_r(&now, &t);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    for (int k = 0; k < 100; k++) {
        int n = k ? snprintf(moved_to, size, "%s.damaged-%s-%d", path, stamp, k)
                  : snprintf(moved_to, size, "%s.damaged-%s", path, stamp);
        if (n <= 0 || n >= size)
            break;
        // link then unlink: a name already taken is never overwritten, as rename would.
        if (link(path, moved_to) == 0) {
            unlink(path);
            return 1;
        }
#ifdef __EMSCRIPTEN__
        // The browser's memory folder has no links: the page's storage moves the text, then the folder
        // renames the file to a name looked at first, in one thread.
        struct stat taken;
        if (lstat(moved_to, &taken) != 0) {
            int moved = web_kept_set_aside(path, moved_to);
            if (moved > 0)
                return 1;
            errno = moved == 0 ? EEXIST : EIO;
        } else {
            errno = EEXIST;
        }
#endif
        if (errno != EEXIST)
            break;
    }
    moved_to[0] = 0;
    return 0;
}

// Replace a kept file with a new text so that a crash or a kill at any moment leaves the old file or the new
// one whole (replace_file: a temporary file in the same folder, flushed, renamed over the old one, the
// folder flushed; through a symbolic link to its target). 0 on success; -1 with errno set (a read-only
// folder, a full disk), the old file then untouched and the temporary one gone.
int write_kept(const char *path, const char *text, int len)
{
    if (replace_file(path, text, (size_t)len, 0644) != 0)
        return -1;
#ifdef __EMSCRIPTEN__
    // The page's storage holds the copy that outlasts the page: a refusal (a private window, no
    // room left) is a save that failed, and the game says so once.
    if (web_kept_store(path, text, len) != 0) {
        errno = ENOSPC;
        return -1;
    }
#endif
    return 0;
}

// The i-th other copy of a kept file that the last lock found: the browser's copies from single saves,
// which the game merges into the file it reads; the desktop's saves are locked and have none. 1 with its
// path, 0 past the last.
int kept_copy(const char *name, int i, char *path, int size)
{
#ifdef __EMSCRIPTEN__
    return web_kept_copy(WEB_KEPT_DIR, name, i, path, size);
#else
    (void)name, (void)i, (void)path, (void)size;
#endif
    return 0;
}

// A copy whose rows the game has merged into a file it has just kept: the page's storage lets it go once
// it is old enough that no tab can still be working from a read that missed it.
void forget_kept_copy(const char *path)
{
#ifdef __EMSCRIPTEN__
    web_kept_forget_copy(path, COPY_KEPT_MS);
#else
    (void)path;
#endif
}

#endif
