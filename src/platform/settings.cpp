// The desktop's remembered settings: a small text file of "key = value" lines that a person can edit,
// read defensively (anything odd means the defaults and one warning) and written atomically, a change
// touching only the lines of the options it changes: the person's own lines stay as they wrote them.
#include "platform/platform.h"
#include "texts.h"
#include <cerrno>
#include <cstddef>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

enum { SETTINGS_MAX_BYTES = SETTINGS_TEXT_MAX - 1 };   // far more than any hand-edited file; a bigger one is not ours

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

// ---- the options, one line each: what a change writes and what two running copies merge, one by one

// The options of plain values, in the order a new file writes them; the controls follow (each action's keys,
// then each action's pad button), and in the browser the touch controls' look after them.
struct PlainOption {
    const char *key;
    int Settings::*field;
};
static const PlainOption plain_options[] = {
    {"fullscreen", &Settings::fullscreen}, {"scale", &Settings::scale},       {"mute", &Settings::mute},
    {"language", &Settings::language},     {"music_volume", &Settings::music}, {"effects_volume", &Settings::effects},
    {"game_speed", &Settings::game_speed}, {"toggle_run", &Settings::toggle_run}, {"auto_fire", &Settings::auto_fire},
};
#ifdef __EMSCRIPTEN__
static const PlainOption look_options[] = {{"touch_size", &Settings::touch_size}, {"touch_opacity", &Settings::touch_opacity}};
enum { LOOK_OPTIONS = 2 };
#else
static const PlainOption *const look_options = nullptr;   // the desktop has no touch controls
enum { LOOK_OPTIONS = 0 };
#endif
enum {
    PLAIN_OPTIONS = sizeof plain_options / sizeof plain_options[0], FIRST_KEYS = PLAIN_OPTIONS,
    FIRST_PAD = FIRST_KEYS + NUM_ACTIONS, FIRST_LOOK = FIRST_PAD + NUM_ACTIONS, ALL_OPTIONS = FIRST_LOOK + LOOK_OPTIONS,
};
static_assert((int)ALL_OPTIONS <= (int)SETTINGS_OPTIONS_MAX, "SETTINGS_OPTIONS_MAX is too small");
static_assert(sizeof(Settings) == (PLAIN_OPTIONS + 2) * sizeof(int) + sizeof(Bindings),
              "a new option in Settings needs its row in plain_options (or look_options)");

// How many options the file has.
int settings_options(void)
{
    return ALL_OPTIONS;
}

// A plain option's row: the file's first ones, or the browser's look at the end.
static const PlainOption *plain_option(int i)
{
    return i < PLAIN_OPTIONS ? &plain_options[i] : i >= FIRST_LOOK ? &look_options[i - FIRST_LOOK] : nullptr;
}

// Where an option's value lies in a Settings record, so that it is merged and compared on its own.
void settings_option_part(int i, size_t *offset, size_t *size)
{
    static const Settings any = {};
    if (const PlainOption *o = plain_option(i)) {
        *offset = (size_t)((const char *)&(any.*(o->field)) - (const char *)&any);
        *size = sizeof(int);
    } else if (i < FIRST_PAD) {
        *offset = offsetof(Settings, bind) + offsetof(Bindings, keys) + (size_t)(i - FIRST_KEYS) * sizeof(int[KEYS_PER_ACTION]);
        *size = sizeof(int[KEYS_PER_ACTION]);
    } else {
        *offset = offsetof(Settings, bind) + offsetof(Bindings, pad) + (size_t)(i - FIRST_PAD) * sizeof(int);
        *size = sizeof(int);
    }
}

// An option's key as the file writes it.
static void option_key(int i, char *out, int size)
{
    if (const PlainOption *o = plain_option(i))
        snprintf(out, size, "%s", o->key);
    else
        snprintf(out, size, "%s.%s", i < FIRST_PAD ? "keys" : "pad", actions[i < FIRST_PAD ? i - FIRST_KEYS : i - FIRST_PAD].name);
}

// The option a key names; -1 for none.
static int option_named(const char *key)
{
    char k[64];
    for (int i = 0; i < ALL_OPTIONS; i++) {
        option_key(i, k, sizeof k);
        if (!strcmp(k, key))
            return i;
    }
    return -1;
}

// An option's line as the file writes it ("keys.fire = left ctrl, space"), without its newline.
static void option_line(int i, const Settings *s, char *out, int size)
{
    char key[64], value[80];
    option_key(i, key, sizeof key);
    const PlainOption *o = plain_option(i);
    int v = o ? s->*(o->field) : 0;
    if (o && (o->field == &Settings::fullscreen || o->field == &Settings::mute || o->field == &Settings::toggle_run ||
              o->field == &Settings::auto_fire)) {
        snprintf(value, sizeof value, "%s", v ? "yes" : "no");
    } else if (o && o->field == &Settings::scale) {
        if (v > 0)
            snprintf(value, sizeof value, "%d", v);
        else
            snprintf(value, sizeof value, "auto");
    } else if (o && o->field == &Settings::language) {
        snprintf(value, sizeof value, "%s", v >= 0 && v < NUM_LANGUAGES ? language_codes[v] : "auto");
    } else if (o) {
        snprintf(value, sizeof value, "%d", v);
    } else if (i < FIRST_PAD) {
        const int *k = s->bind.keys[i - FIRST_KEYS];
        if (k[0] && k[1])
            snprintf(value, sizeof value, "%s, %s", key_name(k[0]), key_name(k[1]));
        else if (k[0] || k[1])
            snprintf(value, sizeof value, "%s", key_name(k[0] ? k[0] : k[1]));
        else
            snprintf(value, sizeof value, "none");
    } else if (s->bind.pad[i - FIRST_PAD] == NO_PAD_BUTTON) {
        snprintf(value, sizeof value, "none");
    } else {
        snprintf(value, sizeof value, "%d", s->bind.pad[i - FIRST_PAD]);
    }
    snprintf(out, size, "%s = %s", key, value);
}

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

static unsigned char told_unreadable[SETTINGS_OPTIONS_MAX];   // options whose unreadable line was told

// A line of an option that takes on its own could not be read: at the first reading the option takes its
// default, and the line is named; read again (another copy may have written, or the player edited the file
// while the game ran) this run keeps what it had, the line is left as the player wrote it, and a line
// made unreadable since is named once.
static void unreadable_line(int option, const char *where, int line_no, const char *key, const char *value,
                            const char *wrong, const char *first_way)
{
    if (!quiet)
        fprintf(stderr, "brote: %s: line %d: %s = %s: %s; %s\n", where, line_no, key, value, wrong, first_way);
    else if (!told_unreadable[option])
        fprintf(stderr, "brote: %s: line %d: %s = %s: %s; the line is left as it is and this run keeps what it had\n",
                where, line_no, key, value, wrong);
    told_unreadable[option] = 1;
}

// How a line of an option that takes on its own read.
enum { NOT_LENIENT, LENIENT_READ, LENIENT_UNREADABLE, LENIENT_NO_OPTION };

// The options each take on their own: a bad value of one of these is refused with one warning line and that
// option keeps its default, while the rest of the file still counts. Returns how the line read (NOT_LENIENT
// when the key is none of them).
static int parse_lenient(const char *key, char *value, Settings *s, const char *where, int line_no)
{
    char wrong[96], way[96];
    int option = option_named(key);
    static const struct {
        const char *key;
        int Settings::*field;
    } volumes[] = {{"music_volume", &Settings::music}, {"effects_volume", &Settings::effects}};
    for (const auto &v : volumes)
        if (!strcmp(key, v.key)) {
            if (parse_volume(value, &(s->*(v.field))))
                return LENIENT_READ;
            s->*(v.field) = DEFAULT_SETTINGS.*(v.field);
            snprintf(wrong, sizeof wrong, "not a volume from 0 to %d", VOLUME_STEPS);
            unreadable_line(option, where, line_no, key, value, wrong, "using the default");
            return LENIENT_UNREADABLE;
        }
    // The assists: the game's speed in percent on the options screen's steps, and the two toggles.
    if (!strcmp(key, "game_speed")) {
        long v;
        if (parse_number(value, SPEED_SLOWEST, SPEED_FULL, &v) && v % SPEED_STEP == 0) {
            s->game_speed = (int)v;
            return LENIENT_READ;
        }
        s->game_speed = DEFAULT_SETTINGS.game_speed;
        snprintf(wrong, sizeof wrong, "not a step of %d from %d to %d", SPEED_STEP, SPEED_SLOWEST, SPEED_FULL);
        unreadable_line(option, where, line_no, key, value, wrong, "using the default");
        return LENIENT_UNREADABLE;
    }
    static const struct {
        const char *key;
        int Settings::*field;
    } toggles[] = {{"toggle_run", &Settings::toggle_run}, {"auto_fire", &Settings::auto_fire}};
    for (const auto &t : toggles)
        if (!strcmp(key, t.key)) {
            if (parse_yes_no(value, &(s->*(t.field))))
                return LENIENT_READ;
            s->*(t.field) = DEFAULT_SETTINGS.*(t.field);
            unreadable_line(option, where, line_no, key, value, "not yes or no", "using the default");
            return LENIENT_UNREADABLE;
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
                return LENIENT_READ;
            }
            s->*(l.field) = DEFAULT_SETTINGS.*(l.field);
            snprintf(wrong, sizeof wrong, "not a step of %d from %d to %d", TOUCH_LOOK_STEP, l.least, l.most);
            unreadable_line(option, where, line_no, key, value, wrong, "using the default");
            return LENIENT_UNREADABLE;
        }
#endif
    int is_keys = !strncmp(key, "keys.", 5), is_pad = !strncmp(key, "pad.", 4);
    if (!is_keys && !is_pad)
        return NOT_LENIENT;
    const char *name = key + (is_keys ? 5 : 4);
    int a = 0;
    while (a < NUM_ACTIONS && strcmp(actions[a].name, name) != 0)
        a++;
    if (a == NUM_ACTIONS) {
        warn("brote: %s: line %d: %s: no action named \"%s\"; line ignored\n", where, line_no, key, name);
        return LENIENT_NO_OPTION;
    }
    if (is_keys && !parse_keys(value, s->bind.keys[a])) {
        s->bind.keys[a][0] = DEFAULT_BINDINGS.keys[a][0];
        s->bind.keys[a][1] = DEFAULT_BINDINGS.keys[a][1];
        snprintf(way, sizeof way, "using the default keys for %s", name);
        unreadable_line(option, where, line_no, key, value, "not one or two key names", way);
        return LENIENT_UNREADABLE;
    }
    if (is_pad && !parse_pad_button(value, &s->bind.pad[a])) {
        s->bind.pad[a] = DEFAULT_BINDINGS.pad[a];
        snprintf(wrong, sizeof wrong, "not a pad button from 0 to %d or none", MAX_PAD_BUTTON);
        snprintf(way, sizeof way, "using the default for %s", name);
        unreadable_line(option, where, line_no, key, value, wrong, way);
        return LENIENT_UNREADABLE;
    }
    return LENIENT_READ;
}

// Check every line of the file's text and fill the settings, and in lines (when given) how each option's
// last line read; 0 on success, else the number of the first bad line with what is wrong in `why`. The
// controls and volumes are refused line by line (see above).
static int parse_settings(char *text, Settings *s, const char **why, const char *where, SettingsLines *lines)
{
    SettingsLines scratch;
    if (!lines)
        lines = &scratch;
    memset(lines, LINE_ABSENT, sizeof *lines);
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
            int option = option_named(key), read = k ? NOT_LENIENT : parse_lenient(key, value, s, where, line_no);
            if (read != NOT_LENIENT) {
                if (option >= 0)
                    lines->state[option] = read == LENIENT_READ ? LINE_READ : LINE_UNREADABLE;
                if (option >= 0 && read == LENIENT_READ)
                    told_unreadable[option] = 0;   // mended: a new mistake is told again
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
            lines->state[option] = LINE_READ;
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
    int bad = parse_settings(text, s, &why, where, nullptr);
    if (bad) {
        *s = DEFAULT_SETTINGS;
        warn("brote: %s: line %d: %s; using the default settings\n", where, bad, why);
    }
    return bad;
}

// Read the settings file into s, its text into text (size bytes at the most, at least SETTINGS_TEXT_MAX)
// when it is given and how each option's line read into lines. Returns 1 when it was read, 0 when there is
// none (s holds the defaults), -1 when it could not be used: s holds the defaults and one warning line has
// been printed.
static int read_settings_file(const char *path, Settings *s, char *kept_text, SettingsLines *lines)
{
    *s = DEFAULT_SETTINGS;
    if (lines)
        memset(lines, LINE_ABSENT, sizeof *lines);
    if (kept_text)
        kept_text[0] = 0;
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
            if (kept_text)
                memcpy(kept_text, text, (size_t)got + 1);   // before the reading cuts it into lines
            bad_line = parse_settings(text, s, &why, path, lines);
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

// Read the settings file into s. Returns 1 when it was read, 0 when there is none (s holds the defaults),
// -1 when it could not be used: s holds the defaults and one warning line has been printed.
int read_settings(const char *path, Settings *s)
{
    return read_settings_file(path, s, nullptr, nullptr);
}

// Read the settings file again, as read_settings does, with its text (SETTINGS_TEXT_MAX bytes of room) and
// how each option's line read: another copy of the game may have written it since, and what was wrong in it
// was told when this program first read it (a line of an option made unreadable since is told once).
int read_settings_again(const char *path, Settings *s, char *text, SettingsLines *lines)
{
    quiet = 1;
    int got = read_settings_file(path, s, text, lines);
    quiet = 0;
    return got;
}

// The page's stored settings again, as parse_settings_text reads them but without a word (the text is
// left as it is).
int parse_settings_text_again(const char *text, Settings *s, SettingsLines *lines)
{
    static char copy[SETTINGS_TEXT_MAX];
    if (snprintf(copy, sizeof copy, "%s", text) >= (int)sizeof copy)
        return -1;
    const char *why = nullptr;
    quiet = 1;
    *s = DEFAULT_SETTINGS;
    int bad = parse_settings(copy, s, &why, "the page's stored settings", lines);
    quiet = 0;
    if (bad)
        *s = DEFAULT_SETTINGS;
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

// The text of a new settings file, every option in it, with a reminder of the keys for whoever edits it.
int format_settings(const Settings *s, char *buf, int size)
{
    int n = snprintf(buf, size,
                     "# Brote's settings, one \"key = value\" a line; lines starting with # are ignored.\n"
                     "# fullscreen: yes or no. scale: auto (the largest that fits) or a whole factor\n"
                     "# from 1 to %d (1 shows 320x240). mute: yes for no sound at all.\n"
                     "# language: auto (the system's locale), es (Spanish) or en (English).\n"
                     "# music_volume, effects_volume: 0 to %d. keys.ACTION: one or two key names as SDL\n"
                     "# names them, or none. pad.ACTION: a pad button (0 bottom, 1 right, 2 left, 3 top face\n"
                     "# button, 4 and 5 the shoulders, 6 back, 7 start), or none. game_speed: %d to %d\n"
                     "# (percent, in steps of %d). toggle_run, auto_fire: yes or no.\n",
                     MAX_SCALE, VOLUME_STEPS, SPEED_SLOWEST, SPEED_FULL, SPEED_STEP);
    for (int i = 0; i < ALL_OPTIONS && n > 0 && n < size; i++) {
        char line[160];
        option_line(i, s, line, sizeof line);
        n += snprintf(buf + n, size - n, "%s\n", line);
    }
    return n;
}

// A settings text with the options marked in `write` as s has them, and every other byte as it was: each
// marked option's line (its last, the one the reader takes) is replaced where it stands, and the marked
// options the text lacks are appended; comments, blank lines, unknown keys, lines that do not read and the
// earlier of repeated keys stay as the player wrote them. A whole new file (every option, with its comments)
// when there is no text (old null). Its length in out, or -1 when it does not fit in size.
int rewrite_settings_text(const char *old, const Settings *s, const unsigned char *write, char *out, int size)
{
    if (!old) {
        int n = format_settings(s, out, size);
        return n > 0 && n < size ? n : -1;
    }
    // Where each option's last line begins and where its text ends (before a carriage return and newline).
    int from[SETTINGS_OPTIONS_MAX], to[SETTINGS_OPTIONS_MAX];
    for (int i = 0; i < ALL_OPTIONS; i++)
        from[i] = to[i] = -1;
    int len = (int)strlen(old), crlf = 0;
    for (int at = 0; at < len; ) {
        const char *nl = strchr(old + at, '\n');
        int end = nl ? (int)(nl - old) : len, text_end = end;
        if (nl && end > at && old[end - 1] == '\r')
            text_end = end - 1, crlf = 1;
        int a = at;
        while (a < text_end && (old[a] == ' ' || old[a] == '\t'))
            a++;
        const char *eq = (const char *)memchr(old + a, '=', (size_t)(text_end - a));
        if (a < text_end && old[a] != '#' && eq) {
            int b = (int)(eq - old);
            while (b > a && (old[b - 1] == ' ' || old[b - 1] == '\t' || old[b - 1] == '\r'))
                b--;   // as the reader trims a key
            char key[64];
            if (b - a < (int)sizeof key) {
                memcpy(key, old + a, (size_t)(b - a));
                key[b - a] = 0;
                int option = option_named(key);
                if (option >= 0)
                    from[option] = at, to[option] = text_end;
            }
        }
        at = nl ? end + 1 : len;
    }
    // The text up to each replaced line, the new line, and on; then the lines it lacks.
    int n = 0, at = 0;
    char line[160];
    auto put = [&](const char *p, int count) {
        if (n >= 0 && count >= 0 && n + count < size) {
            memcpy(out + n, p, (size_t)count);
            n += count;
        } else {
            n = -1;
        }
    };
    for (;;) {
        int next = -1;   // the first marked line after `at`
        for (int i = 0; i < ALL_OPTIONS; i++)
            if (write[i] && from[i] >= at && (next < 0 || from[i] < from[next]))
                next = i;
        if (next < 0)
            break;
        put(old + at, from[next] - at);
        option_line(next, s, line, sizeof line);
        put(line, (int)strlen(line));
        at = to[next];
    }
    put(old + at, len - at);
    const char *eol = crlf ? "\r\n" : "\n";
    int ended = len == 0 || old[len - 1] == '\n';
    for (int i = 0; i < ALL_OPTIONS; i++)
        if (write[i] && from[i] < 0) {
            if (!ended)
                put(eol, (int)strlen(eol));
            ended = 1;
            option_line(i, s, line, sizeof line);
            put(line, (int)strlen(line));
            put(eol, (int)strlen(eol));
        }
    if (n >= 0)
        out[n] = 0;
    return n;
}

// Write a settings text in place of the file, atomically (replace_file: through a symbolic link to its
// target, beside it, keeping its mode; a new file is the player's alone), making its folder when missing.
// Returns 0 on success; on failure the old file is untouched and the temporary file removed.
int write_settings_text(const char *path, const char *text, int len)
{
    if (make_parent_dirs(path) != 0)
        return -1;
    return replace_file(path, text, (size_t)len, 0600);
}

// Write a whole new settings file (every option as s has them), atomically. 0 on success.
int write_settings(const char *path, const Settings *s)
{
    static char text[SETTINGS_TEXT_MAX];
    int len = format_settings(s, text, sizeof text);
    if (len <= 0 || len >= (int)sizeof text) {
        errno = EFBIG;
        return -1;
    }
    return write_settings_text(path, text, len);
}
