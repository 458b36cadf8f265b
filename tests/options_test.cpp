// The player's controls and the options screen: the settings lines of the controls and volumes, accepted
// and refused one by one; a key or pad button given to an action swaps with the action that had it; the
// screen changes, keeps and resets the options at once; and the keys in force are the player's.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "harness.h"
#include "process.h"
#include "shell/shell.h"
#include "media/media.h"

namespace {

// The bytes of a kept file.
std::string contents(const std::string &p)
{
    return proc::read_file(p);
}

// A scratch folder as the player's configuration home, whose brote.conf the game reads and writes.
class PlayerSettings : public ::testing::Test {
protected:
    std::string dir, conf;
    void SetUp() override
    {
        harness::init();   // SDL's video is up: the classic library names its keys only then
        harness::reset_input();
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brote-options.XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        conf = dir + "/brote/brote.conf";
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    void TearDown() override
    {
        apply_settings(&DEFAULT_SETTINGS);
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
        setenv("XDG_CONFIG_HOME", (std::string(BROTE_BUILD_DIR) + "/test-config").c_str(), 1);
        load_player_settings();
    }
    void put(const std::string &text)
    {
        mkdir((dir + "/brote").c_str(), 0700);
        std::ofstream f(conf, std::ios::binary);
        f << text;
    }
};

struct Keys {
    int first, second;
};

TEST_F(PlayerSettings, ControlAndVolumeLinesAcceptedAndRefused)
{
    const Keys fire_default = {DEFAULT_BINDINGS.keys[ACT_FIRE][0], DEFAULT_BINDINGS.keys[ACT_FIRE][1]};
    const struct Case {
        const char *line;
        Keys fire;             // the fire action's keys after reading
        int fire_pad;          // and its pad button
        int music;
        const char *warning;   // part of the one warning line (which also names the line); nullptr: silent
    } cases[] = {
        {"keys.fire = left ctrl, space", {SDLK_LCTRL, SDLK_SPACE}, 0, 10, nullptr},
        {"keys.fire = SPACE", {SDLK_SPACE, 0}, 0, 10, nullptr},
        {"keys.fire=x,z", {SDLK_x, SDLK_z}, 0, 10, nullptr},
        {"keys.fire = ,", {SDLK_COMMA, 0}, 0, 10, nullptr},
        {"keys.fire = a, ,", {SDLK_a, SDLK_COMMA}, 0, 10, nullptr},
        {"keys.fire = [+], enter", {SDLK_KP_PLUS, SDLK_KP_ENTER}, 0, 10, nullptr},
        {"keys.fire = none", {0, 0}, 0, 10, nullptr},
        {"keys.fire = #400, space", {400, SDLK_SPACE}, 0, 10, nullptr},   // a key SDL has no name for
        {"pad.fire = 3", fire_default, 3, 10, nullptr},
        {"pad.fire = none", fire_default, NO_PAD_BUTTON, 10, nullptr},
        {"music_volume = 4", fire_default, 0, 4, nullptr},
        {"music_volume = 0", fire_default, 0, 0, nullptr},
        {"keys.fire = banana", fire_default, 0, 10, "keys.fire = banana"},
        {"keys.fire = a, b, c", fire_default, 0, 10, "keys.fire = a, b, c"},
        {"keys.fire = a, a", fire_default, 0, 10, "keys.fire = a, a"},
        {"keys.fire =", fire_default, 0, 10, "keys.fire"},
        {"keys.fire = unknown key", fire_default, 0, 10, "keys.fire = unknown key"},
        {"pad.fire = 32", fire_default, 0, 10, "pad.fire = 32"},
        {"pad.fire = -1", fire_default, 0, 10, "pad.fire = -1"},
        {"pad.fire = A", fire_default, 0, 10, "pad.fire = A"},
        {"keys.jump = j", fire_default, 0, 10, "keys.jump"},
        {"music_volume = 11", fire_default, 0, 10, "music_volume = 11"},
        {"music_volume = loud", fire_default, 0, 10, "music_volume = loud"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // The refused line sits between good ones of every kind: they all still count.
        put(std::string("fullscreen = yes\npad.run = 9\n") + c.line + "\nkeys.start = s\neffects_volume = 3\n");
        Settings s;
        testing::internal::CaptureStderr();
        int result = read_settings(conf.c_str(), &s);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 1);
        EXPECT_EQ(s.bind.keys[ACT_FIRE][0], c.fire.first);
        EXPECT_EQ(s.bind.keys[ACT_FIRE][1], c.fire.second);
        EXPECT_EQ(s.bind.pad[ACT_FIRE], c.fire_pad);
        EXPECT_EQ(s.music, c.music);
        EXPECT_EQ(s.fullscreen, 1);
        EXPECT_EQ(s.bind.pad[ACT_RUN], 9);
        EXPECT_EQ(s.bind.keys[ACT_START][0], SDLK_s);
        EXPECT_EQ(s.bind.keys[ACT_START][1], 0);
        EXPECT_EQ(s.effects, 3);
        if (!c.warning) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_NE(err.find(conf + ": line 3: "), std::string::npos) << err;
            EXPECT_NE(err.find(c.warning), std::string::npos) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        }
    }
}

TEST_F(PlayerSettings, ChosenControlsReadBackAsWritten)
{
    Settings s = DEFAULT_SETTINGS;
    s.music = 3;
    s.effects = 0;
    s.bind.keys[ACT_FIRE][0] = SDLK_COMMA;
    s.bind.keys[ACT_FIRE][1] = SDLK_KP_ENTER;
    s.bind.keys[ACT_UP][0] = NO_KEY_BOUND;
    s.bind.keys[ACT_UP][1] = SDLK_w;
    s.bind.keys[ACT_RUN][0] = s.bind.keys[ACT_RUN][1] = NO_KEY_BOUND;
    s.bind.pad[ACT_SELECT] = NO_PAD_BUTTON;
    s.bind.pad[ACT_UP] = 12;
    ASSERT_EQ(write_settings(conf.c_str(), &s), 0);
    std::string text = contents(conf);
    EXPECT_NE(text.find("keys.fire = ,, enter\n"), std::string::npos) << text;
    EXPECT_NE(text.find("keys.run = none\n"), std::string::npos) << text;
    Settings back;
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_settings(conf.c_str(), &back), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(back.music, 3);
    EXPECT_EQ(back.effects, 0);
    for (int a = 0; a < NUM_ACTIONS; a++) {
        SCOPED_TRACE(actions[a].name);
        // An empty first slot reads back as the second key moved up: the same keys.
        int want0 = s.bind.keys[a][0] ? s.bind.keys[a][0] : s.bind.keys[a][1];
        int want1 = s.bind.keys[a][0] ? s.bind.keys[a][1] : 0;
        EXPECT_EQ(back.bind.keys[a][0], want0);
        EXPECT_EQ(back.bind.keys[a][1], want1);
        EXPECT_EQ(back.bind.pad[a], s.bind.pad[a]);
    }
}

TEST(Bindings, AKeyOrButtonAlreadyUsedSwapsWithTheActionThatHadIt)
{
    const struct Case {
        const char *what;
        int action, slot, key;     // key: a key for the slot; else pad button `pad` for the action
        int pad;
        int other;                 // the action that gave it up; -1 for none
        int other_key_slot;        // where that action had it
    } cases[] = {
        {"start's key to fire's first slot", ACT_FIRE, 0, SDLK_RETURN, 0, ACT_START, 0},
        {"run's second key to fire's second slot", ACT_FIRE, 1, SDLK_LALT, 0, ACT_RUN, 1},
        {"a free key", ACT_FIRE, 0, SDLK_f, 0, -1, -1},
        {"fire's own second key to its first slot", ACT_FIRE, 0, SDLK_SPACE, 0, -1, -1},
        {"select's pad button to fire", ACT_FIRE, -1, 0, 6, ACT_SELECT, -1},
        {"a free pad button to up", ACT_UP, -1, 0, 3, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bindings b = DEFAULT_BINDINGS;
        const Bindings was = DEFAULT_BINDINGS;
        if (c.slot >= 0) {
            EXPECT_EQ(bind_key(&b, c.action, c.slot, c.key), c.other);
            EXPECT_EQ(b.keys[c.action][c.slot], c.key);
            if (c.other >= 0) {
                EXPECT_EQ(b.keys[c.other][c.other_key_slot], was.keys[c.action][c.slot]);
            }
        } else {
            EXPECT_EQ(bind_pad(&b, c.action, c.pad), c.other);
            EXPECT_EQ(b.pad[c.action], c.pad);
            if (c.other >= 0) {
                EXPECT_EQ(b.pad[c.other], was.pad[c.action]);
            }
        }
        // No key and no pad button does two things.
        for (int a = 0; a < NUM_ACTIONS; a++)
            for (int s = 0; s < KEYS_PER_ACTION; s++)
                for (int a2 = 0; a2 < NUM_ACTIONS; a2++)
                    for (int s2 = 0; s2 < KEYS_PER_ACTION; s2++)
                        if ((a != a2 || s != s2) && b.keys[a][s]) {
                            EXPECT_NE(b.keys[a][s], b.keys[a2][s2]) << actions[a].name << " " << actions[a2].name;
                        }
        for (int a = 0; a < NUM_ACTIONS; a++)
            for (int a2 = a + 1; a2 < NUM_ACTIONS; a2++)
                if (b.pad[a] != NO_PAD_BUTTON) {
                    EXPECT_NE(b.pad[a], b.pad[a2]);
                }
    }
}

// Everything poll_event hands out until the queue is empty, as "down N" / "up N".
std::string drain()
{
    std::string out;
    SDL_Event ev;
    while (poll_event(&ev))
        if (ev.type == SDL_JOYBUTTONDOWN || ev.type == SDL_JOYBUTTONUP)
            out += (ev.type == SDL_JOYBUTTONDOWN ? "down " : "up ") + std::to_string(ev.jbutton.button) + "\n";
    return out;
}

void push_key(SDLKey key, bool down)
{
    SDL_Event ev = harness::key_event(key, down);
    SDL_PushEvent(&ev);
}

TEST_F(PlayerSettings, TheKeysInForceAreThePlayers)
{
    put("keys.fire = x\nkeys.start = space\nkeys.volume_up = none\n");
    ASSERT_EQ(load_player_settings(), 1);
    drain();
    const struct {
        SDLKey key;
        const char *gives;
    } keys[] = {
        {SDLK_x, "down 15\nup 15\n"},           // fire
        {SDLK_LCTRL, ""},                       // no longer fire
        {SDLK_SPACE, "down 8\nup 8\n"},         // START now
        {SDLK_RETURN, ""},                      // START's old key is nobody's
        {SDLK_KP_ENTER, ""},                    // nor its keypad twin
        {SDLK_PLUS, ""},                        // volume up has no key
        {SDLK_KP_PLUS, ""},
        {SDLK_KP_MINUS, "down 17\nup 17\n"},    // the twin of volume down's key
        {SDLK_ESCAPE, "down 9\nup 9\n"},        // untouched actions keep their defaults
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(key_name(k.key));
        push_key(k.key, true);
        push_key(k.key, false);
        EXPECT_EQ(drain(), k.gives);
    }
}

std::vector<SDL_Event> taps(std::initializer_list<int> buttons)
{
    std::vector<SDL_Event> v;
    for (int b : buttons) {
        v.push_back(harness::button_event(b, 1));
        v.push_back(harness::button_event(b, 0));
    }
    return v;
}

TEST_F(PlayerSettings, TheScreenChangesAndKeepsAtOnceAndResets)
{
    ASSERT_EQ(load_player_settings(), 1);
    // The music two steps down, the effects one: in force and written before the screen is left. (The
    // desktop's first row is the language.)
    std::vector<SDL_Event> s = taps({BTN_DOWN, BTN_LEFT, BTN_LEFT, BTN_DOWN, BTN_LEFT});
    harness::patient_input(s, harness::button_event(BTN_SELECT, 1), [&] {
        EXPECT_EQ(music_level, VOLUME_STEPS - 2);
        EXPECT_EQ(effects_level, VOLUME_STEPS - 1);
        Settings kept;
        EXPECT_EQ(read_settings(conf.c_str(), &kept), 1);
        EXPECT_EQ(kept.music, VOLUME_STEPS - 2);
        EXPECT_EQ(kept.effects, VOLUME_STEPS - 1);
    });
    run_options_screen();
    EXPECT_EQ(harness::patient_last_given(), 1);
    harness::save_screen("options");

    // Fire's first key becomes Return, START's: START takes fire's Left Ctrl in exchange.
    std::vector<SDL_Event> rebind = taps({BTN_DOWN, BTN_DOWN, BTN_DOWN, BTN_DOWN, BTN_DOWN, BTN_Y, BTN_DOWN, BTN_DOWN,
                                          BTN_DOWN, BTN_DOWN, BTN_Y});
    rebind.push_back(harness::key_event(SDLK_RETURN, true));
    // A pad button for volume down, already volume up's (the right shoulder, 5 in the game's one layout):
    // up takes down's old one.
    for (const SDL_Event &e : taps({BTN_DOWN, BTN_DOWN, BTN_DOWN, BTN_DOWN, BTN_DOWN, BTN_RIGHT, BTN_RIGHT, BTN_Y}))
        rebind.push_back(e);
    const bool sdl12_compat = SDL_Linked_Version()->patch >= 50;   // SDL2's controller layout: RB is 10
    rebind.push_back(harness::button_event(sdl12_compat ? 10 : 5, 1));
    // Escape cancels a question, leaving the cell as it was.
    for (const SDL_Event &e : taps({BTN_UP, BTN_LEFT, BTN_Y}))
        rebind.push_back(e);
    rebind.push_back(harness::key_event(SDLK_ESCAPE, true));
    for (const SDL_Event &e : taps({BTN_SELECT}))
        rebind.push_back(e);
    harness::patient_input(rebind, harness::button_event(BTN_SELECT, 1));
    run_options_screen();
    EXPECT_EQ(harness::patient_script_left(), 0);
    harness::reset_input();
    EXPECT_EQ(bindings.keys[ACT_FIRE][0], SDLK_RETURN);
    EXPECT_EQ(bindings.keys[ACT_START][0], SDLK_LCTRL);
    EXPECT_EQ(bindings.keys[ACT_FIRE][1], SDLK_SPACE);
    EXPECT_EQ(bindings.keys[ACT_VOL_UP][0], SDLK_PLUS) << "the cancelled question changed nothing";
    EXPECT_EQ(bindings.keys[ACT_VOL_UP][1], SDLK_EQUALS) << "the cancelled question changed nothing";
    EXPECT_EQ(bindings.pad[ACT_VOL_DOWN], 5);
    EXPECT_EQ(bindings.pad[ACT_VOL_UP], 4);
    Settings kept;
    ASSERT_EQ(read_settings(conf.c_str(), &kept), 1);
    EXPECT_EQ(kept.bind.keys[ACT_FIRE][0], SDLK_RETURN);
    EXPECT_EQ(kept.bind.keys[ACT_START][0], SDLK_LCTRL);
    EXPECT_EQ(kept.music, VOLUME_STEPS - 2);

    // Reset to defaults: everything back, and kept.
    std::vector<SDL_Event> reset = taps({BTN_DOWN, BTN_DOWN, BTN_DOWN, BTN_DOWN, BTN_DOWN, BTN_DOWN, BTN_Y});
    harness::patient_input(reset, harness::button_event(BTN_SELECT, 1));
    run_options_screen();
    harness::reset_input();
    EXPECT_EQ(music_level, VOLUME_STEPS);
    EXPECT_EQ(effects_level, VOLUME_STEPS);
    EXPECT_EQ(memcmp(&bindings, &DEFAULT_BINDINGS, sizeof bindings), 0);
    ASSERT_EQ(read_settings(conf.c_str(), &kept), 1);
    EXPECT_EQ(kept.music, VOLUME_STEPS);
    EXPECT_EQ(memcmp(&kept.bind, &DEFAULT_BINDINGS, sizeof kept.bind), 0);
}

// Two copies of the game running at once, each changing options: every write takes the options the other
// copy stored since, option by option (each action's keys and pad button apart), except those this copy
// changed meanwhile; a reset is whole; a file made unusable meanwhile is left exactly as it is.
TEST_F(PlayerSettings, TwoCopiesRunningLoseNeitherCopysChanges)
{
    struct Case {
        const char *what;
        void (*other)(Settings *s);   // what the other copy stores meanwhile
        void (*mine)(void);           // what this copy changes then
        void (*check)(const Settings &kept);
    } cases[] = {
        {"different volumes", [](Settings *s) { s->music = 3; }, [] { set_effects_level(4); },
         [](const Settings &k) {
             EXPECT_EQ(k.music, 3);
             EXPECT_EQ(k.effects, 4);
         }},
        {"different actions' keys", [](Settings *s) { s->bind.keys[ACT_FIRE][0] = SDLK_w; },
         [] {
             Bindings b = bindings;
             b.keys[ACT_RUN][1] = SDLK_r;
             set_bindings(&b);
         },
         [](const Settings &k) {
             EXPECT_EQ(k.bind.keys[ACT_FIRE][0], SDLK_w);
             EXPECT_EQ(k.bind.keys[ACT_RUN][1], SDLK_r);
             EXPECT_EQ(k.bind.keys[ACT_RUN][0], DEFAULT_BINDINGS.keys[ACT_RUN][0]);
         }},
        {"a pad button and the language", [](Settings *s) { s->bind.pad[ACT_FIRE] = 2; }, [] { set_language_setting(LANG_EN); },
         [](const Settings &k) {
             EXPECT_EQ(k.bind.pad[ACT_FIRE], 2);
             EXPECT_EQ(k.language, LANG_EN);
         }},
        {"the same option: the later change", [](Settings *s) { s->music = 3; }, [] { set_music_level(7); },
         [](const Settings &k) { EXPECT_EQ(k.music, 7); }},
        {"a reset here", [](Settings *s) { s->music = 3; }, [] { reset_settings(); },
         [](const Settings &k) { EXPECT_EQ(k.music, VOLUME_STEPS); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        put("");
        ASSERT_EQ(load_player_settings(), 1);
        set_music_level(VOLUME_STEPS - 1);   // this copy has written the file once
        Settings other;
        ASSERT_EQ(read_settings(conf.c_str(), &other), 1);
        c.other(&other);
        ASSERT_EQ(write_settings(conf.c_str(), &other), 0);
        c.mine();
        Settings kept;
        ASSERT_EQ(read_settings(conf.c_str(), &kept), 1);
        c.check(kept);
        apply_settings(&DEFAULT_SETTINGS);
    }
    // Made unusable by hand since this copy read it: left byte for byte.
    put("music_volume = 5\n");
    ASSERT_EQ(load_player_settings(), 1);
    const std::string garbage("\x7f" "ELF\x01\x00binary", 12);
    put(garbage);
    set_music_level(2);
    EXPECT_EQ(contents(conf), garbage);
}

// A change on the options screen rewrites the line of the option it changes and nothing else: the player's
// comments, keys of no action and duplicates stay; a line the game could not read is never replaced by the
// defaults behind the player's back; a remap made unreadable by an edit while the game runs is kept in
// force, the player's line left and named once; a linked file is written through its link, its mode kept.
TEST_F(PlayerSettings, AChangeKeepsThePlayersOwnLines)
{
    const std::string mine = "# mine\n\nscale = 2\nkeys.jump = x\n  mute = no  \nscale = 3\n";
    const struct Case {
        const char *what;
        std::string start;
        const char *edit;          // the file as the player edits it while the game runs; nullptr: untouched
        void (*change)(void);      // what the options screen does (twice, the second time silently)
        std::string want;          // the file afterwards
        int fire;                  // fire's first key in force afterwards
        const char *told;          // part of the one line said during the changes; nullptr: nothing
        bool linked;               // brote.conf is a link (mode 644) to the player's dotfiles
    } cases[] = {
        {"comments, a key of no action, duplicates", mine, nullptr, [] { set_music_level(3); },
         mine + "music_volume = 3\n", DEFAULT_BINDINGS.keys[ACT_FIRE][0], nullptr, false},
        {"a line unread at the start", "keys.fire = spcae\nmusic_volume = 9\n", nullptr, [] { set_music_level(3); },
         "keys.fire = spcae\nmusic_volume = 3\n", DEFAULT_BINDINGS.keys[ACT_FIRE][0], nullptr, false},
        {"a remap mistyped while the game runs", "keys.fire = w\n", "# edited\nkeys.fire = spcae\n",
         [] { set_music_level(3); }, "# edited\nkeys.fire = spcae\nmusic_volume = 3\n", SDLK_w, "keys.fire = spcae", false},
        {"a remap on the screen mends an unread line", "# mine\nkeys.fire = spcae\n", nullptr,
         [] {
             Bindings b = bindings;
             b.keys[ACT_FIRE][0] = SDLK_w;
             b.keys[ACT_FIRE][1] = NO_KEY_BOUND;
             set_bindings(&b);
         },
         "# mine\nkeys.fire = w\n", SDLK_w, nullptr, false},
        {"a linked file", mine, nullptr, [] { set_effects_level(4); }, mine + "effects_volume = 4\n",
         DEFAULT_BINDINGS.keys[ACT_FIRE][0], nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string store = dir + "/dotfiles", target = c.linked ? store + "/brote.conf" : conf;
        std::string clean = "rm -rf '" + store + "' '" + conf + "'";
        ASSERT_EQ(system(clean.c_str()), 0);
        put("");
        if (c.linked) {
            ASSERT_EQ(mkdir(store.c_str(), 0700), 0);
            ASSERT_EQ(unlink(conf.c_str()), 0);
            ASSERT_EQ(symlink(target.c_str(), conf.c_str()), 0);
            proc::write_file(target, c.start);
            ASSERT_EQ(chmod(target.c_str(), 0644), 0);
        } else {
            put(c.start);
        }
        testing::internal::CaptureStderr();
        ASSERT_EQ(load_player_settings(), 1);
        testing::internal::GetCapturedStderr();   // the start's own warnings
        if (c.edit)
            put(c.edit);
        testing::internal::CaptureStderr();
        c.change();
        c.change();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(contents(conf), c.want);
        EXPECT_EQ(bindings.keys[ACT_FIRE][0], c.fire);
        if (c.told) {
            EXPECT_NE(err.find(c.told), std::string::npos) << err;
            EXPECT_NE(err.find("left as it is"), std::string::npos) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "once: " << err;
        } else {
            EXPECT_EQ(err, "");
        }
        if (c.linked) {
            struct stat st;
            ASSERT_EQ(lstat(conf.c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
            ASSERT_EQ(stat(target.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0644u);
        }
        apply_settings(&DEFAULT_SETTINGS);
    }
}

// Every row's label on the options screen, in every build's rows and every language, ends before the value
// beside it, with the real font: a label that runs into its value reads as one word.
TEST(OptionsScreen, EveryLabelEndsBeforeItsValue)
{
    harness::init();
    enum { GAP = 6 };   // px between a label's last letter and its value
    int valued = 0, checked = 0;
    for (int lang = 0; lang < NUM_LANGUAGES; lang++)
        for (auto label : {options_row_label, assists_row_label})   // the main page's rows and the assists'
        for (int row = 0, id; (id = label(row, &valued)) >= 0; row++) {
            if (!valued)
                continue;   // the whole row is its own
            const char *t = text_table[lang][id];
            int w = 0;
            ASSERT_EQ(TTF_SizeText(font_medium, t, &w, nullptr), 0);
            EXPECT_LE(w, options_label_room() - GAP) << language_codes[lang] << ": \"" << t << "\" runs into its value";
            checked++;
        }
    EXPECT_GE(checked, 2 * NUM_LANGUAGES) << "no rows read";
}

}  // namespace
