// Level starts: the briefing with the story text and the numbers of the level just finished, then the
// level's resource set, geometry, sprite layout, its own changes and its music, all from the level table.
#include "game/game.h"
#include "media/media.h"
#include "npc/npc.h"
#include <cstdio>

const int briefing_line_y[3] = {180, 196, 212};

// Where a story line starts: the level's own place for the third, the text column for the others.
int briefing_line_x(const Level &L, int line)
{
    return line == 2 ? L.line_3_x : BRIEFING_TEXT_X;
}

// Draw the level's title and story on the briefing picture, in the player's language.
static void draw_story(const Level &L)
{
    for (int i = 0; i < 3; i++)
        if (text(L.lines[i])[0])
            draw_text(screen, font_small, briefing_line_x(L, i), briefing_line_y[i], 255, 255, 255, text(L.lines[i]));
    draw_text(screen, font_large, BRIEFING_TEXT_X, BRIEFING_TITLE_Y, 255, 255, 255, text(L.title));
}

// Sum up the level just finished: the kills, the seconds left and the running score.
static void draw_numbers(const Level &L)
{
    const char *kills_line = "0", *seconds_line = "0 S", *score_line = "0 P";
    if (!L.opening) {
        snprintf(kills_text, sizeof kills_text, "%d", kills);
        kills_line = kills_text;
        if (L.seconds == SECONDS_FRESH)
            snprintf(time_text, sizeof time_text, "%d", time_left);
        if (L.seconds != SECONDS_ZERO)
            seconds_line = time_text;
        score = (L.keep_score ? score : 0) + 100 * kills + L.time_points * time_left;
        snprintf(score_text, sizeof score_text, "%d", score);
        score_line = score_text;
    }
    draw_text(screen, *L.kills_font, BRIEFING_NUMBERS_X, 177, 255, 255, 255, kills_line);
    draw_text(screen, font_small, BRIEFING_NUMBERS_X, 193, 255, 255, 255, seconds_line);
    draw_text(screen, font_medium, BRIEFING_NUMBERS_X, 212, 255, 255, 255, score_line);
}

#ifndef BROTE_HANDHELD
// The briefing's line for a game slower than full speed, in the player's language; 0 (and no line) at full
// speed, so a game at full speed shows the briefing as it always was.
int briefing_speed_line(char *out, int size)
{
    out[0] = 0;
    if (game_speed >= SPEED_FULL)
        return 0;
    snprintf(out, (size_t)size, text(TXT_BRIEFING_SPEED), game_speed);
    return 1;
}

// Say the game's speed under the briefing's story, when it is slower than full speed.
static void draw_speed(void)
{
    char line[40];
    if (briefing_speed_line(line, sizeof line))
        draw_text(screen, font_small, BRIEFING_SPEED_X, BRIEFING_SPEED_Y, 255, 214, 90, line);
}
#endif

// Set the level up once the player has read the briefing.
static void set_up_level(int n)
{
    const Level &L = levels[n];
    set_level(n);
    if (L.load)
        L.load();
    prepare_display(n);
    lay_out_level(n);
    play_music(*L.music);
    // The music is back, so the ambient sounds may play again after a lost or abandoned game.
    music_stopped = 0;
    quit_play = 0;
}

static int briefing_level;   // the level whose briefing shows

// Every Y press on the briefing sets the level up.
static void briefing_press(int button)
{
    if (button == BTN_Y)
        set_up_level(briefing_level);
}

// Show level n's briefing, release the previous kind's set, and set the level up when Y is pressed.
void start_level(int n)
{
    if (n < 1 || n > NUM_LEVELS)
        return;
    const Level &L = levels[n];
    Sprite briefing = {};
    load_image(&briefing, IMG_BRIEFING, NO_KEY);
    draw_image(&briefing, 0, 0);
    draw_story(L);
    draw_numbers(L);
#ifndef BROTE_HANDHELD
    draw_speed();
    game_result.assists |= assists_in_force();   // a game is marked when any of its levels had an assist
#endif
    flip_screen();
#ifndef BROTE_HANDHELD
    // The furthest level is kept while the briefing shows, between levels and never during play.
    keep_level_reached(n);
#endif
    if (L.release)
        L.release();

    // The wait ends once the queue is empty after a Y press.
    briefing_level = n;
    wait_for_button(BTN_Y, briefing_press);
    free_image(&briefing);
}

// The start routine of each level, as the shell and the frame logic call them.
void start_level_1(void) { start_level(1); }
void start_level_2(void) { start_level(2); }
void start_level_3(void) { start_level(3); }
void start_level_4(void) { start_level(4); }
void start_level_5(void) { start_level(5); }
void start_level_6(void) { start_level(6); }
void start_level_7(void) { start_level(7); }
void start_level_8(void) { start_level(8); }
