// Playing sound effects and music; every effect plays once on the first free channel.
#include "media/media.h"

// Play a sound once on the first free channel; an empty slot plays nothing.
void play_sound(Mix_Chunk *sound)
{
    if (sound)
        Mix_PlayChannelTimed(-1, sound, 0, -1);
}

// Start a piece of music looping for ever; an empty slot stays silent.
void play_music(Mix_Music *m)
{
    if (m)
        Mix_PlayMusic(m, -1);
}

// Stop whatever music is playing.
void stop_music(void)
{
    Mix_HaltMusic();
}

// The mixer's music volume; a negative value leaves it as it is.
void set_music_volume(int v)
{
    Mix_VolumeMusic(v);
}

// A sound's volume, only for a slot that holds a sound.
void set_sound_volume(Mix_Chunk *sound, int v)
{
    if (sound)
        Mix_VolumeChunk(sound, v);
}
