// The player's language: the texts of the generated tables (assets/lang/<code>.txt) and the pictures that
// carry words, each drawn once per language by the art generators and picked here by the language in force.
#include "media/media.h"

int language = LANG_ES;

// One text in the language in force; the first language's for a number outside the table.
const char *text(int id)
{
    if (id < 0 || id >= NUM_TEXTS)
        return "";
    int l = language >= 0 && language < NUM_LANGUAGES ? language : LANG_ES;
    return text_table[l][id];
}

// Every picture that carries words, one column per language in the tables' order (the first language's is
// the picture's own name, the others' <name>_<code>). A new language adds its column here.
static_assert(NUM_LANGUAGES == 2, "give the new language's pictures a column in worded_pictures");
static const Asset *const worded_pictures[][NUM_LANGUAGES] = {
    {&IMG_MENU, &IMG_MENU_EN},
    {&IMG_HELP, &IMG_HELP_EN},
    {&IMG_HELP_PLAIN, &IMG_HELP_PLAIN_EN},
    {&IMG_HELP_TOUCH, &IMG_HELP_TOUCH_EN},
    {&IMG_STAGE_CLEAR, &IMG_STAGE_CLEAR_EN},
    {&IMG_PAUSE, &IMG_PAUSE_EN},
    {&IMG_GAME_OVER, &IMG_GAME_OVER_EN},
    {&IMG_THE_END, &IMG_THE_END_EN},
};

// A picture in the language in force: the picture named by its first-language asset, or that asset itself
// when it carries no words.
const Asset &in_language(const Asset &first)
{
    int l = language >= 0 && language < NUM_LANGUAGES ? language : LANG_ES;
    for (const auto &row : worded_pictures)
        if (row[0] == &first)
            return *row[l];
    return first;
}
