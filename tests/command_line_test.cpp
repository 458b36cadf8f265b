// The game's command line and remembered settings, run as the program runs: each case is a child process
// that calls brote_main with its arguments, headless, in a scratch settings folder. When the main menu
// waits, the child notes what started (scale, fullscreen, folder, fonts) and ends.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "shell/shell.h"
#include "harness.h"
#include "media/media.h"

namespace {

using harness::key_event;

std::string read_file(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void write_file(const std::string &path, const std::string &text)
{
    std::ofstream f(path, std::ios::binary);
    f << text;
}

// A scratch folder: $XDG_CONFIG_HOME of the child, and the notes it leaves.
struct Scratch {
    std::string dir;
    Scratch()
    {
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brote-cli.XXXXXX";
        if (!mkdtemp(&pattern[0]))
            abort();
        dir = pattern;
    }
    ~Scratch()
    {
        std::string cmd = "rm -rf '" + dir + "'";
        if (system(cmd.c_str()) != 0)
            fprintf(stderr, "cannot remove %s\n", dir.c_str());
    }
    std::string conf() const { return dir + "/config/brote/brote.conf"; }
    void put_conf(const std::string &text) const
    {
        mkdir((dir + "/config").c_str(), 0700);
        mkdir((dir + "/config/brote").c_str(), 0700);
        write_file(conf(), text);
    }
};

// ---- the child's side: an input source that looks at the main menu

static std::string notes_path;       // where the child writes what started
static std::vector<SDL_Event> extra; // key events to push at the menu's first wait (after the first note)
static int waits;

// Note what the game started with, one line per wait of the menu.
static void note_state(void)
{
    SDL_Surface *v = SDL_GetVideoSurface();
    char cwd[4096] = "";
    if (!getcwd(cwd, sizeof cwd))
        cwd[0] = 0;
    FILE *f = fopen(notes_path.c_str(), "a");
    char *title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    fprintf(f, "scale=%d window=%dx%d fullscreen=%d fonts=%d cwd=%s language=%s title=%s\n", screen_scale(),
            v ? v->w : 0, v ? v->h : 0, v && (v->flags & SDL_FULLSCREEN) ? 1 : 0,
            font_small && font_medium && font_large ? 1 : 0, cwd, language_codes[language], title ? title : "");
    fclose(f);
}

// The menu waits: note the state; the first time, push the extra key events (if any) and look again once
// they are handled; then end the child here. (Picking the menu's exit would hand over to a launcher,
// which another test may be standing in for at that moment.)
static int menu_answer(SDL_Event *)
{
    note_state();
    if (waits++ == 0 && !extra.empty()) {
        for (SDL_Event &k : extra)
            SDL_PushEvent(&k);
        extra.clear();
        return 0;
    }
    fflush(nullptr);
    _exit(0);
}

static const InputSource menu_source = {nullptr, menu_answer};

struct GameRun {
    int status;                 // exit status, -1 when killed
    std::string out, err;       // what it printed
    std::vector<std::string> notes;   // one line per wait of the menu; empty when no game started
};

// Fork a child with its output in the scratch folder, the dummy drivers and XDG_CONFIG_HOME in the scratch
// folder; the child runs `child` and exits with what it returns. The child's status and output.
GameRun run_child(const Scratch &s, const std::function<int()> &child)
{
    const std::string out_path = s.dir + "/out", err_path = s.dir + "/err";
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int o = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_CONFIG_HOME", (s.dir + "/config").c_str(), 1);
        int status = child();
        fflush(nullptr);
        _exit(status);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    GameRun r;
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    r.out = read_file(out_path);
    r.err = read_file(err_path);
    return r;
}

// Words as the argv array a program's main takes, ending in a null pointer.
std::vector<char *> argv_of(std::vector<std::string> &words)
{
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(&w[0]);
    argv.push_back(nullptr);
    return argv;
}

// Run brote_main with these arguments in a child process, with XDG_CONFIG_HOME in the scratch folder and
// the given extra environment ("NAME=value").
GameRun run_game(const Scratch &s, const std::vector<std::string> &args, const std::vector<std::string> &env = {},
             const std::vector<SDL_Event> &keys = {})
{
    notes_path = s.dir + "/notes";
    remove(notes_path.c_str());
    GameRun r = run_child(s, [&] {
        for (const std::string &kv : env) {
            size_t eq = kv.find('=');
            setenv(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str(), 1);
        }
        std::vector<std::string> words = {"brote"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char *> argv = argv_of(words);
        extra = keys;
        set_input_source(&menu_source);
        return brote_main((int)words.size(), argv.data());
    });
    std::istringstream notes(read_file(notes_path));
    for (std::string line; std::getline(notes, line);)
        r.notes.push_back(line);
    return r;
}

int lines(const std::string &text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

TEST(CommandLine, WhatEachCommandLineStarts)
{
    const std::string assets = std::string(BROTE_SOURCE_DIR) + "/assets";
    const struct Case {
        std::vector<std::string> args;
        const char *settings;        // the settings file's text; nullptr: no file
        std::vector<std::string> env;
        int status;
        std::string started;         // part of the first note when the menu waits (scale, window, fullscreen,
                                     // fonts, folder); empty: no game may start
        const char *out, *err;       // part of what is printed on stdout / on the one line of stderr
    } cases[] = {
        {{}, nullptr, {}, 0, "scale=1 window=320x240 fullscreen=0 fonts=1", "", ""},
        {{"--help"}, nullptr, {}, 0, "", "Usage: brote [OPTION]...", ""},
        {{"-h"}, nullptr, {}, 0, "", "--data-dir DIR", ""},
        {{"--version"}, nullptr, {}, 0, "", "brote " BROTE_VERSION "\n", ""},
        {{"--scale", "3"}, nullptr, {}, 0, "scale=3 window=960x720 fullscreen=0", "", ""},
        {{"--scale=2", "--fullscreen"}, nullptr, {}, 0, "scale=2 window=640x480 fullscreen=1", "", ""},
        {{"-f", "-w", "-s", "2"}, nullptr, {}, 0, "scale=2 window=640x480 fullscreen=0", "", ""},
        {{}, "fullscreen = yes\nscale = 2\n", {}, 0, "scale=2 window=640x480 fullscreen=1", "", ""},
        {{"--window", "--scale", "3"}, "fullscreen = yes\nscale = 2\n", {}, 0, "scale=3 window=960x720 fullscreen=0",
         "", ""},
        {{}, "fullscreen = yes\nscale = huge\n", {}, 0, "scale=1 window=320x240 fullscreen=0", "",
         "line 2: bad value; using the default settings"},
        // No sound device at all: the game plays silent and says so once; --mute opens none and says nothing.
        {{}, nullptr, {"SDL_AUDIODRIVER=no-such-driver"}, 0, "fonts=1", "", "playing without sound: no audio device found"},
        {{"--mute"}, nullptr, {"SDL_AUDIODRIVER=no-such-driver"}, 0, "fonts=1", "", ""},
        {{}, "mute = yes\n", {"SDL_AUDIODRIVER=no-such-driver"}, 0, "fonts=1", "", ""},
        {{"--data-dir", assets}, nullptr, {}, 0, "fonts=1 cwd=" + assets, "", ""},
        {{"--data-dir", "/no/such/folder"}, nullptr, {}, 2, "", "", "--data-dir /no/such/folder: No such file"},
        {{"--data-dir", "/"}, nullptr, {}, 2, "", "", "--data-dir /: no gothic.ttf there"},
        {{"--data-dir="}, nullptr, {}, 2, "", "", "--data-dir wants a folder"},
        {{"--scale", "0"}, nullptr, {}, 2, "", "", "--scale wants a whole factor from 1 to 16, not '0'"},
        {{"--scale", "17"}, nullptr, {}, 2, "", "", "not '17'"},
        {{"--scale", "abc"}, nullptr, {}, 2, "", "", "not 'abc'"},
        {{"--scale", "-2"}, nullptr, {}, 2, "", "", "not '-2'"},
        {{"--scale", "2.5"}, nullptr, {}, 2, "", "", "not '2.5'"},
        {{"--scale"}, nullptr, {}, 2, "", "", "--scale needs a value"},
        {{"-s"}, nullptr, {}, 2, "", "", "-s needs a value"},
        {{"--bogus"}, nullptr, {}, 2, "", "", "unknown option --bogus"},
        {{"-fq"}, nullptr, {}, 2, "", "", "unknown option -q"},
        {{"--mute=yes"}, nullptr, {}, 2, "", "", "--mute takes no value"},
        {{"level3"}, nullptr, {}, 2, "", "", "unexpected argument 'level3'"},
        {{"--help", "--bogus"}, nullptr, {}, 0, "", "Usage:", ""},   // the help comes first
        // The language: the command line, then the settings, then the locale's first variable set.
        {{"--language", "en"}, nullptr, {"LANG=es_ES.UTF-8"}, 0, "language=en title=Brote", "", ""},
        {{"-l", "es"}, nullptr, {"LC_ALL=en_GB.UTF-8"}, 0, "language=es", "", ""},
        {{}, "language = en\n", {"LANG=es_ES.UTF-8"}, 0, "language=en", "", ""},
        {{"--language", "es"}, "language = en\n", {}, 0, "language=es", "", ""},
        {{"--language", "auto"}, "language = en\n", {"LANGUAGE=es", "LC_ALL=C"}, 0, "language=es", "", ""},
        {{}, "language = auto\n", {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=es_ES.UTF-8", "LANG=C"}, 0, "language=es", "", ""},
        {{}, nullptr, {"LANGUAGE=", "LC_ALL=C", "LC_MESSAGES=es_ES.UTF-8"}, 0, "language=en", "", ""},
        {{}, nullptr, {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG="}, 0, "language=en", "", ""},
        {{"--language", "fr"}, nullptr, {}, 2, "", "", "--language wants auto, es, en, not 'fr'"},
        {{"--language", "es_ES"}, nullptr, {}, 2, "", "", "not 'es_ES'"},
        {{"--language"}, nullptr, {}, 2, "", "", "--language needs a value"},
        {{}, "language = klingon\n", {"LANG=es_ES.UTF-8"}, 0, "language=es", "", "line 1: bad value"},
    };
    for (const Case &c : cases) {
        std::string shown;
        for (const std::string &a : c.args)
            shown += a + " ";
        SCOPED_TRACE("brote " + shown + (c.settings ? "with a settings file" : ""));
        Scratch s;
        if (c.settings)
            s.put_conf(c.settings);
        GameRun r = run_game(s, c.args, c.env);
        EXPECT_EQ(r.status, c.status);
        if (!c.started.empty()) {
            ASSERT_FALSE(r.notes.empty()) << "the game did not start; stderr: " << r.err;
            EXPECT_NE(r.notes[0].find(c.started), std::string::npos) << r.notes[0];
        } else {
            EXPECT_TRUE(r.notes.empty()) << "a game started: " << r.notes[0];
        }
        if (*c.out)
            EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        else
            EXPECT_EQ(r.out, "");
        if (*c.err) {
            EXPECT_EQ(lines(r.err), 1) << r.err;
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST(CommandLine, FullscreenIsRememberedAndTheRestOfTheFileKept)
{
    const std::vector<SDL_Event> f11 = {key_event(SDLK_F11, true), key_event(SDLK_F11, false)};
    const std::vector<SDL_Event> alt_enter = {key_event(SDLK_LALT, true), key_event(SDLK_RETURN, true, KMOD_LALT),
                                              key_event(SDLK_RETURN, false, KMOD_LALT), key_event(SDLK_LALT, false)};
    const struct Case {
        const char *what;
        std::vector<std::string> args;
        const char *before;      // the file before; nullptr: none
        std::vector<SDL_Event> keys;
        const char *after;       // the settings lines after the switch; nullptr: the file is as it was
        const char *first, *second;   // part of the notes before and after the switch
    } cases[] = {
        {"first switch, no file yet", {}, nullptr, f11, "fullscreen = yes\nscale = auto\nmute = no\nlanguage = auto\n",
         "fullscreen=0", "fullscreen=1"},
        {"by Alt+Enter", {}, nullptr, alt_enter, "fullscreen = yes\nscale = auto\nmute = no\nlanguage = auto\n", "fullscreen=0",
         "fullscreen=1"},
        {"the command line is not written", {"--scale", "3", "--mute", "--language", "en"}, "mute = no\n", f11,
         "mute = no\nfullscreen = yes\n", "scale=3 window=960x720 fullscreen=0", "fullscreen=1"},
        {"a switch back to what the file says writes nothing", {"--fullscreen"}, "fullscreen = no\n", f11, nullptr,
         "fullscreen=1", "fullscreen=0"},
        {"the file's other settings are kept, the new line after them", {}, "# mine\nscale = 2\nmute = yes\nlanguage = en\n", f11,
         "scale = 2\nmute = yes\nlanguage = en\nfullscreen = yes\n", "fullscreen=0", "scale=2 window=640x480 fullscreen=1"},
        {"back to the window: its line alone changes", {}, "fullscreen = yes\n", f11, "fullscreen = no\n",
         "fullscreen=1", "fullscreen=0"},
        {"a damaged file is left to mend", {}, "fullscreen = no\nscale = huge\n", f11, nullptr, "fullscreen=0",
         "fullscreen=1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Scratch s;
        if (c.before)
            s.put_conf(c.before);
        GameRun r = run_game(s, c.args, {}, c.keys);
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.notes.size(), 2u);
        EXPECT_NE(r.notes[0].find(c.first), std::string::npos) << r.notes[0];
        EXPECT_NE(r.notes[1].find(c.second), std::string::npos) << r.notes[1];
        std::string text = read_file(s.conf());
        if (c.after) {
            std::string settings;   // the window's and the sound's lines (the volumes and controls follow)
            std::istringstream in(text);
            for (std::string line; std::getline(in, line);)
                if (line.rfind("fullscreen ", 0) == 0 || line.rfind("scale ", 0) == 0 || line.rfind("mute ", 0) == 0 ||
                    line.rfind("language ", 0) == 0)
                    settings += line + "\n";
            EXPECT_EQ(settings, c.after);
        } else {
            EXPECT_EQ(text, c.before);
        }
    }
}

TEST(CommandLine, ASettingsFolderThatCannotBeWrittenCostsOneWarning)
{
    Scratch s;
    write_file(s.dir + "/config", "a file where the folder should be");
    GameRun r = run_game(s, {}, {}, {key_event(SDLK_F11, true)});
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.notes.size(), 2u);
    EXPECT_NE(r.notes[1].find("fullscreen=1"), std::string::npos);
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("cannot write " + s.conf()), std::string::npos) << r.err;
}

// Run one of the tools built beside the tests with these arguments, headless; its status and output.
GameRun run_tool(const Scratch &s, const std::string &tool, const std::vector<std::string> &args)
{
    return run_child(s, [&] {
        setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
        std::vector<std::string> words = {"./" + tool};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char *> argv = argv_of(words);
        execv(argv[0], argv.data());
        return 127;
    });
}

// Every tool takes --help, and refuses a bad command line with one line and status 2 instead of reading
// a wrong number as 0 or passing over a word; a good command line runs the tool.
TEST(ToolCommandLines, WhatEachCommandLineStarts)
{
    const std::string recording = std::string(BROTE_SOURCE_DIR) + "/tests/data/playthrough.brec";
    const struct Case {
        std::string tool;
        std::vector<std::string> args;
        int status;
        std::string out;   // part of stdout; empty: nothing may be printed there
        std::string err;   // part of the one line on stderr; empty: nothing may be printed there
        std::string made = "";   // a file the tool must have made in the scratch folder
    } cases[] = {
        {"brote-soak", {"--help"}, 0, "Usage: brote-soak", ""},
        {"brote-soak", {"-h", "--frames", "5"}, 0, "--per-visit N", ""},
        {"brote-soak", {"--frames", "30", "--per-visit", "20", "--stream", "3"}, 0,
         "soak: 30 frames, visits per level: 1 1 0 0 0 0 0 0, no findings", ""},
        {"brote-soak", {"--frames", "abc"}, 2, "", "brote-soak: --frames wants a whole number from 1 to"},
        {"brote-soak", {"--frames", "0"}, 2, "", "not '0'"},
        {"brote-soak", {"--frames", "12x"}, 2, "", "not '12x'"},
        {"brote-soak", {"--frames"}, 2, "", "--frames needs a value"},
        {"brote-soak", {"--per-visit", "-5"}, 2, "", "--per-visit wants"},
        {"brote-soak", {"--stream", ""}, 2, "", "--stream wants"},
        {"brote-soak", {"--frame", "10"}, 0, "soak: 10 frames", ""},   // getopt_long takes a clear abbreviation
        {"brote-soak", {"1000"}, 2, "", "unexpected argument '1000'"},
        {"brote-replay", {"--help"}, 0, "Usage: brote-replay FILE", ""},
        {"brote-replay", {recording, "--every", "5000"}, 0, "frame 5000 hash ", ""},
        {"brote-replay", {}, 2, "", "brote-replay: which recording?"},
        {"brote-replay", {recording, "--every", "0"}, 2, "", "--every wants a whole number from 1"},
        {"brote-replay", {recording, "--every", "ten"}, 2, "", "not 'ten'"},
        {"brote-replay", {recording, recording}, 2, "", "unexpected argument"},
        {"brote-replay", {"--evry", "5", recording}, 2, "", "unknown option --evry"},
        {"brote-autoplay", {"--help"}, 0, "Usage: brote-autoplay", ""},
        {"brote-autoplay", {"--levels", "1"}, 0, "level 1 frames", ""},
        {"brote-autoplay", {"--levels", "1", "--give-up", "--name", "QUI"}, 0, "gave up on level 2\ntotal score", ""},
        {"brote-autoplay", {"--levels", "9"}, 2, "", "--levels wants a whole number from 1 to 8, not '9'"},
        {"brote-autoplay", {"--levels", "one"}, 2, "", "not 'one'"},
        {"brote-autoplay", {"--shots", "/no/such/folder"}, 2, "", "--shots wants a folder that can be written"},
        {"brote-autoplay", {"--keyboard"}, 2, "", "--keyboard needs --window"},
        {"brote-autoplay", {"--record"}, 2, "", "--record needs a value"},
        {"brote-autoplay", {"--window=yes"}, 2, "", "--window takes no value"},
        {"brote-mapcheck", {"--help"}, 0, "Usage: brote-mapcheck", ""},
        {"brote-mapcheck", {"--level", "3"}, 2, "", "unknown option --level"},
        {"brote-mapcheck", {"3"}, 2, "", "unexpected argument '3'"},
        {"brote-bench_sets", {"--help"}, 0, "--rounds N", ""},
        {"brote-bench_sets", {"--rounds", "1"}, 0, "load on foot set", ""},
        {"brote-bench_sets", {"5"}, 2, "", "unexpected argument '5'"},
        {"brote-bench_sets", {"--rounds", "-1"}, 2, "", "--rounds wants"},
        {"brote-shots", {"--help"}, 0, "Usage: brote-shots DIR STEP...", ""},
        {"brote-shots", {"@", "shot:menu", "press:START", "shot:briefing"}, 0, "", "", "briefing.png"},
        {"brote-shots", {"@"}, 2, "", "a folder and at least one step are needed"},
        {"brote-shots", {"/no/such/folder", "shot:menu"}, 2, "", "DIR wants a folder that can be written"},
        {"brote-shots", {"@", "5x:down:RIGHT"}, 2, "", "step 5x:down:RIGHT: passes count from 1"},
        {"brote-shots", {"@", "5:dwn:RIGHT"}, 2, "", "step 5:dwn:RIGHT: unknown step"},
        {"brote-shots", {"@", "prss:START"}, 2, "", "step prss:START: unknown step"},
        {"brote-shots", {"@", "press:JUMP"}, 2, "", "no button named JUMP"},
        {"brote-shots", {"@", "shot"}, 2, "", "is not WHAT:ARG or N:WHAT:ARG"},
        {"brote-bake_glyphs", {"--help"}, 0, "Usage: brote-bake_glyphs FONT OUT.cpp SIZE...", ""},
        {"brote-bake_glyphs", {"gothic.ttf", "@/glyphs.cpp", "10"}, 0, "", "", "glyphs.cpp"},
        {"brote-bake_glyphs", {"gothic.ttf", "@/glyphs.cpp"}, 2, "", "at least one size are needed"},
        {"brote-bake_glyphs", {"gothic.ttf", "@/glyphs.cpp", "ten"}, 2, "", "SIZE wants a whole number of points"},
        {"brote-bake_glyphs", {"gothic.ttf", "@/glyphs.cpp", "0"}, 2, "", "not '0'"},
        {"brote-input_echo", {"--help"}, 0, "Usage: brote-input_echo", ""},
        {"brote-input_echo", {"-x"}, 2, "", "unknown option -x"},
        {"brote-trace", {"--help"}, 0, "Usage: brote-trace", ""},
        {"brote-trace", {"menu"}, 2, "", "unexpected argument 'menu'"},
        {"brote-shots", {"--language", "en", "@", "shot:menu"}, 0, "", "", "menu.png"},
        {"brote-shots", {"--language", "de", "@", "shot:menu"}, 2, "", "brote-shots: --language wants auto, es, en, not 'de'"},
        {"brote-replay", {"--language", "", recording}, 2, "", "brote-replay: --language wants"},
        {"brote-autoplay", {"--language", "EN"}, 2, "", "brote-autoplay: --language wants auto, es, en, not 'EN'"},
        {"brote-autoplay", {"--language", "en", "--levels", "1"}, 0, "level 1 frames", ""},
        {"brote-show", {"--language", "fr", "menu"}, 2, "", "brote-show: --language wants auto, es, en, not 'fr'"},
        {"brote-show", {"--language", "en"}, 2, "", "usage: ./brote-show [--language L] menu|help|"},
        {"brote-show", {"--language", "en", "exit"}, 0, "waiting in exit", ""},
    };
    for (const Case &c : cases) {
        std::string shown;
        for (const std::string &a : c.args)
            shown += " " + a;
        SCOPED_TRACE(c.tool + shown);
        Scratch s;
        std::vector<std::string> args = c.args;   // "@" stands for the scratch folder
        for (std::string &a : args)
            if (a[0] == '@')
                a = s.dir + a.substr(1);
        GameRun r = run_tool(s, c.tool, args);
        if (!c.made.empty()) {
            EXPECT_EQ(access((s.dir + "/" + c.made).c_str(), R_OK), 0) << c.made << " was not made";
        }
        EXPECT_EQ(r.status, c.status) << r.err;
        if (!c.out.empty())
            EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        else
            EXPECT_EQ(r.out, "");
        if (!c.err.empty()) {
            EXPECT_EQ(lines(r.err), 1) << r.err;
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
    }
}

}  // namespace
