// Recording and replaying input. The file is a header ("BRTREC" and a version byte) and a stream of
// one-byte codes with varint operands: a pass (with the held buttons when they change), a button
// pressed or released, a quit, and a run of empty answers.
#include "shell/platform.h"
#include <cstdio>
#include <cstring>

enum {
    REC_END = 0, REC_FRAME = 1, REC_FRAME_HELD = 2, REC_DOWN = 3, REC_UP = 4, REC_QUIT = 5, REC_EMPTY = 6,
};
static const char REC_MAGIC[6] = {'B', 'R', 'T', 'R', 'E', 'C'};
static const int REC_VERSION = 1;

static FILE *rec_file;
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

static const InputSource recorder = {rec_frame, rec_event};

// Start recording what another input source gives the game.
int record_start(const InputSource *inner, const char *path)
{
    rec_file = fopen(path, "wb");
    if (!rec_file)
        return -1;
    fwrite(REC_MAGIC, 1, sizeof REC_MAGIC, rec_file);
    fputc(REC_VERSION, rec_file);
    rec_inner = inner;
    rec_held = 0;
    rec_empties = 0;
    set_input_source(&recorder);
    return 0;
}

// End the recording and close its file.
int record_finish(void)
{
    if (!rec_file)
        return -1;
    flush_empties();
    fputc(REC_END, rec_file);
    int r = fclose(rec_file);
    rec_file = nullptr;
    return r == 0 ? 0 : -1;
}

// ---- replay

static unsigned char *rp_data;
static long rp_size, rp_pos;
static unsigned long rp_empties;   // empty answers still to give before the next code
static int rp_frames;
static void (*rp_hook)(int);
static void (*rp_lost_hook)(void);
static long rp_stalled;   // answers or passes since the recording ran out or the game left it

// A game that behaves differently from the recorded one asks for input the recording does not have:
// after long enough it is reported, instead of waiting for ever in a screen or playing on alone.
enum { STALLED_ANSWERS = 5000000, STALLED_PASSES = 20000 };

static void note_stall(long limit)
{
    if (++rp_stalled > limit && rp_lost_hook) {
        rp_stalled = 0;
        rp_lost_hook();
    }
}

// Read a number written by put_varint.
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

// Load a recording and feed it to the game from now on.
int replay_start(const char *path)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return -1;
    fseek(f, 0, SEEK_END);
    long size = ftell(f);
    fseek(f, 0, SEEK_SET);
    delete[] rp_data;
    rp_data = new unsigned char[size > 0 ? size : 1];
    rp_size = (long)fread(rp_data, 1, size, f);
    fclose(f);
    if (rp_size < 7 || memcmp(rp_data, REC_MAGIC, sizeof REC_MAGIC) != 0 || rp_data[6] != REC_VERSION)
        return -1;
    rp_pos = 7;
    rp_empties = 0;
    rp_frames = 0;
    rp_stalled = 0;
    set_input_source(&replayer);
    return 0;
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
