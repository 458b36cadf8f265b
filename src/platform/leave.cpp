// The ways out: stop signals caught and turned into a clean end at the next poll, a closed window, and
// the last step, where the handheld hands the machine back to its launcher and the desktop simply ends.
#include "platform/local.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#ifndef __EMSCRIPTEN__
static volatile sig_atomic_t stop_signal;    // set by the signal handler, read wherever events are polled

// The signals that ask the program to end, and their names for the message.
struct StopSignal {
    int sig;
    const char *name;
};
static const StopSignal stop_signals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

// Only note the signal: everything else happens at the next poll, outside the handler.
static void note_stop_signal(int sig)
{
    stop_signal = sig;
}

// Installed before SDL starts, so SDL keeps these handlers instead of its own, which pushes a quit event
// from inside the signal and can deadlock on the event queue's lock. A signal the program was started
// with ignored stays ignored; a second signal during the wind-down ends the process at once.
void catch_stop_signals(void)
{
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = note_stop_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const StopSignal &s : stop_signals) {
        struct sigaction old;
        if (sigaction(s.sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        sigaction(s.sig, &sa, nullptr);
    }
}

// A stop signal arrived: wind down as the exit does. The desktop then ends by the same signal, so
// whoever started the program sees why; the handheld takes its usual way out to the launcher.
static void end_by_signal(int sig)
{
    const char *name = "a signal";
    for (const StopSignal &s : stop_signals)
        if (s.sig == sig)
            name = s.name;
    record_abandon();
#ifdef BROTE_HANDHELD
    (void)name;
    exit(leave_program());
#else
    fprintf(stderr, "%s: stopped by %s\n", program_name(), name);
    shut_down(0);
    signal(sig, SIG_DFL);
    raise(sig);
    _exit(128 + sig);
#endif
}
#else
// A page has no signals to catch.
void catch_stop_signals(void)
{
}
#endif

static char launcher_dir[256] = "/usr/gp2x";
static char launcher_path[280] = "/usr/gp2x/gp2xmenu";

// Point the hand-over at another launcher folder; the path is made here, so the hand-over itself makes
// only the two system calls.
void set_launcher_dir(const char *dir)
{
    snprintf(launcher_dir, sizeof launcher_dir, "%s", dir);
    snprintf(launcher_path, sizeof launcher_path, "%s/gp2xmenu", launcher_dir);
}

// Hand the handheld back to its launcher: change to its folder and replace the process with it.
int run_launcher(void)
{
    if (chdir(launcher_dir) != 0) {
        // No launcher folder on this system: the exec below fails too and the program ends with 0.
    }
    execl(launcher_path, launcher_path, (char *)nullptr);
    return 0;
}

// The last step of the way out. Only the handheld has a launcher to give the machine back to; the
// desktop game ends with status 0.
int hand_over(void)
{
#ifdef BROTE_HANDHELD
    return run_launcher();
#else
    return 0;
#endif
}

// Close what start-up opened, the sound first, before the process ends; every way out of the game and of
// the tools comes through here. The mixer's device runs a thread of SDL's that calls the mixer until the
// device is closed: left open, under sdl12-compat it goes on calling through libraries that the process's
// end has already finalised, and the process dies at exit. Returns status, so that a program can end with
// `return shut_down(status)` and a routine with `exit(shut_down(status))`.
int shut_down(int status)
{
    close_audio();
    TTF_Quit();
    SDL_Quit();
    return status;
}

// The way out: shut the libraries down, then the handheld hands over to its launcher (returning only if
// that fails) and the desktop simply ends. Returns the exit status.
int leave_program(void)
{
    shut_down(0);
    return hand_over();
}

#ifndef BROTE_HANDHELD
static int close_status;   // exit status when the window is closed

// Tools whose run a closed window cuts short end with a failure; the game ends normally.
void set_close_status(int status)
{
    close_status = status;
}

// The window was closed: leave from wherever the program polls, through the normal way out. A run cut
// short says so, and an open recording is left incomplete.
void end_by_close(void)
{
    int cut = record_abandon();
    if (close_status != 0)
        fprintf(stderr, "%s: the window was closed before the run ended\n", program_name());
    int status = leave_program();
    exit(close_status != 0 ? close_status : cut ? 1 : status);
}
#else
// The handheld has no window to close.
void set_close_status(int)
{
}
#endif

// Poll for a stop signal alone: poll_event does it, and so must any long work that never polls.
void end_if_stopped(void)
{
#ifndef __EMSCRIPTEN__
    if (stop_signal)
        end_by_signal(stop_signal);
#endif
}
