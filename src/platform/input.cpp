// Input: the keyboard and any gamepad turned into the handheld's button numbers, the held buttons, an
// input source (a test, a replay, the autoplayer) behind the real queue, and the waits between frames
// and on waiting screens. The handheld reads joystick 0 as it is.
#include "platform/local.h"
#include <cstdio>
#include <cstring>

static unsigned char held[NUM_BUTTONS];      // buttons held by the keyboard, a gamepad or an input source
static const InputSource *source;            // where input comes from once the real queue is empty
static SDL_Event pending[8];                 // translated events not yet handed out
static int pending_count;
SDL_Joystick *joystick;

#ifdef DESKTOP_WINDOW
static int alt_used;                         // the held Left Alt switched fullscreen: it is not running
static int unfocused_passes;                 // passes of play since the window lost the keyboard; 0: it has it
// A window that loses the keyboard during play pauses the game once it has stayed without it for these
// passes: switching to fullscreen and back loses and regains it at once on some runtimes, and pauses nothing.
enum { FOCUS_SETTLE_PASSES = 8 };
#endif
#ifdef BROTE_HANDHELD
static int hand = HAND_HANDHELD;             // the handheld's own buttons, always
#else
static int hand = HAND_KEYS;                 // the source of the last real press
#endif
#ifndef BROTE_HANDHELD
static int hat_state;                        // last d-pad position, to turn changes into press and release
static int axis_state[2];                    // -1, 0 or 1 per stick axis
#endif

// What each button does, as --help says it beside the keys that give it.
static const struct {
    int button;
    const char *use;
} button_uses[] = {
    {BTN_UP, "walk or drive up; the menu marker up"},
    {BTN_LEFT, "walk or drive left"},
    {BTN_DOWN, "walk or drive down; the menu marker down"},
    {BTN_RIGHT, "walk or drive right"},
    {BTN_Y, "fire; close the briefing and the screens"},
    {BTN_B, "run, while held"},
    {BTN_START, "confirm in the menu; abandon the game during play"},
    {BTN_SELECT, "pause, and leave the pause"},
    {BTN_VOL_UP, "volume up"},
    {BTN_VOL_DOWN, "volume down"},
};

// The keys that switch fullscreen are read by translate_event itself (F11, and Enter with Alt held).
static const char FULLSCREEN_KEYS[] = "F11, Alt+Enter";

// Print the keys by the button they give, one button to a line in the order of the button list, each
// key's name once (the browser's second codes of a key share its name), then the fullscreen keys.
void print_keys(FILE *out)
{
    int count;
    const KeyButton *keys = key_table(&count);
    for (const auto &bu : button_uses) {
        char names[96] = "";
        for (int i = 0; i < count; i++) {
            int again = 0;
            for (int j = 0; j < i; j++)
                again = again || (keys[j].button == bu.button && !strcmp(keys[j].name, keys[i].name));
            if (keys[i].button != bu.button || again)
                continue;
            if (names[0])
                strncat(names, ", ", sizeof names - strlen(names) - 1);
            strncat(names, keys[i].name, sizeof names - strlen(names) - 1);
        }
        if (names[0])
            fprintf(out, "  %-24s %s\n", names, bu.use);
    }
    fprintf(out, "  %-24s %s\n", FULLSCREEN_KEYS, "fullscreen and back");
}

static void note_button(const SDL_Event *ev);

#ifndef BROTE_HANDHELD
static int capturing;                        // the options screen waits for a control to give an action
static int captured_pad = NO_PAD_BUTTON;     // the pad button pressed meanwhile
#endif
#ifndef BROTE_HANDHELD
static AssistState assist_state;             // the toggles' own record of the player's presses
static int pass_begun;                       // a pass of play began: auto-fire's pace has not moved yet

// Queue one button event for poll_event to hand out, unless it repeats the button's current state.
static void give_button(int button, int down)
{
    if (held[button] == down || pending_count == (int)(sizeof pending / sizeof pending[0]))
        return;
    held[button] = (unsigned char)down;
    SDL_Event &ev = pending[pending_count++];
    memset(&ev, 0, sizeof ev);
    ev.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    ev.jbutton.type = ev.type;
    ev.jbutton.which = 0;
    ev.jbutton.button = (Uint8)button;
    ev.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
}

// A press or release of the player's own (a key, a pad, the page's touch controls): the assists in force
// turn it into what the game reads, which is queued.
static void queue_button(int button, int down)
{
    ButtonChange out[2];
    int n = assist_press(&assist_state, assists_in_force(), button, down, out);
    for (int i = 0; i < n; i++)
        give_button(out[i].button, out[i].down);
}

// The first look at the queue in a pass of play: auto-fire's pace moves one pass. Waiting screens move it
// not, so a fire held into a screen presses nothing there.
static void pace_assists(void)
{
    if (!pass_begun || !in_play)
        return;
    pass_begun = 0;
    ButtonChange out[2];
    int n = assist_pass(&assist_state, assists_in_force(), out);
    for (int i = 0; i < n; i++)
        give_button(out[i].button, out[i].down);
}
#endif

#ifndef BROTE_HANDHELD
// A key went down or up: the actions that have it (or, for a keypad key no action has, its twin) follow.
static void press_key(int k, int down)
{
    int found = 0;
    for (int pass = 0; pass < 2 && !found; pass++) {
        for (int a = 0; a < NUM_ACTIONS; a++)
            for (int s = 0; s < KEYS_PER_ACTION; s++)
                if (bindings.keys[a][s] == k) {
                    queue_button(actions[a].button, down);
                    found = 1;
                }
        if (!found && key_twin(k))
            k = key_twin(k);
    }
}

// A pad button in the one layout went down or up: the actions that have it follow, or, while the options
// screen waits for a control, a press is taken for it.
void pad_button_changed(int button, int down)
{
    if (down)
        hand = HAND_PAD;
    if (button >= PAD_DIRECTION_UP && button <= PAD_DIRECTION_RIGHT) {
        static const int dir_buttons[4] = {BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT};
        queue_button(dir_buttons[button - PAD_DIRECTION_UP], down);
        return;
    }
    if (capturing && down && button >= 0) {
        captured_pad = button;
        return;
    }
    for (int a = 0; a < NUM_ACTIONS; a++)
        if (button >= 0 && bindings.pad[a] == button)
            queue_button(actions[a].button, down);
}

// The d-pad as a hat: each direction that changed goes down or up.
void pad_hat_moved(int value)
{
    if (value)
        hand = HAND_PAD;
    static const int hat_bits[4][2] = {
        {SDL_HAT_UP, BTN_UP}, {SDL_HAT_LEFT, BTN_LEFT}, {SDL_HAT_DOWN, BTN_DOWN}, {SDL_HAT_RIGHT, BTN_RIGHT}};
    for (const auto &hb : hat_bits)
        if ((hat_state & hb[0]) != (value & hb[0]))
            queue_button(hb[1], (value & hb[0]) != 0);
    hat_state = value;
}

// The left stick: past the dead zone an axis holds its direction, inside it lets go, so a worn stick that
// rests a little off centre does not walk.
void pad_axis_moved(int axis, int value)
{
    if (axis < 0 || axis > 1)
        return;
    int pos = value > AXIS_DEAD_ZONE ? 1 : value < -AXIS_DEAD_ZONE ? -1 : 0;
    if (pos)
        hand = HAND_PAD;
    int minus = axis == 0 ? BTN_LEFT : BTN_UP, plus = axis == 0 ? BTN_RIGHT : BTN_DOWN;
    if (pos != axis_state[axis]) {
        if (axis_state[axis] < 0)
            queue_button(minus, 0);
        if (axis_state[axis] > 0)
            queue_button(plus, 0);
        if (pos < 0)
            queue_button(minus, 1);
        if (pos > 0)
            queue_button(plus, 1);
        axis_state[axis] = pos;
    }
}

// Every direction and button a pad holds lets go: the pad is gone.
void pad_let_go(void)
{
    pad_hat_moved(0);
    pad_axis_moved(0, 0);
    pad_axis_moved(1, 0);
    for (int a = 0; a < NUM_ACTIONS; a++)
        if (bindings.pad[a] != NO_PAD_BUTTON)
            queue_button(actions[a].button, 0);
}

#ifdef __EMSCRIPTEN__
// The page's presses waiting, in their order, until a pad button is taken for the options screen: its
// pad's buttons through pad_button_changed as the desktop's pads, its touch controls as they come.
static void take_page_presses(void)
{
    int button, down, kind;
    while (captured_pad == NO_PAD_BUTTON && (kind = web_take_button(&button, &down)) != 0) {
        if (kind == PAGE_PAD_BUTTON)
            pad_button_changed(button, down);
        else
            queue_button(button, down);
    }
}
#endif

// For the options screen: the next key or pad button pressed, taken raw (not as the action it gives now).
// 1 with *key or *pad set; -1 when Escape cancels; 0 while nothing has been pressed. Releases still reach
// the held buttons as usual.
int capture_control(int *key, int *pad)
{
    end_if_stopped();
    *key = NO_KEY_BOUND;
    *pad = NO_PAD_BUTTON;
    capturing = 1;
    captured_pad = NO_PAD_BUTTON;
#ifdef __EMSCRIPTEN__
    take_page_presses();
#else
    read_pads();
#endif
    capturing = 0;
    if (captured_pad != NO_PAD_BUTTON) {
        *pad = captured_pad;
        return 1;
    }
    SDL_Event raw, out;
    while (SDL_PollEvent(&raw)) {
        if (raw.type == SDL_QUIT)
            end_by_close();
        if (raw.type == SDL_KEYDOWN) {
            if (raw.key.keysym.sym == SDLK_ESCAPE)
                return -1;
            *key = raw.key.keysym.sym;
            return 1;
        }
        if (raw.type == SDL_JOYBUTTONDOWN) {
            *pad = pad_layout_button(raw.jbutton.button);
            if (*pad >= 0 && *pad <= MAX_PAD_BUTTON)
                return 1;
            *pad = NO_PAD_BUTTON;
        }
        translate_event(&raw, &out);
    }
    // An input source (a test) may press a key, or a pad's button by SDL's number, too.
    if (source && source->event && source->event(&raw)) {
        if (raw.type == SDL_KEYDOWN && raw.key.keysym.sym == SDLK_ESCAPE)
            return -1;
        if (raw.type == SDL_KEYDOWN) {
            *key = raw.key.keysym.sym;
            return 1;
        }
        if (raw.type == SDL_JOYBUTTONDOWN) {
            *pad = pad_layout_button(raw.jbutton.button);
            return *pad >= 0 && *pad <= MAX_PAD_BUTTON ? 1 : (*pad = NO_PAD_BUTTON, 0);
        }
        note_button(&raw);
    }
#ifdef __EMSCRIPTEN__
    web_idle();   // nothing yet: the page's turn, without which no key, touch or pad press can arrive
#endif
    return 0;
}
#endif

#if !defined(BROTE_HANDHELD) && !defined(__EMSCRIPTEN__)
// Turn the key events already in the window's queue into button events now, their held buttons changed at
// once, leaving every other event queued: an input source that presses real keys while a pass decides (the
// autoplayer) has them read in that pass, as the buttons it holds would be. Stops while the button queue
// has no room for a key's events. Returns how many key events it took.
int take_waiting_keys(void)
{
    SDL_PumpEvents();
    SDL_Event raw, out;
    int taken = 0;
    while (pending_count <= (int)(sizeof pending / sizeof pending[0]) - 2 &&
           SDL_PeepEvents(&raw, 1, SDL_GETEVENT, SDL_KEYDOWNMASK | SDL_KEYUPMASK) > 0) {
        translate_event(&raw, &out);
        taken++;
    }
    return taken;
}
#endif

#ifndef BROTE_HANDHELD
// Press and let go of a button for the player.
void press_for_player(int button)
{
    queue_button(button, 1);
    queue_button(button, 0);
}

// How many button events wait to be handed out.
int pending_buttons(void)
{
    return pending_count;
}
#endif

#if !defined(BROTE_HANDHELD) && !defined(__EMSCRIPTEN__)
// Look at the pads and the keyboard now, as the next poll would: the held buttons change at once and the
// button events wait in the queue for the game. The autoplayer's hands call it right after pressing, so the
// pass that follows finds its keys down as a player's are when they were pressed before the pass began.
void take_player_input(void)
{
    enum { PAD_ROUNDS = 12 };   // the fake pad's pace: a step, then two rounds of nothing, a few steps deep
    for (int round = 0; round < PAD_ROUNDS; round++)
        read_pads();
    SDL_Event raw, out;
    while (pending_count < (int)(sizeof pending / sizeof pending[0]) - 2 && SDL_PollEvent(&raw)) {
        if (raw.type == SDL_QUIT)
            end_by_close();
        translate_event(&raw, &out);   // what is no key nor pad is nothing to the game
    }
}
#endif

// Turn one desktop event into handheld button events (queued); returns 1 if the event passes on as it is.
int translate_event(const SDL_Event *in, SDL_Event *out)
{
    switch (in->type) {
#ifndef BROTE_HANDHELD
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        SDLKey k = in->key.keysym.sym;
        int down = in->type == SDL_KEYDOWN;
        if (down)
            hand = HAND_KEYS;
        int alt_enter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (in->key.keysym.mod & KMOD_ALT);
        if (down && (k == SDLK_F11 || alt_enter)) {
#ifdef DESKTOP_WINDOW
            // Left Alt is also the run button: the Alt of Alt+Enter lets go of it (unless Shift runs too)
            // and stays out of play until it is released.
            if (alt_enter && (in->key.keysym.mod & KMOD_LALT)) {
                alt_used = 1;
                if (!(in->key.keysym.mod & KMOD_LSHIFT))
                    queue_button(BTN_B, 0);
            }
            if (window)
                toggle_fullscreen();
#endif
            return 0;
        }
#ifdef DESKTOP_WINDOW
        if (k == SDLK_LALT && alt_used) {
            alt_used = down;
            return 0;
        }
#endif
        press_key(k, down);
        return 0;
    }
    case SDL_JOYHATMOTION:
        pad_hat_moved(in->jhat.value);
        return 0;
    case SDL_JOYAXISMOTION:
        pad_axis_moved(in->jaxis.axis, in->jaxis.value);
        return 0;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        pad_button_changed(pad_layout_button(in->jbutton.button), in->type == SDL_JOYBUTTONDOWN);
        return 0;
    // The window's life and the mouse are nothing to the game, and runtimes differ in when they send them
    // (sdl12-compat over newer SDLs sends focus events when the window switches to fullscreen and back):
    // they stop here, so the game sees the same events on every runtime. Only a keyboard lost during play
    // counts: it pauses the game a few passes on, unless it came back meanwhile (update_buttons).
    case SDL_ACTIVEEVENT:
#ifdef DESKTOP_WINDOW
        if (in->active.state & SDL_APPINPUTFOCUS)
            unfocused_passes = !in->active.gain && in_play ? 1 : 0;
#endif
        return 0;
    case SDL_VIDEORESIZE:
    case SDL_SYSWMEVENT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_JOYBALLMOTION:
        return 0;
    case SDL_VIDEOEXPOSE:
#ifdef DESKTOP_WINDOW
        shown_whole = 0;   // the window's pixels may be gone: draw all of them
#endif
        present_screen();
        return 0;
#endif
    default:
        *out = *in;
        return 1;
    }
}

// Keep the held table in step with a button event handed to the game.
static void note_button(const SDL_Event *ev)
{
    if ((ev->type == SDL_JOYBUTTONDOWN || ev->type == SDL_JOYBUTTONUP) && ev->jbutton.button < NUM_BUTTONS)
        held[ev->jbutton.button] = ev->type == SDL_JOYBUTTONDOWN;
}

// Take the next event, as SDL_PollEvent does, with desktop controls already turned into button events.
int poll_event(SDL_Event *ev)
{
    end_if_stopped();
#ifdef BROTE_X11
    if (window_gone)
        end_by_close();   // destroyed by another client: leave as a close does
#endif
    if (!ev)
        return pending_count > 0 || SDL_PollEvent(nullptr);
#ifndef BROTE_HANDHELD
    pace_assists();
#endif
    for (;;) {
        if (pending_count > 0) {
            *ev = pending[0];
            memmove(pending, pending + 1, --pending_count * sizeof pending[0]);
#ifdef __EMSCRIPTEN__
            web_took_button();
#endif
#ifndef BROTE_HANDHELD
            record_device_event(ev);
#endif
            return 1;
        }
        SDL_Event raw;
#ifdef __EMSCRIPTEN__
        // The page's touch controls and gamepads come first, turned into button events here, at the poll,
        // as a key's are: the held buttons change when the game takes the event. A pad's button goes through
        // the player's controls as a desktop pad's does.
        int button, down, kind = web_take_button(&button, &down);
        if (kind == PAGE_PAD_BUTTON) {
            pad_button_changed(button, down);
            continue;
        }
        if (kind) {
            queue_button(button, down);
            continue;
        }
#endif
#if !defined(BROTE_HANDHELD) && !defined(__EMSCRIPTEN__)
        // A pad's changes since the last look, and now and then whether one came or went.
        if (read_pads())
            continue;
#endif
        if (!SDL_PollEvent(&raw))
            break;
#ifndef BROTE_HANDHELD
        // Closing the window leaves the game from wherever it is, through the normal exit path.
        if (raw.type == SDL_QUIT)
            end_by_close();
#endif
        if (translate_event(&raw, ev)) {
#ifdef BROTE_HANDHELD
            note_button(ev);
#endif
            return 1;
        }
    }
    if (source && source->event && source->event(ev)) {
        note_button(ev);
        return 1;
    }
#ifdef __EMSCRIPTEN__
    web_idle();
#endif
    return 0;
}

// Refresh the joystick for this pass and let an input source set the buttons it holds. Only the handheld
// reads the joystick's state (the desktop keeps its own from events), and SDL_JoystickUpdate walks a table
// that exists only while the joystick subsystem is up.
void update_buttons(void)
{
#ifdef BROTE_HANDHELD
    if (SDL_WasInit(SDL_INIT_JOYSTICK))
        SDL_JoystickUpdate();
#else
    pass_begun = 1;
#endif
#ifdef DESKTOP_WINDOW
    if (unfocused_passes && ++unfocused_passes > FOCUS_SETTLE_PASSES) {
        unfocused_passes = 0;
        press_for_player(BTN_SELECT);   // the pause screen, which the player finds on coming back
    }
#endif
    if (source && source->frame)
        source->frame();
}

// 1 while a button is held, by the keyboard, a gamepad, an input source or the handheld.
int button_held(int button)
{
    if (button < 0 || button >= NUM_BUTTONS)
        return 0;
#ifdef BROTE_HANDHELD
    if (joystick && SDL_JoystickGetButton(joystick, button))
        return 1;
#endif
    return held[button];
}

// Hold or let go of a button, for input sources.
void set_button_held(int button, int down)
{
    if (button >= 0 && button < NUM_BUTTONS)
        held[button] = down ? 1 : 0;
}

// Take input from another source once the queue is empty; every button starts released.
void set_input_source(const InputSource *src)
{
    source = src;
    pending_count = 0;
    memset(held, 0, sizeof held);
#ifndef BROTE_HANDHELD
    assist_state = AssistState{};
#endif
}

int real_time = 1;   // headless runs skip the waits; the game counts frames, not time
int in_play;         // 1 while frames run, 0 while a screen waits for a button

// Wait between frames, unless the run is headless.
void wait_ms(int ms)
{
    in_play = 1;
#ifdef __EMSCRIPTEN__
    if (real_time)
        web_wait(ms);
#else
    if (real_time)
        SDL_Delay(ms);
#endif
}

// A waiting screen found nothing to do. On the desktop it rests 10 ms, so an idle menu costs next to no
// CPU and still answers a press at once; headless runs and the handheld poll on without a pause, and the
// browser already gives the page its turn when a screen waits.
void wait_for_input(void)
{
#ifdef DESKTOP_WINDOW
    if (real_time)
        SDL_Delay(10);
#endif
}

// Wait for the next button press and give its button; everything else that comes is passed over. The menus
// and screens that read one press at a time take them here.
int next_press(void)
{
    SDL_Event ev;
    for (;;) {
        if (!poll_event(&ev)) {
            wait_for_input();
            continue;
        }
        if (ev.type == SDL_JOYBUTTONDOWN)
            return ev.jbutton.button;
    }
}

// Wait until the leave button has been pressed and the queue has run empty, handing every button press on
// the way to on_press (when given): presses queued behind the leave button still count, and are used up here.
void wait_for_button(int leave, void (*on_press)(int button))
{
    int left = 0;
    in_play = 0;
    SDL_Event ev;
    for (;;) {
        if (!poll_event(&ev)) {
            if (left)
                return;
            wait_for_input();
            continue;
        }
        if (ev.type != SDL_JOYBUTTONDOWN)
            continue;
        if (ev.jbutton.button == leave)
            left = 1;
        if (on_press)
            on_press(ev.jbutton.button);
    }
}

#ifndef __EMSCRIPTEN__
// Only the browser's page reads how far play has got.
void watch_progress(const int32_t *frames, const int32_t *level)
{
    (void)frames;
    (void)level;
}
#endif

// Switch the frame waits on or off.
void set_real_time(int on)
{
    real_time = on;
}

// The hand the controls are in: the source of the last real press, for the help screen.
int controls_in_hand(void)
{
    return hand;
}

// The browser's page tells whether its touch controls or a pad pressed; tests set a hand directly. The
// handheld's buttons stay its own.
void set_controls_in_hand(int h)
{
#ifndef BROTE_HANDHELD
    if (h >= HAND_KEYS && h < HAND_HANDHELD)
        hand = h;
#else
    (void)h;
#endif
}
