// The options the player changes while the game runs: each is put in force at once and kept at once, in
// the settings file on the desktop (atomically, only the changed options' lines rewritten) and in the page's
// storage in the browser (the same text, the same way).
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

// Take into the kept settings every option another copy of the game stored since this one last read or
// wrote them (now, read from the kept text), except those this one changed meanwhile (its own change is the
// later) and those whose line no longer reads (the player's line is theirs to mend: this run keeps what it
// had); each action's keys and its pad button are options of their own. Marks in `write` the options whose
// lines the text must change: those this copy changed that the text does not already say.
static void merge_settings(const Settings *now, const SettingsLines *lines, int have_text, unsigned char *write)
{
    for (int i = 0; i < settings_options(); i++) {
        size_t offset, size;
        settings_option_part(i, &offset, &size);
        char *mine = (char *)&kept_settings + offset;
        const char *was = (const char *)&stored_settings + offset, *theirs = (const char *)now + offset;
        int changed = all_mine || memcmp(mine, was, size) != 0;
        if (have_text && !changed && lines->state[i] != LINE_UNREADABLE)
            memcpy(mine, theirs, size);
        write[i] = changed && (lines->state[i] != LINE_READ || memcmp(mine, theirs, size) != 0);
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

// Write the kept settings where they live, with what another copy of the game stored meanwhile, changing
// only the lines of the options this copy changed; nothing when this program keeps none (the tools, the
// tests, the handheld) or the file was damaged and is left for its owner to mend.
void keep_settings(void)
{
    if (!keeping)
        return;
#ifdef __EMSCRIPTEN__
    static char text[SETTINGS_TEXT_MAX];
    Settings now;
    SettingsLines lines;
    unsigned char write[SETTINGS_OPTIONS_MAX];
    const char *old = web_load_settings();
    int had = old != nullptr;
    if (had && strlen(old) >= SETTINGS_TEXT_MAX - 1)
        return;   // more than the reader takes: left whole rather than cut
    int len;
    if (had && parse_settings_text_again(old, &now, &lines) != 0) {
        len = format_settings(&kept_settings, text, sizeof text);   // a text the game cannot read at all
    } else {
        merge_settings(&now, &lines, had, write);
        len = rewrite_settings_text(had ? old : nullptr, &kept_settings, write, text, sizeof text);
    }
    if (len > 0) {
        if (!had || strcmp(text, old) != 0)
            web_store_settings(text);
        stored_settings = kept_settings;
        all_mine = 0;
    }
#elif !defined(BROTE_HANDHELD)
    if (!settings_file[0])
        return;
    static char old[SETTINGS_TEXT_MAX], text[SETTINGS_TEXT_MAX];
    Settings now;
    SettingsLines lines;
    unsigned char write[SETTINGS_OPTIONS_MAX];
    int lock = lock_settings_folder();
    int got = read_settings_again(settings_file, &now, old, &lines);
    if (got < 0) {
        // Made unusable since the start (by hand): left as it is, as a damaged file is at the start.
        static int told;
        if (!told++)
            fprintf(stderr, "brote: %s cannot be read now; the settings are not kept\n", settings_file);
    } else {
        merge_settings(&now, &lines, got > 0, write);
        int len = rewrite_settings_text(got > 0 ? old : nullptr, &kept_settings, write, text, sizeof text);
        static int told_write;
        if (len < 0)
            errno = EFBIG;   // the change would make a file larger than the reader takes
        if (len >= 0 && got > 0 && strcmp(text, old) == 0) {
            stored_settings = kept_settings;   // the file says it all already
            all_mine = 0;
        } else if (len < 0 || write_settings_text(settings_file, text, len) != 0) {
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
