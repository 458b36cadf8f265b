// The remembered settings file: what the game takes from files good, damaged and hostile, where the file
// lies, and that a write cut off at any point leaves the old file whole.
#include <gtest/gtest.h>
#include "texts.h"
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <dirent.h>
#include <unistd.h>
#include "platform/platform.h"

namespace {

// A scratch folder of its own for each test, removed afterwards.
class SettingsFile : public ::testing::Test {
protected:
    std::string dir, path;
    void SetUp() override
    {
        // SDL's key names, which the controls' lines are written in, exist once video has started.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brote-settings.XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        path = dir + "/brote.conf";
    }
    void TearDown() override
    {
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
    }
    void put(const std::string &text)
    {
        std::ofstream f(path, std::ios::binary);
        f << text;
    }
    std::string contents(const std::string &p)
    {
        std::ifstream f(p, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    std::vector<std::string> files()
    {
        std::vector<std::string> out;
        DIR *d = opendir(dir.c_str());
        while (struct dirent *e = readdir(d))
            if (e->d_name[0] != '.')
                out.push_back(e->d_name);
        closedir(d);
        return out;
    }
};

bool same(const Settings &a, const Settings &b)
{
    return a.fullscreen == b.fullscreen && a.scale == b.scale && a.mute == b.mute && a.language == b.language;
}

// Run body in a child process; its wait status.
template <class F>
int in_child(F body)
{
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST_F(SettingsFile, WhatTheGameTakesFromEachFile)
{
    enum How { NOTHING, TEXT, DIRECTORY, FIFO, LOOP };
    const struct Case {
        const char *what;
        How how;
        std::string text;
        int result;          // read_settings: 1 read, 0 none, -1 unusable
        Settings want;
        const char *warning;   // part of the one warning line; nullptr: silent
    } cases[] = {
        {"absent", NOTHING, "", 0, {0, 0, 0, LANGUAGE_AUTO}, nullptr},
        {"empty", TEXT, "", 1, {0, 0, 0, LANGUAGE_AUTO}, nullptr},
        {"comments and blank lines", TEXT, "# mine\n\n   \n\t# fullscreen = yes\n", 1, {0, 0, 0, LANGUAGE_AUTO}, nullptr},
        {"every key", TEXT, "fullscreen = yes\nscale = 3\nmute = yes\n", 1, {1, 3, 1, LANGUAGE_AUTO}, nullptr},
        {"as the game writes it", TEXT, "", 1, {1, 2, 0, LANGUAGE_AUTO}, nullptr},   // text filled in below
        {"as the game writes it, a language chosen", TEXT, "", 1, {0, 0, 1, LANG_EN}, nullptr},
        {"a language", TEXT, "language = en\n", 1, {0, 0, 0, LANG_EN}, nullptr},
        {"a language in capitals", TEXT, "language = ES\n", 1, {0, 0, 0, LANG_ES}, nullptr},
        {"the language left to the locale", TEXT, "language = en\nlanguage = auto\n", 1, {0, 0, 0, LANGUAGE_AUTO}, nullptr},
        {"a language the game has no texts in", TEXT, "language = fr\n", -1, {0, 0, 0, LANGUAGE_AUTO}, "line 1: bad value"},
        {"a locale for a language", TEXT, "language = es_ES.UTF-8\n", -1, {0, 0, 0, LANGUAGE_AUTO}, "bad value"},
        {"loose spacing, CRLF, capitals, no last newline", TEXT, "  mute=ON\r\n\tscale\t=  12 \r\nfullscreen =TRUE", 1,
         {1, 12, 1, LANGUAGE_AUTO}, nullptr},
        {"one key, the rest default", TEXT, "scale = 2\n", 1, {0, 2, 0, LANGUAGE_AUTO}, nullptr},
        {"scale auto", TEXT, "scale = auto\nfullscreen = 0\n", 1, {0, 0, 0, LANGUAGE_AUTO}, nullptr},
        {"the last of a repeated key", TEXT, "scale = 2\nscale = 4\n", 1, {0, 4, 0, LANGUAGE_AUTO}, nullptr},
        {"no equals sign", TEXT, "fullscreen yes\n", -1, {0, 0, 0, LANGUAGE_AUTO}, "line 1: not a \"key = value\" line"},
        {"unknown key", TEXT, "fullscreen = yes\nvolume = 3\n", -1, {0, 0, 0, LANGUAGE_AUTO}, "line 2: unknown key"},
        {"a bad line drops the good ones", TEXT, "fullscreen = yes\nmute = yes\nscale = banana\n", -1, {0, 0, 0, LANGUAGE_AUTO},
         "line 3: bad value"},
        {"scale 0", TEXT, "scale = 0\n", -1, {0, 0, 0, LANGUAGE_AUTO}, "bad value"},
        {"scale too big", TEXT, "scale = 17\n", -1, {0, 0, 0, LANGUAGE_AUTO}, "bad value"},
        {"scale negative", TEXT, "scale = -2\n", -1, {0, 0, 0, LANGUAGE_AUTO}, "bad value"},
        {"scale with a sign", TEXT, "scale = +3\n", -1, {0, 0, 0, LANGUAGE_AUTO}, "bad value"},
        {"scale with a fraction", TEXT, "scale = 3.0\n", -1, {0, 0, 0, LANGUAGE_AUTO}, "bad value"},
        {"scale overflowing", TEXT, "scale = 99999999999999999999\n", -1, {0, 0, 0, LANGUAGE_AUTO}, "bad value"},
        {"yes/no of another kind", TEXT, "fullscreen = maybe\n", -1, {0, 0, 0, LANGUAGE_AUTO}, "bad value"},
        {"empty value", TEXT, "mute =\n", -1, {0, 0, 0, LANGUAGE_AUTO}, "bad value"},
        {"NUL bytes", TEXT, std::string("fullscreen = yes\n\0\0mute = yes\n", 30), -1, {0, 0, 0, LANGUAGE_AUTO}, "not text"},
        {"binary noise", TEXT, "\x89PNG\r\n\x1a\n\xff\xfe=\x01", -1, {0, 0, 0, LANGUAGE_AUTO}, "line 1"},
        {"one endless line", TEXT, std::string(10000, 'a'), -1, {0, 0, 0, LANGUAGE_AUTO}, "line 1"},
        {"huge", TEXT, "", -1, {0, 0, 0, LANGUAGE_AUTO}, "too large"},   // text filled in below
        {"a folder in its place", DIRECTORY, "", -1, {0, 0, 0, LANGUAGE_AUTO}, "not a plain file"},
        {"a named pipe in its place", FIFO, "", -1, {0, 0, 0, LANGUAGE_AUTO}, "not a plain file"},
        {"a symbolic link to itself", LOOP, "", -1, {0, 0, 0, LANGUAGE_AUTO}, "symbolic links"},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what).rfind("as the game writes it", 0) == 0) {
            char buf[SETTINGS_TEXT_MAX];
            format_settings(&c.want, buf, sizeof buf);
            c.text = buf;
        }
        if (std::string(c.what) == "huge")
            for (int i = 0; i < 100000; i++)
                c.text += "fullscreen = yes\n";
        remove(path.c_str());
        rmdir(path.c_str());
        if (c.how == TEXT) {
            put(c.text);
        } else if (c.how == DIRECTORY) {
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        } else if (c.how == FIFO) {
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        } else if (c.how == LOOP) {
            ASSERT_EQ(symlink(path.c_str(), path.c_str()), 0);
        }
        Settings got = {7, 7, 7, 7};
        testing::internal::CaptureStderr();
        int result = read_settings(path.c_str(), &got);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(same(got, c.want)) << got.fullscreen << " " << got.scale << " " << got.mute << " " << got.language;
        if (!c.warning) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_NE(err.find(path), std::string::npos) << err;
            EXPECT_NE(err.find(c.warning), std::string::npos) << err;
            EXPECT_NE(err.find("using the default settings"), std::string::npos) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        }
    }
    remove(path.c_str());
    rmdir(path.c_str());
}

TEST_F(SettingsFile, WrittenFilesReadBackAndFoldersAreMade)
{
    const Settings all[] = {{0, 0, 0, LANGUAGE_AUTO}, {1, 0, 0, LANGUAGE_AUTO}, {0, 1, 1, LANGUAGE_AUTO}, {1, MAX_SCALE, 0, LANG_EN}, {0, 5, 1, LANG_ES}};
    std::string deep = dir + "/new/brote/brote.conf";
    for (const Settings &s : all) {
        ASSERT_EQ(write_settings(deep.c_str(), &s), 0);
        Settings back = {7, 7, 7, 7};
        EXPECT_EQ(read_settings(deep.c_str(), &back), 1);
        EXPECT_TRUE(same(back, s)) << s.fullscreen << " " << s.scale << " " << s.mute;
    }
    struct stat st;
    ASSERT_EQ(stat((dir + "/new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Nothing is left beside the file.
    DIR *d = opendir((dir + "/new/brote").c_str());
    int entries = 0;
    while (struct dirent *e = readdir(d))
        entries += e->d_name[0] != '.';
    closedir(d);
    EXPECT_EQ(entries, 1);
}

TEST_F(SettingsFile, AWriteCutOffAnywhereLeavesTheOldFileWhole)
{
    const Settings old_settings = {1, 3, 0, LANGUAGE_AUTO}, new_settings = {0, 2, 1, LANGUAGE_AUTO};
    ASSERT_EQ(write_settings(path.c_str(), &old_settings), 0);
    const std::string old_text = contents(path);
    char buf[SETTINGS_TEXT_MAX];
    const int new_len = format_settings(&new_settings, buf, sizeof buf);
    ASSERT_GT(new_len, 40);

    // The file-size limit kills the writer (SIGXFSZ) after `limit` bytes of the new text, as a crash or a
    // power cut would stop it; at the full length it finishes.
    const int limits[] = {0, 1, 40, new_len - 1};
    for (int limit : limits) {
        SCOPED_TRACE(limit);
        int status = in_child([&] {
            struct rlimit rl = {(rlim_t)limit, (rlim_t)limit};
            setrlimit(RLIMIT_FSIZE, &rl);
            write_settings(path.c_str(), &new_settings);
            return 0;
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not cut off";
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        EXPECT_EQ(contents(path), old_text);
        Settings got;
        EXPECT_EQ(read_settings(path.c_str(), &got), 1);
        EXPECT_TRUE(same(got, old_settings));
    }
    // The same limit as an error the writer sees (a full disk): it reports it and cleans up after itself.
    int status = in_child([&] {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl = {10, 10};
        setrlimit(RLIMIT_FSIZE, &rl);
        return write_settings(path.c_str(), &new_settings) == -1 ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a failed write reported success";
    EXPECT_EQ(contents(path), old_text);

    int full = in_child([&] {
        struct rlimit rl = {(rlim_t)new_len, (rlim_t)new_len};
        setrlimit(RLIMIT_FSIZE, &rl);
        return write_settings(path.c_str(), &new_settings) == 0 ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(full));
    EXPECT_EQ(WEXITSTATUS(full), 0);
    EXPECT_EQ(contents(path), std::string(buf, new_len));
    // The cut-off writes left their temporary files, which never disturbed the settings; the write that
    // finished removed them.
    EXPECT_EQ(files(), std::vector<std::string>{"brote.conf"});
    Settings got;
    EXPECT_EQ(read_settings(path.c_str(), &got), 1);
    EXPECT_TRUE(same(got, new_settings));
}

// The option whose value lies at an offset of a Settings record (its line in the file); -1 for none.
int option_at(size_t offset)
{
    for (int i = 0; i < settings_options(); i++) {
        size_t at, size;
        settings_option_part(i, &at, &size);
        if (at == offset)
            return i;
    }
    return -1;
}
const size_t MUSIC = offsetof(Settings, music), SCALE = offsetof(Settings, scale),
             FULLSCREEN = offsetof(Settings, fullscreen),
             FIRE_KEYS = offsetof(Settings, bind) + offsetof(Bindings, keys) + ACT_FIRE * sizeof(int[KEYS_PER_ACTION]),
             FIRE_PAD = offsetof(Settings, bind) + offsetof(Bindings, pad) + ACT_FIRE * sizeof(int);

// A change rewrites only the lines of the options it changes (the last of a repeated key, the one the
// reader takes) and appends those the text lacks; every other byte stays where it was: comments, blank
// lines, odd spacing, keys of no action, lines that do not read, earlier duplicates, carriage returns.
TEST_F(SettingsFile, AChangeRewritesOnlyItsOwnLines)
{
    Settings s = DEFAULT_SETTINGS;
    s.music = 3;
    s.scale = 4;
    s.fullscreen = 1;
    s.bind.keys[ACT_FIRE][0] = SDLK_w;
    s.bind.keys[ACT_FIRE][1] = NO_KEY_BOUND;
    s.bind.pad[ACT_FIRE] = 5;
    const std::string mine = "# my settings, by hand\n\n  mute=ON\t\nkeys.jump = x\nkeys.fire = spcae\n# the end\n";
    const struct Case {
        const char *what;
        std::string old;
        std::vector<size_t> changed;
        std::string want;
    } cases[] = {
        {"the music among the player's lines", mine + "music_volume = 9\n", {MUSIC},
         mine + "music_volume = 3\n"},
        {"an option the text lacks is appended", mine, {MUSIC}, mine + "music_volume = 3\n"},
        {"no last newline", "mute = yes", {MUSIC}, "mute = yes\nmusic_volume = 3\n"},
        {"the later of a repeated key", "scale = 2\n# x\nscale = 5\nmute = no\n", {SCALE},
         "scale = 2\n# x\nscale = 4\nmute = no\n"},
        {"an unreadable line of a changed option", mine, {FIRE_KEYS},
         "# my settings, by hand\n\n  mute=ON\t\nkeys.jump = x\nkeys.fire = w\n# the end\n"},
        {"an unreadable line of another option is left", mine, {FIRE_PAD}, mine + "pad.fire = 5\n"},
        {"carriage returns", "# mine\r\nscale = 2\r\nmute = yes\r\n", {SCALE, FULLSCREEN},
         "# mine\r\nscale = 4\r\nmute = yes\r\nfullscreen = yes\r\n"},
        {"an indented line with its spacing", "   music_volume\t=\t9   \nmute = no\n", {MUSIC},
         "music_volume = 3\nmute = no\n"},
        {"nothing changed", mine, {}, mine},
        {"an empty file", "", {MUSIC, SCALE}, "scale = 4\nmusic_volume = 3\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        unsigned char write[SETTINGS_OPTIONS_MAX] = {};
        for (size_t offset : c.changed) {
            int i = option_at(offset);
            ASSERT_GE(i, 0);
            write[i] = 1;
        }
        static char out[SETTINGS_TEXT_MAX];
        int n = rewrite_settings_text(c.old.c_str(), &s, write, out, sizeof out);
        ASSERT_GE(n, 0);
        EXPECT_EQ(std::string(out, n), c.want);
    }
    // No text yet: the whole file a new player gets, every option with its comments.
    unsigned char none[SETTINGS_OPTIONS_MAX] = {};
    static char out[SETTINGS_TEXT_MAX], whole[SETTINGS_TEXT_MAX];
    int n = rewrite_settings_text(nullptr, &s, none, out, sizeof out);
    ASSERT_EQ(n, format_settings(&s, whole, sizeof whole));
    EXPECT_STREQ(out, whole);
    // Texts far over the old 2048 bytes are rewritten whole; one that would grow past what the reader
    // takes is refused rather than cut.
    unsigned char music[SETTINGS_OPTIONS_MAX] = {};
    music[option_at(MUSIC)] = 1;
    std::string big;
    while (big.size() < 12000)
        big += "# a long note the player keeps in their settings, line after line\n";
    n = rewrite_settings_text((big + "music_volume = 1\n").c_str(), &s, music, out, sizeof out);
    EXPECT_EQ(std::string(out, n > 0 ? n : 0), big + "music_volume = 3\n");
    std::string full(SETTINGS_TEXT_MAX - 10, '#');
    full += "\n";
    EXPECT_EQ(rewrite_settings_text(full.c_str(), &s, music, out, sizeof out), -1);
    // What the rewriter writes reads back as what was meant.
    n = rewrite_settings_text((mine + "music_volume = 9\n").c_str(), &s, music, out, sizeof out);
    put(std::string(out, n));
    Settings back;
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_settings(path.c_str(), &back), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(back.music, 3);
    EXPECT_EQ(back.mute, 1);
}

// A written settings file goes through a symbolic link to its target (the temporary file beside the
// target), and keeps its mode; a new file is the player's alone, as before.
TEST_F(SettingsFile, AWriteGoesThroughALinkAndKeepsTheMode)
{
    enum Place { PLAIN, ABSOLUTE_LINK, RELATIVE_LINK, LINK_TO_NOTHING_YET, NEW_FILE };
    const struct Case {
        const char *what;
        Place place;
        mode_t mode, want_mode;
    } cases[] = {
        {"a file of mode 644", PLAIN, 0644, 0644},
        {"a file of mode 600", PLAIN, 0600, 0600},
        {"a file of mode 640", PLAIN, 0640, 0640},
        {"a link to a file of mode 644", ABSOLUTE_LINK, 0644, 0644},
        {"a relative link", RELATIVE_LINK, 0644, 0644},
        {"a link to a file not made yet", LINK_TO_NOTHING_YET, 0, 0600},
        {"no file yet", NEW_FILE, 0, 0600},
    };
    const std::string store = dir + "/dotfiles", target = store + "/brote.conf";
    const std::string text = "# mine\nmusic_volume = 4\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string cmd = "rm -rf '" + store + "' '" + path + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
        ASSERT_EQ(mkdir(store.c_str(), 0700), 0);
        const std::string &file = c.place == PLAIN || c.place == NEW_FILE ? path : target;
        if (c.place != NEW_FILE && c.place != LINK_TO_NOTHING_YET) {
            std::ofstream(file) << "music_volume = 9\n";
            ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
        }
        if (c.place == ABSOLUTE_LINK || c.place == LINK_TO_NOTHING_YET) {
            ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
        }
        if (c.place == RELATIVE_LINK) {
            ASSERT_EQ(symlink("dotfiles/brote.conf", path.c_str()), 0);
        }
        ASSERT_EQ(write_settings_text(path.c_str(), text.c_str(), (int)text.size()), 0) << strerror(errno);
        EXPECT_EQ(contents(path), text);
        struct stat st;
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), c.place != PLAIN && c.place != NEW_FILE) << "the link was replaced by a file";
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.want_mode);
        // Nothing left beside either.
        std::vector<std::string> here = files();
        std::sort(here.begin(), here.end());
        EXPECT_EQ(here, (std::vector<std::string>{"brote.conf", "dotfiles"}));
        DIR *d = opendir(store.c_str());
        int beside = 0;
        while (struct dirent *e = readdir(d))
            beside += e->d_name[0] != '.';
        closedir(d);
        EXPECT_EQ(beside, c.place == PLAIN || c.place == NEW_FILE ? 0 : 1);
    }
}

// What killed writes of the settings left is removed by the next write, and only names of exactly their
// shape: the temporary files of today's writes, and those of earlier versions (brote.conf.XXXXXX) when they
// are private files with mkstemp's mixed letters, never a copy the player named with a word or a date.
TEST_F(SettingsFile, TheNextWriteRemovesWhatKilledWritesLeft)
{
    const struct {
        const char *name;
        mode_t mode;
        bool gone;
    } cases[] = {
        {"brote.conf.new-Ab3dE9", 0600, true}, {"brote.conf.new-zzzzzz", 0644, true},
        {"brote.conf.Ab3dE9", 0600, true},     {"brote.conf.x7Kq2P", 0600, true},
        {"brote.conf.backup", 0600, false},    {"brote.conf.202501", 0600, false},
        {"brote.conf.Ab3dE9", 0644, false},    {"brote.conf.new-Ab3d", 0600, false},
        {"brote.conf.Ab3dE9x", 0600, false},   {"brote.conf.new-Ab3dE9.old", 0600, false},
        {"other.conf.new-Ab3dE9", 0600, false}, {"brote.conf.bak", 0600, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.mode == 0600 ? " 600" : " 644"));
        std::string file = dir + "/" + c.name;
        std::ofstream(file) << "# Brote's settings\n";
        ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
        const Settings s = DEFAULT_SETTINGS;
        ASSERT_EQ(write_settings(path.c_str(), &s), 0);
        EXPECT_EQ(access(file.c_str(), F_OK) != 0, c.gone);
        remove(file.c_str());
    }
}

// Set or unset one environment variable for the length of a test.
struct EnvVar {
    std::string name, saved;
    bool had;
    EnvVar(const char *n, const char *value) : name(n)
    {
        const char *v = getenv(n);
        had = v != nullptr;
        if (had)
            saved = v;
        if (value)
            setenv(n, value, 1);
        else
            unsetenv(n);
    }
    ~EnvVar()
    {
        if (had)
            setenv(name.c_str(), saved.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST(SettingsPath, FromTheEnvironment)
{
    const struct {
        const char *xdg, *home, *want;
    } cases[] = {
        {"/cfg", "/home/p", "/cfg/brote/brote.conf"},
        {nullptr, "/home/p", "/home/p/.config/brote/brote.conf"},
        {"", "/home/p", "/home/p/.config/brote/brote.conf"},
        {"relative/cfg", "/home/p", "/home/p/.config/brote/brote.conf"},   // XDG paths must be absolute
        {"/cfg", nullptr, "/cfg/brote/brote.conf"},
        {nullptr, nullptr, nullptr},
        {"relative", "also-relative", nullptr},
    };
    for (const auto &c : cases) {
        EnvVar xdg("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home);
        char path[4096];
        int found = settings_path(path, sizeof path);
        if (c.want) {
            EXPECT_EQ(found, 1);
            EXPECT_STREQ(path, c.want);
        } else {
            EXPECT_EQ(found, 0);
        }
    }
    EnvVar xdg("XDG_CONFIG_HOME", ("/" + std::string(5000, 'x')).c_str());
    char path[4096];
    EXPECT_EQ(settings_path(path, sizeof path), 0) << "a path too long for the buffer";
}

}  // namespace
