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
extern "C" int web_kept_load(const char *name, char *text, int size);   // 1 copied, 0 none, -1 refused
extern "C" int web_kept_store(const char *name, const char *text, int copy);   // 0 kept; -1 the storage refused
extern "C" void web_kept_forget(const char *name);
extern "C" int web_kept_copy(const char *name, int i, char *key, int key_size, char *text, int size);
extern "C" void web_kept_forget_copy(const char *key, double older_than_ms);
extern "C" void web_ask_persist(void);
static const char *const web_kept_names[] = {"scores", "progress"};

// Two tabs of the page keep into the same storage, and a tab reads another's writes only some time after
// they were made: two saves at once each read the stored text, merge and store, and the later store would
// drop the earlier one's row. So every save also stores its text once under a name of its own
// (brote.kept.<name>@<time>-<random>, never written again), every read merges those copies in (the
// game's merge, kept_copy), and a copy is forgotten by a save that has merged it into the text it kept,
// once it is older than COPY_KEPT_MS: far longer than any tab can go on reading what was stored before it.
enum { COPY_KEPT_MS = 10 * 60 * 1000, WEB_COPIES = 64, WEB_COPY_NAME = 80 };
static char web_copies[2][WEB_COPIES][WEB_COPY_NAME];   // the copies of each kept file read at the last lock
static int web_copy_count[2];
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

#ifdef __EMSCRIPTEN__
// A stored text into the memory folder, under the kept file's name there.
static void copy_in(const char *path, const char *text)
{
    int f = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (f >= 0) {
        ssize_t w = write(f, text, strlen(text));
        (void)w;
        close(f);
    }
}
#endif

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
    {
        static char text[65536];
        for (int k = 0; k < 2; k++) {
            const char *name = web_kept_names[k];
            char path[4200], key[WEB_COPY_NAME];
            snprintf(path, sizeof path, "%s/%s", dir, name);
            if (web_kept_load(name, text, sizeof text) == 1)
                copy_in(path, text);
            // The other tabs' copies of it, as they are stored now (the last lock's are gone from memory).
            for (int i = 0; i < web_copy_count[k]; i++) {
                snprintf(path, sizeof path, "%s/%s", dir, web_copies[k][i]);
                unlink(path);
            }
            web_copy_count[k] = 0;
            while (web_copy_count[k] < WEB_COPIES &&
                   web_kept_copy(name, web_copy_count[k], key, sizeof key, text, sizeof text) == 1) {
                snprintf(path, sizeof path, "%s/%s", dir, key);
                copy_in(path, text);
                snprintf(web_copies[k][web_copy_count[k]++], WEB_COPY_NAME, "%s", key);
            }
        }
    }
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
        // The browser's memory folder has no links: a rename to a name looked at first, in one thread.
        struct stat taken;
        if (errno != EEXIST && lstat(moved_to, &taken) != 0 && rename(path, moved_to) == 0) {
            static char text[65536];
            int fd = open(moved_to, O_RDONLY);
            ssize_t n = fd >= 0 ? read(fd, text, sizeof text - 1) : -1;
            if (fd >= 0)
                close(fd);
            if (n >= 0) {
                text[n] = 0;
                if (web_kept_store(strrchr(moved_to, '/') + 1, text, 0) == 0)
                    web_kept_forget(strrchr(path, '/') + 1);
            }
            return 1;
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
    static char whole[65536];
    snprintf(whole, sizeof whole, "%.*s", len, text);
    if (web_kept_store(strrchr(path, '/') + 1, whole, 1) != 0) {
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
    for (int k = 0; k < 2; k++)
        if (!strcmp(name, web_kept_names[k]) && i >= 0 && i < web_copy_count[k]) {
            int n = snprintf(path, size, "%s/%s", WEB_KEPT_DIR, web_copies[k][i]);
            return n > 0 && n < size;
        }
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
    const char *key = strrchr(path, '/');
    web_kept_forget_copy(key ? key + 1 : path, COPY_KEPT_MS);
#else
    (void)path;
#endif
}

#endif
