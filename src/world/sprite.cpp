// Drawing a sprite's current frame, through the camera or at a screen position, the animation step and
// a projectile's bounded move.
#include "world/world.h"

// Draw the current frame at its world position minus the camera, clipped at the left and top edges.
void draw_sprite(Sprite *s, TileView *v, SDL_Surface *dst)
{
    if (!s)
        return;
    // SDL's rectangles hold 16-bit positions, as the blitter expects.
    Sint16 sx = (Sint16)(s->x - v->cam_x);
    Sint16 sy = (Sint16)(s->y - v->cam_y);
    int src_x = s->frame * s->frame_w, src_y = s->src_y, w = s->frame_w, h = s->frame_h;
    if (sx < -s->frame_w || sy < -s->frame_h)
        return;
    if (sx < 0) {
        src_x -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        src_y -= sy;
        h += sy;
        sy = 0;
    }
    SDL_Rect src = {(Sint16)src_x, (Sint16)src_y, (Uint16)w, (Uint16)h};
    SDL_Rect to = {sx, sy, (Uint16)w, (Uint16)h};
    blit_picture(s->image, &src, dst, &to);
}

// Draw the current frame from the given sheet row at the record's position, taken as screen coordinates.
void draw_sprite_screen(Sprite *s, int row_y, SDL_Surface *dst)
{
    if (!s)
        return;
    SDL_Rect src = {(Sint16)(s->frame * s->frame_w), (Sint16)row_y, (Uint16)s->frame_w, (Uint16)s->frame_h};
    SDL_Rect to = {(Sint16)s->x, (Sint16)s->y, (Uint16)s->frame_w, (Uint16)s->frame_h};
    blit_picture(s->image, &src, dst, &to);
}

// One animation step (a new frame every third call), then a move inside the bounds, each axis on its own.
void animate_and_move(int new_x, int new_y, Sprite *s)
{
    if (s->tick == 3) {
        s->tick = 0;
        s->frame++;
    }
    if (s->bounds_mode == BOUNDS_CLAMP) {
        if (new_x >= s->min_x && new_x <= s->max_x)
            s->x = new_x;
        if (new_y >= s->min_y && new_y <= s->max_y)
            s->y = new_y;
    }
    if (s->frame > s->last_frame)
        s->frame = 0;
    else
        s->tick++;
}

// Move a projectile as far as its bounds allow; anything short of strictly inside ends its flight.
void move_projectile(int nx, int ny, Sprite *p)
{
    if (p->bounds_mode != BOUNDS_PROJECTILE)
        return;
    if (nx >= p->min_x && nx <= p->max_x)
        p->x = nx;
    if (ny >= p->min_y && ny <= p->max_y)
        p->y = ny;
    if (!(nx > p->min_x && nx < p->max_x && ny > p->min_y && ny < p->max_y))
        p->state = STATE_ABSENT;
}
