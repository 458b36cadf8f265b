// The browser's platform layer: the screen is the page's canvas, the waits give the page its turn, the
// page can read how far the game has got and hold it at a pass, its touch controls press the handheld's
// buttons and its gamepads the one pad layout's (bound as on the desktop), its touch controls take the look
// the options give them, leaving the page pauses play, the music may arrive after the game has started, and
// rand() draws glibc's numbers.
#include "platform/platform.h"
#include <emscripten.h>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

enum { IDLE_WAIT_MS = 10, HOLD_WAIT_MS = 10, FILE_WAIT_MS = 10, PAGE_QUEUE = 32 };

static int idle_polls;     // empty polls in a row since the last frame wait or button; three mean a screen waits
static int idle_turns;     // turns given to the page by waiting screens, for the page to see them wait
static double woke_at;     // when the last frame wait ended, in milliseconds
static double work_ms;     // the game's own time in the last pass: from the end of one frame wait to the next
static double pass_total, work_total;   // sums over the passes timed, wait included, holds left out
static int passes_timed;
static int screen_between;                  // a screen waited since the last frame wait: that pass is not timed
static int in_play;                         // frames are running: no screen has waited since the last frame wait
static int page_queue[PAGE_QUEUE][3];       // the page's presses and releases (button, down, kind) not yet polled
static int page_first, page_count;
static SDL_Surface *screen;                 // the canvas the game draws on
static const int32_t *frames_seen, *level_seen;   // the game's pass and level, for the page

// The screen is the canvas itself, 32 bits deep whatever is asked: drawing on any other surface would be
// read back from its canvas after every blit.
SDL_Surface *open_screen(const unsigned char *icon, int icon_size, const char *title)
{
    (void)icon;   // the page has its own icon
    (void)icon_size;
    screen = SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE);
    SDL_WM_SetCaption(title, title);
    // The page reads every gamepad itself and hands its buttons in through web_pad_button (its directions
    // through web_button), pads plugged in before the click and after it alike: SDL's own reading sees only
    // the first kind.
    SDL_JoystickEventState(SDL_IGNORE);
    // The page's controls (and a pad's directions) name the handheld's buttons; their numbers are the platform's.
    EM_ASM({ Module.broteButtons = ({up: $0, left: $1, down: $2, right: $3, start: $4, select: $5, run: $6, y: $7,
                                     volup: $8, voldown: $9}); },
           BTN_UP, BTN_LEFT, BTN_DOWN, BTN_RIGHT, BTN_START, BTN_SELECT, BTN_B, BTN_Y, BTN_VOL_UP, BTN_VOL_DOWN);
    // The hands a press may come from, as the page tells them (web_hand).
    EM_ASM({ Module.broteHands = ({pad: $0, touch: $1}); }, HAND_PAD, HAND_TOUCH);
    return screen;
}

// Where the game counts its passes and keeps its level, for the page to read.
void watch_progress(const int32_t *frames, const int32_t *level)
{
    frames_seen = frames;
    level_seen = level;
}

// The game's pass count as last counted; 0 before the game tells where it keeps it.
static int32_t passes_seen(void)
{
    return frames_seen ? *frames_seen : 0;
}

// The canvas shows what is drawn on it; the page scales it.
void present_screen(void)
{
    SDL_Flip(screen);
}

// The page scales the canvas, not the game.
int screen_scale(void)
{
    return 1;
}

// Tell the page where the game is: the pass, the level, how often a screen has waited, whether it holds,
// whether frames are running (play, not a screen that waits), and the time that the passes took and worked, summed in milliseconds.
static void publish_state(int held)
{
    EM_ASM({ Module.broteState = ({frames: $0, level: $1, idle: $2, held: $3, timed: $4, pass: $5, work: $6,
                                   play: $7}); },
           passes_seen(), level_seen ? *level_seen : 0, idle_turns, held, passes_timed, pass_total, work_total, in_play);
}

// A frame's wait. The page may ask to hold the game once it reaches a pass (Module.broteHoldAt), so
// that what the canvas shows stays put, for screenshots and tests, until it moves the mark on.
void web_wait(int ms)
{
    idle_polls = 0;
    in_play = 1;
    double start = emscripten_get_now(), held_ms = 0;
    work_ms = start - woke_at;
    publish_state(0);
    if (EM_ASM_INT({ return Module.broteHoldAt <= $0 ? 1 : 0; }, passes_seen())) {
        publish_state(1);
        while (EM_ASM_INT({ return Module.broteHoldAt <= $0 ? 1 : 0; }, passes_seen()))
            emscripten_sleep(HOLD_WAIT_MS);
        held_ms = emscripten_get_now() - start;
        publish_state(0);
    }
    emscripten_sleep(ms);
    double now = emscripten_get_now();
    if (woke_at > 0 && !screen_between) {
        pass_total += now - woke_at - held_ms;
        work_total += work_ms;
        passes_timed++;
    }
    woke_at = now;
    screen_between = 0;
}

// The queue is empty. A game-loop pass meets this once before its wait, and a screen that closes once
// more before its caller's next poll; a third empty poll in a row comes from a screen that waits for a
// button, drawn, and the page must run to deliver one.
void web_idle(void)
{
    if (++idle_polls < 3)
        return;
    idle_turns++;
    screen_between = 1;
    in_play = 0;
    publish_state(0);
    emscripten_sleep(IDLE_WAIT_MS);
}

// A button reached the game: the empty polls start again from none.
void web_took_button(void)
{
    idle_polls = 0;
}

// Queue one of the page's presses or releases for the poll, as it came; a full queue drops it.
static void page_press(int button, int down, int kind)
{
    if (page_count == PAGE_QUEUE)
        return;
    int *slot = page_queue[(page_first + page_count++) % PAGE_QUEUE];
    slot[0] = button;
    slot[1] = down ? 1 : 0;
    slot[2] = kind;
}

// The page's touch controls and a pad's directions press and release the handheld's buttons here, between
// the game's polls; the poll takes them as it takes keys (web_take_button).
extern "C" EMSCRIPTEN_KEEPALIVE void web_button(int button, int down)
{
    if (button >= 0 && button < NUM_BUTTONS)
        page_press(button, down, PAGE_HANDHELD_BUTTON);
}

// A pad's buttons come from the page as buttons of the one pad layout: the poll gives them the actions the
// player's controls give them, as a desktop pad's, and the options screen can take one for an action.
extern "C" EMSCRIPTEN_KEEPALIVE void web_pad_button(int button, int down)
{
    if (button >= 0 && button <= MAX_PAD_BUTTON)
        page_press(button, down, PAGE_PAD_BUTTON);
}

// The handheld button a pad button of the one layout gives now, for the page to say what it holds; -1 none.
extern "C" EMSCRIPTEN_KEEPALIVE int web_pad_gives(int button)
{
    for (int a = 0; a < NUM_ACTIONS; a++)
        if (button != NO_PAD_BUTTON && bindings.pad[a] == button)
            return actions[a].button;
    return -1;
}

// The page's touch controls or a pad pressed last: the help screen shows the controls in that hand.
extern "C" EMSCRIPTEN_KEEPALIVE void web_hand(int hand)
{
    set_controls_in_hand(hand);
}

// The page's language (Module.broteLanguage: the player's remembered choice, else the browser's first
// language), as a language of the tables; English when the page names none of them.
int web_language(void)
{
    char code[8] = "";
    for (int i = 0; i < (int)sizeof code - 1; i++) {
        int c = EM_ASM_INT({ var l = String(Module.broteLanguage || ""); return $0 < l.length ? l.charCodeAt($0) : 0; }, i);
        if (c <= 0 || c > 127)
            break;
        code[i] = (char)c;
    }
    int l = language_by_code(code);
    return l >= 0 ? l : language_by_code("en");
}

// The oldest of the page's presses and releases, for the poll to hand to the game: its kind (a handheld
// button or a pad's), 0 when none waits.
int web_take_button(int *button, int *down)
{
    if (page_count == 0)
        return 0;
    const int *slot = page_queue[page_first];
    *button = slot[0];
    *down = slot[1];
    page_first = (page_first + 1) % PAGE_QUEUE;
    page_count--;
    return slot[2];
}

// The page is hidden or left, or a gamepad was unplugged: during play, SELECT is pressed for the player,
// and the pause screen opens at the next pass. A screen that waits (the menu, a briefing, the pause
// screen itself, which SELECT would close) is left as it is. 1 when play was paused.
extern "C" EMSCRIPTEN_KEEPALIVE int web_pause(void)
{
    if (!in_play)
        return 0;
    in_play = 0;   // one press: a second call before the pause screen opens must not close it again
    web_button(BTN_SELECT, 1);
    web_button(BTN_SELECT, 0);
    return 1;
}

// The player's settings, as the settings file's text, in the page's storage (brote.settings).
EM_JS(void, web_store_settings, (const char *text), {
    try { localStorage.setItem('brote.settings', UTF8ToString(text)); } catch (e) {}
});

// The stored settings' length in UTF-8 bytes, -1 when the page has none; web_settings_text copies them.
EM_JS(int, web_settings_length, (void), {
    var s = null;
    try { s = localStorage.getItem('brote.settings'); } catch (e) {}
    Module.broteSettingsRead = s;
    return s === null ? -1 : new TextEncoder().encode(s).length;
});

// The stored settings that web_settings_length measured into text, which has room for them and a nul.
EM_JS(void, web_settings_text, (char *text, int size), {
    var bytes = new TextEncoder().encode(Module.broteSettingsRead || "");
    HEAPU8.set(bytes.subarray(0, size - 1), text);
    HEAPU8[text + Math.min(bytes.length, size - 1)] = 0;
});

// The stored settings' whole text, nul-terminated, whatever its length, in a buffer kept until the next
// call; null when the page has none (or the room for them cannot be had).
extern "C" char *web_load_settings(void)
{
    static char *text;
    static int room;
    int n = web_settings_length();
    if (n < 0)
        return nullptr;
    if (n + 1 > room) {
        char *grown = (char *)realloc(text, (size_t)n + 1);
        if (!grown)
            return nullptr;
        text = grown;
        room = n + 1;
    }
    web_settings_text(text, n + 1);
    return text;
}

// ---- the kept files (keep.cpp): each one's text is stored whole under brote.kept.<name>, and each save
// stores it once more under a name of its own, brote.kept.<name>@<time>-<random>, which no other save writes:
// a tab that stores the file after this one without having read it yet loses nothing, since every read
// merges these copies in (keep.cpp says why). A stored name is a copy only in exactly that form, <name> a
// kept file's, <time> the save's milliseconds and <random> up to six letters and digits; any other name under
// brote.kept. (one the page never wrote) is never made a file's name, merged or removed. A text goes between
// the storage and the memory folder whole, as UTF-8 bytes: a NUL in it, or any length the storage holds.

// Bring a kept file's stored text as stored now into the memory folder dir, under its name there, and note
// the names of its copies as stored now, oldest first, for web_kept_copy (the copies an earlier lock brought
// in are taken out of the folder first). -1 when the storage cannot be read (a private window that refuses
// it), else 0.
EM_JS(int, web_kept_bring_in, (const char *dir_c, const char *name_c), {
    var dir = UTF8ToString(dir_c), name = UTF8ToString(name_c), file = 'brote.kept.' + name;
    var form = /^([0-9]{1,15})-[0-9a-z]{1,6}$/;
    var all = Module.broteKeptCopies = Module.broteKeptCopies || {};
    (all[name] || []).forEach(function (c) { if (c.brought) try { FS.unlink(dir + '/' + c.name); } catch (e) {} });
    var copies = all[name] = [];
    try {
        var s = localStorage.getItem(file);
        if (s !== null)
            FS.writeFile(dir + '/' + name, new TextEncoder().encode(s));
        for (var k = 0; k < localStorage.length; k++) {
            var key = localStorage.key(k);
            var made = key !== null && key.indexOf(file + '@') == 0 ? form.exec(key.slice(file.length + 1)) : null;
            if (made)
                copies.push({name: key.slice('brote.kept.'.length), made: parseInt(made[1], 10), brought: false});
        }
        copies.sort(function (a, b) { return a.made - b.made || (a.name < b.name ? -1 : 1); });
        return 0;
    } catch (e) { return -1; }
});

// The path in the memory folder dir of the i-th (oldest first) copy of a kept file the last lock found,
// its text brought in from the storage the first time it is asked for (stale copies by the thousand cost a
// start only their names); 1 with it, 0 past the last.
EM_JS(int, web_kept_copy, (const char *dir, const char *name, int i, char *path, int size), {
    var copies = (Module.broteKeptCopies || {})[UTF8ToString(name)] || [];
    if (i < 0 || i >= copies.length) return 0;
    var c = copies[i], p = UTF8ToString(dir) + '/' + c.name;
    if (lengthBytesUTF8(p) >= size) return 0;
    if (!c.brought) {
        c.brought = true;
        var s = null;
        try { s = localStorage.getItem('brote.kept.' + c.name); } catch (e) {}
        if (s !== null)
            FS.writeFile(p, new TextEncoder().encode(s));
    }
    stringToUTF8(p, path, size);
    return 1;
});

// Store a kept file's text (len bytes), just written at path in the memory folder, once under a copy's name
// of its own and then as the file; 0 when stored, -1 when the storage refused (private mode, quota).
EM_JS(int, web_kept_store, (const char *path, const char *text, int len), {
    try {
        var p = UTF8ToString(path), key = 'brote.kept.' + p.slice(p.lastIndexOf('/') + 1);
        var t = new TextDecoder().decode(HEAPU8.slice(text, text + len));
        var random = ('00000' + Math.floor(Math.random() * 2176782336).toString(36)).slice(-6);   // 36^6
        localStorage.setItem(key + '@' + Date.now() + '-' + random, t);
        localStorage.setItem(key, t);
        return 0;
    } catch (e) { return -1; }
});

// Move a damaged kept file in the memory folder (path) aside to the name chosen for it (moved), its stored
// text with it exactly as stored: stored under the new name, then taken from the old one. A text too large
// to be held twice (most of the storage's room), in a storage that takes writes, leaves its old name first
// and goes back to it when the new one is refused, which the room it left always takes. A file the storage
// does not hold has its bytes stored under the new name as far as the storage takes them. 1 when moved; 0
// when the new name is taken in the storage; -1 when the storage refused, and nothing moved.
EM_JS(int, web_kept_set_aside, (const char *path_c, const char *moved_c), {
    var path = UTF8ToString(path_c), moved = UTF8ToString(moved_c);
    var from = 'brote.kept.' + path.slice(path.lastIndexOf('/') + 1);
    var to = 'brote.kept.' + moved.slice(moved.lastIndexOf('/') + 1);
    var text = null;
    try {
        text = localStorage.getItem(from);
        if (localStorage.getItem(to) !== null) return 0;
        if (text === null)
            localStorage.setItem(to, new TextDecoder().decode(FS.readFile(path)));
    } catch (e) {}
    if (text !== null) {
        try {
            localStorage.setItem(to, text);
        } catch (twice) {
            try {
                localStorage.setItem(to, "");   // the storage takes a write at all: it lacks room, no more
            } catch (e) { return -1; }
            try {
                localStorage.removeItem(from);
                localStorage.setItem(to, text);
            } catch (e) {
                try { if (localStorage.getItem(from) === null) localStorage.setItem(from, text); } catch (e2) {}
                try { localStorage.removeItem(to); } catch (e2) {}
                return -1;
            }
        }
        try { localStorage.removeItem(from); } catch (e) {}
    }
    try { FS.rename(path, moved); } catch (e) { return -1; }
    return 1;
});

// Forget a stored copy (its path in the memory folder) once it is older than the given time.
EM_JS(void, web_kept_forget_copy, (const char *path, double older_than_ms), {
    try {
        var p = UTF8ToString(path), name = p.slice(p.lastIndexOf('/') + 1);
        var made = /^[^@]+@([0-9]{1,15})-[0-9a-z]{1,6}$/.exec(name);
        if (made && Date.now() - parseInt(made[1], 10) > older_than_ms)
            localStorage.removeItem('brote.kept.' + name);
    } catch (e) {}
});

// Ask the browser to keep the page's storage when it runs short of room, as it keeps installed apps'.
EM_JS(void, web_ask_persist, (void), {
    try {
        if (navigator.storage && navigator.storage.persist)
            navigator.storage.persist().then(function (granted) { Module.brotePersisted = granted; });
    } catch (e) {}
});

// The page's master volume (0 to VOLUME_STEPS) and whether it is muted, as its bar shows them; the options
// screen shows and changes the same setting.
EM_JS(int, page_volume, (int *muted), {
    var s = window.broteControls ? window.broteControls.sound() : {level: 10, muted: false};
    HEAP32[muted >> 2] = s.muted ? 1 : 0;
    return s.level;
});

// Set the page's master volume and mute, which the page keeps in its storage and shows on its bar.
EM_JS(void, set_page_volume, (int level, int muted), {
    if (window.broteControls) window.broteControls.setSound(level, muted);
});

// 1 when the page found a touch screen, where it shows its touch controls (and the options their look).
EM_JS(int, page_touch_device, (void), {
    return window.broteControls && window.broteControls.touchDevice ? 1 : 0;
});

// The page's touch controls at a size and an opacity (in percent): it fits them to the screen again.
EM_JS(void, page_touch_look, (int size, int opacity), {
    if (window.broteControls) window.broteControls.setLook(size, opacity);
});

// The page's font is baked into the program: the size picks it.
TTF_Font *open_game_font(int size)
{
    return TTF_OpenFont("gothic.ttf", size);
}

// A sound or a piece of music whose file the page has not fetched yet. SDL's mixer decodes what it loads
// and a piece played before its decoding ends starts when it ends, unless halted or replaced meanwhile; a
// late piece is such a piece whose decoding begins when its file arrives. A late sound keeps none of the
// plays asked of it before then (a shot is heard when it is fired or never); a late piece of music starts
// when it arrives. The page writes each file into the file system as it arrives and calls
// Module.broteFileArrived with its path; a piece the game has freed by then is left silent, as the mixer
// stops music that is freed.
EM_JS(int, open_late, (const char *name, int keeps_plays), {
    if (!SDL.webAudioAvailable())
        return 0;
    var late = Module.broteLate = Module.broteLate || {};
    Module.broteFileArrived = Module.broteFileArrived || function (arrived) {
        var waiting = late[arrived];
        delete late[arrived];
        if (!waiting)
            return;
        SDL.audioContext.decodeAudioData(FS.readFile(arrived).buffer, function (decoded) {
            waiting.forEach(function (piece) {
                var info = SDL.audios[piece.id];
                if (!info || info.webAudio !== piece.webAudio)
                    return;
                var ready = piece.webAudio.onDecodeComplete;
                piece.webAudio.decodedBuffer = decoded;
                piece.webAudio.onDecodeComplete = undefined;
                ready.forEach(function (start) { start(); });
            });
        });
    };
    var path = PATH_FS.resolve(UTF8ToString(name));
    var forgets = {push: function () {}, forEach: function () {}};   // plays asked for before the file: none kept
    var webAudio = {onDecodeComplete: keeps_plays ? [] : forgets};
    var id = SDL.audios.length;
    SDL.audios.push({source: path, audio: undefined, webAudio: webAudio});
    (late[path] = late[path] || []).push({id: id, webAudio: webAudio});
    return id;
});

// 1 when the page has written the file into the file system.
static int arrived(const char *name)
{
    struct stat st;
    return stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

// A file the page fetches after the game (a picture beyond the menu's), read once it has arrived: the game
// waits for it here, giving the page its turns. Its bytes are kept until the next call; the buffer grows
// to the largest file read, at a level's start or a screen's, never during play.
const unsigned char *fetched_file(const char *file, int *size)
{
    static unsigned char *bytes;
    static long room;
    *size = 0;
    while (!arrived(file))
        emscripten_sleep(FILE_WAIT_MS);
    FILE *f = fopen(file, "rb");
    if (!f)
        return nullptr;
    fseek(f, 0, SEEK_END);
    long n = ftell(f);
    fseek(f, 0, SEEK_SET);
    if (n > room) {
        unsigned char *grown = (unsigned char *)realloc(bytes, n);
        if (!grown) {
            fclose(f);
            return nullptr;
        }
        bytes = grown;
        room = n;
    }
    *size = (int)fread(bytes, 1, n, f);
    fclose(f);
    return bytes;
}

// The music comes from the page's file system under musica/, where the page writes each file as it
// arrives; one that has not arrived yet is a late piece, silent until it does.
Mix_Music *open_music(const char *name)
{
    if (arrived(name))
        return Mix_LoadMUS(name);
    return (Mix_Music *)(intptr_t)open_late(name, 1);
}

// The sounds are files of their own (sounds/*.ogg) that the page fetches after the game, as the music; one
// that has not arrived yet is a late sound, silent until it does.
Mix_Chunk *open_sound(const unsigned char *data, int size, const char *file)
{
    if (data)
        return Mix_LoadWAV_RW(SDL_RWFromConstMem(data, size), 1);
    if (arrived(file))
        return Mix_LoadWAV(file);
    return (Mix_Chunk *)(intptr_t)open_late(file, 0);
}

// The browser's C library draws other random numbers than glibc; the game draws glibc's everywhere.
extern "C" int rand(void)
{
    return glibc_rand();
}
