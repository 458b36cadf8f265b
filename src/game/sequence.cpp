// The one-shot animation sequences: one step walks a record through its row once and hands it back,
// one draw shows the frame it is at; a table says what each kind draws with, sets and does at its end.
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

// The picture a member shows while it runs: the record's frame and place with the member's fields.
// The step writes the same fields on every call, so this is what the record holds once it has stepped.
static Sprite shown_picture(int kind, const Sprite *r)
{
    const SequenceMember &m = members[kind];
    Sprite shown = *r;
    set_picture(&shown, m.src_y, m.frame_w, m.frame_h);
    return shown;
}

// The drawing half of the one sequence player: while the record holds the trigger state, draw the frame
// its sequence is at, through the view or at screen coordinates as the member says. Changes nothing.
static void draw_member(int kind, const Sprite *r, TileView *v, int trigger)
{
    if (r->state != trigger)
        return;
    Sprite shown = shown_picture(kind, r);
    if (members[kind].on_screen)
        draw_sprite_screen(&shown, shown.src_y, screen);
    else
        draw_sprite(&shown, v, screen);
}

// The stepping half of the one sequence player: while the record holds the trigger state, set its
// picture, step a frame every `pace` further calls, and hand the record back once the last frame has
// been shown. Frame 0 shows pace + 1 times and every later frame pace times: pace * frames + 1 calls in all.
static void step_member(int kind, Sprite *r, int trigger, int frames, int pace)
{
    const SequenceMember &m = members[kind];
    if (r->state != trigger)
        return;
    set_picture(r, m.src_y, m.frame_w, m.frame_h);
    r->last_frame = frames;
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

// Each player below is its draw followed by its step: a sequence's frame is shown before the step
// moves it on, as one call always did, so the pair keeps every frame and every effect where it was.

// Draw a zombie dying in its blood or an explosion going off, at the frame it is at.
void draw_sequence(const Sprite *r, TileView *v, int t)
{
    draw_member(SEQ_PLAIN, r, v, t);
}

// The step of play_sequence, also run alone for records whose frame the depth pass draws.
void step_sequence(Sprite *r, int t, int f, int w)
{
    step_member(SEQ_PLAIN, r, t, f, w);
}

// A zombie dying in its blood (state 4), or an explosion going off (state 1).
void play_sequence(Sprite *r, TileView *v, int t, int f, int w)
{
    draw_sequence(r, v, t);
    step_sequence(r, t, f, w);
}

// Draw a zombie rising from the ground at the frame it is at.
void draw_zombie_rise(const Sprite *r, TileView *v)
{
    draw_member(SEQ_RISE, r, v, members[SEQ_RISE].trigger);
}

// The step of play_zombie_rise, also run alone for the zombies the depth pass draws.
void step_zombie_rise(Sprite *r)
{
    const SequenceMember &m = members[SEQ_RISE];
    step_member(SEQ_RISE, r, m.trigger, m.frames, m.pace);
}

// A zombie rising from the ground; it walks off afterwards.
void play_zombie_rise(Sprite *r, TileView *v)
{
    draw_zombie_rise(r, v);
    step_zombie_rise(r);
}

// Draw a zombie or human run over on the road, in screen coordinates.
void draw_sequence_on_screen(const Sprite *r)
{
    draw_member(SEQ_ON_SCREEN, r, nullptr, members[SEQ_ON_SCREEN].trigger);
}

// The step of play_sequence_on_screen, also run alone for the road's records the driving scene draws.
void step_sequence_on_screen(Sprite *r, int f)
{
    const SequenceMember &m = members[SEQ_ON_SCREEN];
    step_member(SEQ_ON_SCREEN, r, m.trigger, f, m.pace);
}

// A zombie or human run over on the road, drawn in screen coordinates; f is 8 for zombies, 5 for humans.
void play_sequence_on_screen(Sprite *r, int f)
{
    draw_sequence_on_screen(r);
    step_sequence_on_screen(r, f);
}

// Draw the blood on the player where he was hurt.
void draw_blood_splash(const Sprite *r, TileView *v)
{
    draw_member(SEQ_BLOOD, r, v, members[SEQ_BLOOD].trigger);
}

// Step the blood on the player; it goes once its frames have been shown.
void step_blood_splash(Sprite *r)
{
    const SequenceMember &m = members[SEQ_BLOOD];
    step_member(SEQ_BLOOD, r, m.trigger, m.frames, m.pace);
}

// Blood on the player where he was hurt.
void play_blood_splash(Sprite *r, TileView *v)
{
    draw_blood_splash(r, v);
    step_blood_splash(r);
}

// Draw the player drinking the potion, in the drinking row.
void draw_drinking(const Sprite *r, TileView *v, int t)
{
    draw_member(SEQ_DRINKING, r, v, t);
}

// Step the player's drinking; he walks again in his usual frames afterwards.
void step_drinking(Sprite *r, int t, int f, int w)
{
    step_member(SEQ_DRINKING, r, t, f, w);
}

// The player drinking the potion; he walks again in his usual frames afterwards.
void play_drinking(Sprite *r, TileView *v, int t, int f, int w)
{
    draw_drinking(r, v, t);
    step_drinking(r, t, f, w);
}

// Draw the boss transforming in its capsule.
void draw_boss_awakening(const Sprite *r, TileView *v, int t)
{
    draw_member(SEQ_AWAKENING, r, v, t);
}

// Step the boss's transformation; it roams afterwards.
void step_boss_awakening(Sprite *r, int t, int f, int w)
{
    step_member(SEQ_AWAKENING, r, t, f, w);
}

// The boss transforming in its capsule; it roams afterwards.
void play_boss_awakening(Sprite *r, TileView *v, int t, int f, int w)
{
    draw_boss_awakening(r, v, t);
    step_boss_awakening(r, t, f, w);
}

// Draw the boss dying.
void draw_boss_death(const Sprite *r, TileView *v, int t)
{
    draw_member(SEQ_DEATH, r, v, t);
}

// Step the boss's death; its last step asks the loop for the ending.
void step_boss_death(Sprite *r, int t, int f, int w)
{
    step_member(SEQ_DEATH, r, t, f, w);
}

// The boss dying; the ending screen follows.
void play_boss_death(Sprite *r, TileView *v, int t, int f, int w)
{
    draw_boss_death(r, v, t);
    step_boss_death(r, t, f, w);
}
