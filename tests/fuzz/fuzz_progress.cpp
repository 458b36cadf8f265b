// A fuzz harness for the progress reader: any bytes at all must be refused or read to a level and a name
// that write back to a text reading the same.
#include "game/game.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static char text[65536], again[256];
    if (size >= sizeof text)
        return 0;
    memcpy(text, data, size);
    text[size] = 0;
    Progress p, back;
    if (parse_progress(text, &p) != 0)
        return 0;
    if (p.furthest < 1 || p.furthest > NUM_LEVELS || strlen(p.name) != NAME_LETTERS)
        abort();
    if (format_progress(&p, again, sizeof again) <= 0 || parse_progress(again, &back) != 0 ||
        back.furthest != p.furthest || strcmp(back.name, p.name) != 0)
        abort();
    return 0;
}
