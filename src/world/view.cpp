// The two views with their cameras, the level geometry, and how the walking player pushes the camera.
#include "world/world.h"

TileView view;
TileView road_view;

// Set both views for a level of rows x cols tiles with the camera at (cam_x, cam_y), and restart the road.
void set_level_geometry(int rows, int cols, int cam_x, int cam_y)
{
    view.x = 0;
    view.y = 0;
    view.set_w = 1280;
    view.set_h = 96;
    view.active = 1;
    view.cam_x = cam_x;
    view.cam_y = cam_y;
    view.scroll_step = 3;
    view.max_cam_x = cols * 16 - 320;
    view.max_cam_y = rows * 16 - 240;

    road_view.x = 0;
    road_view.y = 0;
    road_view.set_w = 544;
    road_view.set_h = 64;
    road_view.cam_x = cam_x;
    road_view.cam_y = cam_y;
    road_view.scroll_step = 4;
    road_view.max_cam_x = cols * 32 - 320;
    road_view.max_cam_y = rows * 32 - 240;

    road_scroll = 0;
    road_scroll_2 = 0;
}

// Right and down compare the player's world position with fixed numbers: once past them,
// every step pushes the camera until it reaches its limit.
void push_camera_right(const Sprite *p)
{
    if (view.cam_x < view.max_cam_x && p->x > 159)
        view.cam_x = view.cam_x + view.scroll_step < view.max_cam_x ? view.cam_x + view.scroll_step : view.max_cam_x;
}

void push_camera_down(const Sprite *p)
{
    if (view.cam_y < view.max_cam_y && p->y > 119)
        view.cam_y = view.cam_y + view.scroll_step < view.max_cam_y ? view.cam_y + view.scroll_step : view.max_cam_y;
}

// Left and up compare the player's position on screen.
void push_camera_left(const Sprite *p)
{
    if (view.cam_x > 0 && p->x < view.cam_x + 160)
        view.cam_x = view.cam_x - view.scroll_step > 0 ? view.cam_x - view.scroll_step : 0;
}

void push_camera_up(const Sprite *p)
{
    if (view.cam_y > 0 && p->y <= view.cam_y + 120)
        view.cam_y = view.cam_y - view.scroll_step > 0 ? view.cam_y - view.scroll_step : 0;
}
