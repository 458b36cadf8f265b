// A fuzz harness for the best scores' reader: any bytes at all, read as a kept table, must be refused or
// read to a table that writes back to a text reading as the same table.
#include "game/game.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static char text[65536], again[8192];
    if (size >= sizeof text)
        return 0;
    memcpy(text, data, size);
    text[size] = 0;   // the game reads a file with no NUL in it as a C string; one cuts it short here
    ScoreTable t, back;
    if (parse_scores(text, &t) != 0) {
        if (t.count != 0)
            abort();   // nothing of a refused text is kept
        return 0;
    }
    if (t.count < 0 || t.count > SCORE_ROWS)
        abort();
    int n = format_scores(&t, again, sizeof again);
    if (n <= 0 || parse_scores(again, &back) != 0 || back.count != t.count ||
        memcmp(back.rows, t.rows, sizeof t.rows[0] * (size_t)t.count) != 0)
        abort();   // a table read must write back as itself
    return 0;
}
