// Gameplay: the play-through state, the level table, the game loop, level starts, per-frame logic,
// shooting, the one-shot sequences and the frame drawing.
#pragma once
#include "world/world.h"
#include "media/media.h"

// ---- play-through state (state.cpp)
extern int32_t level, volume, time_left, time_frames, shots_left, kills, score, frame_count;
extern int32_t quit_play, fire_held, music_stopped;

enum {
    FOOT_LEVELS = 0xEA,      // levels 1, 3, 5, 6, 7
    DRIVING_LEVELS = 0x14,   // levels 2, 4
    BOSS_LEVEL = 0x100,      // level 8
    WALKING_LEVELS = FOOT_LEVELS | BOSS_LEVEL
};
int level_in(int n, int mask);             // 1 when 1 <= n <= 8 and bit n of mask is set
void reset_game_state(void);               // back to the start values (for tests and tools)
uint32_t game_state_hash(void);            // the play-through variables and every sprite's fields, pictures excluded

enum { NUMBER_TEXT_SIZE = 100 };   // each of the number texts below
extern char energy_text[NUMBER_TEXT_SIZE], kills_text[NUMBER_TEXT_SIZE], time_text[NUMBER_TEXT_SIZE],
    fuel_text[NUMBER_TEXT_SIZE], score_text[NUMBER_TEXT_SIZE];

// ---- the level table (levels.cpp): every fact in which one level differs from another
enum { NUM_LEVELS = 8 };

// How the seconds line of a briefing is written.
enum {
    SECONDS_ZERO,    // after a driving level (or at the start of play): "0 S"
    SECONDS_SHOWN,   // time_text as the on-screen display last wrote it
    SECONDS_FRESH    // time_left written into time_text now
};

// One field of one record set to a value.
struct LevelChange {
    Sprite *s;
    int32_t Sprite::*field;
    int32_t value;
};

// A list of such changes, made in its order; an empty one changes nothing.
struct ChangeList {
    const LevelChange *list;
    int count;
};

// Everything in which one level differs from another.
struct Level {
    int kind;                   // FOOT_LEVELS, DRIVING_LEVELS or BOSS_LEVEL
    // the briefing
    int title;                  // TextIds: the texts are the player's language's
    int lines[3];               // body lines; an empty one is not drawn (level 4's third in Spanish)
    int line_3_x;
    int opening;                // the start of play: the numbers read "0", "0 S", "0 P" and the score stays
    TTF_Font **kills_font;
    int seconds;                // SECONDS_ZERO, SECONDS_SHOWN or SECONDS_FRESH
    int keep_score;             // 0: the level's points start the play-through's total afresh
    int time_points;            // points per second left on the level just finished
    // the start
    void (*release)(void);      // the previous kind's set, released before the wait
    void (*load)(void);
    int rows, cols, cam_x, cam_y;
    int time_limit;             // seconds on the clock at the start; 0 leaves the clock alone
    void (*layout)(void);
    ChangeList changes;         // set once, after the layout
    Mix_Music **music;
    // the map: the layers drawn under and over the characters, and the layers the probes read (0: none)
    int ground, overlay, ground_always;   // ground_always: drawn even while the view is inactive
    int wall_layer, exit_layer;
    // the exit and what it needs
    int exit_tile;              // cell value of the exit on the exit layer
    int exit_cells;             // how many cells of the exit layer hold it (two: one above the other)
    int needs_key, needs_card;
    int key_dx;                 // where the key icon sits in the bubble, relative to the player's x
    // every frame
    ChangeList held;            // held before the exit test: item spots and absences
    int shows_wreck;            // the wrecked car is drawn over the overlay
};

extern const Level levels[NUM_LEVELS + 1];   // index 1 to 8; entry 0 is no level
const Level &level_facts(int n);             // the entry of level n; entry 0 for any number outside 1 to 8
int level_kind(int n);                       // FOOT_LEVELS, DRIVING_LEVELS, BOSS_LEVEL or 0
void set_level(int n);                       // make n the current level and hand its layers to the probes
void lay_out_level(int n);                   // geometry, clock, sprite layout and the level's own changes
void hold_level_items(void);                 // the current level's held item spots and absences
void place_item(Sprite *s, int kind);        // on the map at the kind's usual spot: 1 key, 2 potion, 3 card

// ---- game loop (loop.cpp)
void run_game_loop(void);
void volume_step(int up);

// ---- level starts (start.cpp)
void start_level(int n);                   // the briefing of level n, then the level set up
void start_level_1(void);
void start_level_2(void);
void start_level_3(void);
void start_level_4(void);
void start_level_5(void);
void start_level_6(void);
void start_level_7(void);
void start_level_8(void);

// ---- per-frame logic (frame.cpp)
// The state of the key, the card and the potion: withheld items stay off the map for the whole level.
enum ItemState { ITEM_NOT_PLACED = 0, ITEM_ON_MAP = 1, ITEM_TAKEN = 2, ITEM_WITHHELD = 3 };
// The state of the launcher on the boss level: an emptied one lies again where it was taken.
enum LauncherState { LAUNCHER_ON_MAP = 1, LAUNCHER_CARRIED = 2 };
// The item spots that place_item knows, by kind.
enum ItemSpot { SPOT_KEY = 1, SPOT_POTION = 2, SPOT_CARD = 3 };
// What a frame asks the game loop to do once the frame is shown: a change of level, a lost game or the
// ending leaves the frame's drawing alone and is carried out by the loop.
enum { PLAY_GOES_ON, PLAY_LEVEL_DONE, PLAY_LOST, PLAY_STORY_DONE };
extern int32_t play_request;
void run_frame(void);
void carry_out_request(void);              // the frame's request, then play goes on

// ---- frame drawing (draw.cpp)
void draw_ground_layer(void);
void draw_depth_sorted(void);
void step_depth_band(void);                // what the depth pass draws moves on: bounds and sequences
void draw_overlay_layer(void);
void draw_driving_scene(void);
void step_driving_scene(void);             // after the scene is drawn: the car's animation and the bounds
void draw_foot_display(void);
void draw_boss_display(void);
// A label of the on-screen display and the number beside it, both in the medium font, white.
struct DisplayText {
    int label;                // its TextId
    int label_x, label_y;
    char *number;             // its buffer, written with "%d" from `value` before the texts are drawn; null ends a table
    const int32_t *value;
    int number_x, number_y;
};
const DisplayText *display_texts(int n);   // the display texts of level n's kind; null for no level
void write_display_numbers(void);          // the display's numbers into its texts, before drawing them
void prepare_display(int n);               // render level n's display texts before its first frame

// ---- the briefing's places (start.cpp): the title in the large font, the story lines in the small one
enum { BRIEFING_TEXT_X = 7, BRIEFING_TITLE_Y = 4, BRIEFING_NUMBERS_X = 275 };
extern const int briefing_line_y[3];
int briefing_line_x(const Level &L, int line);   // the third line may start elsewhere
#ifndef BROTE_HANDHELD
// A game slower than full speed says so at each briefing, in the small font, under the story's last line.
enum { BRIEFING_SPEED_X = BRIEFING_TEXT_X, BRIEFING_SPEED_Y = 227 };
int briefing_speed_line(char *out, int size);    // the line for the speed in force; 0 at full speed (none)
#endif

// ---- shooting (shoot.cpp)
void fire_weapon(void);
int launch_projectile(Sprite *pool, int size, Sprite *shooter, int d);
void fly_bullets(void);                    // each flight is its draw, then its step
void draw_bullets(void);
void step_bullets(void);
void fly_rocket(void);
void draw_rocket(void);
void step_rocket(void);
void fly_boss_shots(void);
void draw_boss_shots(void);
void step_boss_shots(void);

// ---- one-shot sequences (sequence.cpp): a table says what each draws, how long it runs and how it ends
enum Sequence {
    SEQ_ZOMBIE_DEATH,      // a zombie dying in its blood
    SEQ_EXPLOSION,         // an explosion going off on the boss level
    SEQ_ZOMBIE_RISE,       // a zombie rising from the ground
    SEQ_ZOMBIE_RUN_OVER,   // a zombie run over on the road, in screen coordinates
    SEQ_HUMAN_RUN_OVER,    // a human run over on the road, in screen coordinates
    SEQ_BLOOD_SPLASH,      // blood on the player where he was hurt
    SEQ_DRINKING,          // the player drinking the potion
    SEQ_BOSS_AWAKENING,    // the boss transforming in its capsule
    SEQ_BOSS_DEATH,        // the boss dying; its end asks for the ending
    NUM_SEQUENCES
};
void draw_sequence(Sequence seq, const Sprite *r, TileView *v);   // the frame it is at; changes nothing
void step_sequence(Sequence seq, Sprite *r);                      // on a frame, or hand the record back
void play_sequence(Sequence seq, Sprite *r, TileView *v);         // its draw, then its step

// ---- screens between play (screens.cpp)
void show_help_screen(void);
#ifndef BROTE_HANDHELD
// The help of the desktop and the browser names the controls in force: the lines of one of its places
// (HelpSpotId, generated help_spots.h) for a hand (HAND_KEYS or HAND_PAD), and its way back.
enum { HELP_MOST_LINES = 5, HELP_LINE_LEN = 64 };
struct HelpLines {
    int count;
    char line[HELP_MOST_LINES][HELP_LINE_LEN];
};
void help_spot_lines(const Bindings *b, int hand, int spot, HelpLines *out);
void help_back_line(const Bindings *b, int hand, char *out, int size);
#endif
void show_stage_clear(void);
void show_pause_screen(void);
void show_game_over(void);
void show_ending(void);
void end_level_cleanup(void);
void lose_game(void);

#ifndef BROTE_HANDHELD
// ---- what a player keeps on the desktop and in the browser (scores.cpp); the handheld keeps nothing
enum { SCORE_ROWS = 10, NAME_LETTERS = 3, SCORES_VERSION = 2, PROGRESS_VERSION = 1 };
struct ScoreRow {
    char name[NAME_LETTERS + 1];     // three capital letters
    int32_t score;
    int32_t reached;                 // the level the game ended on
    int32_t finished;                // 1: the boss was beaten and the ending shown
    int32_t started;                 // the level the game started at
    char date[21];                   // when it ended, UTC: 2026-12-17T08:01:02Z
    int32_t assists;                 // ASSIST_* the game was played with; 0 for none
};
struct ScoreTable {
    ScoreRow rows[SCORE_ROWS];       // best first; of equal scores the older game first
    int count;
};
struct Progress {
    int32_t furthest;                // the furthest level ever reached, 1 to 8
    char name[NAME_LETTERS + 1];     // the last name entered, where the next name entry starts
};
// How the game that just ended went, noted as it ends (the score before a lost game clears it).
struct GameResult {
    int ended;                       // 1 once the game-over screen or the ending closed the game
    int finished;
    int32_t reached, started, score;
    int lost;                        // the score was noted by lose_game before it cleared it
    int32_t assists;                 // ASSIST_* in force at any level's start of the game
};
// News about the kept files that the player is told once, in one line for each file it is about.
enum { NEWS_MOVED_ASIDE = 1, NEWS_LEFT_ALONE = 2, NEWS_CANNOT_KEEP = 4 };
enum { ABOUT_SCORES, ABOUT_PROGRESS, ABOUT_FOLDER, NEWS_TOPICS };   // what a piece of news is about
struct KeptNews {
    int news;                        // NEWS_* not yet told
    char where[4096];                // the file (or folder) it is about, and why for a failed write
};
extern GameResult game_result;
extern ScoreTable best_scores;       // as last read or kept
extern Progress progress;
extern int keeping_scores;           // 1: read and write the kept files (the game itself; tools when asked)
extern KeptNews kept_news[NEWS_TOPICS];   // each file's news of its own, and the folder's
int parse_scores(const char *text, ScoreTable *t);        // 0, or -1 when the text is not a table of ours
int format_scores(const ScoreTable *t, char *buf, int size);
int parse_progress(const char *text, Progress *p);
int format_progress(const Progress *p, char *buf, int size);
int insert_score(ScoreTable *t, const ScoreRow *r);      // its place, or -1 when it does not rank
int score_ranks(const ScoreTable *t, int32_t score);     // 1 when a game with that score takes a place
void load_kept(void);                // read the kept files (damaged ones set aside)
int keep_game(const ScoreRow *r);    // lock, read again, merge, write; the row's place or -1
void keep_level_reached(int n);      // a level's briefing: keep it when it is the furthest yet
void date_now(char *out, int size);
void begin_game_result(int started); // a game starts: nothing noted yet
#endif
