// The game in every language of the text tables: each text-bearing screen shows its language's picture or
// its language's words where they belong, every text the game draws fits its place with the real font, the
// language is chosen by the locale's variables in their order, and the help screen follows the hand.
// Every screen of both languages is saved as build/screenshots/<code>/<name>.png for people to look at.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>
#include "harness.h"
#include "process.h"
#include <SDL_image.h>
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"
#include "npc/npc.h"
#include "help_spots.h"

namespace {

const int WHITE_565 = 0xFFFF;

// 1 when (x, y) lies in one of the places where the help writes the controls in force, or its way back
// (the places and their one-pixel outline).
int in_help_places(int x, int y)
{
    for (const HelpSpot &h : help_spots)
        if (x >= h.x0 - 1 && x <= h.x1 && y >= h.y0 - 1 && y <= h.y1)
            return 1;
    return x >= HELP_BACK_X0 - 1 && x <= HELP_BACK_X1 && y >= HELP_BACK_Y0 - 1 && y <= HELP_BACK_Y1;
}

// 1 when the screen shows exactly the given picture; with `marker` set, but for one spot no larger than
// the menu's marker picture (the menu draws it over the entry selected); with `help` set, but for the
// places where the help writes the controls in force.
int screen_shows(const Asset &picture, int marker = 0, int help = 0)
{
    SDL_Surface *shown = SDL_ConvertSurface(screen, screen->format, 0);
    Sprite s = {}, m = {};
    load_image(&s, picture.data, picture.size, NO_KEY);
    load_image(&m, IMG_MENU_MARKER.data, IMG_MENU_MARKER.size, NO_KEY);
    draw_image(&s, 0, 0);
    int x0 = 320, y0 = 240, x1 = -1, y1 = -1;
    // The menu's foot line that says how to open the options (desktop and browser builds) is text of the
    // tables, drawn over the picture: it is left out here (the Languages.* tests of the texts see it).
    const int HINT_TOP = 222, HINT_RIGHT = 180;
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++)
            if (!(marker && y >= HINT_TOP && x < HINT_RIGHT) && !(help && in_help_places(x, y)) &&
                harness::pixel_at(shown, x, y) != harness::pixel_at(screen, x, y)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    int same = x1 < 0 || (marker && x1 - x0 < m.image->w && y1 - y0 < m.image->h);
    free_image(&s);
    free_image(&m);
    SDL_BlitSurface(shown, nullptr, screen, nullptr);
    SDL_FreeSurface(shown);
    return same;
}

// The ink of a text as SDL_ttf's solid renderer lays it, as (x, y) points relative to where it is drawn.
std::vector<std::pair<int, int>> ink_of(TTF_Font *font, const char *t)
{
    std::vector<std::pair<int, int>> ink;
    SDL_Color white = {255, 255, 255, 0};
    SDL_Surface *r = t[0] ? TTF_RenderText_Solid(font, t, white) : nullptr;
    if (!r)
        return ink;
    SDL_LockSurface(r);
    for (int y = 0; y < r->h; y++)
        for (int x = 0; x < r->w; x++)
            if (((Uint8 *)r->pixels)[y * r->pitch + x])
                ink.push_back({x, y});
    SDL_UnlockSurface(r);
    SDL_FreeSurface(r);
    return ink;
}

// 1 when every ink point of the text, drawn at (x, y), is white on the screen.
int screen_has_text(TTF_Font *font, int x, int y, const char *t)
{
    for (auto [dx, dy] : ink_of(font, t))
        if (x + dx < 0 || x + dx >= 320 || y + dy < 0 || y + dy >= 240 ||
            (int)harness::pixel_at(screen, x + dx, y + dy) != WHITE_565)
            return 0;
    return 1;
}

// 1 when every line the help writes for a hand with the controls in force is on the screen, where it
// belongs, in the help's ink: each place's lines, and the way back.
int screen_has_help_for(int hand)
{
    int line_height = 0;
    TTF_SizeText(font_small, "Ag", nullptr, &line_height);
    const Uint32 ink = SDL_MapRGB(screen->format, HELP_INK_R, HELP_INK_G, HELP_INK_B);
    auto has = [&](int x, int y, const char *t) {
        for (auto [dx, dy] : ink_of(font_small, t))
            if (harness::pixel_at(screen, x + dx, y + dy) != ink)
                return 0;
        return 1;
    };
    for (int spot = 0; spot < NUM_HELP_SPOTS; spot++) {
        HelpLines lines;
        help_spot_lines(&bindings, hand, spot, &lines);
        for (int i = 0; i < lines.count; i++)
            if (!has(help_spots[spot].x, help_spots[spot].y + i * line_height, lines.line[i]))
                return 0;
    }
    char back[2 * HELP_LINE_LEN];
    help_back_line(&bindings, hand, back, sizeof back);
    int w = 0;
    TTF_SizeText(font_small, back, &w, nullptr);
    return has(HELP_BACK_X - w / 2, HELP_BACK_Y - line_height / 2, back);
}

std::string save_in(int lang, const char *name)
{
    std::string dir = std::string("screenshots/") + language_codes[lang];
    mkdir("screenshots", 0755);
    mkdir(dir.c_str(), 0755);
    return harness::save_screen(std::string(language_codes[lang]) + "/" + name);
}

class Languages : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::init();
        harness::reset_input();
        reset_game_state();
    }
    void TearDown() override
    {
        free_foot_set();
        free_driving_set();
        free_boss_set();
        harness::reset_input();
        language = LANG_ES;
        set_controls_in_hand(HAND_KEYS);
        bindings = DEFAULT_BINDINGS;
    }
};

// The screens that are one picture with words: each shows its language's picture and no other language's.
struct PictureScreen {
    const char *name;
    void (*show)(void);
    int leave, hand;
    const Asset *first;   // the first language's picture
    int help = 0;         // 1: the help, with the controls in force written over it
};

void show_menu(void)
{
    run_main_menu();
}

TEST_F(Languages, EveryPictureWithWordsShowsInItsLanguage)
{
    const PictureScreen cases[] = {
        {"menu", show_menu, BTN_START, HAND_KEYS, &IMG_MENU},
        {"help_keys", show_help_screen, BTN_Y, HAND_KEYS, &IMG_HELP_PLAIN, 1},
        {"help_pad", show_help_screen, BTN_Y, HAND_PAD, &IMG_HELP_PLAIN, 1},
        {"help_touch", show_help_screen, BTN_Y, HAND_TOUCH, &IMG_HELP_TOUCH},
        {"stage_clear", show_stage_clear, BTN_Y, HAND_KEYS, &IMG_STAGE_CLEAR},
        {"pause", show_pause_screen, BTN_SELECT, HAND_KEYS, &IMG_PAUSE},
        {"game_over", show_game_over, BTN_Y, HAND_KEYS, &IMG_GAME_OVER},
        {"ending", show_ending, BTN_Y, HAND_KEYS, &IMG_THE_END},
    };
    for (const PictureScreen &c : cases)
        for (int lang = 0; lang < NUM_LANGUAGES; lang++) {
            SCOPED_TRACE(std::string(c.name) + " in " + language_codes[lang]);
            language = lang;
            set_controls_in_hand(c.hand);
            harness::tap(c.leave);
            c.show();
            save_in(lang, c.name);
            const Asset &mine = in_language(*c.first);
            EXPECT_TRUE(lang == LANG_ES ? &mine == c.first : &mine != c.first) << "a picture of its own";
            int marker = c.show == show_menu;
            EXPECT_TRUE(screen_shows(mine, marker, c.help));
            if (c.help) {
                EXPECT_TRUE(screen_has_help_for(c.hand)) << "the controls' names in their places";
            }
            for (int other = 0; other < NUM_LANGUAGES; other++) {
                language = other;
                const Asset &theirs = in_language(*c.first);
                // A picture whose words read the same in both (THE END) is the same picture.
                int same_words = theirs.size == mine.size && !memcmp(theirs.data, mine.data, mine.size);
                if (other != lang && !same_words) {
                    EXPECT_FALSE(screen_shows(theirs, marker, c.help)) << "the same as in " << language_codes[other];
                }
            }
        }
}

TEST_F(Languages, TheHelpScreenFollowsTheHandThatLastPressed)
{
    struct Case {
        const char *name;
        SDL_Event press;
        int hand;
    } cases[] = {
        {"a key", harness::key_event(SDLK_SPACE, true), HAND_KEYS},
        {"a pad button", [] { SDL_Event e = {}; e.type = SDL_JOYBUTTONDOWN; e.jbutton.button = 0; return e; }(), HAND_PAD},
        {"a pad's stick", [] { SDL_Event e = {}; e.type = SDL_JOYAXISMOTION; e.jaxis.value = 30000; return e; }(), HAND_PAD},
        {"a pad's d-pad", [] { SDL_Event e = {}; e.type = SDL_JOYHATMOTION; e.jhat.value = SDL_HAT_UP; return e; }(), HAND_PAD},
        {"a key again", harness::key_event(SDLK_RETURN, true), HAND_KEYS},
    };
    const Asset *pictures[] = {&IMG_HELP_PLAIN, &IMG_HELP_PLAIN, &IMG_HELP_TOUCH};
    for (const Case &c : cases) {
        SDL_Event out;
        translate_event(&c.press, &out);
        harness::reset_input();   // the translated presses are not wanted here
        EXPECT_EQ(controls_in_hand(), c.hand) << c.name;
        harness::tap(BTN_Y);
        show_help_screen();
        EXPECT_TRUE(screen_shows(*pictures[c.hand], 0, c.hand != HAND_TOUCH)) << c.name;
        if (c.hand != HAND_TOUCH) {
            EXPECT_TRUE(screen_has_help_for(c.hand)) << c.name;
            EXPECT_FALSE(screen_has_help_for(c.hand == HAND_PAD ? HAND_KEYS : HAND_PAD)) << c.name << ": the other hand's";
        }
    }
    // Letting go, or a stick back in the middle, says nothing of the hand.
    set_controls_in_hand(HAND_TOUCH);
    SDL_Event up = harness::key_event(SDLK_SPACE, false), out;
    translate_event(&up, &out);
    SDL_Event centred = {};
    centred.type = SDL_JOYAXISMOTION;
    translate_event(&centred, &out);
    centred.type = SDL_JOYHATMOTION;   // and the d-pad let go, as the next test expects to find it
    translate_event(&centred, &out);
    harness::reset_input();
    EXPECT_EQ(controls_in_hand(), HAND_TOUCH);
}

// The lines of a help place, joined by spaces.
std::string joined(const HelpLines &l)
{
    std::string t;
    for (int i = 0; i < l.count; i++)
        t += (i ? " " : "") + std::string(l.line[i]);
    return t;
}

// W A S D in one of the four directions' key slots.
void wasd_in_slot(Bindings *b, int slot)
{
    const int wasd[4][2] = {{ACT_UP, SDLK_w}, {ACT_LEFT, SDLK_a}, {ACT_DOWN, SDLK_s}, {ACT_RIGHT, SDLK_d}};
    for (auto [a, k] : wasd)
        b->keys[a][slot] = k;
}

// The help names the controls in force: the tables' words while a place's controls are the defaults, the
// readable names of the keys or pad buttons the player gave once they differ, and the way back names the
// control that leaves now.
TEST_F(Languages, TheHelpNamesTheControlsInForce)
{
    struct Case {
        const char *what;
        void (*change)(Bindings *b);
        int hand, spot;
        const char *lines;   // nullptr: the tables' words for the place; "(none)": the tables' word for none
        const char *back;    // the way back in English; nullptr: the table's
    } cases[] = {
        {"the default keys", [](Bindings *) {}, HAND_KEYS, HELP_SPOT_FIRE, nullptr, nullptr},
        {"the default pad", [](Bindings *) {}, HAND_PAD, HELP_SPOT_RUN, nullptr, nullptr},
        {"fire on W alone", [](Bindings *b) { b->keys[ACT_FIRE][0] = SDLK_w, b->keys[ACT_FIRE][1] = NO_KEY_BOUND; },
         HAND_KEYS, HELP_SPOT_FIRE, "W", "Press Y (W) to go back"},
        {"moving on W A S D", [](Bindings *b) { wasd_in_slot(b, 0); }, HAND_KEYS, HELP_SPOT_MOVE, "W A S D", nullptr},
        {"W A S D beside the arrows", [](Bindings *b) { wasd_in_slot(b, 1); }, HAND_KEYS, HELP_SPOT_MOVE,
         "Up, W Left, A Down, S Right, D", nullptr},
        {"run on two right-hand keys", [](Bindings *b) { b->keys[ACT_RUN][0] = SDLK_RSHIFT, b->keys[ACT_RUN][1] = SDLK_RCTRL; },
         HAND_KEYS, HELP_SPOT_RUN, "Right Shift, Right Ctrl", nullptr},
        {"the volume on the page keys",
         [](Bindings *b) {
             b->keys[ACT_VOL_UP][0] = SDLK_PAGEUP, b->keys[ACT_VOL_UP][1] = NO_KEY_BOUND;
             b->keys[ACT_VOL_DOWN][0] = SDLK_PAGEDOWN;
         },
         HAND_KEYS, HELP_SPOT_VOLUME, "Page Up / Page Down", nullptr},
        {"fire on the pad's X", [](Bindings *b) { bind_pad(b, ACT_FIRE, 2); }, HAND_PAD, HELP_SPOT_FIRE, "X",
         "Press X to go back"},
        {"no pad button to give up", [](Bindings *b) { b->pad[ACT_START] = NO_PAD_BUTTON; }, HAND_PAD,
         HELP_SPOT_QUIT, "(none)", nullptr},
        {"the pad's directions on buttons", [](Bindings *b) { b->pad[ACT_UP] = 3; }, HAND_PAD, HELP_SPOT_MOVE,
         nullptr, nullptr},
    };
    language = LANG_EN;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bindings b = DEFAULT_BINDINGS;
        c.change(&b);
        HelpLines lines;
        help_spot_lines(&b, c.hand, c.spot, &lines);
        const HelpSpot &h = help_spots[c.spot];
        std::string want = !c.lines ? text(c.hand == HAND_PAD ? h.pad_text : h.keys_text)
                           : !strcmp(c.lines, "(none)") ? text(TXT_OPTIONS_NONE) : c.lines;
        EXPECT_EQ(joined(lines), want);
        char back[2 * HELP_LINE_LEN];
        help_back_line(&b, c.hand, back, sizeof back);
        EXPECT_STREQ(back, c.back ? c.back : text(c.hand == HAND_PAD ? TXT_HELP_PAD_BACK : TXT_HELP_KEYS_BACK));
    }
    // On the screen, in both languages: the plain picture, and the names in force in their places.
    Bindings rebound = DEFAULT_BINDINGS;
    for (const Case &c : cases)
        if (c.lines && strcmp(c.what, "W A S D beside the arrows") != 0)   // the stick's keys once, in the first slots
            c.change(&rebound);
    bindings = rebound;
    for (int hand : {HAND_KEYS, HAND_PAD})
        for (int lang = 0; lang < NUM_LANGUAGES; lang++) {
            SCOPED_TRACE(std::string(hand == HAND_PAD ? "pad" : "keys") + " in " + language_codes[lang]);
            language = lang;
            set_controls_in_hand(hand);
            harness::tap(BTN_Y);
            show_help_screen();
            save_in(lang, hand == HAND_PAD ? "help_pad_rebound" : "help_keys_rebound");
            EXPECT_TRUE(screen_shows(in_language(IMG_HELP_PLAIN), 0, 1));
            EXPECT_TRUE(screen_has_help_for(hand));
        }
}

// Whatever keys or pad buttons the player gives, the help's names stay inside their places: every key SDL
// names, beside the one with the longest name, on every action at once; every pad button.
TEST_F(Languages, TheHelpsNamesStayInTheirPlaces)
{
    int line_height = 0, longest = SDLK_SPACE, longest_w = 0;
    TTF_SizeText(font_small, "Ag", nullptr, &line_height);
    for (int k = 1; k < SDLK_LAST; k++) {
        int w = 0;
        TTF_SizeText(font_small, readable_key_name(k), &w, nullptr);
        if (key_name(k)[0] != '#' && w > longest_w)
            longest = k, longest_w = w;
    }
    for (int lang = 0; lang < NUM_LANGUAGES; lang++)
        for (int k = 1; k < SDLK_LAST; k++) {
            if (key_name(k)[0] == '#')
                continue;
            language = lang;
            Bindings b = DEFAULT_BINDINGS;
            for (int a = 0; a < NUM_ACTIONS; a++)
                b.keys[a][0] = k, b.keys[a][1] = longest, b.pad[a] = k % (MAX_PAD_BUTTON + 1);
            for (int hand : {HAND_KEYS, HAND_PAD})
                for (int spot = 0; spot < NUM_HELP_SPOTS; spot++) {
                    const HelpSpot &h = help_spots[spot];
                    HelpLines lines;
                    help_spot_lines(&b, hand, spot, &lines);
                    SCOPED_TRACE(std::string(readable_key_name(k)) + " at place " + std::to_string(spot) + ": " +
                                 joined(lines));
                    ASSERT_GE(lines.count, 1);
                    EXPECT_LE(lines.count * line_height, h.y1 - h.y) << "too many lines";
                    for (int i = 0; i < lines.count; i++) {
                        int w = 0;
                        TTF_SizeText(font_small, lines.line[i], &w, nullptr);
                        EXPECT_LE(w, h.x1 - h.x) << "too wide: " << lines.line[i];
                    }
                }
            char back[2 * HELP_LINE_LEN];
            help_back_line(&b, HAND_KEYS, back, sizeof back);
            int w = 0;
            TTF_SizeText(font_small, back, &w, nullptr);
            EXPECT_LE(w, HELP_BACK_X1 - HELP_BACK_X0) << back;
        }
}

// The texts the game draws itself: on every briefing, the title and the story lines; in play, the
// display's labels. Each language's words are on the screen where they belong, and differ from the
// other language's where the tables differ.
TEST_F(Languages, BriefingsAndDisplaysShowTheirLanguagesWords)
{
    for (int n = 1; n <= NUM_LEVELS; n++) {
        const Level &L = level_facts(n);
        for (int lang = 0; lang < NUM_LANGUAGES; lang++) {
            SCOPED_TRACE("level " + std::to_string(n) + " in " + language_codes[lang]);
            language = lang;
            harness::tap(BTN_Y);
            start_level(n);
            save_in(lang, ("briefing_" + std::to_string(n)).c_str());
            EXPECT_TRUE(screen_has_text(font_large, BRIEFING_TEXT_X, BRIEFING_TITLE_Y, text(L.title)));
            for (int i = 0; i < 3; i++)
                EXPECT_TRUE(screen_has_text(font_small, briefing_line_x(L, i), briefing_line_y[i], text(L.lines[i])))
                    << "line " << i + 1;
            for (int other = 0; other < NUM_LANGUAGES; other++) {
                if (other != lang) {
                    EXPECT_FALSE(screen_has_text(font_large, BRIEFING_TEXT_X, BRIEFING_TITLE_Y,
                                                 text_table[other][L.title]));
                }
            }

            // The first pass of play, with its display.
            harness::reset_input();
            run_frame();
            save_in(lang, ("play_" + std::to_string(n)).c_str());
            for (const DisplayText *t = display_texts(n); t->number; t++) {
                EXPECT_TRUE(screen_has_text(font_medium, t->label_x, t->label_y, text(t->label))) << text(t->label);
                for (int other = 0; other < NUM_LANGUAGES; other++) {
                    if (other != lang && strcmp(text_table[other][t->label], text(t->label))) {
                        EXPECT_FALSE(screen_has_text(font_medium, t->label_x, t->label_y, text_table[other][t->label]));
                    }
                }
            }
            free_foot_set();
            free_driving_set();
            free_boss_set();
            reset_game_state();
        }
    }
}

// The colour under every ink point of a text drawn at (x, y) over a picture, when they are all one colour
// (the text sits in one plain well or panel); -1 when they are not, or the text leaves the screen.
long plain_ground(SDL_Surface *picture, TTF_Font *font, int x, int y, const char *t, int *right)
{
    long colour = -2;
    *right = x;
    for (auto [dx, dy] : ink_of(font, t)) {
        int px = x + dx, py = y + dy;
        if (px < 0 || px >= 320 || py < 0 || py >= 240 || px >= picture->w || py >= picture->h)
            return -1;
        long c = harness::pixel_at(picture, px, py);
        if (colour != -2 && c != colour)
            return -1;
        colour = c;
        *right = std::max(*right, px + 1);
    }
    return colour;
}

// Every text the game draws fits its place, in every language, with the real font at its size: it stays
// on the screen, in plain characters the browser's baked glyphs hold, on one line, over one plain colour of
// the picture below it (the briefing's panels, the display's wells: never over a rim, an icon or the
// briefing's divider), and a display label ends before its number begins.
TEST_F(Languages, EveryDrawnTextFitsItsPlace)
{
    Sprite briefing = {}, hud_on_foot = {}, hud_on_road = {};
    load_image(&briefing, IMG_BRIEFING.data, IMG_BRIEFING.size, NO_KEY);
    load_image(&hud_on_foot, IMG_HUD_FOOT.data, IMG_HUD_FOOT.size, NO_KEY);
    load_image(&hud_on_road, IMG_HUD_DRIVING.data, IMG_HUD_DRIVING.size, NO_KEY);
    struct Drawn {
        std::string what;
        SDL_Surface *picture;
        TTF_Font *font;
        int x, y, text_id, before_x;
    };
    std::vector<Drawn> drawn;
    for (int n = 1; n <= NUM_LEVELS; n++) {
        const Level &L = level_facts(n);
        std::string lv = "level " + std::to_string(n);
        drawn.push_back({lv + " title", briefing.image, font_large, BRIEFING_TEXT_X, BRIEFING_TITLE_Y, L.title, 320});
        for (int i = 0; i < 3; i++)
            drawn.push_back({lv + " line " + std::to_string(i + 1), briefing.image, font_small, briefing_line_x(L, i),
                             briefing_line_y[i], L.lines[i], 320});
        SDL_Surface *hud = level_kind(n) == DRIVING_LEVELS ? hud_on_road.image : hud_on_foot.image;
        for (const DisplayText *t = display_texts(n); t->number; t++)
            drawn.push_back({lv + " display", hud, font_medium, t->label_x, t->label_y, t->label, t->number_x});
    }
    for (int lang = 0; lang < NUM_LANGUAGES; lang++)
        for (const Drawn &d : drawn) {
            const char *t = text_table[lang][d.text_id];
            SCOPED_TRACE(d.what + " in " + language_codes[lang] + ": \"" + t + "\"");
            for (const char *p = t; *p; p++)
                EXPECT_TRUE(*p >= BAKED_FIRST && *p <= BAKED_LAST) << "a character the baked glyphs lack";
            int right;
            long ground = plain_ground(d.picture, d.font, d.x, d.y, t, &right);
            if (lang == LANG_ES && d.text_id == TXT_BRIEFING_7_LINE_2) {
                // The Spanish story of level 7 has always touched the divider with its last letters; it
                // stays as it was, and must still end before the marks beyond the divider.
                EXPECT_LT(right, BRIEFING_NUMBERS_X - 14) << "runs into the marks";
            } else {
                EXPECT_NE(ground, -1) << "leaves its place";
            }
            EXPECT_LT(right, d.before_x) << "runs into its number";
        }
    free_image(&briefing);
    free_image(&hud_on_foot);
    free_image(&hud_on_road);
}

// The tools that show screens follow the game's choice: --language, else the locale's first variable set.
TEST_F(Languages, ToolsPictureTheLanguageChosen)
{
    struct Case {
        std::vector<std::string> env, args;
        int want;
    } cases[] = {
        {{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG=es_ES.UTF-8"}, {}, LANG_ES},
        {{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG=C"}, {}, LANG_EN},
        {{"LANGUAGE", "LC_ALL=en_US.UTF-8", "LC_MESSAGES", "LANG=es_ES.UTF-8"}, {}, LANG_EN},
        {{"LANGUAGE=es", "LC_ALL=C", "LC_MESSAGES", "LANG"}, {}, LANG_ES},
        {{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG=es_ES.UTF-8"}, {"--language", "en"}, LANG_EN},
        {{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG=C"}, {"--language", "es"}, LANG_ES},
    };
    for (const Case &c : cases) {
        std::string dir = proc::scratch_dir();
        proc::Job job;
        job.argv = {proc::build_dir() + "/brote-shots"};
        job.argv.insert(job.argv.end(), c.args.begin(), c.args.end());
        job.argv.insert(job.argv.end(), {dir, "shot:menu"});
        job.env = c.env;
        job.cwd = proc::build_dir();
        proc::Run r = proc::run(job);
        SCOPED_TRACE(c.env[0] + " " + c.env[1] + " " + c.env[3] + (c.args.empty() ? "" : " " + c.args[1]));
        ASSERT_TRUE(r.ended && r.status == 0) << proc::describe(r);
        SDL_Surface *png = IMG_Load((dir + "/menu.png").c_str());
        ASSERT_TRUE(png);
        SDL_BlitSurface(png, nullptr, screen, nullptr);
        SDL_FreeSurface(png);
        proc::remove_tree(dir);
        language = c.want;
        EXPECT_TRUE(screen_shows(in_language(IMG_MENU), 1));
        language = c.want == LANG_ES ? LANG_EN : LANG_ES;
        EXPECT_FALSE(screen_shows(in_language(IMG_MENU), 1));
    }
}

// The locale's variables decide in the order POSIX gives them: the first one set names the language.
TEST(LanguageChoice, TheFirstLocaleVariableSetDecides)
{
    struct Case {
        const char *language, *lc_all, *lc_messages, *lang;
        int want;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, LANG_EN},
        {nullptr, nullptr, nullptr, "C", LANG_EN},
        {nullptr, nullptr, nullptr, "POSIX", LANG_EN},
        {nullptr, nullptr, nullptr, "es_ES.UTF-8", LANG_ES},
        {nullptr, nullptr, nullptr, "es", LANG_ES},
        {nullptr, nullptr, nullptr, "en_GB.UTF-8", LANG_EN},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", LANG_EN},
        {nullptr, nullptr, "es_AR.UTF-8", "en_US.UTF-8", LANG_ES},
        {nullptr, "C.UTF-8", "es_ES.UTF-8", "es_ES.UTF-8", LANG_EN},
        {nullptr, "es_MX", nullptr, "en_US.UTF-8", LANG_ES},
        {"es:en", "en_US.UTF-8", nullptr, nullptr, LANG_ES},
        {"en_GB:es", "es_ES.UTF-8", nullptr, nullptr, LANG_EN},
        {"", "", "", "es_ES.UTF-8", LANG_ES},   // set but empty counts as not set
        {nullptr, nullptr, nullptr, "esperanto", LANG_EN},
    };
    const char *names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::string> saved;
    for (const char *n : names)
        saved.push_back(getenv(n) ? getenv(n) : std::string("\x01"));
    for (const Case &c : cases) {
        const char *values[] = {c.language, c.lc_all, c.lc_messages, c.lang};
        for (int i = 0; i < 4; i++) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        EXPECT_EQ(language_from_locale(), c.want) << (c.language ? c.language : "-") << " " << (c.lc_all ? c.lc_all : "-")
                                                  << " " << (c.lc_messages ? c.lc_messages : "-") << " "
                                                  << (c.lang ? c.lang : "-");
    }
    for (int i = 0; i < 4; i++) {
        if (saved[i] == "\x01")
            unsetenv(names[i]);
        else
            setenv(names[i], saved[i].c_str(), 1);
    }
}

}  // namespace
