// The sound device: the mixer opened at the rate and format the game's sounds are made for, or play
// without sound on a desktop that has none.
#include "platform/local.h"
#include <cstdio>

static int sound_open;   // the mixer is open: sounds and music can be loaded and played

// 1 while the mixer is open; a desktop game started without a sound device loads no sounds or music.
int sound_on(void)
{
    return sound_open;
}

// Open the mixer at the rate, format and buffer the game's sounds are made for; 0 when play cannot go on.
// The handheld has no sound without it; the desktop plays silent and says once why.
int open_audio(void)
{
    SDL_ClearError();
    sound_open = Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 256) == 0;
    if (sound_open)
        return 1;
#ifdef BROTE_HANDHELD
    return 0;
#else
    // With no usable device SDL picks no audio driver at all and Mix_OpenAudio says nothing.
    char driver[32];
    const char *why = SDL_AudioDriverName(driver, sizeof driver) ? SDL_GetError() : "no audio device found";
    fprintf(stderr, "%s: playing without sound: %s\n", program_name(),
            *why ? why : "the audio device cannot be opened");
    return 1;
#endif
}

// Close the mixer and its device, whose thread keeps calling the mixer until then; nothing when the mixer
// is not open. The browser's page plays sound without a thread of the program's and keeps it to the end.
void close_audio(void)
{
#ifndef __EMSCRIPTEN__
    if (sound_open)
        Mix_CloseAudio();
    sound_open = 0;
    Mix_Quit();
#endif
}
