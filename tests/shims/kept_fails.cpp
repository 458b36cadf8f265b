// A test shim preloaded into one of the game's programs: the folder of kept data behaves as read-only
// (KEPT_FAILS=readonly: no temporary file can be made there) or the disk as full (KEPT_FAILS=full: writes
// to a temporary file of kept data fail with ENOSPC), which a test running as root cannot arrange with
// permissions alone. Everything else goes through untouched.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>
#include <cstdio>

// 1 when KEPT_FAILS names this failure.
static int failing(const char *what)
{
    const char *f = getenv("KEPT_FAILS");
    return f && !strcmp(f, what);
}

// 1 when a descriptor is a temporary file of the kept data (its name holds ".new-").
static int kept_temporary(int fd)
{
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return 0;
    target[n] = 0;
    return strstr(target, "/brote/") && strstr(target, ".new-");
}

extern "C" int mkstemp(char *templ)
{
    static int (*real_mkstemp)(char *);
    if (!real_mkstemp)
        real_mkstemp = (int (*)(char *))dlsym(RTLD_NEXT, "mkstemp");
    if (failing("readonly") && strstr(templ, "/brote/")) {
        errno = EROFS;
        return -1;
    }
    return real_mkstemp(templ);
}

extern "C" ssize_t write(int fd, const void *buf, size_t n)
{
    static ssize_t (*real_write)(int, const void *, size_t);
    if (!real_write)
        real_write = (ssize_t(*)(int, const void *, size_t))dlsym(RTLD_NEXT, "write");
    if (failing("full") && kept_temporary(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real_write(fd, buf, n);
}
