// The autoplayer: plays Brote headless from the main menu to the ending only by pressing buttons through
// the platform's input hook, deciding from the game state (which it only reads) and the screen.
// Usage: brote-autoplay [--shots DIR] [--record FILE] [--levels N] [--window [--keyboard]]; --help for more
// With --keyboard (a build with the X test extension) it presses real keys in the game's window instead,
// so the desktop's keyboard mapping is played through too.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <getopt.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <unistd.h>
#include "game/game.h"
#include "media/media.h"
#include "npc/npc.h"
#include "shell/shell.h"
#include "walk_search.h"
#include "autoplay_hands.h"
#ifdef BROTE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

// ---------------------------------------------------------------- options and report

static const char *shots_dir;     // screenshots go here when set
static const char *record_path;
static int level_limit = NUM_LEVELS;   // stop after clearing this level

struct LevelReport {
    int frames, seconds_left, kills, energy;
    bool done;
};
static LevelReport reports[NUM_LEVELS + 1];
static bool ending_reached, game_lost, stopping;
static bool give_up, given_up;    // --give-up: after the last level asked for, abandon the game (START)
static int briefing_for = 1;      // the level whose briefing comes next

static int shots_failed;          // screenshots that could not be written

static void screenshot(const std::string &name)
{
    if (!shots_dir)
        return;
    std::string path = std::string(shots_dir) + "/" + name + ".png";
    if (save_png(screen, path.c_str()) != 0 && shots_failed++ == 0)
        fprintf(stderr, "brote-autoplay: cannot write %s\n", path.c_str());
}

// ---------------------------------------------------------------- input given to the game

static std::deque<SDL_Event> pending;   // events to hand out, in order
static int empty_answers;               // answers of "nothing" since the last pass or event
static int passes;                      // game-loop passes seen
static int level_frames;                // passes on the current level
static int last_level = -1;

static void queue_button(int button, bool down)
{
    SDL_Event ev = {};
    ev.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    ev.jbutton.type = ev.type;
    ev.jbutton.button = (Uint8)button;
    ev.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    pending.push_back(ev);
}

// ---- pressing real keys in the game's window (--keyboard)
static unsigned play_held;      // the buttons play last asked to hold
static bool keyboard;
static bool deciding;           // a pass is deciding what to hold and press (otherwise a screen waits)
static int keys_astray;         // keys the window never had in time, screens that had to be pressed again
// The press that closes the game-over screen or the ending is held on into the name entry that follows, past
// the X server's key repeat delay (660 ms), as a player's thumb may still be on fire when the entry opens.
enum { HELD_INTO_NEXT_SCREEN = 900 };
#ifdef BROTE_XTEST
static Display *xdpy;
static unsigned keys_down;      // the buttons whose keys are down now
static int keys_made;           // key events made since the pass began, all to be read within it

// How long a hand holds a key on the screens between play, and how long it rests before the next, in ms,
// taken in turn: people hold a key 100 to 300 ms.
static const int HAND_HOLDS[] = {120, 260, 180, 300, 100, 220, 150};
static const int HAND_RESTS[] = {90, 150, 70, 160, 110};
enum {
    KEYS_READ_WITHIN = 5000,   // ms for the window to have the keys of a pass, loaded machine and all
    LOOK_AGAIN_AFTER = 3000,   // ms a screen may still wait after its keys before it is pressed again
};

struct KeyMove {
    Uint32 at;                  // SDL_GetTicks() when it falls due
    int button;
    bool down;
};
static std::deque<KeyMove> hand;   // the presses and releases a screen is still to get, in their order
static Uint32 hand_done;           // when the last of them falls (or fell) due
static unsigned hand_turn;

// The desktop key that stands for each handheld button.
static KeySym button_key(int button)
{
    switch (button) {
    case BTN_UP: return XK_Up;
    case BTN_DOWN: return XK_Down;
    case BTN_LEFT: return XK_Left;
    case BTN_RIGHT: return XK_Right;
    case BTN_Y: return XK_space;
    case BTN_B: return XK_Shift_L;
    case BTN_START: return XK_Return;
    case BTN_SELECT: return XK_Escape;
    case BTN_VOL_UP: return XK_KP_Add;
    case BTN_VOL_DOWN: return XK_KP_Subtract;
    default: return NoSymbol;
    }
}

// Press or let go of a button's key now, unless it already is so.
static void key_event(int button, bool down)
{
    KeySym k = button_key(button);
    if (k == NoSymbol || ((keys_down >> button & 1) != 0) == down)
        return;
    XTestFakeKeyEvent(xdpy, XKeysymToKeycode(xdpy, k), down, CurrentTime);
    keys_down ^= 1u << button;
    keys_made++;
}

// A press on a waiting screen, as a hand makes it: held a while, let go, a rest before the next one.
static void hand_press(int button, int hold_ms)
{
    Uint32 at = hand_done + HAND_RESTS[hand_turn++ % (sizeof HAND_RESTS / sizeof HAND_RESTS[0])];
    if ((Sint32)(SDL_GetTicks() - at) > 0)
        at = SDL_GetTicks();
    hand.push_back({at, button, true});
    hand.push_back({at + (Uint32)hold_ms, button, false});
    hand_done = at + (Uint32)hold_ms;
}

// The hold of the next press on a screen.
static int hand_hold(void)
{
    return HAND_HOLDS[hand_turn % (sizeof HAND_HOLDS / sizeof HAND_HOLDS[0])];
}

// Make the next press or release once it falls due (or every one, waiting for each, when `all`), and see it
// through to the X server, whose events then lie in the window's queue. A move made late (the game drew,
// or the machine is loaded) puts off the ones after it as much, as a hand keeps its pace: moves bunched
// together would give a release and the next press of one key at the same moment, which SDL takes for
// the key's own repeat, dropping both.
static void play_hand(bool all)
{
    while (!hand.empty()) {
        Sint32 late = (Sint32)(SDL_GetTicks() - hand.front().at);
        if (late < 0 && !all)
            return;
        if (late < 0)
            SDL_Delay((Uint32)-late);
        for (KeyMove &m : hand)
            m.at += late > 0 ? (Uint32)late : 0;
        hand_done += late > 0 ? (Uint32)late : 0;
        KeyMove m = hand.front();
        hand.pop_front();
        key_event(m.button, m.down);
        XSync(xdpy, False);
        if (!all)
            return;
    }
}

// The game holds what the keys hold: the last press or release made of every key has been read.
static bool keys_agree(void)
{
    for (int b = 0; b < NUM_BUTTONS; b++)
        if (button_key(b) != NoSymbol && button_held(b) != (int)(keys_down >> b & 1))
            return false;
    return true;
}

// Have the game read now the keys waiting for it, rather than when it next polls (at the end of the pass,
// for the next pass's buttons), until it has read `made` key events and holds what the keys hold. The X
// server has them once XSync returns, the window a moment later: it may take a while on a loaded machine.
static void read_keys_now(int made, const char *what)
{
    XSync(xdpy, False);
    Uint32 start = SDL_GetTicks();
    int read = 0;
    while ((read += take_waiting_keys()) < made || !keys_agree()) {
        if (SDL_GetTicks() - start > KEYS_READ_WITHIN) {
            fprintf(stderr, "brote-autoplay: pass %d: %s: the game read %d of %d keys in %d ms\n", passes, what,
                    read, made, (int)KEYS_READ_WITHIN);
            keys_astray++;
            return;
        }
        SDL_Delay(1);
    }
}

// Let go of every key at the way out, so no key stays down in the X server after the run.
static void let_go_of_keys(void)
{
    if (!xdpy)
        return;
    hand.clear();
    for (int b = 0; b < NUM_BUTTONS; b++)
        key_event(b, false);
    XSync(xdpy, False);
}

static bool open_keyboard(void)
{
    xdpy = XOpenDisplay(nullptr);
    if (!xdpy)
        return false;
    XTestFakeMotionEvent(xdpy, -1, 20, 20, CurrentTime);   // keys go to the window under the pointer
    XFlush(xdpy);
    atexit(let_go_of_keys);
    return true;
}
#endif

// Press and let go of a button: during a pass, both at once, read in that pass; on a waiting screen, held
// for hold_ms (by real keys; 0: as a hand holds it).
static void tap(int button, int hold_ms = 0)
{
    if (hands != HANDS_HOOK) {
        hands_tap(button);
        empty_answers = 0;   // the screen waits again only once the game has taken the tap
        return;
    }
#ifdef BROTE_XTEST
    if (keyboard && deciding) {
        key_event(button, true);
        key_event(button, false);
        return;
    }
    if (keyboard) {
        hand_press(button, hold_ms ? hold_ms : hand_hold());
        return;
    }
#endif
    (void)hold_ms;
    queue_button(button, true);
    queue_button(button, false);
}

// Hold exactly these buttons from now on. By real keys, run is let go of only on a waiting screen, whose
// loop takes no notice of the release: in play, letting go of a real key ends running (and sets the walk's
// scroll, on the road too), while the headless run's holds change without an event and end nothing. Held
// on, run keeps what the headless run's last hold of it set, so both play alike.
static void hold_mask(unsigned mask)
{
    play_held = mask;
    if (hands != HANDS_HOOK) {
        hands_hold(mask);
        return;
    }
#ifdef BROTE_XTEST
    if (keyboard) {
        if (deciding)
            mask |= keys_down & 1u << BTN_B;
        for (int b = 0; b < NUM_BUTTONS; b++)
            key_event(b, mask >> b & 1);
        if (!deciding)
            XSync(xdpy, False);
        return;
    }
#endif
    for (int b = 0; b < NUM_BUTTONS; b++)
        set_button_held(b, mask >> b & 1);
}

static void hold_only(std::initializer_list<int> buttons)
{
    unsigned mask = 0;
    for (int b : buttons)
        mask |= 1u << b;
    hold_mask(mask);
}

// ---------------------------------------------------------------- which screen is waiting

enum WaitScreen { SCR_MENU, SCR_HELP, SCR_STAGE_CLEAR, SCR_PAUSE, SCR_GAME_OVER, SCR_THE_END, SCR_BRIEFING, NUM_SCREENS };
static Sprite screen_pics[NUM_SCREENS];

static void load_screen_pictures(void)
{
    const Asset *assets[NUM_SCREENS] = {&in_language(IMG_MENU), &in_language(IMG_HELP), &in_language(IMG_STAGE_CLEAR),
                                        &in_language(IMG_PAUSE), &in_language(IMG_GAME_OVER),
                                        &in_language(IMG_THE_END), &IMG_BRIEFING};
    for (int i = 0; i < NUM_SCREENS; i++)
        load_image(&screen_pics[i], assets[i]->data, assets[i]->size, NO_KEY);
}

static Uint16 pixel(SDL_Surface *s, int x, int y)
{
    return *(Uint16 *)((Uint8 *)s->pixels + y * s->pitch + x * 2);
}

// The waiting screen is the full-screen picture that most of a grid of sample points agrees with.
static WaitScreen identify_screen(void)
{
    int best = 0, best_score = -1;
    SDL_LockSurface(screen);
    for (int i = 0; i < NUM_SCREENS; i++) {
        SDL_Surface *p = screen_pics[i].image;
        SDL_LockSurface(p);
        int score = 0;
        for (int y = 6; y < 240; y += 13)
            for (int x = 5; x < 320; x += 17)
                score += pixel(p, x, y) == pixel(screen, x, y);
        SDL_UnlockSurface(p);
        if (score > best_score) {
            best_score = score;
            best = i;
        }
    }
    SDL_UnlockSurface(screen);
    return (WaitScreen)best;
}

static void print_level_line(int n)
{
    const LevelReport &r = reports[n];
    printf("level %d frames %d seconds_left %d kills %d score %d %s %d\n", n, r.frames, r.seconds_left, r.kills,
           score, level_in(n, DRIVING_LEVELS) ? "fuel" : "energy", r.energy);
    fflush(stdout);
}

// Remember how the level that just ended went.
static void close_level(int n)
{
    LevelReport &r = reports[n];
    r.frames = level_frames;
    r.seconds_left = level_in(n, FOOT_LEVELS) ? time_left : 0;
    r.kills = kills;
    r.energy = level_in(n, DRIVING_LEVELS) ? car.energy : player.energy;
    r.done = true;
}

#ifndef BROTE_HANDHELD
static char player_name[NAME_LETTERS + 1] = "BOT";   // the name entered when the game ranks

// The name entry waits: turn each letter from where it starts to the player's name, then accept.
static void enter_name(void)
{
    screenshot("name_entry");
    for (int i = 0; i < NAME_LETTERS; i++) {
        int up = (player_name[i] - progress.name[i] + 26) % 26;
        for (int k = 0; k < (up <= 13 ? up : 26 - up); k++)
            tap(up <= 13 ? BTN_UP : BTN_DOWN);
        if (i < NAME_LETTERS - 1)
            tap(BTN_RIGHT);
    }
    tap(BTN_START);
}
#endif

static bool assist_set;           // the hands have set an assist on the options screen (none on the handheld)

#ifndef BROTE_HANDHELD

// The hands' way through the options before the game: down to the assists' page, the game's speed down to
// the slowest, and back to the menu. 1 when the options' screen was the one waiting.
static bool through_options(void)
{
    if (front_screen == FRONT_OPTIONS) {
        if (assist_set) {
            tap(BTN_SELECT);
        } else {
            for (int row = 0, valued; options_row_label(row, &valued) >= 0; row++)
                if (options_row_label(row, &valued) == TXT_OPTIONS_ASSISTS)
                    break;
                else if (options_row_shown(row))
                    tap(BTN_DOWN);
            tap(BTN_Y);
        }
        return true;
    }
    if (front_screen == FRONT_ASSISTS) {
        screenshot("assists");
        for (int s = game_speed; s > SPEED_SLOWEST; s -= SPEED_STEP)
            tap(BTN_LEFT);
        tap(BTN_SELECT);
        assist_set = true;
        return true;
    }
    return false;
}
#endif

// A screen is waiting for its button: press it, after a screenshot. What play held stays held through the
// screens between play, whose pass goes on with it once they close; the name entry comes after play, and
// the hand leaves the keys of play to type.
static void on_wait(void)
{
#ifdef BROTE_XTEST
    if (keyboard && !(play_held >> BTN_B & 1))
        key_event(BTN_B, false);   // run, kept held by real keys after play let go of it (hold_mask)
#endif
#ifndef BROTE_HANDHELD
    if (hands != HANDS_HOOK && through_options())
        return;
    if (front_screen == FRONT_NAME_ENTRY) {
        hold_mask(0);
        enter_name();
        return;
    }
    if (front_screen == FRONT_SCORES) {
        screenshot("scores");
        tap(BTN_Y);
        return;
    }
#endif
    switch (identify_screen()) {
    case SCR_MENU:
        if (stopping || ending_reached || game_lost) {
            screenshot("menu_end");
            tap(BTN_DOWN);
            tap(BTN_DOWN);
            tap(BTN_START);
        } else if (hands != HANDS_HOOK && !assist_set) {
            screenshot("menu");
            tap(BTN_SELECT);   // the options first, to set an assist
        } else {
            screenshot("menu");
            tap(BTN_START);
            briefing_for = level;
        }
        break;
    case SCR_BRIEFING:
        if (briefing_for > 1 && reports[briefing_for - 1].done)
            print_level_line(briefing_for - 1);
        screenshot("briefing_" + std::to_string(briefing_for));
        tap(BTN_Y);
        break;
    case SCR_STAGE_CLEAR:
        close_level(level);
        screenshot("stage_clear_" + std::to_string(level));
        briefing_for = level + 1;
        if (level >= level_limit)
            stopping = true;
        tap(BTN_Y);
        break;
    case SCR_THE_END:
        if (!ending_reached) {
            close_level(NUM_LEVELS);
            print_level_line(NUM_LEVELS);
            ending_reached = true;
            screenshot("ending");
        }
        tap(BTN_Y, HELD_INTO_NEXT_SCREEN);
        break;
    case SCR_GAME_OVER:
        if (!game_lost && !given_up) {
            game_lost = true;
            screenshot("game_over");
            printf("lost on level %d after %d frames: energy %d, seconds left %d\n", level, level_frames,
                   player.energy, time_left);
        }
        tap(BTN_Y, HELD_INTO_NEXT_SCREEN);
        break;
    case SCR_PAUSE:
        tap(BTN_SELECT);
        break;
    default:
        tap(BTN_Y);
        break;
    }
}

// ---------------------------------------------------------------- finding the way on foot

enum { GRID_W = 700, GRID_H = 400, GRID_OFF_X = 350, GRID_OFF_Y = 200 };
static const int dir_dx[4] = {1, -1, 0, 0}, dir_dy[4] = {0, 0, -1, 1};
static const int run_rows[4] = {PLAYER_ROW_RUN_RIGHT, PLAYER_ROW_RUN_LEFT, PLAYER_ROW_RUN_UP, PLAYER_ROW_RUN_DOWN};
static const int dir_buttons[4] = {BTN_RIGHT, BTN_LEFT, BTN_UP, BTN_DOWN};
static const int dir_facing[4] = {FACING_RIGHT, FACING_LEFT, FACING_UP, FACING_DOWN};

static WalkSearch search;

struct Step {
    int dir, x, y;   // the move and the position it starts from
};
static std::vector<Step> path;
static size_t path_at;
static int plan_goal = -1, plan_age;

// A copy of the player at (x, y) in the running picture of a direction, for probing the map.
static Sprite probe_at(int x, int y, int dir)
{
    Sprite s = player;
    s.x = x;
    s.y = y;
    s.frame_w = 35;
    s.frame_h = 41;
    s.src_y = run_rows[dir];
    return s;
}

typedef bool (*Goal)(int x, int y);

static const Sprite *goal_item;
static int goal_tile;

static bool reaches_item(int x, int y)
{
    Sprite p = probe_at(x, y, 0);
    p.state = STATE_ACTIVE;
    Sprite it = *goal_item;
    it.state = STATE_ACTIVE;
    return frame_overlap(&it, &p);
}

static bool reaches_exit(int x, int y)
{
    Sprite p = probe_at(x, y, 2);
    return tile_is(&p, 0, -1, goal_tile);
}

// A running step of the search: inside the player's bounds and not into a wall, by the walker's own tile rule.
static int running_step(void *, int x, int y, int d, int *nx, int *ny)
{
    *nx = x + dir_dx[d] * search.step;
    *ny = y + dir_dy[d] * search.step;
    if (*nx < player.min_x || *nx > player.max_x || *ny < player.min_y || *ny > player.max_y)
        return 0;
    Sprite s = probe_at(x, y, d);
    return !tile_blocks_walker(&s, dir_dx[d], dir_dy[d]);
}

static Goal search_goal;

// The search's goal test: the goal of the plan being made.
static int goal_reached(void *, int x, int y, int, int)
{
    return search_goal(x, y);
}

// Breadth-first search over the positions the running player can reach, on a lattice around him.
static bool plan(Goal goal)
{
    search.step = player.pose == POSE_RUNNING ? player.speed : 5;
    search.x0 = player.x - GRID_OFF_X * search.step;
    search.y0 = player.y - GRID_OFF_Y * search.step;
    search.cols = GRID_W;
    search.rows = GRID_H;
    search.states = 1;
    search_goal = goal;
    const WalkRules rules = {nullptr, running_step, nullptr, goal_reached};
    path.clear();
    if (!walk_search(search, player.x, player.y, rules))
        return false;
    for (int e = search.found; search.back[e] >= 0; e = search.back[e]) {
        int x, y;
        walk_place(search, search.back[e], &x, &y);
        path.insert(path.begin(), {search.dir_in[e], x, y});
    }
    path_at = 0;
    return true;
}

// The direction of the next step along the planned path, or -1 when the player is off it.
static int next_step(void)
{
    for (size_t i = path_at; i < path.size() && i < path_at + 3; i++)
        if (path[i].x == player.x && path[i].y == player.y) {
            path_at = i + 1;
            return path[i].dir;
        }
    return -1;
}

// ---------------------------------------------------------------- on foot

static int last_shot_pass;

// A zombie that a shot in some direction would hit; returns that direction (0..3) or -1.
static int shot_direction(const Sprite &z, int *distance)
{
    int muzzle_y = player.y + 12, muzzle_x = player.x + 18;
    if (muzzle_y + 5 > z.y && muzzle_y < z.y + 0.8 * z.frame_h) {
        int d = z.x + 20 - (player.x + 15);
        *distance = abs(d);
        return d > 0 ? 0 : 1;
    }
    if (muzzle_x + 5 > z.x && muzzle_x < z.x + 0.8 * z.frame_w) {
        int d = z.y + 24 - (player.y + 20);
        *distance = abs(d);
        return d > 0 ? 3 : 2;
    }
    return -1;
}

// The nearest zombie that a shot would hit, with the direction of that shot; -1 when there is none.
static int zombie_in_line(int *distance)
{
    int best = -1;
    *distance = 1 << 30;
    for (Sprite *zs : zombie_arrays)
        for (int i = 0; i < 8; i++) {
            const Sprite &z = zs[i];
            if (z.state != ZOMBIE_WALKING)
                continue;
            int dist;
            int d = shot_direction(z, &dist);
            if (d >= 0 && dist < 170 && dist < *distance) {
                best = d;
                *distance = dist;
            }
        }
    return best;
}

// Fire if a bullet is free and the last shot is not too recent.
static bool try_fire(void)
{
    bool free_bullet = false;
    for (const Sprite &b : bullets)
        free_bullet |= b.state == STATE_ABSENT;
    if (!free_bullet || passes - last_shot_pass < 3)
        return false;
    tap(BTN_Y);
    last_shot_pass = passes;
    return true;
}

// Where to go next on foot: the potion when hurt, then the key, the card, and the exit.
static int choose_goal(const Level &g)
{
    if (player.energy < 50 && potion_item.state == ITEM_ON_MAP)
        return 3;
    if (g.needs_key && key_item.state == ITEM_ON_MAP)
        return 1;
    if (g.needs_card && card_item.state == ITEM_ON_MAP)
        return 2;
    return 0;
}

// The direction along the path to the current goal, planning again when the player has left it.
static int path_direction(const Level &g)
{
    int goal = choose_goal(g);
    int dir = goal == plan_goal ? next_step() : -1;
    if (dir < 0 || ++plan_age > 90) {
        plan_goal = goal;
        plan_age = 0;
        bool found;
        if (goal == 0) {
            goal_tile = g.exit_tile;
            found = plan(reaches_exit);
        } else {
            goal_item = goal == 1 ? &key_item : goal == 2 ? &card_item : &potion_item;
            found = plan(reaches_item);
        }
        dir = found ? next_step() : -1;
        if (found && path.empty() && goal == 0)
            dir = 2;   // at the door: keep pushing against it
    }
    return dir;
}

// On foot: run along the path, shooting the zombies that stand in the way. The others are outrun:
// a running player is five times as fast as a zombie.
static void foot_brain(void)
{
    const Level &g = level_facts(level);
    if (player.state != STATE_ACTIVE) {
        hold_only({BTN_B});
        return;
    }
    int dir = path_direction(g);
    int dist;
    int aim = zombie_in_line(&dist);
    if (aim >= 0 && aim == dir && player.facing == dir_facing[aim])
        try_fire();
    if (dir >= 0)
        hold_only({dir_buttons[dir], BTN_B});
    else
        hold_only({BTN_B});
    if (getenv("AUTOPLAY_DEBUG"))
        fprintf(stderr, "f%d pos %d,%d e%d goal %d dir %d aim %d/%d path %zu/%zu pose %d sp %d fw %d src %d fh %d st %d\n", level_frames, player.x,
                player.y, player.energy, plan_goal, dir, aim, dist, path_at, path.size(), player.pose, player.speed, player.frame_w, player.src_y, fire_held, player.state);
}

// ---------------------------------------------------------------- driving

static bool rows_meet(int top_a, int h_a, int top_b, int h_b)
{
    return top_a < top_b + h_b && top_a + h_a > top_b;
}

// A band of car heights that would meet a human or the van about to pass the car.
struct Band {
    int lo, hi;
};

// The car heights to keep out of: where its box would meet the van's or a human's soon.
static int danger_bands(Band *bands)
{
    int n = 0;
    // The car's box is rows y+30..y+44; another box of rows top..top+h-1 meets it for y in (top-45, top+h-30).
    if (burning_van.state == PEDESTRIAN_ON_ROAD && burning_van.x + 30 > car.x + 10 && burning_van.x - car.x < 220)
        bands[n++] = {burning_van.y + 20 - 45 - 8, burning_van.y + 20 + 25 - 30 + 8};
    for (const Sprite &h : humans)
        if (h.state == PEDESTRIAN_ON_ROAD && h.x + 25 > car.x + 10 && h.x - car.x < 160)
            bands[n++] = {h.y + 15 - 45 - 6, h.y + 15 + 15 - 30 + 6};
    return n;
}

// Steer to the height with the most zombies coming, never crossing the path of the van or a human.
static void driving_brain(void)
{
    Band bands[4];
    int nb = danger_bands(bands);
    int best_y = car.y;
    double best_score = -1e9;
    for (int cy = 45; cy <= 240 - car.frame_h; cy += 3) {
        bool blocked = false;
        for (int i = 0; i < nb; i++) {
            const Band &b = bands[i];
            bool inside_now = car.y > b.lo && car.y < b.hi;
            if (cy > b.lo && cy < b.hi)
                blocked = true;
            else if (!inside_now && ((car.y <= b.lo && cy >= b.hi) || (car.y >= b.hi && cy <= b.lo)))
                blocked = true;
        }
        if (blocked)
            continue;
        double s = -fabs(cy - car.y) * 0.05;
        for (Sprite *zs : zombie_arrays)
            for (int i = 0; i < 8; i++) {
                const Sprite &z = zs[i];
                if (z.state == PEDESTRIAN_ON_ROAD && z.x + 25 > car.x + 20 && rows_meet(cy + 30, 15, z.y + 15, 25))
                    s += 10.0 / (1 + (z.x - car.x) / 60.0);
            }
        if (s > best_score) {
            best_score = s;
            best_y = cy;
        }
    }
    unsigned held = 0;
    if (best_y < car.y - 2)
        held |= 1u << BTN_UP;
    else if (best_y > car.y + 2)
        held |= 1u << BTN_DOWN;
    if (car.x < 55)
        held |= 1u << BTN_RIGHT;
    else if (car.x > 70)
        held |= 1u << BTN_LEFT;
    hold_mask(held);
    if (getenv("AUTOPLAY_DEBUG"))
        fprintf(stderr, "f%d car %d,%d fuel %d tick %d van %d %d,%d h%d best %d\n", level_frames, car.x, car.y,
                car.energy, car.seq_tick, burning_van.state, burning_van.x, burning_van.y, burning_van.heading, best_y);
}

// ---------------------------------------------------------------- the boss

// A boss shot that will reach a player standing at height py within `reach` pixels.
static bool shot_coming(int py, int reach)
{
    for (const Sprite &s : boss_shots)
        if (s.state != STATE_ABSENT && s.x + 40 > player.x && s.x - player.x < reach && s.y + 22 > py - 3 && s.y < py + 36)
            return true;
    return false;
}

static bool can_step(int dir)
{
    Sprite s = probe_at(player.x, player.y, dir);
    int nx = player.x + dir_dx[dir] * 5, ny = player.y + dir_dy[dir] * 5;
    return !tile_blocks_walker(&s, dir_dx[dir], dir_dy[dir]) && nx >= player.min_x && nx <= player.max_x &&
           ny >= player.min_y && ny <= player.max_y;
}

// The boss's height after t frames of his present heading; he stops going down at his lowest
// point (he turns to walk right) and turns back down at his highest.
static int boss_y_after(int t)
{
    int y = boss.y, vy = boss.heading == HEADING_DOWN ? 2 : boss.heading == HEADING_UP ? -2 : 0;
    for (int i = 0; i < t && vy != 0; i++) {
        y += vy;
        if (y >= boss.max_y)
            vy = 0;
        else if (y <= boss.min_y)
            vy = 2;
    }
    return y;
}

static int dodge_dir = -1;   // the way the player is stepping out of a shot's path, kept until it is clear

// Step up or down out of the band of the boss's shots; returns false when no step is needed.
static bool dodge(int band_top, int band_bottom)
{
    if (player.y + 36 <= band_top || player.y >= band_bottom) {
        dodge_dir = -1;
        return false;
    }
    if (dodge_dir < 0 || !can_step(dodge_dir)) {
        int up = player.y + 36 - band_top, down = band_bottom - player.y;
        dodge_dir = (up <= down && can_step(2)) || !can_step(3) ? 2 : 3;
    }
    hold_only({dir_buttons[dodge_dir], BTN_B});
    return true;
}

// The boss level: fetch the launcher, then fire rockets along the boss's height from the left, stepping
// out of the path of his shots, and waiting out the spells in which he stands and fires every frame.
static void boss_brain(void)
{
    if (player.state != STATE_ACTIVE) {
        hold_only({BTN_B});
        return;
    }
    if (player.weapon != WEAPON_LAUNCHER) {
        int dir = plan_goal == 10 ? next_step() : -1;
        if (dir < 0) {
            plan_goal = 10;
            goal_item = &launcher_item;
            dir = plan(reaches_item) ? next_step() : -1;
        }
        hold_only(dir >= 0 ? std::initializer_list<int>{dir_buttons[dir], BTN_B} : std::initializer_list<int>{BTN_B});
        return;
    }
    plan_goal = -1;
    // Shots already on their way.
    for (const Sprite &s : boss_shots)
        if (s.state != STATE_ABSENT && s.x + 40 > player.x && s.x - player.x < 140 && dodge(s.y - 3, s.y + 25))
            return;
    // Standing and firing every frame: keep out of his firing band until he moves on.
    if (boss.state == BOSS_ACTIVE && boss.heading == BOSS_STAND_AND_FIRE && dodge(boss.y + 12 - 3, boss.y + 12 + 25))
        return;
    dodge_dir = -1;
    int want_x = 190;
    int frames_to_hit = (boss.x + 10 - (player.x + 37)) / 12 + 1;
    int want_y = boss_y_after(frames_to_hit > 0 ? frames_to_hit : 0) + 2;
    if (want_y < player.min_y)
        want_y = player.min_y;
    if (want_y > player.max_y)
        want_y = player.max_y;
    if (player.facing != FACING_RIGHT || player.x < want_x - 5) {
        hold_only({BTN_RIGHT, BTN_B});
        return;
    }
    if (boss.state == BOSS_ACTIVE && boss.heading != BOSS_STAND_AND_FIRE && abs(player.y - want_y) <= 4 && rocket.state == STATE_ABSENT && shots_left > 0 &&
        !shot_coming(player.y, 200)) {
        tap(BTN_Y);
        hold_only({});
        return;
    }
    if (player.y < want_y - 3 && can_step(3))
        hold_only({BTN_DOWN, BTN_B});
    else if (player.y > want_y + 3 && can_step(2))
        hold_only({BTN_UP, BTN_B});
    else if (player.x > want_x + 20)
        hold_only({BTN_LEFT, BTN_B});
    else
        hold_only({});
}

// ---------------------------------------------------------------- the input source

// A new pass of the game loop: take a screenshot when one is due, then decide what to hold and press.
static void decide(void)
{
    passes++;
    empty_answers = 0;
    if (level != last_level) {
        last_level = level;
        level_frames = 0;
        plan_goal = -1;
        path.clear();
    }
    level_frames++;
    if (level_frames == 2)
        screenshot("level_" + std::to_string(level) + "_first");
    if (level_frames == (level_in(level, DRIVING_LEVELS) ? 1000 : 400))
        screenshot("level_" + std::to_string(level) + "_middle");
    static bool death_shot;
    if (level_in(level, BOSS_LEVEL) && boss.state == BOSS_DYING && boss.frame >= 2 && !death_shot) {
        screenshot("boss_death");
        death_shot = true;
    }
    if (stopping && give_up) {
        hold_only({});
        if (!given_up) {
            given_up = true;
            printf("gave up on level %d\n", level);
            fflush(stdout);
            tap(BTN_START);
        }
        return;
    }
    if (stopping) {
        hold_only({});
        SDL_Event q = {};
        q.type = SDL_QUIT;
        pending.push_back(q);
        return;
    }
    switch (level_kind(level)) {
    case FOOT_LEVELS:
        foot_brain();
        break;
    case DRIVING_LEVELS:
        driving_brain();
        break;
    case BOSS_LEVEL:
        boss_brain();
        break;
    }
#if !defined(BROTE_HANDHELD) && !defined(__EMSCRIPTEN__)
    if (hands != HANDS_HOOK)
        take_player_input();   // the hands pressed before the pass looks, as the hook's holds are
#endif
}

// A pass: decide; by real keys, the screen's last release first, and every key made read within the pass.
static void on_frame(void)
{
    deciding = true;
#ifdef BROTE_XTEST
    if (keyboard) {
        // The screen's releases still due are made, and read with those the screen left unread, first: the
        // keys of the pass then are all that is left to read, and are read within it.
        play_hand(true);
        read_keys_now(0, "the screen's keys");
        keys_made = 0;
    }
#endif
    decide();
#ifdef BROTE_XTEST
    if (keyboard)
        read_keys_now(keys_made, "the pass's keys");
#endif
    deciding = false;
}

// The queue ran empty: hand out what was decided; three empty answers in a row mean a screen is waiting.
// By real keys the window's queue runs empty between a hand's presses too: the screen is looked at only
// once every press and release is made and the window has had three looks since.
static int on_event(SDL_Event *ev)
{
    if (!pending.empty()) {
        *ev = pending.front();
        pending.pop_front();
        empty_answers = 0;
        return 1;
    }
    if (hands_busy()) {
        empty_answers = 0;   // the pad has not handed over all it was given
        return 0;
    }
#ifdef BROTE_XTEST
    if (keyboard && !hand.empty()) {
        play_hand(false);
        empty_answers = 0;
        return 0;
    }
#endif
    if (++empty_answers == 3)
        on_wait();
#ifdef BROTE_XTEST
    // A screen still waiting long after its keys were read took no notice of them: a fault, told and counted,
    // and the screen is pressed again so the run goes on.
    if (keyboard && empty_answers > 3 && hand.empty() && SDL_GetTicks() - hand_done > LOOK_AGAIN_AFTER) {
        fprintf(stderr, "brote-autoplay: a screen still waits %d ms after its keys: pressed again\n",
                (int)LOOK_AGAIN_AFTER);
        keys_astray++;
        on_wait();
    }
#endif
    return 0;
}

static const InputSource autoplayer = {on_frame, on_event};

static const char AUTOPLAY_HELP[] =
    "Usage: brote-autoplay [OPTION]...\n"
    "Plays Brote from the main menu to the ending by pressing buttons, headless unless --window is given.\n"
    "Exit status 0 when it reached the ending (or cleared the levels asked for).\n"
    "\n"
    "  --shots DIR     save screenshots into DIR along the way\n"
    "  --record FILE   record the input given, for brote-replay\n"
    "  --levels N      stop after clearing level N (1 to 8; default 8)\n"
    "  --give-up       with --levels N: then abandon the game (START in play) rather than close the window,\n"
    "                  through the game-over screen to the name entry and the table\n"
    "  --name ABC      the name entered when the game ranks among the best scores (default BOT)\n"
    "  --keep          keep the best scores in $XDG_DATA_HOME/brote as the game does (default: in memory)\n"
    "  --window        play in a real window, in real time\n"
    "  --keyboard      with --window: press real keys (X test extension)\n"
    "  --pad           play by the buttons of the fake pad the tests preload (tests/shims/fake_pad.cpp), and\n"
    "                  set the slowest game speed on the options screen first; the game must be marked\n"
    "  --keys          the same by SDL's key events of the keys in force, headless\n"
    "  --language L    show the game in language L (es, en; auto, the default: the locale's, as the game)\n"
    "  -h, --help      show this help and exit\n";

static int wanted_language = LANGUAGE_AUTO;   // --language

// Read the command line; -1 to play, otherwise the exit status (help, or one line about what is wrong).
static int read_options(int argc, char **argv, bool *window)
{
    static const struct option longs[] = {
        {"shots", required_argument, nullptr, 's'}, {"record", required_argument, nullptr, 'r'},
        {"levels", required_argument, nullptr, 'l'}, {"window", no_argument, nullptr, 'w'},
        {"keyboard", no_argument, nullptr, 'k'}, {"language", required_argument, nullptr, 'L'},
        {"name", required_argument, nullptr, 'n'}, {"keep", no_argument, nullptr, 'K'},
        {"give-up", no_argument, nullptr, 'g'}, {"help", no_argument, nullptr, 'h'}, {"pad", no_argument, nullptr, 'P'},
        {"keys", no_argument, nullptr, 'Y'}, {nullptr, 0, nullptr, 0},
    };
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, ":h", longs, nullptr)) != -1;) {
        long v;
        switch (c) {
        case 's': {
            struct stat st;
            if (stat(optarg, &st) != 0 || !S_ISDIR(st.st_mode) || access(optarg, W_OK) != 0)
                return bad_value("brote-autoplay", "--shots", optarg, "a folder that can be written");
            shots_dir = optarg;
            break;
        }
        case 'r':
            record_path = optarg;
            break;
        case 'l':
            if (!number_option("brote-autoplay", "--levels", 1, NUM_LEVELS, &v))
                return 2;
            level_limit = (int)v;
            break;
        case 'w':
            *window = true;
            break;
        case 'g':
            give_up = true;
            break;
#ifndef BROTE_HANDHELD   // the handheld keeps no scores
        case 'K':
            keeping_scores = 1;
            break;
        case 'n': {
            if (strlen(optarg) != NAME_LETTERS || strspn(optarg, "ABCDEFGHIJKLMNOPQRSTUVWXYZ") != NAME_LETTERS)
                return bad_value("brote-autoplay", "--name", optarg, "three capital letters");
            memcpy(player_name, optarg, sizeof player_name);
            break;
        }
#endif
        case 'k':
            keyboard = true;
            break;
        case 'P':
            hands = HANDS_PAD;
            break;
        case 'Y':
            hands = HANDS_KEYS;
            break;
        case 'L':
            if (!language_option("brote-autoplay", optarg, &wanted_language))
                return 2;
            break;
        case 'h':
            fputs(AUTOPLAY_HELP, stdout);
            return 0;
        default:
            return bad_option("brote-autoplay", argv, c);
        }
    }
    if (optind < argc)
        return stray_argument("brote-autoplay", argv[optind]);
    if (hands != HANDS_HOOK && (keyboard || *window || level_limit < NUM_LEVELS || record_path)) {
        fprintf(stderr, "brote-autoplay: --pad and --keys play a whole game headless, unrecorded\n");
        return 2;
    }
    if (keyboard && !*window) {
        fprintf(stderr, "brote-autoplay: --keyboard needs --window\n");
        return 2;
    }
    return -1;
}

int main(int argc, char **argv)
{
    bool window = false;
    int options = read_options(argc, argv, &window);
    if (options >= 0)
        return options;
    if (!window) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
#ifndef BROTE_HANDHELD
    open_kept();   // with --keep, what earlier games kept (told when damaged); otherwise an empty table
#endif
    int status = start_up();
    if (status != 0)
        return status;
    choose_language(wanted_language);
    set_real_time(window);
#ifndef BROTE_HANDHELD
    // In a window the passes wait as the game's do, at the game's speed from brote.conf, as the game reads it.
    char conf[4096];
    Settings player;
    if (window && settings_path(conf, sizeof conf) && read_settings(conf, &player) > 0)
        game_speed = player.game_speed;
#endif
    set_close_status(1);   // a closed window cuts the run short
    load_screen_pictures();
#ifdef BROTE_XTEST
    if (keyboard && (!window || !open_keyboard())) {
        fprintf(stderr, "brote-autoplay: --keyboard needs an X display\n");
        return shut_down(2);
    }
#else
    if (keyboard) {
        fprintf(stderr, "brote-autoplay: this build cannot press real keys (no X test extension)\n");
        return shut_down(2);
    }
#endif
    if (hands == HANDS_PAD && !open_pad_hands()) {
        fprintf(stderr, "brote-autoplay: --pad needs the fake pad preloaded (LD_PRELOAD, SDL_JOYSTICK_DEVICE)\n");
        return shut_down(2);
    }
    if (record_path) {
        if (record_start(&autoplayer, record_path) != 0) {
            fprintf(stderr, "brote-autoplay: cannot write %s: %s\n", record_path, strerror(errno));
            return shut_down(2);
        }
    } else {
        set_input_source(&autoplayer);
    }
    run_main_cycle();
    bool ok = ending_reached || (level_limit < NUM_LEVELS && stopping && !game_lost);
    if (record_path && record_finish() != 0) {
        fprintf(stderr, "brote-autoplay: cannot write %s: %s\n", record_path, strerror(errno));
        ok = false;
    }
#ifndef BROTE_HANDHELD
    // A game played with an assist is marked on the table: the hands set one, so their game must be.
    if (hands != HANDS_HOOK) {
        bool marked = best_scores.count > 0 && best_scores.rows[0].assists != 0;
        printf("assist set %s, game %s on the table\n", assist_set ? "yes" : "no", marked ? "marked" : "not marked");
        ok = ok && assist_set && marked;
    }
#endif
    if (shots_failed) {
        fprintf(stderr, "brote-autoplay: %d screenshots could not be written\n", shots_failed);
        ok = false;
    }
    if (keys_astray) {
        fprintf(stderr, "brote-autoplay: %d times real keys went astray\n", keys_astray);
        ok = false;
    }
    printf("total score %d frames %d %s\n", score, passes,
           ending_reached ? "ending reached" : ok ? "levels cleared" : "ending not reached");
    for (Sprite &s : screen_pics)
        free_image(&s);
    return shut_down(ok ? 0 : 1);
}
