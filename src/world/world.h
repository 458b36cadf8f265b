// World and sprites: the sprite record, the two views and camera, the map layers and their renderer,
// the tile probes, the player's moves and the level layouts.
#pragma once
#include <SDL.h>
#include <cstdint>
#include "world/sheets.h"

// One record for every picture and moving thing; the field order is part of the game's data layout.
struct Sprite {
    int32_t x, y;
    int32_t frame;
    int32_t heading;
    int32_t state;
    int32_t src_y;
    int32_t tick;
    int32_t seq_tick;
    int32_t weapon;
    int32_t pose;
    SDL_Surface *image;
    SDL_Surface *raw_image;
    int32_t box_x, box_y, box_h, box_w;
    int32_t frame_w, frame_h;
    int32_t last_frame;
    int32_t facing;
    int32_t walk_row;
    int32_t speed;
    int32_t max_x, min_x, min_y, max_y;
    int32_t bounds_mode;
    int32_t energy;
};

// Every kind of record reads state 0 as absent (not drawn, not moved, never overlapping) and 1 as active;
// the kinds with more codes name them beside their owners (the player below, npc.h, game.h).
enum { STATE_ABSENT = 0, STATE_ACTIVE = 1 };

// The player's own codes. While he drinks the potion the stick and the fire button do nothing.
enum { PLAYER_DRINKING = 9 };
// facing: the way the player last moved (none before his first move of a level). A projectile keeps the
// direction it flies in its tick, in the same codes.
enum Facing { FACING_NONE, FACING_RIGHT, FACING_LEFT, FACING_UP, FACING_DOWN };
enum Weapon { WEAPON_GUN = 1, WEAPON_LAUNCHER = 3 };
enum Pose { POSE_WALKING = 0, POSE_RUNNING = 4 };

// heading of every non-player character: one of the four ways to walk, or stand still (so does any
// value not named here). Heading 5 is each kind's own: a zombie runs at its target (the player on foot,
// the car on the road), the boss stands and fires every frame.
enum Heading { HEADING_STAND = 0, HEADING_RIGHT = 1, HEADING_LEFT = 2, HEADING_DOWN = 3, HEADING_UP = 4 };
enum { ZOMBIE_CHASE = 5, BOSS_STAND_AND_FIRE = 5 };

// bounds_mode: what the bounds do to a record that moves. animate_and_move moves only CLAMP records,
// move_projectile only PROJECTILE ones, and npc_step the last three.
enum BoundsMode {
    BOUNDS_CLAMP = 1,        // each axis moves only inside its bounds
    BOUNDS_PROJECTILE = 3,   // reaching a bound ends the flight
    BOUNDS_VANISH = 4,       // zombies and humans: reaching a bound makes them absent
    BOUNDS_VAN = 5,          // the van vanishes at its left bound and turns right at the others
    BOUNDS_TURN = 6,         // the boss turns back into its arena
};

// What load_tileset learns of a keyed tile set, by 16-pixel blocks (a 32-pixel tile is four of them).
enum { SET_BLOCK = 16, MAX_SET_BLOCKS = 512 };

// A tile set with the camera that shows it and the camera's limits.
struct TileView {
    int32_t x, y;
    int32_t set_w, set_h;
    int32_t active;
    int32_t cam_x, cam_y;
    int32_t scroll_step;
    int32_t max_cam_x, max_cam_y;
    SDL_Surface *image;
    SDL_Surface *raw_image;
    // Beside a keyed set: its pixels seen without the key, and which blocks hold no key pixel, so that
    // a tile made only of such blocks is copied plainly instead of tested pixel by pixel.
    SDL_Surface *solid_image;
    uint8_t solid_block[MAX_SET_BLOCKS];   // row by row, set_w / SET_BLOCK blocks to a row
};

// ---- the copy every picture goes through (blit.cpp)
void blit_picture(SDL_Surface *src, SDL_Rect *srcrect, SDL_Surface *dst, SDL_Rect *dstrect);   // SDL_BlitSurface, faster
Uint32 colour_key(const SDL_Surface *s);   // a keyed picture's key as a pixel value

// ---- sprites (sprite.cpp)
void draw_sprite(Sprite *s, TileView *v, SDL_Surface *dst);
void draw_sprite_screen(Sprite *s, int row_y, SDL_Surface *dst);
void animate_and_move(int new_x, int new_y, Sprite *s);
void move_projectile(int nx, int ny, Sprite *p);   // as far as its bounds allow; ends its flight at them

// ---- views and camera (view.cpp)
extern TileView view;        // 16-pixel maps of the on-foot and boss levels
extern TileView road_view;   // 32-pixel road of the driving levels
void set_level_geometry(int rows, int cols, int cam_x, int cam_y);
void push_camera_right(const Sprite *p);
void push_camera_left(const Sprite *p);
void push_camera_up(const Sprite *p);
void push_camera_down(const Sprite *p);

// ---- map layers and renderer (map.cpp)
enum { NUM_LAYERS = 14 };
// The tile sizes the game draws: the town's, and the road's; the road shows its top 9 rows, 45 columns
// wide. The map converter reads these names and refuses layers the game could not draw.
enum { TILE_PX = 16, ROAD_TILE_PX = 32 };
enum { ROAD_COLS_SHOWN = 45, ROAD_ROWS_SHOWN = 9 };
struct MapLayer {
    const int16_t *cells;
    int cols, rows, tile;
};
extern const MapLayer map_layers[NUM_LAYERS + 1];   // index 1 to 14, entry 0 unused; generated from the maps
extern int32_t road_scroll;     // offset of road layer 3
extern int32_t road_scroll_2;   // offset of road layer 4, kept in step with layer 3
void scroll_roads(void);          // both road layers 8 pixels on, once a frame before they are drawn
void draw_map_layer(TileView *v, int cam_x, int cam_y, int layer, SDL_Surface *dst);
void draw_tile16(TileView *v, SDL_Surface *dst, int x, int y, int n);
void draw_tile32(TileView *v, SDL_Surface *dst, int x, int y, int n);

// ---- tile probes (probe.cpp)
// What a cell value means to movers, from the tile set's properties (generated tile_data.cpp).
enum { TILE_WALK = 1, TILE_SHOTS_PASS = 2, TILE_EXIT = 4 };
enum { TILE_NUMBERS = 481 };   // cell values 0 (empty) to 480
extern const uint8_t tile_kinds[TILE_NUMBERS];
void set_probe_layers(int wall, int exit);   // the layers of the current level; 0: none (every probe blocked)
int tile_is_walkable(int n);
int tile_blocks_walker(Sprite *s, int dx, int dy);
int tile_blocks_npc(Sprite *s, int dx, int dy);
int tile_blocks_point(Sprite *s, int dx, int dy);
int tile_is(Sprite *s, int dx, int dy, int value);

// ---- the player's moves (move.cpp)
void walk_right(void);
void walk_left(void);
void walk_up(void);
void walk_down(void);
void drive_right(void);
void drive_left(void);
void drive_up(void);
void drive_down(void);

// ---- sprite records and level layouts (layout.cpp)
extern Sprite player, car;
extern Sprite zombies_a[8], zombies_b[8], zombies_c[8], zombies_d[8];
extern Sprite humans[3], burning_van, boss, boss_shots[3], explosions[10], bullets[5], rocket;
extern Sprite blood_splash, key_item, key_icon, card_item, card_icon, potion_item, launcher_item;
extern Sprite speech_bubble, parked_car, car_wreck;
extern Sprite *const zombie_arrays[4];   // zombies_a .. zombies_d, in the order every pass uses
void layout_foot_level(void);
void layout_driving_level(void);
