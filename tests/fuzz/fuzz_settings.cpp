// A fuzz harness for the settings reader and the writer that changes only some lines: any bytes read as
// the settings never crash the reader; a text that reads, rewritten with some options changed (which ones
// taken from the bytes too), still reads, with those options as written and every other as it read.
#include "platform/platform.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);   // SDL names its keys once video is up
    // The reader's warnings, one per bad line, are not the harness's business: they go nowhere, while the
    // sanitizers' reports and libFuzzer's own lines (written to the error output it took at its start) stay.
    if (FILE *nowhere = fopen("/dev/null", "w"))
        stderr = nowhere;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static char text[SETTINGS_TEXT_MAX], copy[SETTINGS_TEXT_MAX], out[SETTINGS_TEXT_MAX];
    if (size < 2 || size - 2 >= sizeof text)
        return 0;
    // The first two bytes choose the options changed and their new values; the rest is the text.
    unsigned mask = data[0], shift = data[1];
    memcpy(text, data + 2, size - 2);
    text[size - 2] = 0;
    memcpy(copy, text, size - 1);
    Settings s;
    if (parse_settings_text(copy, &s, "fuzz") != 0)
        return 0;
    Settings want = s;
    unsigned char write[SETTINGS_OPTIONS_MAX] = {};
    for (int i = 0; i < settings_options(); i++)
        if (mask >> (i % 8) & 1) {
            write[i] = 1;
            size_t offset, part;
            settings_option_part(i, &offset, &part);
            // A value the option takes, from another record: the defaults, or a game's own choice.
            Settings other = DEFAULT_SETTINGS;
            other.music = (int)(shift % (VOLUME_STEPS + 1));
            other.scale = (int)(shift % (MAX_SCALE + 1));
            other.fullscreen = (int)(shift & 1);
            other.bind.pad[(shift >> 1) % NUM_ACTIONS] = (int)(shift % (MAX_PAD_BUTTON + 1));
            memcpy((char *)&want + offset, (const char *)&other + offset, part);
        }
    int n = rewrite_settings_text(text, &want, write, out, sizeof out);
    if (n < 0)
        return 0;   // would grow past what the reader takes: refused, nothing written
    Settings back;
    if (parse_settings_text(out, &back, "fuzz") != 0)
        abort();   // a change made a text that read unreadable
    for (int i = 0; i < settings_options(); i++) {
        size_t offset, part;
        settings_option_part(i, &offset, &part);
        if (memcmp((char *)&back + offset, (char *)&want + offset, part) != 0)
            abort();   // an option reads back otherwise than written, or an untouched one changed
    }
    return 0;
}
