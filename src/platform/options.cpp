// Command lines on the desktop: the game's options, and the checks of numbers and the one-line complaints
// that the game and every tool share, so that a bad command line is refused the same way everywhere.
#include "platform/platform.h"
#include "texts.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>

// Read a whole number from lo to hi written in plain decimal digits (a leading minus only where lo is
// negative); 1 when the text is one. Empty text, signs, spaces, fractions and overflow are refused.
int parse_number(const char *text, long lo, long hi, long *out)
{
    if (!text)
        return 0;
    const char *digits = text[0] == '-' && lo < 0 ? text + 1 : text;
    if (*digits < '0' || *digits > '9' || strlen(digits) > 18)
        return 0;
    char *end;
    long v = strtol(text, &end, 10);
    if (*end || v < lo || v > hi)
        return 0;
    *out = v;
    return 1;
}

// Read the value of a numeric option (optarg) as a whole number from lo to hi; 1 when it is one, otherwise
// 0 after one line that says what was wanted.
int number_option(const char *prog, const char *option, long lo, long hi, long *out)
{
    if (parse_number(optarg, lo, hi, out))
        return 1;
    char wanted[80];
    snprintf(wanted, sizeof wanted, "a whole number from %ld to %ld", lo, hi);
    bad_value(prog, option, optarg, wanted);
    return 0;
}

// Complain on one line about the value of an option; returns 2, the exit status of a bad command line.
int bad_value(const char *prog, const char *option, const char *text, const char *wanted)
{
    fprintf(stderr, "%s: %s wants %s, not '%s'\n", prog, option, wanted, text);
    return 2;
}

// Complain on one line about what getopt_long stopped at ('?': unknown, or a value where none belongs;
// ':': value missing); returns 2. A long option is named as it was written, without its value.
int bad_option(const char *prog, char **argv, int code)
{
    const char *arg = optind > 0 ? argv[optind - 1] : "";
    int is_long = !strncmp(arg, "--", 2) && (code == ':' || !optopt || strchr(arg, '='));
    char name[64];
    if (is_long)
        snprintf(name, sizeof name, "%.*s", (int)strcspn(arg, "="), arg);
    else
        snprintf(name, sizeof name, "-%c", optopt);
    if (code == ':')
        fprintf(stderr, "%s: %s needs a value; %s --help lists the options\n", prog, name, prog);
    else if (is_long && optopt)
        fprintf(stderr, "%s: %s takes no value; %s --help lists the options\n", prog, name, prog);
    else
        fprintf(stderr, "%s: unknown option %s; %s --help lists the options\n", prog, name, prog);
    return 2;
}

// Read --language's value: auto, or the code of a language of the tables; 0 after one line when it is neither.
int language_option(const char *prog, const char *text, int *out)
{
    if (!strcmp(text, "auto")) {
        *out = LANGUAGE_AUTO;
        return 1;
    }
    for (int l = 0; l < NUM_LANGUAGES; l++)
        if (!strcmp(text, language_codes[l])) {
            *out = l;
            return 1;
        }
    char wanted[80] = "auto";
    for (int l = 0; l < NUM_LANGUAGES; l++)
        snprintf(wanted + strlen(wanted), sizeof wanted - strlen(wanted), ", %s", language_codes[l]);
    bad_value(prog, "--language", text, wanted);
    return 0;
}

// Complain on one line about words that are not options; returns 2.
int stray_argument(const char *prog, const char *arg)
{
    fprintf(stderr, "%s: unexpected argument '%s'; %s --help lists the options\n", prog, arg, prog);
    return 2;
}

// The command line of a tool whose only option is --help, followed by at most `words` other words (any
// number when negative; optind is the first of them): -1 to run, otherwise the exit status.
int help_only_options(const char *prog, int argc, char **argv, const char *help, int words)
{
    static const struct option longs[] = {{"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0}};
    opterr = 0;
    int c = getopt_long(argc, argv, ":h", longs, nullptr);
    if (c == 'h') {
        fputs(help, stdout);
        return 0;
    }
    if (c != -1)
        return bad_option(prog, argv, c);
    return words >= 0 && argc - optind > words ? stray_argument(prog, argv[optind + words]) : -1;
}

// The game's options, the one list of them: getopt_long's table and --help are made from it, and a test
// checks that the README and the manual page name every option in it and none besides.
struct GameOption {
    const char *name;                // the long option, without its dashes
    char letter;                     // the short option; 0 for none, and then `code` names it to getopt
    char code;                       // what getopt_long returns for it
    const char *value;               // the value's name in the help; nullptr for an option without one
    const char *help;                // what it does, in the help (a %d is the largest scale)
};
static const GameOption game_options[] = {
    {"fullscreen", 'f', 'f', nullptr, "start in fullscreen"},
    {"window", 'w', 'w', nullptr, "start in a window"},
    {"scale", 's', 's', "N", "show the 320x240 screen at the whole factor N (1 to %d; it must fit the display)"},
    {"mute", 'm', 'm', nullptr, "play without any sound (no sound device is opened)"},
    {"data-dir", 'd', 'd', "DIR", "read the font gothic.ttf and the music musica/ from DIR"},
    {"language", 'l', 'l', "L", "show the game in es (Spanish), en (English) or auto (the locale's)"},
    {"help", 'h', 'h', nullptr, "show this help and exit"},
    {"version", 0, 'V', nullptr, "show the version and exit"},
    {"scores", 0, 'S', nullptr, "print the best scores and the furthest level reached, and exit"},
};
enum { NUM_GAME_OPTIONS = sizeof game_options / sizeof game_options[0] };

// The game's help: its options, its settings file and its keys.
static void print_game_help(void)
{
    char path[4096];
    if (!settings_path(path, sizeof path))
        snprintf(path, sizeof path, "none (neither XDG_CONFIG_HOME nor HOME is set)");
    printf("Usage: brote [OPTION]...\n"
           "Brote, a top-down zombie action game.\n"
           "\n");
    for (const GameOption &g : game_options) {
        char left[40], help[160];
        snprintf(left, sizeof left, "%c%c%s --%s%s%s", g.letter ? '-' : ' ', g.letter ? g.letter : ' ',
                 g.letter ? "," : " ", g.name, g.value ? " " : "", g.value ? g.value : "");
        snprintf(help, sizeof help, g.help, MAX_SCALE);
        printf("  %-19s %s\n", left, help);
    }
    printf("\n"
           "Settings file: %s\n"
           "  fullscreen = yes|no, scale = auto|N, mute = yes|no, language = auto|es|en,\n"
           "  music_volume and effects_volume = 0..10, keys.ACTION = one or two key names,\n"
           "  pad.ACTION = a pad button, game_speed = 50..100 (steps of 10),\n"
           "  toggle_run = yes|no, auto_fire = yes|no; the command line wins over it.\n"
           "\n"
           "Keys (the defaults; Escape in the menu opens the options, where each can be changed):\n",
           path);
    print_keys(stdout);
}

// Read the game's command line into o. Returns -1 when the game is to start; otherwise the exit status,
// after printing the help, the version or one line about what is wrong.
int parse_game_options(int argc, char **argv, GameOptions *o)
{
    // getopt_long's tables, made from the option list: ":" first, so a missing value is told apart.
    static struct option longs[NUM_GAME_OPTIONS + 1];
    static char letters[2 * NUM_GAME_OPTIONS + 2];
    int n = 0;
    letters[n++] = ':';
    for (int i = 0; i < NUM_GAME_OPTIONS; i++) {
        const GameOption &g = game_options[i];
        longs[i] = {g.name, g.value ? required_argument : no_argument, nullptr, g.code};
        if (g.letter) {
            letters[n++] = g.letter;
            if (g.value)
                letters[n++] = ':';
        }
    }
    letters[n] = 0;
    o->fullscreen = -1;
    o->scale = 0;
    o->mute = 0;
    o->data_dir = nullptr;
    o->language = LANGUAGE_NOT_GIVEN;
    o->list_scores = 0;
    optind = 0;   // a fresh scan, even when an earlier one ran in this process
    opterr = 0;   // the complaints are ours, one line each
    for (;;) {
        int c = getopt_long(argc, argv, letters, longs, nullptr);
        if (c == -1)
            break;
        long v;
        switch (c) {
        case 'f':
        case 'w':
            o->fullscreen = c == 'f';
            break;
        case 's':
            if (!parse_number(optarg, 1, MAX_SCALE, &v)) {
                char wanted[40];
                snprintf(wanted, sizeof wanted, "a whole factor from 1 to %d", MAX_SCALE);
                return bad_value("brote", "--scale", optarg, wanted);
            }
            o->scale = (int)v;
            break;
        case 'm':
            o->mute = 1;
            break;
        case 'd':
            if (!optarg[0])
                return bad_value("brote", "--data-dir", optarg, "a folder");
            o->data_dir = optarg;
            break;
        case 'l':
            if (!language_option("brote", optarg, &o->language))
                return 2;
            break;
        case 'h':
            print_game_help();
            return 0;
        case 'S':
            o->list_scores = 1;
            break;
        case 'V':
            printf("brote %s\n", BROTE_VERSION);
            return 0;
        default:
            return bad_option("brote", argv, c);
        }
    }
    if (optind < argc)
        return stray_argument("brote", argv[optind]);
    return -1;
}
