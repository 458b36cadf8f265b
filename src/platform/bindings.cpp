// The player's controls: the actions, the keys and pad button each one has by default, SDL's key names, and
// giving a key or a button to an action (the action that had it takes the old one in exchange).
#include "platform/platform.h"
#include <cctype>
#include <cstdio>
#include <strings.h>

// The actions in the order the options screen lists them, with the handheld button each stands for.
const ActionInfo actions[NUM_ACTIONS] = {
    {"up", BTN_UP},       {"down", BTN_DOWN}, {"left", BTN_LEFT},     {"right", BTN_RIGHT},
    {"fire", BTN_Y},      {"run", BTN_B},     {"start", BTN_START},   {"select", BTN_SELECT},
    {"volume_up", BTN_VOL_UP}, {"volume_down", BTN_VOL_DOWN},
};

// The keys and pad buttons the game has always had. The keypad's Enter, + and - are not here: a keypad
// key that no action has acts as its main-row twin (input.cpp), so they keep working without a slot.
const Bindings DEFAULT_BINDINGS = {
    {
        {SDLK_UP, NO_KEY_BOUND},     {SDLK_DOWN, NO_KEY_BOUND},  {SDLK_LEFT, NO_KEY_BOUND},
        {SDLK_RIGHT, NO_KEY_BOUND},  {SDLK_LCTRL, SDLK_SPACE},   {SDLK_LSHIFT, SDLK_LALT},
        {SDLK_RETURN, NO_KEY_BOUND}, {SDLK_ESCAPE, NO_KEY_BOUND}, {SDLK_PLUS, SDLK_EQUALS},
        {SDLK_MINUS, NO_KEY_BOUND},
    },
    {NO_PAD_BUTTON, NO_PAD_BUTTON, NO_PAD_BUTTON, NO_PAD_BUTTON, 0, 1, 7, 6, 5, 4},
};

Bindings bindings = DEFAULT_BINDINGS;

#ifdef __EMSCRIPTEN__
// The browser's SDL numbers the keys below 128 as SDL 1.2 does, and the others by their scan codes: these
// are the others a player may choose, each with the number SDL 1.2 gives the same key, whose baked name
// it then takes.
struct KeyTwin {
    int browser_key, sdl12_key;
};
enum {
    SDL12_KP0 = 256, SDL12_KP_PERIOD = 266, SDL12_KP_DIVIDE, SDL12_KP_MULTIPLY, SDL12_KP_MINUS, SDL12_KP_PLUS,
    SDL12_KP_ENTER, SDL12_UP = 273, SDL12_DOWN, SDL12_RIGHT, SDL12_LEFT, SDL12_INSERT, SDL12_HOME, SDL12_END,
    SDL12_PAGEUP, SDL12_PAGEDOWN, SDL12_F1, SDL12_CAPSLOCK = 301, SDL12_RSHIFT = 303, SDL12_LSHIFT, SDL12_RCTRL,
    SDL12_LCTRL, SDL12_RALT, SDL12_LALT,
};
static const KeyTwin browser_keys[] = {
    {SDLK_UP, SDL12_UP}, {SDLK_DOWN, SDL12_DOWN}, {SDLK_RIGHT, SDL12_RIGHT}, {SDLK_LEFT, SDL12_LEFT},
    {SDLK_INSERT, SDL12_INSERT}, {SDLK_HOME, SDL12_HOME}, {SDLK_END, SDL12_END}, {SDLK_PAGEUP, SDL12_PAGEUP},
    {SDLK_PAGEDOWN, SDL12_PAGEDOWN}, {SDLK_CAPSLOCK, SDL12_CAPSLOCK}, {SDLK_RSHIFT, SDL12_RSHIFT},
    {SDLK_LSHIFT, SDL12_LSHIFT}, {SDLK_RCTRL, SDL12_RCTRL}, {SDLK_LCTRL, SDL12_LCTRL}, {SDLK_RALT, SDL12_RALT},
    {SDLK_LALT, SDL12_LALT}, {SDLK_KP_PERIOD, SDL12_KP_PERIOD}, {SDLK_KP_DIVIDE, SDL12_KP_DIVIDE},
    {SDLK_KP_MULTIPLY, SDL12_KP_MULTIPLY}, {SDLK_KP_MINUS, SDL12_KP_MINUS}, {SDLK_KP_PLUS, SDL12_KP_PLUS},
    {SDLK_KP_ENTER, SDL12_KP_ENTER}, {SDLK_KP_0, SDL12_KP0}, {SDLK_KP_1, SDL12_KP0 + 1}, {SDLK_KP_2, SDL12_KP0 + 2},
    {SDLK_KP_3, SDL12_KP0 + 3}, {SDLK_KP_4, SDL12_KP0 + 4}, {SDLK_KP_5, SDL12_KP0 + 5}, {SDLK_KP_6, SDL12_KP0 + 6},
    {SDLK_KP_7, SDL12_KP0 + 7}, {SDLK_KP_8, SDL12_KP0 + 8}, {SDLK_KP_9, SDL12_KP0 + 9},
    {SDLK_F1, SDL12_F1}, {SDLK_F2, SDL12_F1 + 1}, {SDLK_F3, SDL12_F1 + 2}, {SDLK_F4, SDL12_F1 + 3},
    {SDLK_F5, SDL12_F1 + 4}, {SDLK_F6, SDL12_F1 + 5}, {SDLK_F7, SDL12_F1 + 6}, {SDLK_F8, SDL12_F1 + 7},
    {SDLK_F9, SDL12_F1 + 8}, {SDLK_F10, SDL12_F1 + 9}, {SDLK_F12, SDL12_F1 + 11},
};
#endif

// SDL's own name of a key, or nothing: the browser's SDL names no key, so its build takes the desktop
// library's names, baked at build time, for the same keys.
static const char *sdl_key_name(int k)
{
    const char *n = nullptr;
#ifdef __EMSCRIPTEN__
    if (k >= 0 && k < 128)
        n = baked_key_names[k];
    for (const KeyTwin &t : browser_keys)
        if (t.browser_key == k)
            n = baked_key_names[t.sdl12_key];
#else
    if (k >= 0 && k < SDLK_LAST)
        n = SDL_GetKeyName((SDLKey)k);
#endif
    return n && n[0] && strcasecmp(n, "unknown key") != 0 ? n : nullptr;
}

#ifdef __EMSCRIPTEN__
// The browser's key that has a name, by SDL 1.2's name; 0 for none.
static int browser_key_named(const char *name)
{
    for (int k = 1; k < 128; k++)
        if (sdl_key_name(k) && !strcasecmp(sdl_key_name(k), name))
            return k;
    for (const KeyTwin &t : browser_keys)
        if (!strcasecmp(baked_key_names[t.sdl12_key], name))
            return t.browser_key;
    return 0;
}
#endif

enum { LARGEST_KEY = 0x7fffffff };

// The SDL key whose name SDL gives as `name`, in any case, or one written "#N" by key_name; 0 when there
// is none. The names are SDL's own table, the same on the classic library and on sdl12-compat (the
// classic one fills it when video starts).
int key_named(const char *name)
{
    if (!name || !name[0])
        return 0;
    long n;
    if (name[0] == '#' && parse_number(name + 1, 1, LARGEST_KEY, &n))
        return (int)n;
#ifdef __EMSCRIPTEN__
    return browser_key_named(name);
#else
    for (int k = 1; k < SDLK_LAST; k++) {
        const char *kn = sdl_key_name(k);
        if (kn && !strcasecmp(kn, name))
            return k;
    }
    return 0;
#endif
}

// SDL's name of a key, for the settings file and the options screen; "#N" for a key SDL has no name for.
const char *key_name(int key)
{
    static char numbered[2][16];
    static int turn;
    const char *n = sdl_key_name(key);
    if (n)
        return n;
    turn = !turn;   // two names may be in use at once (a line of two keys)
    snprintf(numbered[turn], sizeof numbered[turn], "#%d", key);
    return numbered[turn];
}

// Give `key` to an action's slot. Another action that had the key takes this slot's old key in the place
// where the key was, so no key ever does two things; returns that action, or -1 when none had it.
int bind_key(Bindings *b, int action, int slot, int key)
{
    if (action < 0 || action >= NUM_ACTIONS || slot < 0 || slot >= KEYS_PER_ACTION)
        return -1;
    int old = b->keys[action][slot], other = -1;
    for (int a = 0; a < NUM_ACTIONS; a++)
        for (int s = 0; s < KEYS_PER_ACTION; s++)
            if (key != NO_KEY_BOUND && b->keys[a][s] == key && !(a == action && s == slot)) {
                b->keys[a][s] = a == action ? NO_KEY_BOUND : old;
                other = a == action ? -1 : a;
            }
    b->keys[action][slot] = key;
    return other;
}

// Give a pad button to an action; the action that had it takes this action's old button. Returns that
// action, or -1.
int bind_pad(Bindings *b, int action, int button)
{
    if (action < 0 || action >= NUM_ACTIONS)
        return -1;
    int old = b->pad[action], other = -1;
    for (int a = 0; a < NUM_ACTIONS; a++)
        if (a != action && button != NO_PAD_BUTTON && b->pad[a] == button) {
            b->pad[a] = old;
            other = a;
        }
    b->pad[action] = button;
    return other;
}

// Keypad keys that act as their main-row twin while no action has them, so the keypad's Enter, + and -
// work as they always have without taking one of an action's two slots.
static const int key_twins[][2] = {
    {SDLK_KP_ENTER, SDLK_RETURN}, {SDLK_KP_PLUS, SDLK_PLUS}, {SDLK_KP_MINUS, SDLK_MINUS},
#ifdef __EMSCRIPTEN__
    // The browser passes the main row's = / + and - keys on as the page's own key codes (key values there
    // run past SDLK_LAST: never size a table by it).
    {187, SDLK_EQUALS}, {189, SDLK_MINUS}, {173, SDLK_MINUS},
#endif
};
enum { NUM_KEY_TWINS = sizeof key_twins / sizeof key_twins[0] };

// The main-row key a keypad key stands in for while no action has it; 0 for a key that is no twin.
int key_twin(int key)
{
    for (const auto &t : key_twins)
        if (t[0] == key)
            return t[1];
    return 0;
}

// The names a player reads for the default keys and their twins (--help, the README, the help screen).
// They are written here rather than asked of SDL because the classic library names no key before video
// starts, and --help prints them without a window.
struct ReadableName {
    int key;
    const char *name;
};
static const ReadableName readable_names[] = {
    {SDLK_UP, "Up"},           {SDLK_DOWN, "Down"},      {SDLK_LEFT, "Left"},        {SDLK_RIGHT, "Right"},
    {SDLK_LCTRL, "Left Ctrl"}, {SDLK_SPACE, "Space"},    {SDLK_LSHIFT, "Left Shift"}, {SDLK_LALT, "Left Alt"},
    {SDLK_RETURN, "Enter"},    {SDLK_KP_ENTER, "keypad Enter"}, {SDLK_ESCAPE, "Escape"},
    {SDLK_PLUS, "+"},          {SDLK_EQUALS, "="},       {SDLK_KP_PLUS, "keypad +"},
    {SDLK_MINUS, "-"},         {SDLK_KP_MINUS, "keypad -"},
};

// The name a player reads for a key: the table's; else SDL's with each word capitalised ("right ctrl"
// reads "Right Ctrl", "w" reads "W"); a twin the browser numbers apart reads as its main-row key.
const char *readable_key_name(int key)
{
    static char names[4][32];
    static int turn;
    for (const ReadableName &r : readable_names)
        if (r.key == key)
            return r.name;
    const char *n = sdl_key_name(key);
    if (!n && key_twin(key))
        return readable_key_name(key_twin(key));
    if (!n)
        return key_name(key);
    turn = (turn + 1) % 4;   // a line may name up to four keys at once
    char *out = names[turn];
    snprintf(out, sizeof names[turn], "%s", n);
    for (int i = 0; out[i]; i++)
        if (i == 0 || out[i - 1] == ' ')
            out[i] = (char)toupper((unsigned char)out[i]);
    return out;
}

// The default keys with the button each gives and its readable name, made once from DEFAULT_BINDINGS and
// the keypad's twins: --help prints it, the tests press every key in it, and a test checks that the README
// and the manual page name every key in it.
const KeyButton *key_table(int *count)
{
    static KeyButton table[NUM_ACTIONS * KEYS_PER_ACTION + NUM_KEY_TWINS];
    static int rows;
    if (!rows) {
        for (int a = 0; a < NUM_ACTIONS; a++)
            for (int s = 0; s < KEYS_PER_ACTION; s++)
                if (DEFAULT_BINDINGS.keys[a][s] != NO_KEY_BOUND)
                    table[rows++] = {(SDLKey)DEFAULT_BINDINGS.keys[a][s], actions[a].button,
                                     readable_key_name(DEFAULT_BINDINGS.keys[a][s])};
        for (const auto &t : key_twins)
            for (int a = 0; a < NUM_ACTIONS; a++)
                for (int s = 0; s < KEYS_PER_ACTION; s++)
                    if (DEFAULT_BINDINGS.keys[a][s] == t[1])
                        table[rows++] = {(SDLKey)t[0], actions[a].button, readable_key_name(t[0])};
    }
    *count = rows;
    return table;
}

// The name of a pad button in the one layout, as an X-Box pad labels it; its number past the named ones,
// and nothing for no button.
const char *pad_button_name(int button)
{
    static const char *const names[] = {"A", "B", "X", "Y", "LB", "RB", "Back", "Start", "Guide", "LS", "RS",
                                        "LT", "RT"};
    static char other[16];
    if (button == NO_PAD_BUTTON)
        return nullptr;
    if (button >= 0 && button < (int)(sizeof names / sizeof names[0]))
        return names[button];
    snprintf(other, sizeof other, "%d", button);
    return other;
}

// The action a handheld button stands for; -1 for a button no action gives.
int action_of_button(int button)
{
    for (int a = 0; a < NUM_ACTIONS; a++)
        if (actions[a].button == button)
            return a;
    return -1;
}
