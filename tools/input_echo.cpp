// Shows which handheld button numbers the desktop's keys and gamepads produce: opens the game's window
// and prints every button event until the window is closed.
#include <cstdio>
#include "shell/shell.h"
#include "media/media.h"

static const char ECHO_HELP[] =
    "Usage: brote-input_echo\n"
    "Opens the game's window and prints the handheld button number of every key and gamepad press and\n"
    "release, until the window is closed. The keys and pad buttons are the player's, as the settings file\n"
    "($XDG_CONFIG_HOME/brote/brote.conf) gives them.\n"
    "\n"
    "  -h, --help   show this help and exit\n";

int main(int argc, char **argv)
{
    int options = help_only_options("brote-input_echo", argc, argv, ECHO_HELP, 0);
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
