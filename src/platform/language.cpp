// The player's language: read from a code ("es", "en_GB.UTF-8", "es-AR") and, when the player leaves it to
// the system, from the locale's variables in the order POSIX gives them. The languages are those of the
// generated text tables (texts.h); the front end hands the choice to the media layer at start-up.
#include "platform/platform.h"
#include "texts.h"
#include <cstdlib>
#include <cstring>
#include <strings.h>

int chosen_language = LANG_ES;   // the handheld's, and every program's until something chooses

// The language a code names by its first part (before _ - . @ or :), or -1 when the tables have none by it.
int language_by_code(const char *code)
{
    if (!code)
        return -1;
    size_t n = strcspn(code, "_-.@:");
    for (int l = 0; l < NUM_LANGUAGES; l++)
        if (n == strlen(language_codes[l]) && !strncasecmp(code, language_codes[l], n))
            return l;
    return -1;
}

// The locale's variables, in the order that decides.
static const char *const locale_variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The language of the first locale variable set: the one it names when the tables have it, else English
// (also for C, POSIX, and when none is set).
int language_from_locale(void)
{
    for (const char *name : locale_variables) {
        const char *value = getenv(name);
        if (value && value[0]) {
            int l = language_by_code(value);
            return l >= 0 ? l : LANG_EN;
        }
    }
    return LANG_EN;
}
