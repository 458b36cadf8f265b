// Shooting: the fire button, launching from the muzzle, the projectile's bounds, and the flights.
#include <gtest/gtest.h>
#include "harness.h"
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"
#include "npc/npc.h"

namespace {

// A projectile with the on-foot layout's values and bounds wide enough to fly freely.
void arm(Sprite *p, int w, int h)
{
    *p = Sprite{};
    p->frame_w = w;
    p->frame_h = h;
    p->bounds_mode = BOUNDS_PROJECTILE;
    p->min_x = 3;
    p->max_x = 1597;
    p->min_y = 3;
    p->max_y = 797;
}

// A solid picture of one colour, so a drawn projectile can be found on the screen.
SDL_Surface *solid(int w, int h, int r, int g, int b)
{
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, screen->format->Rmask, screen->format->Gmask,
                                          screen->format->Bmask, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    return s;
}

// Every sound slot empty but the one a test listens for, so a playing channel tells which sound started.
class Shooting : public ::testing::Test {
protected:
    // Taken when the fixture is built, before SetUp switches to level 2, so TearDown can put back
    // whatever level the run had.
    int32_t saved_level = level;
    SDL_Surface *red = nullptr;

    void SetUp() override
    {
        harness::init();
        harness::quiet_sounds();
        // Comments at 121 and 145 pair up: red is made here and freed in TearDown, which first
        // clears every image pointer the tests aimed at it, so no record keeps a freed surface.
        set_level(2);   // no walls layer: every probe answers blocked
        view.cam_x = 0;
        view.cam_y = 0;
        // Both surfaces use the screen's colour masks, so a red pixel blitted from here can be
        // compared with a colour mapped through screen->format.
        red = solid(16, 16, 255, 0, 0);
        reset_records();
    }
    // The player walking at (400, 300) facing right with the gun, and every projectile free.
    void reset_records()
    {
        // The 30 by 41 walking frame is the baseline: a refused shot must leave frame_w at 30, and
        // a fired one changes it to 35.
        player = Sprite{};
        player.state = STATE_ACTIVE;
        player.x = 400;
        player.y = 300;
        player.src_y = PLAYER_ROW_WALK_RIGHT;
        player.frame_w = 30;
        player.frame_h = 41;
        player.facing = FACING_RIGHT;
        player.weapon = WEAPON_GUN;
        // arm starts from Sprite{}, and the tests count such a record as STATE_ABSENT (free), so
        // every record begins free at the origin.
        for (Sprite &b : bullets)
            arm(&b, 5, 5);
        arm(&rocket, 16, 11);
        for (Sprite &s : boss_shots)
            arm(&s, 40, 22);
    }
    void TearDown() override
    {
        harness::restore_sounds();
        for (Sprite &b : bullets)
            b.image = nullptr;
        rocket.image = nullptr;
        for (Sprite &s : boss_shots)
            s.image = nullptr;
        SDL_FreeSurface(red);
        set_level(saved_level);
    }
    void listen(Mix_Chunk **slot, const Asset &a)
    {
        // An ASSERT in a helper only returns from the helper, so a test whose listen fails still
        // runs on.
        ASSERT_TRUE(harness::listen_for(slot, a));
    }
    int in_flight()
    {
        // Only the player's projectiles are counted; boss shots do not count.
        int n = rocket.state != STATE_ABSENT;
        for (Sprite &b : bullets)
            n += b.state != STATE_ABSENT;
        return n;
    }
};

TEST_F(Shooting, NoShotWithoutAFacingAWeaponOrAnActivePlayer)
{
    listen(&shot_sound, SND_SHOT);
    // Each case changes one of the three conditions (state, facing, weapon) that must all hold for
    // a shot. Facing 5 and weapon 2 lie past the defined values.
    struct Case {
        int state, facing, weapon;
        const char *what;
    } cases[] = {
        {STATE_ACTIVE, FACING_NONE, WEAPON_GUN, "no facing before the first move"},
        {STATE_ACTIVE, 5, WEAPON_GUN, "facing out of range"},
        {PLAYER_DRINKING, FACING_RIGHT, WEAPON_GUN, "drinking the potion"},
        {STATE_ABSENT, FACING_RIGHT, WEAPON_GUN, "gone"},
        {STATE_ACTIVE, FACING_RIGHT, 2, "no such weapon"},
        {STATE_ACTIVE, FACING_LEFT, 0, "no weapon"},
    };
    // Records are not reset between cases. Since nothing should launch, a wrong launch in one case
    // would also show in every later count.
    for (const Case &c : cases) {
        player.state = c.state;
        player.facing = c.facing;
        player.weapon = c.weapon;
        fire_weapon();
        EXPECT_EQ(in_flight(), 0) << c.what;
        EXPECT_EQ(Mix_Playing(-1), 0) << c.what << ": no sound either";
        EXPECT_EQ(player.src_y, PLAYER_ROW_WALK_RIGHT) << c.what << ": the walking picture stays";
        EXPECT_EQ(player.frame_w, 30);
    }
}

TEST_F(Shooting, PictureAndMuzzleByWeaponAndFacing)
{
    listen(&shot_sound, SND_SHOT);
    struct Case {
        int weapon, facing;
        int src_y, frame_h, frame;
        int dx, dy;
    } cases[] = {
        {WEAPON_GUN, FACING_RIGHT, PLAYER_ROW_SHOOT_GUN, 41, 3, 30, 12},
        {WEAPON_GUN, FACING_LEFT, PLAYER_ROW_SHOOT_GUN, 41, 1, -5, 12},
        {WEAPON_GUN, FACING_UP, PLAYER_ROW_SHOOT_GUN, 41, 2, 18, 2},
        {WEAPON_GUN, FACING_DOWN, PLAYER_ROW_SHOOT_GUN, 41, 0, 8, 26},
        {WEAPON_LAUNCHER, FACING_RIGHT, PLAYER_ROW_SHOOT_LAUNCHER, 46, 3, 30, 12},
        {WEAPON_LAUNCHER, FACING_LEFT, PLAYER_ROW_SHOOT_LAUNCHER, 46, 1, -5, 12},
        {WEAPON_LAUNCHER, FACING_UP, PLAYER_ROW_SHOOT_LAUNCHER, 46, 2, 18, 2},
        {WEAPON_LAUNCHER, FACING_DOWN, PLAYER_ROW_SHOOT_LAUNCHER, 46, 0, 8, 26},
    };
    for (const Case &c : cases) {
        reset_records();
        Mix_HaltChannel(-1);
        player.weapon = c.weapon;
        player.facing = c.facing;
        fire_weapon();
        // A gun shot takes the first bullet record, and a launcher shot takes the single rocket
        // record.
        Sprite &p = c.weapon == WEAPON_GUN ? bullets[0] : rocket;
        EXPECT_EQ(player.src_y, c.src_y);
        EXPECT_EQ(player.frame_w, 35);
        EXPECT_EQ(player.frame_h, c.frame_h);
        EXPECT_EQ(player.frame, c.frame) << "weapon " << c.weapon << " facing " << c.facing;
        EXPECT_EQ(p.state, STATE_ACTIVE);
        EXPECT_EQ(p.x, 400 + c.dx);
        EXPECT_EQ(p.y, 300 + c.dy);
        // The projectile's tick field carries its flight direction, which the fly functions read
        // later.
        EXPECT_EQ(p.tick, c.facing) << "the flight direction";
        EXPECT_EQ(in_flight(), 1) << "one projectile, from the weapon's own pool";
        EXPECT_EQ(Mix_Playing(-1), 1) << "the shot sound";
    }
}

TEST_F(Shooting, AFullPoolStillSoundsAndShowsThePicture)
{
    listen(&shot_sound, SND_SHOT);
    for (int i = 0; i < 5; i++) {
        // All five bullets are taken, facing left at distinct x values, so any relaunch would
        // change an x or a tick.
        bullets[i].state = STATE_ACTIVE;
        bullets[i].x = 10 * i + 50;
        bullets[i].tick = FACING_LEFT;
    }
    player.facing = FACING_UP;
    fire_weapon();
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(bullets[i].x, 10 * i + 50) << "nothing relaunched";
        EXPECT_EQ(bullets[i].tick, FACING_LEFT);
    }
    EXPECT_EQ(player.src_y, PLAYER_ROW_SHOOT_GUN);
    EXPECT_EQ(player.frame, 2);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // A 0 return means no free record was found.
    EXPECT_EQ(launch_projectile(bullets, 5, &player, FACING_RIGHT), 0);

    // A rocket already in flight: the same.
    Mix_HaltChannel(-1);
    player.weapon = WEAPON_LAUNCHER;
    rocket.state = STATE_ACTIVE;
    rocket.x = 77;
    fire_weapon();
    EXPECT_EQ(rocket.x, 77);
    EXPECT_EQ(player.src_y, PLAYER_ROW_SHOOT_LAUNCHER);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(Shooting, LaunchTakesTheFirstFreeRecord)
{
    bullets[0].state = STATE_ACTIVE;
    bullets[2].state = STATE_ACTIVE;
    // The 1 means a record was taken, not its index. In the next test, taking record 0 also
    // returns 1.
    EXPECT_EQ(launch_projectile(bullets, 5, &player, FACING_DOWN), 1);
    EXPECT_EQ(bullets[1].state, STATE_ACTIVE);
    EXPECT_EQ(bullets[1].tick, FACING_DOWN);
    EXPECT_EQ(bullets[3].state, STATE_ABSENT);
}

TEST_F(Shooting, ALaunchOnOrBeyondTheBoundEndsAtOnce)
{
    struct Case {
        int px, py, d;
        int want_x, want_y;
    } cases[] = {
        {8, 300, FACING_LEFT, 3, 312},    // muzzle x exactly on min_x: placed there, ended
        {4, 300, FACING_LEFT, 0, 312},    // beyond: x not placed, ended
        {400, 1, FACING_UP, 418, 3},      // muzzle y on min_y
        {1567, 300, FACING_RIGHT, 1597, 312},
    };
    // Muzzle left is x-5, right is x+30, and up is y+2. Case 1: 8-5=3, exactly min_x, so x is
    // placed at 3 and the shot ends. Case 2: 4-5=-1 is beyond, so x keeps arm's 0 while y is still
    // placed at 312. Case 4: 1567+30=1597, exactly max_x.
    for (const Case &c : cases) {
        arm(&bullets[0], 5, 5);
        player.x = c.px;
        player.y = c.py;
        EXPECT_EQ(launch_projectile(bullets, 5, &player, c.d), 1) << "a record was taken";
        EXPECT_EQ(bullets[0].state, STATE_ABSENT) << "ended in the launch itself";
        EXPECT_EQ(bullets[0].x, c.want_x);
        EXPECT_EQ(bullets[0].y, c.want_y);
    }
}

TEST_F(Shooting, MoveProjectileKeepsToItsBounds)
{
    struct Case {
        int mode, nx, ny;
        int want_x, want_y, want_state;
    } cases[] = {
        {BOUNDS_PROJECTILE, 500, 400, 500, 400, STATE_ACTIVE},
        {BOUNDS_PROJECTILE, 3, 400, 3, 400, STATE_ABSENT},
        {BOUNDS_PROJECTILE, 1597, 400, 1597, 400, STATE_ABSENT},
        {BOUNDS_PROJECTILE, 500, 797, 500, 797, STATE_ABSENT},
        {BOUNDS_PROJECTILE, -20, 400, 100, 400, STATE_ABSENT},
        {BOUNDS_PROJECTILE, 500, 900, 500, 100, STATE_ABSENT},
        {BOUNDS_CLAMP, 500, 400, 100, 100, STATE_ACTIVE},   // not a projectile: untouched
        {BOUNDS_VANISH, 2, 2, 100, 100, STATE_ACTIVE},
    };
    // The axes are judged separately. At (-20, 400) only y is placed, and at (500, 900) only x is.
    // A coordinate equal to a bound is placed but still ends the flight. Modes other than
    // BOUNDS_PROJECTILE change neither the position nor the state.
    for (const Case &c : cases) {
        Sprite p;
        arm(&p, 5, 5);
        p.bounds_mode = c.mode;
        p.state = STATE_ACTIVE;
        p.x = 100;
        p.y = 100;
        move_projectile(c.nx, c.ny, &p);
        EXPECT_EQ(p.x, c.want_x) << c.nx << ", " << c.ny;
        EXPECT_EQ(p.y, c.want_y) << c.nx << ", " << c.ny;
        EXPECT_EQ(p.state, c.want_state) << c.nx << ", " << c.ny;
    }
}

TEST_F(Shooting, ABulletIsDrawnWhereItWasThenMoved)
{
    SDL_FillRect(screen, nullptr, 0);
    // With the camera at (300, 200), the world point (500, 400) lands at screen (200, 200). A 5 by
    // 5 bullet covers up to (204, 204).
    view.cam_x = 300;
    view.cam_y = 200;
    Uint32 colour = SDL_MapRGB(screen->format, 255, 0, 0);
    struct Case {
        int tick, want_x, want_y;
    } cases[] = {{FACING_RIGHT, 512, 400}, {FACING_LEFT, 488, 400}, {FACING_UP, 500, 388}, {FACING_DOWN, 500, 412}};
    for (const Case &c : cases) {
        arm(&bullets[1], 5, 5);
        bullets[1].image = red;
        bullets[1].state = STATE_ACTIVE;
        bullets[1].x = 500;
        bullets[1].y = 400;
        bullets[1].tick = c.tick;
        SDL_FillRect(screen, nullptr, 0);
        // One step draws at the old place, then moves 12 pixels along tick. On level 2 the probe
        // at the new place always hits, so the bullet ends in the same call.
        fly_bullets();
        EXPECT_EQ(bullets[1].x, c.want_x) << "tick " << c.tick;
        EXPECT_EQ(bullets[1].y, c.want_y) << "tick " << c.tick;
        EXPECT_EQ(harness::pixel_at(screen, 200, 200), colour) << "drawn at the old place";
        EXPECT_EQ(harness::pixel_at(screen, 204, 204), colour);
        // The new place is checked at its centre, 2 pixels into the 5 by 5 box, after subtracting
        // the camera.
        EXPECT_EQ(harness::pixel_at(screen, c.want_x - 300 + 2, c.want_y - 200 + 2), 0u) << "not yet at the new";
        EXPECT_EQ(bullets[1].state, STATE_ABSENT) << "on the road every probe is a wall";
    }
}

TEST_F(Shooting, ABulletWithoutADirectionIsDrawnAndStays)
{
    bullets[0].image = red;
    bullets[0].state = STATE_ACTIVE;
    bullets[0].x = 20;
    bullets[0].y = 30;
    // With no direction, the bullet is neither moved nor probed, so it stays active. Since SetUp
    // left the camera at 0, it is drawn at its world place.
    bullets[0].tick = FACING_NONE;
    SDL_FillRect(screen, nullptr, 0);
    fly_bullets();
    EXPECT_EQ(bullets[0].x, 20);
    EXPECT_EQ(bullets[0].state, STATE_ACTIVE);
    EXPECT_EQ(harness::pixel_at(screen, 21, 31), SDL_MapRGB(screen->format, 255, 0, 0));
}

TEST_F(Shooting, TheRocketBangsAtAWall)
{
    listen(&explosion_sound, SND_EXPLOSION);
    rocket.state = STATE_ACTIVE;
    rocket.x = 100;
    rocket.y = 100;
    rocket.tick = FACING_RIGHT;
    // The rocket also steps 12 pixels: 100 becomes 112, where level 2's wall ends it with the
    // explosion sound.
    fly_rocket();
    EXPECT_EQ(rocket.state, STATE_ABSENT);
    EXPECT_EQ(rocket.x, 112);
    EXPECT_EQ(Mix_Playing(-1), 1);

    // A bullet at the same wall ends silently.
    Mix_HaltChannel(-1);
    // A copy of the ended rocket is revived at the same place and direction, to show that bullets
    // end without a sound.
    bullets[0] = rocket;
    bullets[0].state = STATE_ACTIVE;
    fly_bullets();
    EXPECT_EQ(bullets[0].state, STATE_ABSENT);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Shooting, TheBossShotsFlyLeftAndEndAtAWall)
{
    SDL_FillRect(screen, nullptr, 0);
    boss_shots[0].state = STATE_ACTIVE;
    boss_shots[0].image = red;
    boss_shots[0].x = 200;
    boss_shots[0].y = 100;
    boss_shots[0].tick = FACING_RIGHT;   // the shots ignore the direction field: always left
    boss_shots[2].state = STATE_ACTIVE;
    boss_shots[2].x = 3;
    boss_shots[2].y = 50;
    // Boss shots step 8 pixels left: 200 becomes 192. Shot 2 at 3 would reach -5, past min_x, so
    // it keeps x 3 as move_projectile does. Shot 1 was never made active.
    fly_boss_shots();
    EXPECT_EQ(boss_shots[0].x, 192);
    EXPECT_EQ(boss_shots[0].y, 100);
    EXPECT_EQ(boss_shots[0].state, STATE_ABSENT) << "a wall on the road";
    EXPECT_EQ(harness::pixel_at(screen, 201, 101), SDL_MapRGB(screen->format, 255, 0, 0));
    EXPECT_EQ(boss_shots[1].state, STATE_ABSENT) << "a free record is left alone";
    EXPECT_EQ(boss_shots[1].x, 0);
    EXPECT_EQ(boss_shots[2].x, 3) << "beyond its bound: not moved";
}

// 1 when a point of level 1's ground stops a bullet.
int stops_bullet(int px, int py)
{
    // A zeroed sprite placed at the point, probed with no offset, asks level 1's ground about that
    // single pixel.
    Sprite s = {};
    s.x = px;
    s.y = py;
    return tile_blocks_point(&s, 0, 0);
}

TEST_F(Shooting, VerticalWallProbesLookAgainstTheFlight)
{
    set_level(1);
    // Find a free cell with a wall cell right below it, and one with a wall cell right above it.
    int up_x = -1, up_y = 0, down_x = -1, down_y = 0;
    // Cells are 16 pixels, and px is a cell's middle column. The search stops taking rows once
    // both cells are found, and the inner loop keeps the first hit of each kind.
    for (int row = 2; row < 48 && (up_x < 0 || down_x < 0); row++)
        for (int col = 1; col < 99; col++) {
            int px = col * 16 + 8, py = row * 16;
            if (up_x < 0 && !stops_bullet(px, py + 15) && stops_bullet(px, py + 16)) {
                up_x = px;
                up_y = py + 15;   // the cell's last row: one pixel below is the wall
            }
            if (down_x < 0 && !stops_bullet(px, py) && stops_bullet(px, py - 1)) {
                down_x = px;
                down_y = py;      // the cell's first row: one pixel above is the wall
            }
        }
    ASSERT_TRUE(up_x >= 0 && down_x >= 0) << "level 1's map has no free cell beside a wall";

    // Flying up, the corner ends in the free cell and the probe looks one pixel below it: the wall.
    bullets[0].state = STATE_ACTIVE;
    bullets[0].tick = FACING_UP;
    bullets[0].x = up_x - 5;
    // The comparison below treats y+5 as the corner that ends the flight. Starting at y =
    // up_y-5+12, one 12 pixel step up puts that corner on up_y, the free cell's last row, and one
    // pixel below it is the wall.
    bullets[0].y = up_y - 5 + 12;
    fly_bullets();
    EXPECT_EQ(bullets[0].y + 5, up_y);
    EXPECT_EQ(bullets[0].state, STATE_ABSENT) << "a bullet flying up probes one pixel below its corner";

    // Flying down, the probe looks one pixel above the corner.
    bullets[1].state = STATE_ACTIVE;
    bullets[1].tick = FACING_DOWN;
    bullets[1].x = down_x - 5;
    // This mirrors the case above: the step down of 12 puts the corner y+5 on down_y, the free
    // cell's first row, with the wall one pixel above.
    bullets[1].y = down_y - 5 - 12;
    fly_bullets();
    EXPECT_EQ(bullets[1].y + 5, down_y);
    EXPECT_EQ(bullets[1].state, STATE_ABSENT) << "a bullet flying down probes one pixel above its corner";
}

}  // namespace
