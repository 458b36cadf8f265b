// The one-shot animation sequences: one player walks a record through its row once and hands it back;
// a table says what each kind of sequence draws with, sets on the record, and does at its end.
#include "game/game.h"
#include "media/media.h"
#include "npc/npc.h"

enum { KEEP = -1 };   // a picture field the member leaves alone

// One kind of sequence. The trigger, frame count and pace are the defaults for the members that do not
// take them as arguments; the picture fields are written on every call while it runs, and again at its end.
struct SequenceMember {
    int trigger, frames, pace;
    int on_screen;                              // drawn at screen coordinates from the record's own row
    int shows_last;                             // the rise also shows the frame numbered by its count
    int src_y, frame_w, frame_h;                // picture set before drawing
    int end_last_frame;                         // KEEP: the frame count
    int end_state;
    int end_src_y, end_frame_w, end_frame_h, end_walk_row;
    int ending;                                 // the boss's death: the story is over (the loop shows the end)
};

enum { SEQ_PLAIN, SEQ_RISE, SEQ_ON_SCREEN, SEQ_BLOOD, SEQ_DRINKING, SEQ_AWAKENING, SEQ_DEATH };

// Each row: trigger, frames, pace; on screen, shows last; picture before drawing; last frame and state at
// the end; picture and walking row at the end; ending.
static const SequenceMember members[] = {
    // zombie death (explosions pass their own trigger)
    {ZOMBIE_DYING, 8, 1, 0, 0, KEEP, KEEP, KEEP,
     KEEP, ZOMBIE_ABSENT, KEEP, KEEP, KEEP, KEEP, 0},
    // zombie rising
    {ZOMBIE_RISING, 5, 7, 0, 1, KEEP, KEEP, KEEP,
     2, ZOMBIE_WALKING, KEEP, KEEP, KEEP, ZOMBIE_ROW_WALK_LEFT, 0},
    // run over on the road
    {PEDESTRIAN_RUN_OVER, 8, 2, 1, 0, KEEP, KEEP, KEEP,
     2, PEDESTRIAN_ABSENT, KEEP, KEEP, KEEP, KEEP, 0},
    // blood splash
    {BLOOD_SPLASHING, 3, 2, 0, 0, KEEP, KEEP, KEEP,
     KEEP, STATE_ABSENT, KEEP, KEEP, KEEP, KEEP, 0},
    // drinking the potion
    {PLAYER_DRINKING, 3, 10, 0, 0, PLAYER_ROW_DRINK, 35, 43,
     KEEP, STATE_ACTIVE, PLAYER_ROW_WALK_RIGHT, 30, 41, KEEP, 0},
    // the boss awakening
    {BOSS_TRANSFORMING, 6, 24, 0, 0, KEEP, KEEP, KEEP,
     KEEP, BOSS_ACTIVE, BOSS_ROW_WALK, 78, 95, KEEP, 0},
    // the boss dying
    {BOSS_DYING, 4, 24, 0, 0, KEEP, 82, KEEP,
     KEEP, BOSS_GONE, KEEP, KEEP, KEEP, KEEP, 1},
};

// Write the fields a member sets, leaving those it keeps.
static void set_picture(Sprite *r, int src_y, int frame_w, int frame_h)
{
    if (src_y != KEEP)
        r->src_y = src_y;
    if (frame_w != KEEP)
        r->frame_w = frame_w;
    if (frame_h != KEEP)
        r->frame_h = frame_h;
}

// The one sequence player: while the record holds the trigger state, draw its frame (when v is given or
// the member draws on the screen, and show is set), step a frame every `pace` further calls, and hand the
// record back once the last frame has been shown.
// Frame 0 shows pace + 1 times and every later frame pace times: pace * frames + 1 calls in all.
static void run_sequence(int kind, Sprite *r, TileView *v, int trigger, int frames, int pace, int show = 1)
{
    const SequenceMember &m = members[kind];
    if (r->state != trigger)
        return;
    set_picture(r, m.src_y, m.frame_w, m.frame_h);
    r->last_frame = frames;
    if (show && m.on_screen)
        draw_sprite_screen(r, r->src_y, screen);
    else if (show)
        draw_sprite(r, v, screen);
    if (r->seq_tick == pace) {
        r->seq_tick = 0;
        r->frame += 1;
    }
    int running = m.shows_last ? r->frame <= r->last_frame : r->frame < r->last_frame;
    if (running) {
        r->seq_tick += 1;
        return;
    }
    r->last_frame = m.end_last_frame != KEEP ? m.end_last_frame : frames;
    r->state = m.end_state;
    set_picture(r, m.end_src_y, m.end_frame_w, m.end_frame_h);
    if (m.end_walk_row != KEEP)
        r->walk_row = m.end_walk_row;
    if (m.ending)
        play_request = PLAY_STORY_DONE;
}

// A zombie dying in its blood (state 4), or an explosion going off (state 1).
void play_sequence(Sprite *r, TileView *v, int t, int f, int w)
{
    run_sequence(SEQ_PLAIN, r, v, t, f, w);
}

// The step of play_sequence without its drawing, for records whose frame is drawn by the depth pass.
void step_sequence(Sprite *r, int t, int f, int w)
{
    run_sequence(SEQ_PLAIN, r, nullptr, t, f, w, 0);
}

// The step of play_zombie_rise without its drawing.
void step_zombie_rise(Sprite *r)
{
    const SequenceMember &m = members[SEQ_RISE];
    run_sequence(SEQ_RISE, r, nullptr, m.trigger, m.frames, m.pace, 0);
}

// The step of play_sequence_on_screen without its drawing, for the road's records.
void step_sequence_on_screen(Sprite *r, int f)
{
    const SequenceMember &m = members[SEQ_ON_SCREEN];
    run_sequence(SEQ_ON_SCREEN, r, nullptr, m.trigger, f, m.pace, 0);
}

// A zombie rising from the ground; it walks off afterwards.
void play_zombie_rise(Sprite *r, TileView *v)
{
    const SequenceMember &m = members[SEQ_RISE];
    run_sequence(SEQ_RISE, r, v, m.trigger, m.frames, m.pace);
}

// A zombie or human run over on the road, drawn in screen coordinates; f is 8 for zombies, 5 for humans.
void play_sequence_on_screen(Sprite *r, int f)
{
    const SequenceMember &m = members[SEQ_ON_SCREEN];
    run_sequence(SEQ_ON_SCREEN, r, nullptr, m.trigger, f, m.pace);
}

// Blood on the player where he was hurt.
void play_blood_splash(Sprite *r, TileView *v)
{
    const SequenceMember &m = members[SEQ_BLOOD];
    run_sequence(SEQ_BLOOD, r, v, m.trigger, m.frames, m.pace);
}

// The player drinking the potion; he walks again in his usual frames afterwards.
void play_drinking(Sprite *r, TileView *v, int t, int f, int w)
{
    run_sequence(SEQ_DRINKING, r, v, t, f, w);
}

// The boss transforming in its capsule; it roams afterwards.
void play_boss_awakening(Sprite *r, TileView *v, int t, int f, int w)
{
    run_sequence(SEQ_AWAKENING, r, v, t, f, w);
}

// The boss dying; the ending screen follows.
void play_boss_death(Sprite *r, TileView *v, int t, int f, int w)
{
    run_sequence(SEQ_DEATH, r, v, t, f, w);
}
