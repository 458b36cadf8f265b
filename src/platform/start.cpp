// Before start-up on the desktop: the command line, the data folder it names, and the settings file,
// which the fullscreen switch writes back. The handheld and the browser read neither.
#include "platform/local.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#ifdef DESKTOP_WINDOW
static char settings_file[4096];             // empty: this program keeps no settings (the tools, the tests)
static Settings file_settings;               // as read; written back with each switch of fullscreen
static int settings_usable;                  // 0: the file was damaged and is left for its owner to mend
int data_dir_named;

// Keep the player's choice of fullscreen in the settings file, with the file's other settings as they were.
void remember_fullscreen(void)
{
    if (!settings_file[0] || !settings_usable || file_settings.fullscreen == fullscreen)
        return;
    file_settings.fullscreen = fullscreen;
    if (write_settings(settings_file, &file_settings) != 0)
        fprintf(stderr, "brote: cannot write %s: %s\n", settings_file, strerror(errno));
}

// Go into the data folder named on the command line, which must hold the font; 0 on success.
static int enter_data_dir(const char *dir)
{
    if (chdir(dir) != 0) {
        fprintf(stderr, "brote: --data-dir %s: %s\n", dir, strerror(errno));
        return -1;
    }
    if (access("gothic.ttf", R_OK) != 0) {
        fprintf(stderr, "brote: --data-dir %s: no gothic.ttf there\n", dir);
        return -1;
    }
    return 0;
}
#endif

// Read the desktop's command line and settings before start-up: -1 to start the game, otherwise the exit
// status (after the help, the version, or one line about what is wrong). The handheld and the browser
// read neither.
int platform_start(int argc, char **argv)
{
#ifndef DESKTOP_WINDOW
    (void)argc;
    (void)argv;
#ifdef __EMSCRIPTEN__
    chosen_language = web_language();   // the handheld keeps its first language, Spanish
#endif
    return -1;
#else
    GameOptions o;
    int status = parse_game_options(argc, argv, &o);
    if (status >= 0)
        return status;
    if (o.data_dir && enter_data_dir(o.data_dir) != 0)
        return 2;
    data_dir_named = o.data_dir != nullptr;
    file_settings = DEFAULT_SETTINGS;
    settings_usable = 0;
    if (settings_path(settings_file, sizeof settings_file))
        settings_usable = read_settings(settings_file, &file_settings) >= 0;
    else
        settings_file[0] = 0;
    fullscreen = o.fullscreen >= 0 ? o.fullscreen : file_settings.fullscreen;
    int wanted_language = o.language != LANGUAGE_NOT_GIVEN ? o.language : file_settings.language;
    chosen_language = wanted_language != LANGUAGE_AUTO ? wanted_language : language_from_locale();
    wanted_scale = o.scale ? o.scale : file_settings.scale;
    // No sound at all: the mixer plays into SDL's silent driver, so no sound device is even opened.
    if (o.mute || file_settings.mute)
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (o.scale && start_video() == 0) {
        read_desktop_size();
        if (!scale_fits(o.scale)) {
            fprintf(stderr, "brote: --scale %d does not fit the %d x %d display (at most %d)\n", o.scale, desk_w,
                    desk_h, fit_factor(desk_w, desk_h));
            return shut_down(2);
        }
    }
    return -1;
#endif
}
