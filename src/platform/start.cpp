// Before start-up on the desktop: the command line, the data folder it names, and the settings file,
// which the fullscreen switch writes back. The handheld and the browser read neither.
#include "platform/local.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#ifdef DESKTOP_WINDOW
int data_dir_named;

// Keep the player's choice of fullscreen in the settings file, with the file's other settings as they were.
void remember_fullscreen(void)
{
    if (kept_settings.fullscreen == fullscreen)
        return;
    kept_settings.fullscreen = fullscreen;
    keep_settings();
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

// Read the player's settings (the file on the desktop, the page's storage in the browser) and put their
// volumes and controls in force; the tools that show what the keys give read them too. 1 when there is a
// place to keep changes.
int load_player_settings(void)
{
    kept_settings = DEFAULT_SETTINGS;
    keeping = 0;
#if defined(DESKTOP_WINDOW)
    // SDL's key names exist once video has started (the classic library fills them then).
    start_video();
    if (settings_path(settings_file, sizeof settings_file))
        keeping = read_settings(settings_file, &kept_settings) >= 0;
    else
        settings_file[0] = 0;
#elif defined(__EMSCRIPTEN__)
    if (char *text = web_load_settings())
        parse_settings_text(text, &kept_settings, "the page's stored settings");
    keeping = 1;
#endif
    stored_settings = kept_settings;
    apply_settings(&kept_settings);
    return keeping;
}

// Read the desktop's command line and settings before start-up: -1 to start the game, otherwise the exit
// status (after the help, the version, or one line about what is wrong). The browser reads its stored
// settings; the handheld reads nothing.
int platform_start(int argc, char **argv)
{
#ifndef DESKTOP_WINDOW
    (void)argc;
    (void)argv;
#ifdef __EMSCRIPTEN__
    load_player_settings();
    chosen_language = web_language();   // the handheld keeps its first language, Spanish
#endif
    return -1;
#else
    GameOptions o;
    int status = parse_game_options(argc, argv, &o);
    if (status >= 0)
        return status;
    if (o.list_scores)
        return LIST_SCORES;
    if (o.data_dir && enter_data_dir(o.data_dir) != 0)
        return 2;
    data_dir_named = o.data_dir != nullptr;
    load_player_settings();
    fullscreen = o.fullscreen >= 0 ? o.fullscreen : kept_settings.fullscreen;
    int wanted_language = o.language != LANGUAGE_NOT_GIVEN ? o.language : kept_settings.language;
    chosen_language = wanted_language != LANGUAGE_AUTO ? wanted_language : language_from_locale();
    wanted_scale = o.scale ? o.scale : kept_settings.scale;
    // No sound at all: the mixer plays into SDL's silent driver, so no sound device is even opened.
    if (o.mute || kept_settings.mute)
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
