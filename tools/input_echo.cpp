// Shows which handheld button numbers the desktop's keys and gamepads produce: opens the game's window
// and prints every button event until the window is closed; --keys prints the key table itself.
#include <cstdio>
#include <getopt.h>
#include "shell/shell.h"
#include "media/media.h"

static const char ECHO_HELP[] =
    "Usage: brote-input_echo [--keys]\n"
    "Opens the game's window and prints the handheld button number of every key and gamepad press and\n"
    "release, until the window is closed. The keys and pad buttons are the player's, as the settings file\n"
    "($XDG_CONFIG_HOME/brote/brote.conf) gives them.\n"
    "\n"
    "  --keys       print the key table and exit: one line per key, 'key SYM BUTTON NAME' (SYM is\n"
    "               SDL's key number), then the keys by button as the game's --help shows them\n"
    "  -h, --help   show this help and exit\n";

// Print every row of the key table, then the keys grouped as the game's help shows them.
static void print_key_table(void)
{
    int count;
    const KeyButton *keys = key_table(&count);
    for (int i = 0; i < count; i++)
        printf("key %d %d %s\n", (int)keys[i].key, keys[i].button, keys[i].name);
    print_keys(stdout);
}

// Read the command line: -1 to open the window, otherwise the exit status.
static int read_options(int argc, char **argv)
{
    static const struct option longs[] = {
        {"keys", no_argument, nullptr, 'k'}, {"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0},
    };
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, ":h", longs, nullptr)) != -1;) {
        if (c == 'k') {
            print_key_table();
            return 0;
        }
        if (c == 'h') {
            fputs(ECHO_HELP, stdout);
            return 0;
        }
        return bad_option("brote-input_echo", argv, c);
    }
    return optind < argc ? stray_argument("brote-input_echo", argv[optind]) : -1;
}

int main(int argc, char **argv)
{
    int options = read_options(argc, argv);
    if (options >= 0)
        return options;
    load_player_settings();
    int status = start_up();
    if (status != 0)
        return status;
    printf("scale %d, window %dx%d\n", screen_scale(), 320 * screen_scale(), 240 * screen_scale());
    fflush(stdout);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 30, 30, 50));
    draw_text(screen, font_large, 40, 100, 255, 255, 255, "Press keys; close the window to end");
    flip_screen();
    for (;;) {
        SDL_Event ev;
        while (poll_event(&ev)) {
            if (ev.type == SDL_JOYBUTTONDOWN || ev.type == SDL_JOYBUTTONUP)
                printf("%s %d\n", ev.type == SDL_JOYBUTTONDOWN ? "down" : "up", ev.jbutton.button);
            fflush(stdout);
        }
        wait_ms(10);
    }
}
