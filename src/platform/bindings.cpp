// The player's controls: the actions, the keys and pad button each one has by default, SDL's key names, and
// giving a key or a button to an action (the action that had it takes the old one in exchange).
#include "platform/platform.h"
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

// SDL's own name of a key, or nothing: the browser's SDL names no key, so its build takes the desktop
// library's names of the keys below 128 (baked at build time), which it numbers the same.
static const char *sdl_key_name(int k)
{
    const char *n = nullptr;
#ifdef __EMSCRIPTEN__
    if (k >= 0 && k < BAKED_KEY_NAMES)
        n = baked_key_names[k];
#else
    if (k >= 0 && k < SDLK_LAST)
        n = SDL_GetKeyName((SDLKey)k);
#endif
    return n && n[0] && strcasecmp(n, "unknown key") != 0 ? n : nullptr;
}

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
    int last = (int)SDLK_LAST > (int)BAKED_KEY_NAMES ? (int)SDLK_LAST : (int)BAKED_KEY_NAMES;
    for (int k = 1; k < last; k++) {
        const char *kn = sdl_key_name(k);
        if (kn && !strcasecmp(kn, name))
            return k;
    }
    return 0;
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

// The action a handheld button stands for; -1 for a button no action gives.
int action_of_button(int button)
{
    for (int a = 0; a < NUM_ACTIONS; a++)
        if (actions[a].button == button)
            return a;
    return -1;
}
