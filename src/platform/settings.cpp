// The desktop's remembered settings: a small text file of "key = value" lines that a person can edit,
// read defensively (anything odd means the defaults and one warning) and written atomically.
#include "platform/platform.h"
#include "texts.h"
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

enum { SETTINGS_MAX_BYTES = 16384 };   // far more than any hand-edited file; a bigger one is not ours

static int quiet;   // reading again what this program read before: its lines were told of then

// One warning line about the settings on stderr, unless they are being read again.
__attribute__((format(printf, 1, 2))) static void warn(const char *format, ...)
{
    if (quiet)
        return;
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
}

const Settings DEFAULT_SETTINGS = {0, 0, 0, LANGUAGE_AUTO, VOLUME_STEPS, VOLUME_STEPS, DEFAULT_BINDINGS};

// Words a person may write for yes and no.
struct YesNo {
    const char *word;
    int value;
};
static const YesNo yes_no_words[] = {
    {"yes", 1}, {"no", 0}, {"true", 1}, {"false", 0}, {"on", 1}, {"off", 0}, {"1", 1}, {"0", 0},
};

// Read a yes or no; 1 when the text is one of the words above.
static int parse_yes_no(const char *text, int *out)
{
    for (const YesNo &w : yes_no_words)
        if (!strcasecmp(text, w.word)) {
            *out = w.value;
            return 1;
        }
    return 0;
}

// Read a scale: "auto" (0) or a whole factor from 1 to MAX_SCALE in plain digits.
static int parse_scale(const char *text, int *out)
{
    long v;
    if (!strcasecmp(text, "auto")) {
        *out = 0;
        return 1;
    }
    if (!parse_number(text, 1, MAX_SCALE, &v))
        return 0;
    *out = (int)v;
    return 1;
}

// Read a language: "auto" (the locale's) or the code of a language of the tables.
static int parse_language(const char *text, int *out)
{
    if (!strcasecmp(text, "auto")) {
        *out = LANGUAGE_AUTO;
        return 1;
    }
    for (int l = 0; l < NUM_LANGUAGES; l++)
        if (!strcasecmp(text, language_codes[l])) {
            *out = l;
            return 1;
        }
    return 0;
}

// The keys of the file, each with its reader and its field.
struct SettingKey {
    const char *key;
    int (*parse)(const char *text, int *out);
    int Settings::*field;
};
static const SettingKey setting_keys[] = {
    {"fullscreen", parse_yes_no, &Settings::fullscreen},
    {"scale", parse_scale, &Settings::scale},
    {"mute", parse_yes_no, &Settings::mute},
    {"language", parse_language, &Settings::language},
};

// Where the settings file lies: $XDG_CONFIG_HOME/brote/brote.conf, or ~/.config/brote/brote.conf when that
// is unset or not an absolute path (as the XDG rules say). 0 when neither gives a place.
int settings_path(char *path, int size)
{
    const char *xdg = getenv("XDG_CONFIG_HOME");
    const char *home = getenv("HOME");
    int n;
    if (xdg && xdg[0] == '/')
        n = snprintf(path, size, "%s/brote/brote.conf", xdg);
    else if (home && home[0] == '/')
        n = snprintf(path, size, "%s/.config/brote/brote.conf", home);
    else
        return 0;
    return n > 0 && n < size;
}

// Strip spaces and tabs from both ends of a string, in place.
static char *trim(char *s)
{
    while (*s == ' ' || *s == '\t')
        s++;
    char *e = s + strlen(s);
    while (e > s && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\r'))
        *--e = 0;
    return s;
}

// Read one or two keys named by SDL ("left ctrl, space"; "none" for no key) into an action's slots; 1 when
// every name is a key. A name may hold a comma itself (","), so each comma is tried as the split.
static int parse_keys(char *text, int keys[KEYS_PER_ACTION])
{
    keys[0] = keys[1] = NO_KEY_BOUND;
    if (!strcasecmp(text, "none"))
        return 1;
    if ((keys[0] = key_named(text)) != 0)
        return 1;
    for (char *comma = strchr(text, ','); comma; comma = strchr(comma + 1, ',')) {
        *comma = 0;
        int first = key_named(trim(text)), second = key_named(trim(comma + 1));
        *comma = ',';
        if (first && second && first != second) {
            keys[0] = first;
            keys[1] = second;
            return 1;
        }
    }
    keys[0] = NO_KEY_BOUND;
    return 0;
}

// Read a pad button in the one layout (0 to MAX_PAD_BUTTON), or "none".
static int parse_pad_button(const char *text, int *out)
{
    long v;
    if (!strcasecmp(text, "none")) {
        *out = NO_PAD_BUTTON;
        return 1;
    }
    if (!parse_number(text, 0, MAX_PAD_BUTTON, &v))
        return 0;
    *out = (int)v;
    return 1;
}

// Read a volume, 0 to VOLUME_STEPS.
static int parse_volume(const char *text, int *out)
{
    long v;
    if (!parse_number(text, 0, VOLUME_STEPS, &v))
        return 0;
    *out = (int)v;
    return 1;
}

// The options each take on their own: a bad value of one of these is refused with one warning line and that
// option keeps its default, while the rest of the file still counts. Returns 1 when the key is one of them.
static int parse_lenient(const char *key, char *value, Settings *s, const char *where, int line_no)
{
    static const struct {
        const char *key;
        int Settings::*field;
    } volumes[] = {{"music_volume", &Settings::music}, {"effects_volume", &Settings::effects}};
    for (const auto &v : volumes)
        if (!strcmp(key, v.key)) {
            if (!parse_volume(value, &(s->*(v.field)))) {
                s->*(v.field) = DEFAULT_SETTINGS.*(v.field);
                warn("brote: %s: line %d: %s = %s: not a volume from 0 to %d; using the default\n", where,
                        line_no, key, value, VOLUME_STEPS);
            }
            return 1;
        }
    // The assists: the game's speed in percent on the options screen's steps, and the two toggles.
    if (!strcmp(key, "game_speed")) {
        long v;
        if (parse_number(value, SPEED_SLOWEST, SPEED_FULL, &v) && v % SPEED_STEP == 0) {
            s->game_speed = (int)v;
        } else {
            s->game_speed = DEFAULT_SETTINGS.game_speed;
            warn("brote: %s: line %d: %s = %s: not a step of %d from %d to %d; using the default\n", where,
                    line_no, key, value, SPEED_STEP, SPEED_SLOWEST, SPEED_FULL);
        }
        return 1;
    }
    static const struct {
        const char *key;
        int Settings::*field;
    } toggles[] = {{"toggle_run", &Settings::toggle_run}, {"auto_fire", &Settings::auto_fire}};
    for (const auto &t : toggles)
        if (!strcmp(key, t.key)) {
            if (!parse_yes_no(value, &(s->*(t.field)))) {
                s->*(t.field) = DEFAULT_SETTINGS.*(t.field);
                warn("brote: %s: line %d: %s = %s: not yes or no; using the default\n", where, line_no, key, value);
            }
            return 1;
        }
#ifdef __EMSCRIPTEN__
    // The browser's touch controls: a size and an opacity in percent, on the options screen's steps.
    static const struct {
        const char *key;
        int Settings::*field;
        int least, most;
    } looks[] = {{"touch_size", &Settings::touch_size, TOUCH_SIZE_MIN, TOUCH_SIZE_MAX},
                 {"touch_opacity", &Settings::touch_opacity, TOUCH_OPACITY_MIN, TOUCH_OPACITY_MAX}};
    for (const auto &l : looks)
        if (!strcmp(key, l.key)) {
            long v;
            if (parse_number(value, l.least, l.most, &v) && (v - l.least) % TOUCH_LOOK_STEP == 0) {
                s->*(l.field) = (int)v;
            } else {
                s->*(l.field) = DEFAULT_SETTINGS.*(l.field);
                warn("brote: %s: line %d: %s = %s: not a step of %d from %d to %d; using the default\n", where,
                        line_no, key, value, TOUCH_LOOK_STEP, l.least, l.most);
            }
            return 1;
        }
#endif
    int is_keys = !strncmp(key, "keys.", 5), is_pad = !strncmp(key, "pad.", 4);
    if (!is_keys && !is_pad)
        return 0;
    const char *name = key + (is_keys ? 5 : 4);
    int a = 0;
    while (a < NUM_ACTIONS && strcmp(actions[a].name, name) != 0)
        a++;
    if (a == NUM_ACTIONS) {
        warn("brote: %s: line %d: %s: no action named \"%s\"; line ignored\n", where, line_no, key, name);
        return 1;
    }
    if (is_keys && !parse_keys(value, s->bind.keys[a])) {
        s->bind.keys[a][0] = DEFAULT_BINDINGS.keys[a][0];
        s->bind.keys[a][1] = DEFAULT_BINDINGS.keys[a][1];
        warn("brote: %s: line %d: %s = %s: not one or two key names; using the default keys for %s\n",
                where, line_no, key, value, name);
    }
    if (is_pad && !parse_pad_button(value, &s->bind.pad[a])) {
        s->bind.pad[a] = DEFAULT_BINDINGS.pad[a];
        warn("brote: %s: line %d: %s = %s: not a pad button from 0 to %d or none; using the default for %s\n",
                where, line_no, key, value, MAX_PAD_BUTTON, name);
    }
    return 1;
}

// Check every line of the file's text and fill the settings; 0 on success, else the number of the first
// bad line with what is wrong in `why`. The controls and volumes are refused line by line (see above).
static int parse_settings(char *text, Settings *s, const char **why, const char *where)
{
    int line_no = 0;
    for (char *line = text; line; ) {
        char *next = strchr(line, '\n');
        if (next)
            *next++ = 0;
        line_no++;
        char *l = trim(line);
        if (*l && *l != '#') {
            char *eq = strchr(l, '=');
            if (!eq) {
                *why = "not a \"key = value\" line";
                return line_no;
            }
            *eq = 0;
            char *key = trim(l), *value = trim(eq + 1);
            const SettingKey *k = nullptr;
            for (const SettingKey &sk : setting_keys)
                if (!strcmp(key, sk.key))
                    k = &sk;
            if (!k && parse_lenient(key, value, s, where, line_no)) {
                line = next;
                continue;
            }
            if (!k) {
                *why = "unknown key";
                return line_no;
            }
            if (!k->parse(value, &(s->*(k->field)))) {
                *why = "bad value";
                return line_no;
            }
        }
        line = next;
    }
    return 0;
}

// The settings in a text held elsewhere (the browser's page storage): 0 when every line was good, else
// the first bad line, after one warning; s then holds the defaults.
int parse_settings_text(char *text, Settings *s, const char *where)
{
    const char *why = nullptr;
    *s = DEFAULT_SETTINGS;
    int bad = parse_settings(text, s, &why, where);
    if (bad) {
        *s = DEFAULT_SETTINGS;
        warn("brote: %s: line %d: %s; using the default settings\n", where, bad, why);
    }
    return bad;
}

// Read the settings file into s. Returns 1 when it was read, 0 when there is none (s holds the defaults),
// -1 when it could not be used: s holds the defaults and one warning line has been printed.
int read_settings(const char *path, Settings *s)
{
    *s = DEFAULT_SETTINGS;
    // Non-blocking, so that a named pipe put in the file's place cannot hang the start.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR))
        return 0;
    static char text[SETTINGS_MAX_BYTES + 1];
    const char *why = nullptr;
    int bad_line = 0;
    struct stat st;
    if (fd < 0) {
        why = strerror(errno);
    } else if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a plain file";
    } else {
        ssize_t got = 0, n = 0;
        while (got <= SETTINGS_MAX_BYTES && (n = read(fd, text + got, SETTINGS_MAX_BYTES + 1 - got)) > 0)
            got += n;
        if (n < 0)
            why = strerror(errno);
        else if (got > SETTINGS_MAX_BYTES)
            why = "too large";
        else if (memchr(text, 0, (size_t)got))
            why = "not text";
        else {
            text[got] = 0;
            bad_line = parse_settings(text, s, &why, path);
        }
    }
    if (fd >= 0)
        close(fd);
    if (!why)
        return 1;
    *s = DEFAULT_SETTINGS;
    if (bad_line)
        warn("brote: %s: line %d: %s; using the default settings\n", path, bad_line, why);
    else
        warn("brote: %s: %s; using the default settings\n", path, why);
    return -1;
}

// Read the settings file again, as read_settings does but without a word: another copy of the game may
// have written it since, and what is wrong in it was told when this program first read it.
int read_settings_again(const char *path, Settings *s)
{
    quiet = 1;
    int got = read_settings(path, s);
    quiet = 0;
    return got;
}

// The page's stored settings again, as parse_settings_text reads them but without a word.
int parse_settings_text_again(char *text, Settings *s)
{
    quiet = 1;
    int bad = parse_settings_text(text, s, "");
    quiet = 0;
    return bad;
}

// Make the folder that holds path, and its parents, as `mkdir -p` does (private, as XDG asks).
static int make_parent_dirs(const char *path)
{
    char dir[4096];
    if (snprintf(dir, sizeof dir, "%s", path) >= (int)sizeof dir)
        return -1;
    char *slash = strrchr(dir, '/');
    if (!slash || slash == dir)
        return 0;
    *slash = 0;
    for (char *p = dir + 1; ; p++) {
        if (*p == '/' || *p == 0) {
            char c = *p;
            *p = 0;
            if (mkdir(dir, 0700) != 0 && errno != EEXIST)
                return -1;
            *p = c;
            if (!c)
                break;
        }
    }
    return 0;
}

// Write all of buf to fd, through short writes; 0 on success.
static int write_all(int fd, const char *buf, size_t len)
{
    while (len > 0) {
        ssize_t n = write(fd, buf, len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        buf += n;
        len -= (size_t)n;
    }
    return 0;
}

// The text of a settings file, with a reminder of the keys for whoever edits it.
int format_settings(const Settings *s, char *buf, int size)
{
    char scale[12] = "auto";
    if (s->scale > 0)
        snprintf(scale, sizeof scale, "%d", s->scale);
    int n = snprintf(buf, size,
                     "# Brote's settings, one \"key = value\" a line; lines starting with # are ignored.\n"
                     "# fullscreen: yes or no. scale: auto (the largest that fits) or a whole factor\n"
                     "# from 1 to %d (1 shows 320x240). mute: yes for no sound at all.\n"
                     "# language: auto (the system's locale), es (Spanish) or en (English).\n"
                     "# music_volume, effects_volume: 0 to %d. keys.ACTION: one or two key names as SDL\n"
                     "# names them, or none. pad.ACTION: a pad button (0 bottom, 1 right, 2 left, 3 top face\n"
                     "# button, 4 and 5 the shoulders, 6 back, 7 start), or none. game_speed: %d to %d\n"
                     "# (percent, in steps of %d). toggle_run, auto_fire: yes or no.\n"
                     "fullscreen = %s\n"
                     "scale = %s\n"
                     "mute = %s\n"
                     "language = %s\n"
                     "music_volume = %d\n"
                     "effects_volume = %d\n"
                     "game_speed = %d\n"
                     "toggle_run = %s\n"
                     "auto_fire = %s\n",
                     MAX_SCALE, VOLUME_STEPS, SPEED_SLOWEST, SPEED_FULL, SPEED_STEP, s->fullscreen ? "yes" : "no",
                     scale, s->mute ? "yes" : "no",
                     s->language >= 0 && s->language < NUM_LANGUAGES ? language_codes[s->language] : "auto",
                     s->music, s->effects, s->game_speed, s->toggle_run ? "yes" : "no", s->auto_fire ? "yes" : "no");
    for (int a = 0; a < NUM_ACTIONS && n > 0 && n < size; a++) {
        const int *k = s->bind.keys[a];
        char keys[80] = "none";
        if (k[0] && k[1])
            snprintf(keys, sizeof keys, "%s, %s", key_name(k[0]), key_name(k[1]));
        else if (k[0] || k[1])
            snprintf(keys, sizeof keys, "%s", key_name(k[0] ? k[0] : k[1]));
        n += snprintf(buf + n, size - n, "keys.%s = %s\n", actions[a].name, keys);
    }
    for (int a = 0; a < NUM_ACTIONS && n > 0 && n < size; a++) {
        if (s->bind.pad[a] == NO_PAD_BUTTON)
            n += snprintf(buf + n, size - n, "pad.%s = none\n", actions[a].name);
        else
            n += snprintf(buf + n, size - n, "pad.%s = %d\n", actions[a].name, s->bind.pad[a]);
    }
#ifdef __EMSCRIPTEN__
    // The page's touch controls, in percent: their size and their opacity.
    if (n > 0 && n < size)
        n += snprintf(buf + n, size - n, "touch_size = %d\ntouch_opacity = %d\n", s->touch_size, s->touch_opacity);
#endif
    return n;
}

// Write the settings file atomically: a temporary file beside it, flushed to disk, then renamed over it,
// so that a crash or a full disk leaves either the old file or the new one, never half of one.
// Returns 0 on success; on failure the old file is untouched and the temporary file removed.
int write_settings(const char *path, const Settings *s)
{
    char text[SETTINGS_TEXT_MAX], tmp[4096];
    int len = format_settings(s, text, sizeof text);
    if (len <= 0 || len >= (int)sizeof text || snprintf(tmp, sizeof tmp, "%s.XXXXXX", path) >= (int)sizeof tmp)
        return -1;
    if (make_parent_dirs(path) != 0)
        return -1;
    int fd = mkstemp(tmp);
    if (fd < 0)
        return -1;
    int ok = write_all(fd, text, (size_t)len) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && rename(tmp, path) == 0)
        return 0;
    int why = errno;   // the failure, for the caller's message, not the clean-up's
    unlink(tmp);
    errno = why;
    return -1;
}
