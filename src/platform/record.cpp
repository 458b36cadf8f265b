// Recording and replaying input. The file is a header ("BRTREC" and a version byte) and a stream of
// one-byte codes with varint operands: a pass (with the held buttons when they change), a button
// pressed or released (by the recorded source, or by the keys or a pad), a quit, and a run of empty answers.
#include "platform/local.h"
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

enum {
    REC_END = 0, REC_FRAME = 1, REC_FRAME_HELD = 2, REC_DOWN = 3, REC_UP = 4, REC_QUIT = 5, REC_EMPTY = 6,
};
static const char REC_MAGIC[6] = {'B', 'R', 'T', 'R', 'E', 'C'};
static const int REC_VERSION = 1;

static FILE *rec_file;
static char rec_path[512];         // for the message when a recording is left incomplete
static const InputSource *rec_inner;
static unsigned rec_held;          // held buttons written with the last pass
static unsigned long rec_empties;  // empty answers not written yet

// Write a number in seven-bit groups, lowest first.
static void put_varint(unsigned long v)
{
    while (v >= 0x80) {
        fputc((int)(v & 0x7f) | 0x80, rec_file);
        v >>= 7;
    }
    fputc((int)v, rec_file);
}

// Write the empty answers counted so far as one run.
static void flush_empties(void)
{
    if (rec_empties) {
        fputc(REC_EMPTY, rec_file);
        put_varint(rec_empties);
        rec_empties = 0;
    }
}

// The held buttons as a bit mask.
static unsigned held_mask(void)
{
    unsigned m = 0;
    for (int b = 0; b < NUM_BUTTONS; b++)
        if (button_held(b))
            m |= 1u << b;
    return m;
}

// A pass: let the recorded source decide, then write what it holds.
static void rec_frame(void)
{
    if (rec_inner->frame)
        rec_inner->frame();
    flush_empties();
    unsigned m = held_mask();
    if (m == rec_held) {
        fputc(REC_FRAME, rec_file);
    } else {
        fputc(REC_FRAME_HELD, rec_file);
        put_varint(m);
        rec_held = m;
    }
}

// An answer of the recorded source, written as it is given.
static int rec_event(SDL_Event *ev)
{
    if (!rec_inner->event || !rec_inner->event(ev)) {
        rec_empties++;
        return 0;
    }
    flush_empties();
    if (ev->type == SDL_QUIT) {
        fputc(REC_QUIT, rec_file);
    } else if (ev->type == SDL_JOYBUTTONDOWN || ev->type == SDL_JOYBUTTONUP) {
        fputc(ev->type == SDL_JOYBUTTONDOWN ? REC_DOWN : REC_UP, rec_file);
        put_varint(ev->jbutton.button);
    }
    return 1;
}

#ifndef BROTE_HANDHELD
// A button event the game took from the keys or a pad rather than from the recorded source: written as the
// source's answers are, so a run played on real keys replays as it went.
void record_device_event(const SDL_Event *ev)
{
    if (!rec_file || (ev->type != SDL_JOYBUTTONDOWN && ev->type != SDL_JOYBUTTONUP))
        return;
    flush_empties();
    fputc(ev->type == SDL_JOYBUTTONDOWN ? REC_DOWN : REC_UP, rec_file);
    put_varint(ev->jbutton.button);
}
#endif

static const InputSource recorder = {rec_frame, rec_event};

// Start recording what another input source gives the game. The header is written through at once, so
// a file that cannot be written (a full disk, /dev/full) is refused before the run, with errno set.
int record_start(const InputSource *inner, const char *path)
{
    rec_file = fopen(path, "wb");
    if (!rec_file)
        return -1;
    fwrite(REC_MAGIC, 1, sizeof REC_MAGIC, rec_file);
    fputc(REC_VERSION, rec_file);
    if (fflush(rec_file) != 0) {
        int e = errno;
        fclose(rec_file);
        rec_file = nullptr;
        errno = e;
        return -1;
    }
    snprintf(rec_path, sizeof rec_path, "%s", path);
    rec_inner = inner;
    rec_held = 0;
    rec_empties = 0;
    set_input_source(&recorder);
    return 0;
}

// End the recording and close its file; -1 with errno set when any of it could not be written.
int record_finish(void)
{
    if (!rec_file)
        return -1;
    flush_empties();
    fputc(REC_END, rec_file);
    errno = 0;
    int failed = fflush(rec_file) != 0 || ferror(rec_file);
    failed |= fclose(rec_file) != 0;
    rec_file = nullptr;
    if (failed && errno == 0)
        errno = EIO;
    return failed ? -1 : 0;
}

// The run is cut short (a signal, the window closed): close the recording as far as it goes, without its
// end mark, and say that it is incomplete. Returns 1 if a recording was open.
int record_abandon(void)
{
    if (!rec_file)
        return 0;
    flush_empties();
    fclose(rec_file);
    rec_file = nullptr;
    fprintf(stderr, "%s: %s: the recording is incomplete (no end mark): the run was cut short\n",
            program_name(), rec_path);
    return 1;
}

// ---- replay

static unsigned char *rp_data;
static long rp_size, rp_pos;
static unsigned long rp_empties;   // empty answers still to give before the next code
static int rp_frames;
static void (*rp_hook)(int);
static void (*rp_lost_hook)(void);
static long rp_stalled;   // answers or passes since the recording ran out or the game left it
static char rp_problem[160];   // why the last recording was refused

// A game that behaves differently from the recorded one asks for input the recording does not have:
// after long enough it is reported, instead of waiting for ever in a screen or playing on alone.
enum { STALLED_ANSWERS = 5000000, STALLED_PASSES = 20000 };

// Limits that no recording made by the recorder comes near (a whole play-through is some 33 KB, with
// runs of 3 empty answers): a file beyond them is refused before anything is read or played.
enum {
    MAX_RECORDING = 16 << 20,     // bytes
    MAX_RUN = 1 << 20,            // empty answers in one run (hours of waiting on a screen)
    MAX_EMPTIES = 1 << 24,        // empty answers in the whole recording
    MAX_VARINT = 4,               // bytes of a number: every operand is below 2^28
};

static void note_stall(long limit)
{
    if (++rp_stalled > limit && rp_lost_hook) {
        rp_stalled = 0;
        rp_lost_hook();
    }
}

// Read a number written by put_varint; only ever called on data that check_recording has accepted.
static unsigned long get_varint(void)
{
    unsigned long v = 0;
    for (int shift = 0; rp_pos < rp_size; shift += 7) {
        int c = rp_data[rp_pos++];
        v |= (unsigned long)(c & 0x7f) << shift;
        if (!(c & 0x80))
            break;
    }
    return v;
}

// The start of a pass: the recording must be at a pass mark too; its held buttons are applied.
static void rp_frame(void)
{
    rp_frames++;
    if (rp_hook)
        rp_hook(rp_frames);
    rp_empties = 0;
    int code = rp_pos < rp_size ? rp_data[rp_pos] : (int)REC_END;
    if (code != REC_FRAME && code != REC_FRAME_HELD) {
        note_stall(STALLED_PASSES);   // the game has left the recorded path
        return;
    }
    rp_stalled = 0;
    rp_pos++;
    if (code == REC_FRAME_HELD) {
        unsigned m = (unsigned)get_varint();
        for (int b = 0; b < NUM_BUTTONS; b++)
            set_button_held(b, (m >> b) & 1);
    }
}

// The next recorded answer: an event, or nothing where the original gave nothing.
static int rp_event(SDL_Event *ev)
{
    if (rp_empties > 0) {
        rp_empties--;
        return 0;
    }
    if (rp_pos >= rp_size) {
        note_stall(STALLED_ANSWERS);
        return 0;
    }
    int code = rp_data[rp_pos];
    memset(ev, 0, sizeof *ev);
    switch (code) {
    case REC_EMPTY:
        rp_pos++;
        rp_empties = get_varint() - 1;
        return 0;
    case REC_QUIT:
        rp_pos++;
        ev->type = SDL_QUIT;
        return 1;
    case REC_DOWN:
    case REC_UP:
        rp_pos++;
        ev->type = code == REC_DOWN ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        ev->jbutton.type = ev->type;
        ev->jbutton.button = (Uint8)get_varint();
        ev->jbutton.state = code == REC_DOWN ? SDL_PRESSED : SDL_RELEASED;
        return 1;
    case REC_END:
        rp_pos = rp_size;
        return 0;
    default:
        note_stall(STALLED_ANSWERS);   // a pass mark: the original asked nothing more before its next pass
        return 0;
    }
}

static const InputSource replayer = {rp_frame, rp_event};

// Note why a recording is refused; returns -1 for the caller to pass on.
__attribute__((format(printf, 1, 2))) static int refuse(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(rp_problem, sizeof rp_problem, fmt, ap);
    va_end(ap);
    return -1;
}

// The largest value each code's operand may take (0: the code has none).
static unsigned long operand_limit(int code)
{
    switch (code) {
    case REC_FRAME_HELD:
        return (1ul << NUM_BUTTONS) - 1;
    case REC_DOWN:
    case REC_UP:
        return 255;
    case REC_EMPTY:
        return MAX_RUN;
    default:
        return 0;
    }
}

// Walk the whole recording before playing any of it: every code known, every number short and in range,
// the end mark last. A recording that passes can only end, never spin or read past its end.
static int check_recording(const unsigned char *d, long size)
{
    if (size < (long)sizeof REC_MAGIC + 1 || memcmp(d, REC_MAGIC, sizeof REC_MAGIC) != 0)
        return refuse("not a recording of this game");
    if (d[sizeof REC_MAGIC] != REC_VERSION)
        return refuse("a recording of version %d; this game plays version %d", d[sizeof REC_MAGIC], REC_VERSION);
    unsigned long empties = 0;
    for (long pos = sizeof REC_MAGIC + 1; pos < size;) {
        long at = pos;
        int code = d[pos++];
        if (code == REC_END) {
            if (pos != size)
                return refuse("damaged: %ld bytes after the end mark", size - pos);
            return 0;
        }
        if (code > REC_EMPTY)
            return refuse("damaged at byte %ld: unknown code %d", at, code);
        unsigned long limit = operand_limit(code);
        if (limit == 0)
            continue;
        unsigned long v = 0;
        int len = 0;
        for (;; len++) {
            if (pos >= size)
                return refuse("incomplete: cut short after %ld bytes, without its end mark", size);
            if (len == MAX_VARINT)
                return refuse("damaged at byte %ld: a number longer than %d bytes", at, (int)MAX_VARINT);
            int c = d[pos++];
            v |= (unsigned long)(c & 0x7f) << (7 * len);
            if (!(c & 0x80))
                break;
        }
        if (v > limit || (code == REC_EMPTY && v == 0))
            return refuse("damaged at byte %ld: the number %lu is out of range", at, v);
        if (code == REC_EMPTY && (empties += v) > MAX_EMPTIES)
            return refuse("damaged at byte %ld: more than %d empty answers in all", at, (int)MAX_EMPTIES);
    }
    return refuse("incomplete: cut short after %ld bytes, without its end mark", size);
}

// Read a whole recording into memory: only a regular file (a pipe or a FIFO with no writer would block
// for ever) of a sensible size.
static int read_recording(const char *path)
{
    struct stat st;
    int fd = open_regular_file(path);
    if (fd < 0)
        return refuse(errno == EINVAL ? "not a regular file" : "cannot be opened: %s", strerror(errno));
    if (fstat(fd, &st) != 0)
        st.st_size = 0;
    if (st.st_size > MAX_RECORDING) {
        close(fd);
        return refuse("%ld bytes: longer than any recording (at most %d)", (long)st.st_size, (int)MAX_RECORDING);
    }
    delete[] rp_data;
    rp_data = new unsigned char[st.st_size > 0 ? st.st_size : 1];
    long got = 0;
    while (got < st.st_size) {
        ssize_t n = read(fd, rp_data + got, st.st_size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    close(fd);
    rp_size = got;
    return 0;
}

// Load a recording and feed it to the game from now on; on refusal replay_problem says why.
int replay_start(const char *path)
{
    rp_problem[0] = '\0';
    rp_size = 0;
    if (read_recording(path) != 0 || check_recording(rp_data, rp_size) != 0)
        return -1;
    rp_pos = 7;
    rp_empties = 0;
    rp_frames = 0;
    rp_stalled = 0;
    set_input_source(&replayer);
    return 0;
}

// Why replay_start refused the last recording.
const char *replay_problem(void)
{
    return rp_problem;
}

// 1 once every recorded answer has been given.
int replay_finished(void)
{
    return rp_empties == 0 && (rp_pos >= rp_size || rp_data[rp_pos] == REC_END);
}

// Passes replayed so far.
int replay_frames(void)
{
    return rp_frames;
}

// Have a routine called at the start of every replayed pass.
void set_replay_frame_hook(void (*hook)(int frame))
{
    rp_hook = hook;
}

// Have a routine called when the game no longer follows the recording.
void set_replay_lost_hook(void (*hook)(void))
{
    rp_lost_hook = hook;
}
