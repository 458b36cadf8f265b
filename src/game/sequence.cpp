// The one-shot animation sequences: one step walks a record through its row once and hands it back,
// one draw shows the frame it is at; a table says, per sequence, what it draws with, sets and does at its end.
#include "game/game.h"
#include "media/media.h"
#include "npc/npc.h"

enum { KEEP = -1 };   // a picture field the sequence leaves alone

// One sequence: while a record holds the trigger state it shows `frames` frames, a new one every `pace`
// steps. The picture fields are written on every step while it runs, and the end fields once at its end.
struct SequenceMember {
    Sequence seq;                               // its name, which is its place in the table
    int trigger, frames, pace;
    int on_screen;                              // drawn at screen coordinates from the record's own row
    int shows_last;                             // also shows the frame numbered by its count
    int src_y, frame_w, frame_h;                // picture set before drawing
    int end_last_frame;                         // KEEP: the frame count
    int end_state;
    int end_src_y, end_frame_w, end_frame_h, end_walk_row;
    int ending;                                 // the story is over (the loop shows the end)
};

// A sequence that draws through the view, keeps every picture field and leaves the story going; each
// sequence below names only what it sets.
static constexpr SequenceMember plain_member(void)
{
    SequenceMember m = {};
    m.src_y = m.frame_w = m.frame_h = KEEP;
    m.end_last_frame = KEEP;
    m.end_src_y = m.end_frame_w = m.end_frame_h = m.end_walk_row = KEEP;
    return m;
}

// A zombie dying in its blood; it is gone afterwards.
static constexpr SequenceMember zombie_death(void)
{
    SequenceMember m = plain_member();
    m.seq = SEQ_ZOMBIE_DEATH;
    m.trigger = ZOMBIE_DYING;
    m.frames = 8;
    m.pace = 1;
    m.end_state = ZOMBIE_ABSENT;
    return m;
}

// An explosion going off while its record is active; it is gone afterwards.
static constexpr SequenceMember explosion(void)
{
    SequenceMember m = plain_member();
    m.seq = SEQ_EXPLOSION;
    m.trigger = STATE_ACTIVE;
    m.frames = 3;
    m.pace = 3;
    m.end_state = STATE_ABSENT;
    return m;
}

// A zombie rising from the ground; it walks off to the left afterwards.
static constexpr SequenceMember zombie_rise(void)
{
    SequenceMember m = plain_member();
    m.seq = SEQ_ZOMBIE_RISE;
    m.trigger = ZOMBIE_RISING;
    m.frames = 5;
    m.pace = 7;
    m.shows_last = 1;
    m.end_last_frame = 2;
    m.end_state = ZOMBIE_WALKING;
    m.end_walk_row = ZOMBIE_ROW_WALK_LEFT;
    return m;
}

// Someone run over on the road, drawn in screen coordinates from the record's row; a zombie shows
// eight frames, a human five.
static constexpr SequenceMember run_over(Sequence seq, int frames)
{
    SequenceMember m = plain_member();
    m.seq = seq;
    m.trigger = PEDESTRIAN_RUN_OVER;
    m.frames = frames;
    m.pace = 2;
    m.on_screen = 1;
    m.end_last_frame = 2;
    m.end_state = PEDESTRIAN_ABSENT;
    return m;
}

// Blood on the player where he was hurt; it goes once its frames have been shown.
static constexpr SequenceMember splash(void)
{
    SequenceMember m = plain_member();
    m.seq = SEQ_BLOOD_SPLASH;
    m.trigger = BLOOD_SPLASHING;
    m.frames = 3;
    m.pace = 2;
    m.end_state = STATE_ABSENT;
    return m;
}

// The player drinking the potion in the drinking row; he walks again in his usual frames afterwards.
static constexpr SequenceMember drinking(void)
{
    SequenceMember m = plain_member();
    m.seq = SEQ_DRINKING;
    m.trigger = PLAYER_DRINKING;
    m.frames = 3;
    m.pace = 10;
    m.src_y = PLAYER_ROW_DRINK;
    m.frame_w = 35;
    m.frame_h = 43;
    m.end_state = STATE_ACTIVE;
    m.end_src_y = PLAYER_ROW_WALK_RIGHT;
    m.end_frame_w = 30;
    m.end_frame_h = 41;
    return m;
}

// The boss transforming in its capsule; it roams in its walking frames afterwards.
static constexpr SequenceMember boss_awakening(void)
{
    SequenceMember m = plain_member();
    m.seq = SEQ_BOSS_AWAKENING;
    m.trigger = BOSS_TRANSFORMING;
    m.frames = 6;
    m.pace = 24;
    m.end_state = BOSS_ACTIVE;
    m.end_src_y = BOSS_ROW_WALK;
    m.end_frame_w = 78;
    m.end_frame_h = 95;
    return m;
}

// The boss dying in its wider frames; its end is the end of the story.
static constexpr SequenceMember boss_death(void)
{
    SequenceMember m = plain_member();
    m.seq = SEQ_BOSS_DEATH;
    m.trigger = BOSS_DYING;
    m.frames = 4;
    m.pace = 24;
    m.frame_w = 82;
    m.end_state = BOSS_GONE;
    m.ending = 1;
    return m;
}

// Every sequence, at the place of its name.
static constexpr SequenceMember members[NUM_SEQUENCES] = {
    zombie_death(), explosion(), zombie_rise(), run_over(SEQ_ZOMBIE_RUN_OVER, 8), run_over(SEQ_HUMAN_RUN_OVER, 5),
    splash(), drinking(), boss_awakening(), boss_death(),
};

// 1 when every sequence sits at the place of its name.
static constexpr int members_in_order(void)
{
    for (int i = 0; i < NUM_SEQUENCES; i++)
        if (members[i].seq != i)
            return 0;
    return 1;
}
static_assert(members_in_order(), "the sequence table is in the order of the names in game.h");

// Write the fields a sequence sets, leaving those it keeps.
static void set_picture(Sprite *r, int src_y, int frame_w, int frame_h)
{
    if (src_y != KEEP)
        r->src_y = src_y;
    if (frame_w != KEEP)
        r->frame_w = frame_w;
    if (frame_h != KEEP)
        r->frame_h = frame_h;
}

// Draw the frame a record's sequence is at while the record holds the trigger state, through the view or
// at screen coordinates as the sequence says, with the picture fields its step writes. Changes nothing.
void draw_sequence(Sequence seq, const Sprite *r, TileView *v)
{
    const SequenceMember &m = members[seq];
    if (r->state != m.trigger)
        return;
    Sprite shown = *r;
    set_picture(&shown, m.src_y, m.frame_w, m.frame_h);
    if (m.on_screen)
        draw_sprite_screen(&shown, shown.src_y, screen);
    else
        draw_sprite(&shown, v, screen);
}

// While the record holds the trigger state: set its picture, step a frame every `pace` further calls, and
// hand the record back once the last frame has been shown. Frame 0 shows pace + 1 times and every later
// frame pace times: pace * frames + 1 calls in all.
void step_sequence(Sequence seq, Sprite *r)
{
    const SequenceMember &m = members[seq];
    if (r->state != m.trigger)
        return;
    set_picture(r, m.src_y, m.frame_w, m.frame_h);
    r->last_frame = m.frames;
    if (r->seq_tick == m.pace) {
        r->seq_tick = 0;
        r->frame += 1;
    }
    int running = m.shows_last ? r->frame <= r->last_frame : r->frame < r->last_frame;
    if (running) {
        r->seq_tick += 1;
        return;
    }
    r->last_frame = m.end_last_frame != KEEP ? m.end_last_frame : m.frames;
    r->state = m.end_state;
    set_picture(r, m.end_src_y, m.end_frame_w, m.end_frame_h);
    if (m.end_walk_row != KEEP)
        r->walk_row = m.end_walk_row;
    if (m.ending)
        play_request = PLAY_STORY_DONE;
}

// A sequence the frame both draws and steps: its frame is shown before the step moves it on, so each
// frame shows where it always did.
void play_sequence(Sequence seq, Sprite *r, TileView *v)
{
    draw_sequence(seq, r, v);
    step_sequence(seq, r);
}
