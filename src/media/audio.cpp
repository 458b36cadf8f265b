// Playing sound effects and music; every effect plays once on the first free channel.
#include "media/media.h"

void play_sound(Mix_Chunk *sound)
{
    if (sound)
        Mix_PlayChannelTimed(-1, sound, 0, -1);
}

void play_music(Mix_Music *m)
{
    if (m)
        Mix_PlayMusic(m, -1);
}

void stop_music(void)
{
    Mix_HaltMusic();
}

void set_music_volume(int v)
{
    Mix_VolumeMusic(v);
}

void set_sound_volume(Mix_Chunk *sound, int v)
{
    if (sound)
        Mix_VolumeChunk(sound, v);
}
