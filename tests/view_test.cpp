// Level geometry and the camera pushes of the walking player.
#include <gtest/gtest.h>
#include "world/world.h"

namespace {

// Each case starts from a dirty road scroll and scroll step, so the checks show that the call
// resets them. The expected limits fit 16-pixel tiles less a 320 by 240 view: 100 columns give
// 1600 - 320 = 1280, and 50 rows give 800 - 240 = 560.
TEST(LevelGeometry, SetsBothViewsAndRestartsTheRoad)
{
    struct Case {
        int rows, cols, cam_x, cam_y, max_x, max_y;
    } cases[] = {{50, 100, 0, 528, 1280, 560}, {17, 30, 0, 0, 160, 32}, {50, 100, 100, 528, 1280, 560}};
    for (const Case &c : cases) {
        road_scroll = road_scroll_2 = 99;
        view.scroll_step = 5;
        set_level_geometry(c.rows, c.cols, c.cam_x, c.cam_y);
        EXPECT_EQ(view.max_cam_x, c.max_x);
        EXPECT_EQ(view.max_cam_y, c.max_y);
        // The camera is taken as given and not clamped, so the third case keeps cam_x 100.
        EXPECT_EQ(view.cam_x, c.cam_x);
        EXPECT_EQ(view.cam_y, c.cam_y);
        EXPECT_EQ(view.active, 1);
        EXPECT_EQ(view.scroll_step, 3);
        // The set width is 1280 even for the 30-column level, so it does not follow the columns.
        EXPECT_EQ(view.set_w, 1280);
        // The road view counts 32 pixels a column: 100 columns give 3200 - 320 = 2880.
        EXPECT_EQ(road_view.max_cam_x, c.cols * 32 - 320);
        EXPECT_EQ(road_scroll, 0);
        EXPECT_EQ(road_scroll_2, 0);
    }
    // A level smaller than the view leaves a negative limit. 10 rows give 160 - 240 = -80 for the
    // walking view, while the road's 32-pixel rows give 320 - 240 = 80.
    set_level_geometry(10, 30, 0, 0);
    EXPECT_EQ(road_view.max_cam_x, 640);
    EXPECT_EQ(road_view.max_cam_y, 80);
    EXPECT_EQ(view.max_cam_y, -80);
}

// One push case holds the push under test, the camera and step it starts from, the player's world
// position, and the camera expected after one call.
struct Push {
    void (*push)(const Sprite *);
    int cam_x, cam_y, step, px, py;
    int want_x, want_y;
    const char *what;
};

TEST(CameraPush, Rules)
{
    // Right and down are judged on world position, left and up on screen position (world minus
    // camera). At camera x 300, x 459 is screen x 159 and pushes, while 460 does not. Every push
    // is cut at 0 or at the 1280 by 560 limits of a 50 by 100 level.
    const Push cases[] = {
        {push_camera_right, 0, 528, 3, 159, 700, 0, 528, "right: world x 159 does not push"},
        {push_camera_right, 0, 528, 3, 160, 700, 3, 528, "right: world x 160 pushes"},
        {push_camera_right, 600, 528, 3, 161, 700, 603, 528, "right: judged on world x, wherever on screen"},
        {push_camera_right, 1278, 528, 5, 1500, 700, 1280, 528, "right: stops on the limit"},
        {push_camera_right, 1280, 528, 5, 1500, 700, 1280, 528, "right: nothing past the limit"},
        {push_camera_left, 0, 0, 3, 100, 300, 0, 0, "left: never from camera 0"},
        {push_camera_left, 300, 0, 3, 460, 300, 300, 0, "left: screen x 160 does not push"},
        {push_camera_left, 300, 0, 3, 459, 300, 297, 0, "left: screen x 159 pushes"},
        {push_camera_left, 2, 0, 5, 10, 300, 0, 0, "left: stops at 0"},
        {push_camera_down, 0, 0, 3, 10, 119, 0, 0, "down: world y 119 does not push"},
        {push_camera_down, 0, 0, 3, 10, 120, 0, 3, "down: world y 120 pushes"},
        {push_camera_down, 0, 559, 3, 10, 700, 0, 560, "down: stops on the limit"},
        {push_camera_up, 0, 300, 3, 10, 420, 0, 297, "up: screen y 120 pushes"},
        {push_camera_up, 0, 300, 3, 10, 421, 0, 300, "up: screen y 121 does not"},
        {push_camera_up, 0, 0, 3, 10, 50, 0, 0, "up: never from camera 0"},
    };
    for (const Push &c : cases) {
        // set_level_geometry puts the step back to 3, so the case's step must be set after it.
        set_level_geometry(50, 100, c.cam_x, c.cam_y);
        view.scroll_step = c.step;
        Sprite p = {};
        p.x = c.px;
        p.y = c.py;
        c.push(&p);
        EXPECT_EQ(view.cam_x, c.want_x) << c.what;
        EXPECT_EQ(view.cam_y, c.want_y) << c.what;
    }
}

}  // namespace
