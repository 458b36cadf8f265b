// The autoplayer's other hands: instead of handing the game its buttons through the input hook, it plays by
// the controls a player has. --pad presses the buttons of the fake pad the tests preload (its fake_pad_feed,
// found by dlsym), which SDL reads as a real pad; --keys pushes SDL's key events of the keys in force, as a
// keyboard would. Either way the game reads them as a player's own, through the player's controls and the
// assists. Included by autoplay.cpp alone.
#pragma once
#include <dlfcn.h>
#include <SDL.h>
#include "platform/platform.h"

enum Hands { HANDS_HOOK, HANDS_PAD, HANDS_KEYS };
static Hands hands = HANDS_HOOK;

static int (*pad_feed)(const char *line);   // the fake pad's, when preloaded
static int (*pad_busy)(void);

// Find the fake pad's feed; 0 when it is not preloaded.
static int open_pad_hands(void)
{
    pad_feed = (int (*)(const char *))dlsym(RTLD_DEFAULT, "fake_pad_feed");
    pad_busy = (int (*)(void))dlsym(RTLD_DEFAULT, "fake_pad_busy");
    return pad_feed && pad_busy;
}

// The fake pad's names of the buttons in the one layout (an X-Box 360 pad's, FAKE_PAD's default).
static const char *const layout_names[] = {"A", "B", "X", "Y", "LB", "RB", "BACK", "START", "GUIDE", "LS", "RS"};

// Feed a line to the fake pad; a line it refuses is the autoplayer's own fault.
static void feed(const char *line)
{
    if (!pad_feed(line)) {
        fprintf(stderr, "brote-autoplay: the fake pad refused \"%s\"\n", line);
        exit(shut_down(2));
    }
}

// Press or let go of a handheld button through the player's pad button for its action; the directions are
// the d-pad's, which always moves.
static void pad_button(int button, int down)
{
    static const struct {
        int button;
        const char *axis;
        int way;
    } dpad[] = {{BTN_UP, "HATY", -1}, {BTN_DOWN, "HATY", 1}, {BTN_LEFT, "HATX", -1}, {BTN_RIGHT, "HATX", 1}};
    for (const auto &d : dpad)
        if (d.button == button) {
            char line[32];
            snprintf(line, sizeof line, "move %s %d", d.axis, down ? d.way : 0);
            feed(line);
            return;
        }
    int a = action_of_button(button), b = a >= 0 ? bindings.pad[a] : NO_PAD_BUTTON;
    if (b < 0 || b >= (int)(sizeof layout_names / sizeof layout_names[0]))
        return;
    char line[32];
    snprintf(line, sizeof line, "%s %s", down ? "press" : "release", layout_names[b]);
    feed(line);
}

// Press or let go of a handheld button by the first key the player's controls give its action.
static void key_button(int button, int down)
{
    int a = action_of_button(button);
    int k = a < 0 ? 0 : bindings.keys[a][0] ? bindings.keys[a][0] : bindings.keys[a][1];
    if (!k)
        return;
    SDL_Event ev = {};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.type = ev.type;
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.sym = (SDLKey)k;
    SDL_PushEvent(&ev);
}

static unsigned hands_held;   // the buttons the hands hold now

// A tap of a button by the hands.
static void hands_tap(int button)
{
    if (hands == HANDS_PAD) {
        pad_button(button, 1);
        pad_button(button, 0);
    } else {
        key_button(button, 1);
        key_button(button, 0);
    }
}

// Hold exactly these buttons: the pad's d-pad takes the directions (one each way, as a d-pad can), the
// other buttons their own; only what changed is pressed or let go. The pad gets a change only once it has
// read the last one, so the hands hold what the autoplayer wants now, not a queue of what it once wanted.
static void hands_hold(unsigned mask)
{
    if (hands == HANDS_PAD && pad_busy())
        return;
    unsigned changed = mask ^ hands_held;
    if (!changed)
        return;
    if (hands == HANDS_PAD) {
        static const int axes[2][3] = {{BTN_LEFT, BTN_RIGHT, 0}, {BTN_UP, BTN_DOWN, 1}};
        for (const auto &ax : axes) {
            unsigned bits = 1u << ax[0] | 1u << ax[1];
            if (!(changed & bits))
                continue;
            int v = mask >> ax[0] & 1 ? -1 : mask >> ax[1] & 1 ? 1 : 0;
            char line[32];
            snprintf(line, sizeof line, "move %s %d", ax[2] ? "HATY" : "HATX", v);
            feed(line);
        }
    }
    for (int b = 0; b < NUM_BUTTONS; b++) {
        if (!(changed >> b & 1))
            continue;
        if (hands == HANDS_PAD && (b == BTN_UP || b == BTN_DOWN || b == BTN_LEFT || b == BTN_RIGHT))
            continue;
        if (hands == HANDS_PAD)
            pad_button(b, mask >> b & 1);
        else
            key_button(b, mask >> b & 1);
    }
    hands_held = mask;
}

// 1 while what the hands pressed has not all reached the game yet (the pad reads one step at its pace).
static int hands_busy(void)
{
    return hands == HANDS_PAD && pad_busy();
}
