// The assists of the desktop and the browser: a slower game, where only the wall clock between passes
// stretches and every pass computes what it does at full speed; run as a toggle; and fire held firing at a
// steady pace instead of freezing the player. The toggles turn the player's own presses into the buttons the
// game reads (input.cpp calls them before a button reaches the game's queue), so whatever reads the game's
// buttons reads what the game read. The handheld plays as it always has: its waits are the game's own.
#include "platform/platform.h"

int game_speed = SPEED_FULL;
int toggle_run, auto_fire;

// The assists in force, as the best scores mark a game played with them.
int assists_in_force(void)
{
#ifdef BROTE_HANDHELD
    return 0;
#else
    return (game_speed < SPEED_FULL ? ASSIST_SPEED : 0) | (toggle_run ? ASSIST_TOGGLE_RUN : 0) |
           (auto_fire ? ASSIST_AUTO_FIRE : 0);
#endif
}

// A pass's wait of ms at a speed, in whole milliseconds: ms * 100 / speed, the fractions carried in *carried
// (hundredths of a millisecond times the speed) to the next pass, so a long run waits exactly as long as the
// speed says (30 ms at 70 % is 42, 43, 43, ...).
int paced_wait(int ms, int speed, int *carried)
{
    speed = speed < SPEED_SLOWEST ? SPEED_SLOWEST : speed > SPEED_FULL ? SPEED_FULL : speed;
    int total = ms * SPEED_FULL + *carried;
    *carried = total % speed;
    return total / speed;
}

// A pass's wait at the game's speed; the handheld waits its own.
void wait_pass(int ms)
{
#ifdef BROTE_HANDHELD
    wait_ms(ms);
#else
    static int carried;
    wait_ms(paced_wait(ms, game_speed, &carried));
#endif
}

// Put one change into the list handed back; the count so far.
static int put(ButtonChange out[2], int n, int button, int down)
{
    out[n] = {button, down};
    return n + 1;
}

// A press or a release of the player's own: what the game reads of it. Run, toggled, goes down at one press
// and up at the next, and its releases are nothing; fire, with auto-fire, goes down at once and is then
// paced by assist_pass; a button held already (two keys of one action) is pressed once. Every other button,
// and run and fire without their assist, pass as they are.
int assist_press(AssistState *s, int assists, int button, int down, ButtonChange out[2])
{
    down = down ? 1 : 0;
    if (button == BTN_B && (assists & ASSIST_TOGGLE_RUN)) {
        int was = s->raw_run;
        s->raw_run = down;
        if (!down || was)
            return 0;
        s->running = !s->running;
        return put(out, 0, BTN_B, s->running);
    }
    if (button == BTN_Y && (assists & ASSIST_AUTO_FIRE)) {
        int was = s->raw_fire, n = 0;
        s->raw_fire = down;
        if (down == was)
            return 0;
        if (down || s->firing)
            n = put(out, n, BTN_Y, down);
        s->firing = down;
        s->fire_passes = 0;
        return n;
    }
    if (button == BTN_B)
        s->raw_run = s->running = down;   // the assist turned off: the toggle follows the button again
    if (button == BTN_Y)
        s->raw_fire = s->firing = down;
    return put(out, 0, button, down);
}

// A pass of play begins: while fire is held with auto-fire, fire goes up the pass after it went down and
// down again AUTO_FIRE_PERIOD passes after that went down, so the player shoots and walks between shots.
int assist_pass(AssistState *s, int assists, ButtonChange out[2])
{
    if (!(assists & ASSIST_AUTO_FIRE) || !s->raw_fire)
        return 0;
    s->fire_passes++;
    if (s->firing && s->fire_passes == 1) {
        s->firing = 0;
        return put(out, 0, BTN_Y, 0);
    }
    if (!s->firing && s->fire_passes >= AUTO_FIRE_PERIOD) {
        s->firing = 1;
        s->fire_passes = 0;
        return put(out, 0, BTN_Y, 1);
    }
    return 0;
}
