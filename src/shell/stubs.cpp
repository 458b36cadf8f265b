// Stand-ins for routines whose real versions are still being written; each goes when its version lands.
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"
#include "npc/npc.h"

// ---- main menu: shows the menu picture and leaves on START.
int run_main_menu(void)
{
    Sprite bg = {};
    load_screen_image(&bg, IMG_MENU.data, IMG_MENU.size, NO_KEY);
    draw_image(&bg, 0, 0);
    flip_screen();
    SDL_Event ev;
    int done = 0;
    while (!done) {
        while (poll_event(&ev))
            if (ev.type == SDL_JOYBUTTONDOWN && ev.jbutton.button == BTN_START)
                done = 1;
        wait_ms(10);
    }
    free_image(&bg);
    return MENU_QUIT;
}

void show_help_screen(void) {}
void show_stage_clear(void) {}
void show_pause_screen(void) {}
void show_game_over(void) {}
void show_ending(void) {}
void end_level_cleanup(void) {}
void lose_game(void) {}

void start_level(int) {}
void start_level_1(void) {}
void start_level_2(void) {}
void start_level_3(void) {}
void start_level_4(void) {}
void start_level_5(void) {}
void start_level_6(void) {}
void start_level_7(void) {}
void start_level_8(void) {}

