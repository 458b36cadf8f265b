// The one-shot sequences: their length in calls, their pacing, what they draw and how they end.
#include <gtest/gtest.h>
#include <vector>
#include "harness.h"
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"
#include "npc/npc.h"

namespace {

// One table row per sequence: the sequence to play, the state that keeps it running, and what the
// record must look like once it has left that state.
struct Member {
    const char *name;
    Sequence seq;
    // The state play_out keeps calling in; the sequence ends on the call that changes it.
    int trigger;
    int calls;                  // calls from the start until the record leaves the trigger state
    // The state and last_frame the finishing call leaves; last_frame is checked against a sentinel
    // of 99, so a match shows the sequence wrote it.
    int end_state, end_last_frame;
};

// The table is built once and shared; tests pick rows by index (5 is blood splash, 2 is zombie
// rise), so reordering rows breaks them.
const std::vector<Member> &members()
{
    static const std::vector<Member> table = {
        {"zombie death", SEQ_ZOMBIE_DEATH, ZOMBIE_DYING, 9, ZOMBIE_ABSENT, 8},
        {"explosion", SEQ_EXPLOSION, STATE_ACTIVE, 10, STATE_ABSENT, 3},
        {"zombie rise", SEQ_ZOMBIE_RISE, ZOMBIE_RISING, 43, ZOMBIE_WALKING, 2},
        {"zombie run over", SEQ_ZOMBIE_RUN_OVER, PEDESTRIAN_RUN_OVER, 17, PEDESTRIAN_ABSENT, 2},
        {"human run over", SEQ_HUMAN_RUN_OVER, PEDESTRIAN_RUN_OVER, 11, PEDESTRIAN_ABSENT, 2},
        {"blood splash", SEQ_BLOOD_SPLASH, BLOOD_SPLASHING, 7, STATE_ABSENT, 3},
        {"drinking", SEQ_DRINKING, PLAYER_DRINKING, 31, STATE_ACTIVE, 3},
        {"boss awakening", SEQ_BOSS_AWAKENING, BOSS_TRANSFORMING, 145, BOSS_ACTIVE, 6},
        {"boss death", SEQ_BOSS_DEATH, BOSS_DYING, 97, BOSS_GONE, 4},
    };
    return table;
}

// The tests drive the real globals (level, quit_play, view, input), so each test restores what it
// changes.
class Sequences : public ::testing::Test {
protected:
    // Captured when the fixture is built, before SetUp, so TearDown can put back the values the
    // test found.
    int32_t saved_level = level, saved_quit = quit_play;
    void SetUp() override
    {
        harness::init();
        harness::reset_input();
        // A zero camera makes world and screen coordinates match, unless a test moves it.
        view.cam_x = 0;
        view.cam_y = 0;
    }
    void TearDown() override
    {
        harness::reset_input();
        set_level(saved_level);
        quit_play = saved_quit;
    }
};

// Play a member from its start until the record leaves the trigger state; the frames it showed, one per call.
std::vector<int> play_out(const Member &m, Sprite *r)
{
    std::vector<int> shown;
    // The 1000 cap ends a sequence that never leaves its trigger state; the count check then fails
    // instead of the test hanging.
    while (r->state == m.trigger && shown.size() < 1000) {
        // The frame is recorded before the call, so the list holds what each call started from;
        // the finishing call's frame change is not in it.
        shown.push_back(r->frame);
        play_sequence(m.seq, r, &view);
    }
    return shown;
}

// For example, blood splash at pace 2 over frames 0 to 2 gives 2*3+1 = 7 calls, because frame 0
// shows once more than the others.
TEST_F(Sequences, EachLastsPaceTimesFramesPlusOneCalls)
{
    for (const Member &m : members()) {
        Sprite r = {};
        r.state = m.trigger;
        // A sentinel no sequence ends on.
        r.last_frame = 99;
        std::vector<int> shown = play_out(m, &r);
        EXPECT_EQ((int)shown.size(), m.calls) << m.name;
        EXPECT_EQ(r.state, m.end_state) << m.name;
        EXPECT_EQ(r.last_frame, m.end_last_frame) << m.name;
        // A finished sequence must clear its tick, or the next sequence on the same record would
        // start partway through.
        EXPECT_EQ(r.seq_tick, 0) << m.name << ": ready for the next sequence";
        // Some sequences may consume or leave input, so each member starts from a clean queue.
        harness::reset_input();
    }
}

TEST_F(Sequences, FrameZeroShowsOnceMoreThanTheOthers)
{
    Sprite r = {};
    r.state = BLOOD_SPLASHING;
    std::vector<int> shown = play_out(members()[5], &r);
    // Frame 0 appears three times and frames 1 and 2 twice each: seven calls at pace 2.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1, 1, 2, 2})) << "the blood splash at pace 2";
    EXPECT_EQ(r.frame, 3) << "the call that moves past the last frame ends it";

    Sprite rise = {};
    rise.state = ZOMBIE_RISING;
    shown = play_out(members()[2], &rise);
    ASSERT_EQ(shown.size(), 43u);
    // Index 41 is the second-to-last call.
    EXPECT_EQ(shown[41], 5) << "the rise also shows frame 5";
    EXPECT_EQ(rise.walk_row, ZOMBIE_ROW_WALK_LEFT);
}

TEST_F(Sequences, OtherStatesAreLeftAlone)
{
    for (const Member &m : members()) {
        Sprite r = {};
        // Explosion triggers on STATE_ACTIVE, so it gets STATE_ACTIVE + 1; every other member gets
        // STATE_ACTIVE.
        r.state = m.trigger != STATE_ACTIVE ? STATE_ACTIVE : STATE_ACTIVE + 1;   // any state but the trigger
        r.frame = 1;
        r.seq_tick = 5;
        r.last_frame = 77;
        r.src_y = 3;
        r.frame_w = 7;
        // Each field is seeded with a distinct odd value, so any write by the sequence shows up as
        // a changed number.
        play_sequence(m.seq, &r, &view);
        EXPECT_EQ(r.frame, 1) << m.name;
        EXPECT_EQ(r.seq_tick, 5) << m.name;
        EXPECT_EQ(r.last_frame, 77) << m.name;
        EXPECT_EQ(r.src_y, 3) << m.name;
        EXPECT_EQ(r.frame_w, 7) << m.name;
    }
}

// The player and boss sequences size their frames themselves and give back a walking picture when
// they end.
TEST_F(Sequences, PictureFieldsAtTheStartAndTheEnd)
{
    Sprite player = {};
    player.state = PLAYER_DRINKING;
    player.src_y = PLAYER_ROW_DRINK;
    player.frame_w = 30;
    player.frame_h = 41;
    play_sequence(SEQ_DRINKING, &player, &view);
    // The drinking frame is 35x43, not the 30x41 walking frame the record came with.
    EXPECT_EQ(player.frame_w, 35);
    EXPECT_EQ(player.frame_h, 43);
    player.frame_w = 30;   // the depth pass or a move may set the walking frame meanwhile
    player.src_y = PLAYER_ROW_WALK_RIGHT;
    play_sequence(SEQ_DRINKING, &player, &view);
    EXPECT_EQ(player.frame_w, 35) << "set again on every call";
    EXPECT_EQ(player.src_y, PLAYER_ROW_DRINK);
    // The finishing call restores the walking row and the 30x41 frame.
    while (player.state == PLAYER_DRINKING)
        play_sequence(SEQ_DRINKING, &player, &view);
    EXPECT_EQ(player.state, STATE_ACTIVE);
    EXPECT_EQ(player.src_y, PLAYER_ROW_WALK_RIGHT);
    EXPECT_EQ(player.frame_w, 30);
    EXPECT_EQ(player.frame_h, 41);

    Sprite boss = {};
    boss.state = BOSS_TRANSFORMING;
    boss.src_y = BOSS_ROW_TRANSFORM;
    boss.frame_w = 48;
    boss.frame_h = 92;
    play_sequence(SEQ_BOSS_AWAKENING, &boss, &view);
    EXPECT_EQ(boss.src_y, BOSS_ROW_TRANSFORM) << "the capsule row while it transforms";
    while (boss.state == BOSS_TRANSFORMING)
        play_sequence(SEQ_BOSS_AWAKENING, &boss, &view);
    EXPECT_EQ(boss.state, BOSS_ACTIVE);
    EXPECT_EQ(boss.src_y, BOSS_ROW_WALK);
    EXPECT_EQ(boss.frame_w, 78);
    EXPECT_EQ(boss.frame_h, 95);
    // The boss leaves the sequence mid-walk at frame 6 rather than at frame 0.
    EXPECT_EQ(boss.frame, 6) << "it goes on from frame 6 of the walking row";

    boss.state = BOSS_DYING;
    boss.frame = 0;
    boss.src_y = BOSS_ROW_DIE;
    play_sequence(SEQ_BOSS_DEATH, &boss, &view);
    // The death frame is 82 wide, wider than the 78 walking frame, and keeps the height of 95.
    EXPECT_EQ(boss.frame_w, 82);
    EXPECT_EQ(boss.src_y, BOSS_ROW_DIE);
    EXPECT_EQ(boss.frame_h, 95);
}

TEST_F(Sequences, TheBossDeathAsksForTheEndingWhichTheLoopShows)
{
    // This is the global boss record, not a local one.
    boss.state = BOSS_DYING;
    boss.frame = 0;
    boss.seq_tick = 0;
    set_level(8);
    quit_play = 0;
    play_request = PLAY_GOES_ON;
    int calls = 0;
    // The same 1000-call guard as play_out, against a death that never ends.
    while (boss.state == BOSS_DYING && calls < 1000) {
        play_sequence(SEQ_BOSS_DEATH, &boss, &view);
        calls++;
        if (boss.state == BOSS_DYING) {
            EXPECT_EQ(play_request, PLAY_GOES_ON) << "only the last frame asks";
        }
    }
    // The sequence only sets the request; no screen is shown and the level stays at 8 until the
    // loop acts on it.
    EXPECT_EQ(play_request, PLAY_STORY_DONE);
    EXPECT_EQ(quit_play, 0) << "no screen showed while the sequence played";
    EXPECT_EQ(level, 8);
    // The tap is queued for the ending screen that carry_out_request shows.
    harness::tap(BTN_Y);
    carry_out_request();
    EXPECT_EQ(play_request, PLAY_GOES_ON);
    EXPECT_EQ(quit_play, 1) << "the ending closed play";
    EXPECT_EQ(level, 1);
    // The ending took the tap, so no input is left behind.
    EXPECT_EQ(harness::events_left(), 0);
}

TEST_F(Sequences, AChangedStateStopsTheSequenceWhereItWas)
{
    Sprite r = {};
    r.state = ZOMBIE_DYING;
    for (int i = 0; i < 4; i++)
        play_sequence(SEQ_ZOMBIE_DEATH, &r, &view);
    // Saved partway through, to show that the call with a foreign state changes neither.
    int frame = r.frame, tick = r.seq_tick;
    r.state = ZOMBIE_WALKING;
    play_sequence(SEQ_ZOMBIE_DEATH, &r, &view);
    EXPECT_EQ(r.frame, frame);
    EXPECT_EQ(r.seq_tick, tick);
    EXPECT_EQ(r.state, ZOMBIE_WALKING);
}

// A zombie sheet with three marked frames: death row frames 0 and 1, and the walk-left row's frame 0.
class SequenceDrawing : public Sequences {
protected:
    // A software sheet laid out like the zombie sheet, with solid marked frames, so pixel reads
    // show which frame was drawn.
    SDL_Surface *sheet = nullptr;
    Uint32 death_0 = 0, death_1 = 0, walk_left_0 = 0;
    void SetUp() override
    {
        Sequences::SetUp();
        // 470x304, 16 bits, with the screen's masks, so blits copy colors straight across and
        // mapped values compare equal.
        sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 470, 304, 16, screen->format->Rmask, screen->format->Gmask,
                                     screen->format->Bmask, 0);
        SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 20, 20, 20));
        // Frames are 52x48; the death row starts at y 248 and the walk-left row at y 48.
        SDL_Rect d0 = {0, 248, 52, 48}, d1 = {52, 248, 52, 48}, w0 = {0, 48, 52, 48};
        SDL_FillRect(sheet, &d0, SDL_MapRGB(sheet->format, 255, 0, 0));
        SDL_FillRect(sheet, &d1, SDL_MapRGB(sheet->format, 0, 255, 0));
        SDL_FillRect(sheet, &w0, SDL_MapRGB(sheet->format, 0, 0, 255));
        // The colors are mapped in the screen's format because the checks read screen pixels.
        death_0 = SDL_MapRGB(screen->format, 255, 0, 0);
        death_1 = SDL_MapRGB(screen->format, 0, 255, 0);
        walk_left_0 = SDL_MapRGB(screen->format, 0, 0, 255);
        SDL_FillRect(screen, nullptr, 0);
    }
    void TearDown() override
    {
        // No global record may keep the sheet once it is gone, even after a failed check.
        for (Sprite *arr : zombie_arrays)
            for (int i = 0; i < 8; i++)
                if (arr[i].image == sheet)
                    arr[i] = Sprite{};
        SDL_FreeSurface(sheet);
        Sequences::TearDown();
    }
    // One energy point, so a single bullet inside the box (x 110 to 125, y 135 to 160 for a zombie
    // at 100,120) kills it.
    Sprite zombie(int x, int y)
    {
        Sprite z = {};
        z.image = sheet;
        z.x = x;
        z.y = y;
        z.frame_w = 52;
        z.frame_h = 48;
        z.box_x = 10;
        z.box_y = 15;
        z.box_w = 15;
        z.box_h = 25;
        z.energy = 1;
        z.state = ZOMBIE_WALKING;
        return z;
    }
};

TEST_F(SequenceDrawing, AKilledZombieShowsTheSameDeathPictureFromThePassAndTheSequence)
{
    // Shot dead in the zombie step: the record now shows frame 0 of the death row.
    Sprite z = zombie(100, 120);
    player = Sprite{};
    for (Sprite &b : bullets)
        b = Sprite{};
    // The 5x5 bullet at 110,130 overlaps that box.
    bullets[0].state = STATE_ACTIVE;
    bullets[0].x = 110;
    bullets[0].y = 130;
    bullets[0].frame_w = 5;
    bullets[0].frame_h = 5;
    frame_count = 181;
    update_zombie(&z, frame_count, &kills);
    ASSERT_EQ(z.state, ZOMBIE_DYING);

    // With the camera at 40,60, the zombie at 100,120 lands at screen 60,60.
    view.cam_x = 40;
    view.cam_y = 60;
    draw_sprite(&z, &view, screen);   // what the depth pass draws for it in this frame
    Uint32 by_pass = harness::pixel_at(screen, 70, 70);
    // Cleared so the next reads show only the sequence's own drawing.
    SDL_FillRect(screen, nullptr, 0);
    play_sequence(SEQ_ZOMBIE_DEATH, &z, &view);
    EXPECT_EQ(by_pass, death_0);
    EXPECT_EQ(harness::pixel_at(screen, 60, 60), death_0) << "the sequence's own drawing, through the camera";
    // 60+51 and 60+47: the frame's last pixel; x 112 lies just past it.
    EXPECT_EQ(harness::pixel_at(screen, 111, 107), death_0) << "the frame's far corner";
    EXPECT_EQ(harness::pixel_at(screen, 112, 60), 0u) << "one frame wide";
    EXPECT_EQ(z.frame, 0);
    EXPECT_EQ(z.src_y, ZOMBIE_ROW_DIE) << "the first call leaves the picture as the pass drew it";

    // Two more calls make three; per the test, frame 1 first shows on the third.
    play_sequence(SEQ_ZOMBIE_DEATH, &z, &view);
    play_sequence(SEQ_ZOMBIE_DEATH, &z, &view);
    EXPECT_EQ(harness::pixel_at(screen, 60, 60), death_1) << "the third call shows frame 1";
    harness::save_screen("sequence_zombie_death");
}

// A zombie killed this frame is drawn once, by its death sequence: the depth pass leaves dying and rising
// zombies to their sequences, which draw the same frame at the same place.
TEST_F(SequenceDrawing, TheDepthPassLeavesAZombieKilledThisFrameToItsSequence)
{
    // Half-transparent pictures add up over black, so a second draw of the same frame would show.
    SDL_SetAlpha(sheet, SDL_SRCALPHA, 128);
    // Only the two zombies set below may be drawn by the depth pass.
    for (Sprite *arr : zombie_arrays)
        for (int i = 0; i < 8; i++)
            arr[i] = Sprite{};
    player = Sprite{};
    player.frame_h = 41;
    view.cam_x = 40;
    view.cam_y = 60;
    view.max_cam_y = 560;

    Sprite probe = zombie(100, 120);
    probe.src_y = ZOMBIE_ROW_DIE;
    SDL_FillRect(screen, nullptr, 0);
    draw_sprite(&probe, &view, screen);
    Uint32 once = harness::pixel_at(screen, 60, 60);
    // Drawing the same half-transparent frame twice over black blends to a different color, which
    // the assertion requires before anything here means something.
    draw_sprite(&probe, &view, screen);
    Uint32 twice = harness::pixel_at(screen, 60, 60);
    ASSERT_NE(once, twice);

    // One zombie shot dead in this frame's zombie step, one walking beside it.
    Sprite &dead = zombies_b[3];
    dead = zombie(100, 120);
    Sprite &walking = zombies_a[0];
    walking = zombie(200, 120);
    // Given the death row so its pixel can be compared with the same single-draw color; at x 200
    // it lands at screen 160.
    walking.src_y = ZOMBIE_ROW_DIE;
    for (Sprite &b : bullets)
        b = Sprite{};
    bullets[0].state = STATE_ACTIVE;
    bullets[0].x = 110;
    bullets[0].y = 130;
    bullets[0].frame_w = 5;
    bullets[0].frame_h = 5;
    frame_count = 181;
    update_zombie(&dead, frame_count, &kills);
    ASSERT_EQ(dead.state, ZOMBIE_DYING);

    SDL_FillRect(screen, nullptr, 0);
    draw_depth_sorted();
    EXPECT_EQ(harness::pixel_at(screen, 60, 60), once) << "by its sequence alone";
    EXPECT_EQ(harness::pixel_at(screen, 160, 60), once) << "a walking zombie is drawn once";
    EXPECT_EQ(dead.seq_tick, 0) << "drawing steps nothing";
    // Stepping happens here, apart from drawing.
    step_depth_band();
    EXPECT_EQ(dead.seq_tick, 1) << "the sequence took its first step";
    harness::save_screen("sequence_killed_zombie_drawn_once");
}

TEST_F(SequenceDrawing, RunOverRecordsAreDrawnAtTheirScreenPlace)
{
    // A far-off camera that must not move the road drawing, since that passes no view.
    view.cam_x = 500;
    view.cam_y = 500;
    Sprite z = zombie(50, 60);
    z.state = PEDESTRIAN_RUN_OVER;
    z.src_y = ZOMBIE_ROW_DIE;
    // With no view, x and y are screen coordinates: the frame spans 50..101 by 60..107.
    play_sequence(SEQ_ZOMBIE_RUN_OVER, &z, nullptr);
    EXPECT_EQ(harness::pixel_at(screen, 50, 60), death_0) << "no camera on the road";
    EXPECT_EQ(harness::pixel_at(screen, 101, 107), death_0);

    // The road's walking pass draws row 48 first; the sequence draws its own row over it.
    SDL_FillRect(screen, nullptr, 0);
    // Row 48 holds the blue walk-left frame, so the later red read shows the sequence drew over
    // it.
    draw_sprite_screen(&z, 48, screen);
    EXPECT_EQ(harness::pixel_at(screen, 50, 60), walk_left_0);
    play_sequence(SEQ_ZOMBIE_RUN_OVER, &z, nullptr);
    EXPECT_EQ(harness::pixel_at(screen, 50, 60), death_0);
}

}  // namespace
