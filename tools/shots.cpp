// Plays a short script of button presses headless and saves the screen at given moments, as PNG files:
// the desktop's pictures that the browser test compares the page's with.
// Usage: brote-shots DIR STEP...
//   shot:NAME          once a screen (menu, briefing, ...) waits for a button, save it as DIR/NAME.png
//   press:BUTTON       press and release a button on the waiting screen
//   N:down:BUTTON      game-loop pass N takes a press of the button (N:up:BUTTON a release)
//   N:shot:NAME        save the screen as pass N drew it (before its presses are taken)
// Buttons: UP DOWN LEFT RIGHT START SELECT B Y. The program ends after the last step.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>
#include <getopt.h>
#include <unistd.h>
#include "game/game.h"
#include "media/media.h"
#include "shell/shell.h"

struct Step {
    int pass;              // 0: a step on a waiting screen
    std::string what;      // shot, press, down, up
    std::string arg;       // the picture's name or the button
    bool done;
};

static const char *dir;
static std::vector<Step> steps;
static size_t next_step;
static std::deque<SDL_Event> queued;
static int empty_asks;     // asks in a row with nothing queued since the last pass or event; three mean a
                           // screen waits (one closes a screen, one ends its caller's event step)
static int shots_due;      // the pass whose pictures are still to be saved

// The button of a name, as the script spells it.
static int button_named(const std::string &name)
{
    static const struct { const char *name; int button; } names[] = {
        {"UP", BTN_UP}, {"DOWN", BTN_DOWN}, {"LEFT", BTN_LEFT}, {"RIGHT", BTN_RIGHT},
        {"START", BTN_START}, {"SELECT", BTN_SELECT}, {"B", BTN_B}, {"Y", BTN_Y},
    };
    for (const auto &n : names)
        if (name == n.name)
            return n.button;
    fprintf(stderr, "brote-shots: no button named %s\n", name.c_str());
    exit(shut_down(2));
}

// Queue a button event for the game.
static void queue_button(int button, bool down)
{
    SDL_Event ev = {};
    ev.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    ev.jbutton.type = ev.type;
    ev.jbutton.button = (Uint8)button;
    ev.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    queued.push_back(ev);
}

// Save the screen as it is now.
static void shot(const std::string &name)
{
    std::string path = std::string(dir) + "/" + name + ".png";
    if (save_png(screen, path.c_str()) != 0) {
        fprintf(stderr, "brote-shots: cannot write %s\n", path.c_str());
        exit(shut_down(1));
    }
}

// Stop once the script is done.
static void end_when_done(void)
{
    if (next_step < steps.size())
        return;
    exit(shut_down(0));
}

// The start of a pass: its presses and releases are queued, to be taken by its event step as the
// browser's are; its pictures are saved at that step's first ask, when the pass has drawn its frame.
static void on_frame(void)
{
    empty_asks = 0;
    shots_due = frame_count;
    for (Step &s : steps)
        if (!s.done && s.pass == frame_count && s.what != "shot") {
            queue_button(button_named(s.arg), s.what == "down");
            s.done = true;
        }
}

// Mark the steps done so far, and fail when the game has gone past one that never came.
static void check_steps(void)
{
    while (next_step < steps.size() && steps[next_step].done)
        next_step++;
    if (next_step < steps.size() && steps[next_step].pass > 0 && steps[next_step].pass < frame_count) {
        fprintf(stderr, "brote-shots: pass %d went by before its step\n", steps[next_step].pass);
        exit(shut_down(1));
    }
    end_when_done();
}

// An ask for input: in a pass, its pictures first; then queued events; a waiting screen takes the script's
// next screen steps.
static int on_event(SDL_Event *ev)
{
    if (shots_due) {
        for (Step &s : steps)
            if (!s.done && s.pass == shots_due && s.what == "shot") {
                shot(s.arg);
                s.done = true;
            }
        shots_due = 0;
        check_steps();
    }
    if (queued.empty() && ++empty_asks >= 3) {
        if (next_step < steps.size() && steps[next_step].pass > 0) {
            fprintf(stderr, "brote-shots: a screen waits for a button, but the next step is for pass %d\n",
                    steps[next_step].pass);
            exit(shut_down(1));
        }
        for (; next_step < steps.size() && steps[next_step].pass == 0 && queued.empty(); next_step++) {
            Step &s = steps[next_step];
            s.done = true;
            if (s.what == "shot") {
                shot(s.arg);
            } else {
                queue_button(button_named(s.arg), true);
                queue_button(button_named(s.arg), false);
            }
        }
        check_steps();
    }
    if (queued.empty())
        return 0;
    empty_asks = 0;
    *ev = queued.front();
    queued.pop_front();
    return 1;
}

static const InputSource script = {on_frame, on_event};

static const char SHOTS_HELP[] =
    "Usage: brote-shots DIR STEP...\n"
    "Plays a script of button presses headless and saves the screen as DIR/NAME.png at given moments.\n"
    "\n"
    "  shot:NAME        once a screen (menu, briefing, ...) waits for a button, save it\n"
    "  press:BUTTON     press and release a button on the waiting screen\n"
    "  N:down:BUTTON    game-loop pass N takes a press of the button (N:up:BUTTON a release)\n"
    "  N:shot:NAME      save the screen as pass N drew it\n"
    "  --language L     show the game in language L (es, en; auto, the default: the locale's, as the game)\n"
    "  -h, --help       show this help and exit\n"
    "\n"
    "Buttons: UP DOWN LEFT RIGHT START SELECT B Y. The program ends after the last step.\n";

// Read one step of the script; 0 after one line about what is wrong.
static int read_step(const char *text, Step *s)
{
    std::string a = text;
    size_t c1 = a.find(':'), c2 = a.find(':', c1 + 1);
    long pass = 0;
    if (c1 == std::string::npos) {
        fprintf(stderr, "brote-shots: step %s is not WHAT:ARG or N:WHAT:ARG\n", text);
        return 0;
    }
    if (c2 == std::string::npos) {
        *s = {0, a.substr(0, c1), a.substr(c1 + 1), false};
    } else if (parse_number(a.substr(0, c1).c_str(), 1, 1000000000, &pass)) {
        *s = {(int)pass, a.substr(c1 + 1, c2 - c1 - 1), a.substr(c2 + 1), false};
    } else {
        fprintf(stderr, "brote-shots: step %s: passes count from 1\n", text);
        return 0;
    }
    static const char *const screen_steps[] = {"shot", "press"}, *const pass_steps[] = {"shot", "down", "up"};
    bool known = false;
    for (const char *w : screen_steps)
        known |= !s->pass && s->what == w;
    for (const char *w : pass_steps)
        known |= s->pass && s->what == w;
    if (!known || s->arg.empty()) {
        fprintf(stderr, "brote-shots: step %s: unknown step; brote-shots --help lists them\n", text);
        return 0;
    }
    if (s->what != "shot")
        button_named(s->arg);   // ends the program, with status 2, on a button it does not know
    return 1;
}

int main(int argc, char **argv)
{
    static const struct option longs[] = {
        {"language", required_argument, nullptr, 'L'}, {"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0},
    };
    int wanted_language = LANGUAGE_AUTO;
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, ":h", longs, nullptr)) != -1;) {
        if (c == 'h') {
            fputs(SHOTS_HELP, stdout);
            return 0;
        }
        if (c != 'L')
            return bad_option("brote-shots", argv, c);
        if (!language_option("brote-shots", optarg, &wanted_language))
            return 2;
    }
    if (argc - optind < 2) {
        fprintf(stderr, "brote-shots: a folder and at least one step are needed; brote-shots --help shows how\n");
        return 2;
    }
    dir = argv[optind];
    if (access(dir, W_OK) != 0)
        return bad_value("brote-shots", "DIR", dir, "a folder that can be written");
    for (int i = optind + 1; i < argc; i++) {
        Step s;
        if (!read_step(argv[i], &s))
            return 2;
        steps.push_back(s);
    }
    int status = start_headless();
    if (status != 0)
        return status;
    choose_language(wanted_language);
    set_input_source(&script);
    run_main_cycle();
    fprintf(stderr, "brote-shots: the game ended before the script did\n");
    return shut_down(1);
}
