// The options the player changes while the game runs: each is put in force at once and kept at once, in
// the settings file on the desktop (written whole, atomically) and in the page's storage in the browser.
// What the command line set for this run is never written: only the player's own changes reach the file.
#include "platform/local.h"
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

int music_level = VOLUME_STEPS, effects_level = VOLUME_STEPS;
int touch_size_percent = TOUCH_LOOK_DEFAULT, touch_opacity_percent = TOUCH_LOOK_DEFAULT;
Settings kept_settings;
int keeping;
char settings_file[4096];

// Put the volumes and the controls of a settings record in force (in the browser, the touch controls' look too).
void apply_settings(const Settings *s)
{
    music_level = s->music;
    effects_level = s->effects;
    bindings = s->bind;
    touch_size_percent = s->touch_size;
    touch_opacity_percent = s->touch_opacity;
#ifndef BROTE_HANDHELD   // the handheld plays at its own pace, with its own buttons
    game_speed = s->game_speed;
    toggle_run = s->toggle_run;
    auto_fire = s->auto_fire;
#endif
#ifdef __EMSCRIPTEN__
    page_touch_look(touch_size_percent, touch_opacity_percent);
#endif
}

Settings stored_settings;   // the settings as this program last read or wrote them where they are kept
static int all_mine;        // every option was reset here: the next write takes none of another copy's

#ifndef BROTE_HANDHELD   // the handheld keeps no settings

// Each option as one part of the settings record: what another copy of the game changed is taken part by
// part, so that two copies changing different options both keep theirs.
struct SettingsPart {
    size_t offset, size;
};
static const SettingsPart whole_parts[] = {
    {offsetof(Settings, fullscreen), sizeof(int)}, {offsetof(Settings, scale), sizeof(int)},
    {offsetof(Settings, mute), sizeof(int)},       {offsetof(Settings, language), sizeof(int)},
    {offsetof(Settings, music), sizeof(int)},      {offsetof(Settings, effects), sizeof(int)},
    {offsetof(Settings, touch_size), sizeof(int)}, {offsetof(Settings, touch_opacity), sizeof(int)},
    {offsetof(Settings, game_speed), sizeof(int)}, {offsetof(Settings, toggle_run), sizeof(int)},
    {offsetof(Settings, auto_fire), sizeof(int)},
};

static_assert(sizeof(Settings) == sizeof whole_parts / sizeof whole_parts[0] * sizeof(int) + sizeof(Bindings),
              "a new option in Settings needs its row in whole_parts");

// Copy one part from another record when this program left it as it last stored it.
static void take_part(Settings *mine, const Settings *now, size_t offset, size_t size)
{
    char *m = (char *)mine;
    if (!memcmp(m + offset, (const char *)&stored_settings + offset, size))
        memcpy(m + offset, (const char *)now + offset, size);
}

// Take into the kept settings every option another copy of the game stored since this one last read or
// wrote them, except those this one changed meanwhile (its own change is the later): each action's keys and
// its pad button are options of their own.
static void take_others_changes(const Settings *now)
{
    for (const SettingsPart &p : whole_parts)
        take_part(&kept_settings, now, p.offset, p.size);
    for (int a = 0; a < NUM_ACTIONS; a++) {
        take_part(&kept_settings, now, offsetof(Settings, bind) + offsetof(Bindings, keys) + a * sizeof(int[KEYS_PER_ACTION]),
                  sizeof(int[KEYS_PER_ACTION]));
        take_part(&kept_settings, now, offsetof(Settings, bind) + offsetof(Bindings, pad) + a * sizeof(int), sizeof(int));
    }
}
#endif

#if !defined(__EMSCRIPTEN__) && !defined(BROTE_HANDHELD)
// Hold the settings folder's lock while the file is read again and replaced, so that two copies of the game
// take turns; -1 (and no lock) when the folder is not there yet.
static int lock_settings_folder(void)
{
    char dir[sizeof settings_file];
    snprintf(dir, sizeof dir, "%s", settings_file);
    char *slash = strrchr(dir, '/');
    if (!slash)
        return -1;
    *slash = 0;
    return lock_folder(dir[0] ? dir : "/");
}
#endif

// Write the kept settings where they live, with what another copy of the game stored meanwhile; nothing
// when this program keeps none (the tools, the tests, the handheld) or the file was damaged and is left for
// its owner to mend.
void keep_settings(void)
{
    if (!keeping)
        return;
#ifdef __EMSCRIPTEN__
    Settings now;
    static char text[SETTINGS_TEXT_MAX];
    if (!all_mine && web_load_settings(text, sizeof text) && parse_settings_text_again(text, &now) == 0)
        take_others_changes(&now);
    if (format_settings(&kept_settings, text, sizeof text) > 0) {
        web_store_settings(text);
        stored_settings = kept_settings;
        all_mine = 0;
    }
#elif !defined(BROTE_HANDHELD)
    if (!settings_file[0])
        return;
    Settings now;
    int lock = lock_settings_folder();
    int got = read_settings_again(settings_file, &now);
    if (got < 0) {
        // Made unusable since the start (by hand): left as it is, as a damaged file is at the start.
        static int told;
        if (!told++)
            fprintf(stderr, "brote: %s cannot be read now; the settings are not kept\n", settings_file);
    } else {
        if (got > 0 && !all_mine)
            take_others_changes(&now);
        static int told_write;
        if (write_settings(settings_file, &kept_settings) != 0) {
            if (!told_write++)   // once: a full disk refuses every change after the first as well
                fprintf(stderr, "brote: cannot write %s: %s\n", settings_file, strerror(errno));
        } else {
            stored_settings = kept_settings;
            all_mine = 0;
        }
    }
    unlock_kept(lock);
#endif
}

// The music volume, 0 to VOLUME_STEPS; the caller has the sound follow.
void set_music_level(int level)
{
    music_level = level < 0 ? 0 : level > VOLUME_STEPS ? VOLUME_STEPS : level;
    kept_settings.music = music_level;
    keep_settings();
}

// The sound effects' volume, 0 to VOLUME_STEPS; the caller has the sound follow.
void set_effects_level(int level)
{
    effects_level = level < 0 ? 0 : level > VOLUME_STEPS ? VOLUME_STEPS : level;
    kept_settings.effects = effects_level;
    keep_settings();
}

// The language the player chose on the options screen (the caller puts it in force), kept.
void set_language_setting(int l)
{
    kept_settings.language = l;
    keep_settings();
}

// A touch control's look within its range, on the options screen's steps.
static int touch_step(int v, int least, int most)
{
    v = v < least ? least : v > most ? most : v;
    return v - (v - least) % TOUCH_LOOK_STEP;
}

// The browser's touch controls' size and opacity: the page shows them at once, and they are kept with the
// other settings.
void set_touch_look(int size, int opacity)
{
    touch_size_percent = kept_settings.touch_size = touch_step(size, TOUCH_SIZE_MIN, TOUCH_SIZE_MAX);
    touch_opacity_percent = kept_settings.touch_opacity = touch_step(opacity, TOUCH_OPACITY_MIN, TOUCH_OPACITY_MAX);
#ifdef __EMSCRIPTEN__
    page_touch_look(touch_size_percent, touch_opacity_percent);
#endif
    keep_settings();
}

// The assists: the game's speed on its steps and the two toggles, in force for the next pass and kept.
void set_assists(int speed, int run, int fire)
{
    speed = speed < SPEED_SLOWEST ? SPEED_SLOWEST : speed > SPEED_FULL ? SPEED_FULL : speed;
    kept_settings.game_speed = speed - speed % SPEED_STEP;
    kept_settings.toggle_run = run ? 1 : 0;
    kept_settings.auto_fire = fire ? 1 : 0;
#ifndef BROTE_HANDHELD
    game_speed = kept_settings.game_speed;
    toggle_run = kept_settings.toggle_run;
    auto_fire = kept_settings.auto_fire;
#endif
    keep_settings();
}

// New controls, in force for the next press.
void set_bindings(const Bindings *b)
{
    bindings = *b;
    kept_settings.bind = *b;
    keep_settings();
}

// Every option back to its default: the volumes, the controls and, on the desktop, the window.
void reset_settings(void)
{
    int mute = kept_settings.mute, language = kept_settings.language;
    kept_settings = DEFAULT_SETTINGS;
    kept_settings.mute = mute;   // not an option of the screen: only the file or the command line sets it
    kept_settings.language = language;   // a player who reset the options still reads the language chosen
    all_mine = 1;
    apply_settings(&kept_settings);
#ifdef DESKTOP_WINDOW
    if (fullscreen != DEFAULT_SETTINGS.fullscreen && window)
        toggle_fullscreen();
    change_window_scale(DEFAULT_SETTINGS.scale);
#endif
    keep_settings();
}

// Whether the game shows fullscreen now.
int settings_fullscreen(void)
{
#ifdef DESKTOP_WINDOW
    return fullscreen;
#else
    return 0;
#endif
}

// The factor the player asked for (0: the largest that fits).
int settings_scale(void)
{
#ifdef DESKTOP_WINDOW
    return wanted_scale;
#else
    return 0;
#endif
}

// Fullscreen or a window, kept by the switch itself.
void set_fullscreen(int on)
{
#ifdef DESKTOP_WINDOW
    if (window && fullscreen != (on ? 1 : 0))
        toggle_fullscreen();
#else
    (void)on;
#endif
}

// Another factor for the window, kept when the desktop fits it.
void set_scale(int factor)
{
#ifdef DESKTOP_WINDOW
    if (change_window_scale(factor)) {
        kept_settings.scale = factor;
        keep_settings();
    }
#else
    (void)factor;
#endif
}

// The largest factor the desktop fits (the window leaves room for a title bar); 1 when none is known.
int largest_scale(void)
{
#ifdef DESKTOP_WINDOW
    int f = desk_w > 0 ? fit_factor(desk_w, desk_h - 64) : MAX_SCALE / 4;
    return f < 1 ? 1 : f > MAX_SCALE ? MAX_SCALE : f;
#else
    return 1;
#endif
}
