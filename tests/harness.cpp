// Test harness: a scripted input source on the platform hook, and helpers to bring the game up headless.
#include "harness.h"
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <deque>
#include <malloc.h>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace harness {

static std::deque<SDL_Event> queued;
static std::multimap<int, std::function<void()>> pass_actions;
static int pass_count;
static long empty_polls;
static int wait_button, wait_presses;   // screens still to be answered once they wait

// A waiting loop that polls this often with nothing left in the script would wait for ever.
static const long EMPTY_POLL_LIMIT = 20000000;

static void on_frame()
{
    pass_count++;
    empty_polls = 0;   // a pass of the game loop is not a screen waiting
    auto range = pass_actions.equal_range(pass_count);
    for (auto it = range.first; it != range.second; ++it)
        it->second();
}

static void queue_button(int button, bool down);

static int on_event(SDL_Event *ev)
{
    // A screen that keeps asking with nothing queued is waiting for its button.
    if (queued.empty() && wait_presses > 0 && empty_polls >= 3) {
        wait_presses--;
        queue_button(wait_button, true);
        queue_button(wait_button, false);
    }
    if (queued.empty()) {
        if (++empty_polls > EMPTY_POLL_LIMIT) {
            empty_polls = 0;
            throw std::runtime_error("the input script ran out while the game was waiting for a button");
        }
        return 0;
    }
    empty_polls = 0;
    *ev = queued.front();
    queued.pop_front();
    return 1;
}

static const InputSource script_source = {on_frame, on_event};

// The patient source's script, its last event, and how long it has been kept waiting.
static std::deque<SDL_Event> patient_script;
static SDL_Event patient_last;
static std::function<void()> patient_at_wait;
static int patient_last_out;
static long patient_empty_polls;

// How many empty polls a waiting routine sits through before the patient source gives it `last`.
static const long PATIENCE = 2000;

static int on_patient_event(SDL_Event *ev)
{
    if (!patient_script.empty()) {
        *ev = patient_script.front();
        patient_script.pop_front();
        return 1;
    }
    if (++patient_empty_polls == 1 && patient_at_wait)
        patient_at_wait();
    if (patient_empty_polls == PATIENCE && !patient_last_out) {
        patient_last_out = 1;
        *ev = patient_last;
        return 1;
    }
    if (patient_empty_polls > EMPTY_POLL_LIMIT)
        throw std::runtime_error("the routine never stopped waiting");
    return 0;
}

static const InputSource patient_source = {nullptr, on_patient_event};

// The test program's way out: once every test has run, the game that harness::init started is shut down
// as every program of the game's ends, the sound first, before the process's end finalises the libraries
// that SDL's audio thread would otherwise still be calling into.
class ShutDownAtTheEnd : public ::testing::Environment {
public:
    void TearDown() override { shut_down(0); }
};
static ::testing::Environment *const shut_down_at_the_end = ::testing::AddGlobalTestEnvironment(new ShutDownAtTheEnd);

void init()
{
    static bool started = false;
    if (started)
        return;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Settings a test might write go into the build folder, never into the home of whoever runs the tests
    // nor into the folder they are run from.
    const std::string config = std::string(BROTE_BUILD_DIR) + "/test-config";
    mkdir(config.c_str(), 0700);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    if (start_up() != 0)
        throw std::runtime_error("the game could not start headless");
    started = true;
    set_real_time(0);
    reset_input();
}

void reset_input()
{
    queued.clear();
    pass_actions.clear();
    pass_count = 0;
    empty_polls = 0;
    wait_presses = 0;
    patient_script.clear();
    patient_at_wait = nullptr;
    patient_last_out = 0;
    patient_empty_polls = 0;
    set_input_source(&script_source);
}

SDL_Event button_event(int button, int down)
{
    SDL_Event ev = {};
    ev.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    ev.jbutton.type = ev.type;
    ev.jbutton.button = (Uint8)button;
    ev.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return ev;
}

SDL_Event key_event(SDLKey key, bool down, SDLMod mod)
{
    SDL_Event ev = {};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.type = ev.type;
    ev.key.keysym.sym = key;
    ev.key.keysym.mod = mod;
    return ev;
}

void patient_input(const std::vector<SDL_Event> &script, SDL_Event last, std::function<void()> at_wait)
{
    patient_script.assign(script.begin(), script.end());
    patient_last = last;
    patient_at_wait = std::move(at_wait);
    patient_last_out = 0;
    patient_empty_polls = 0;
    set_input_source(&patient_source);
}

int patient_last_given() { return patient_last_out; }

int patient_script_left() { return (int)patient_script.size(); }

size_t heap_in_use() { return mallinfo2().uordblks; }

long heap_growth(size_t before) { return (long)heap_in_use() - (long)before; }

// Every sound slot of the game, what it held before quiet_sounds, and the sounds a test loaded.
static Mix_Chunk **const sound_slots[] = {&shot_sound, &ambient_1_sound, &ambient_2_sound, &human_hit_sound,
                                          &explosion_sound, &boss_shot_sound, &boss_death_sound};
static Mix_Chunk *saved_sounds[sizeof sound_slots / sizeof sound_slots[0]];
static std::vector<Mix_Chunk *> listened;

void quiet_sounds()
{
    for (size_t i = 0; i < sizeof sound_slots / sizeof sound_slots[0]; i++) {
        saved_sounds[i] = *sound_slots[i];
        *sound_slots[i] = nullptr;
    }
    Mix_HaltChannel(-1);
}

int listen_for(Mix_Chunk **slot, const Asset &sound)
{
    Mix_Chunk *chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(sound.data, sound.size), 1);
    if (chunk)
        listened.push_back(chunk);
    *slot = chunk;
    return chunk != nullptr;
}

void restore_sounds()
{
    Mix_HaltChannel(-1);
    for (size_t i = 0; i < sizeof sound_slots / sizeof sound_slots[0]; i++)
        *sound_slots[i] = saved_sounds[i];
    for (Mix_Chunk *chunk : listened)
        Mix_FreeChunk(chunk);
    listened.clear();
}

static void queue_button(int button, bool down) { queued.push_back(button_event(button, down)); }

void press(int button) { queue_button(button, true); }
void release(int button) { queue_button(button, false); }

void tap(int button)
{
    press(button);
    release(button);
}

void quit_event()
{
    SDL_Event ev = {};
    ev.type = SDL_QUIT;
    queued.push_back(ev);
}

void hold(int button, int down) { set_button_held(button, down); }

void press_when_waiting(int button, int times)
{
    wait_button = button;
    wait_presses = times;
}

int waits_left() { return wait_presses; }

void at_pass(int pass, std::function<void()> action) { pass_actions.emplace(pass, std::move(action)); }

int passes_seen() { return pass_count; }

int events_left() { return (int)queued.size(); }

// Pictures go into the build folder's screenshots/ whatever folder the tests run from, never the source tree.
std::string save_screen(const std::string &name)
{
    const std::string dir = std::string(BROTE_BUILD_DIR) + "/screenshots";
    mkdir(dir.c_str(), 0755);
    std::string path = dir + "/" + name + ".png";
    if (save_png(screen, path.c_str()) != 0)
        throw std::runtime_error("cannot write " + path);
    return path;
}

Uint32 pixel_at(SDL_Surface *s, int x, int y)
{
    SDL_LockSurface(s);
    Uint32 v = *(Uint16 *)((Uint8 *)s->pixels + y * s->pitch + x * 2);
    SDL_UnlockSurface(s);
    return v;
}

Sprite standing_player(int x, int y)
{
    Sprite p = {};
    p.state = 1;
    p.x = x;
    p.y = y;
    p.frame_w = 30;
    p.frame_h = 41;
    p.box_x = 10;
    p.box_y = 20;
    p.box_w = 20;
    p.box_h = 15;
    p.energy = 100;
    return p;
}

// A test that replays a recording made from a fresh program needs the world as that program had it,
// whatever earlier tests in the same process left behind.
void fresh_start()
{
    free_foot_set();
    free_driving_set();
    free_boss_set();
    Sprite *singles[] = {&player, &car, &burning_van, &boss, &rocket, &blood_splash, &key_item, &key_icon,
                         &card_item, &card_icon, &potion_item, &launcher_item, &speech_bubble, &parked_car,
                         &car_wreck, &hud_foot, &hud_driving};
    for (Sprite *s : singles)
        *s = Sprite{};
    for (Sprite *zs : zombie_arrays)
        for (int i = 0; i < 8; i++)
            zs[i] = Sprite{};
    for (Sprite *group : {humans, boss_shots})
        for (int i = 0; i < 3; i++)
            group[i] = Sprite{};
    for (Sprite &s : explosions)
        s = Sprite{};
    for (Sprite &s : bullets)
        s = Sprite{};
    view = TileView{};
    road_view = TileView{};
    road_scroll = road_scroll_2 = 0;
    reset_game_state();
    // A fresh program's best scores in memory, as the tools and the tests have them (nothing kept).
    best_scores = ScoreTable{};
    progress = Progress{1, "AAA"};
    game_result = GameResult{};
    srand(1);   // an unseeded generator starts as if seeded with 1
}

}  // namespace harness
