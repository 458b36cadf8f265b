// Playing sound effects and music; every effect plays once on the first free channel.
#include "media/media.h"

#ifdef __EMSCRIPTEN__
// The browser's mixer keeps no volume per sound: the game's are kept here, most recently set first, and
// given to the channel that plays the sound. A sound loaded anew starts at full volume, as with SDL_mixer.
enum { CHUNK_VOLUMES = 8 };
struct ChunkVolume {
    Mix_Chunk *chunk;
    int volume;
};
static ChunkVolume chunk_volumes[CHUNK_VOLUMES];

// The volume set for a sound, or full volume.
static int chunk_volume(Mix_Chunk *sound)
{
    for (const ChunkVolume &c : chunk_volumes)
        if (c.chunk == sound)
            return c.volume;
    return MIX_MAX_VOLUME;
}

// Mix_VolumeChunk's rules: below 0 leaves the volume as it is, above 128 counts as 128.
static void set_chunk_volume(Mix_Chunk *sound, int v)
{
    if (v < 0)
        return;
    ChunkVolume entry = {sound, v > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : v};
    int at = CHUNK_VOLUMES - 1;
    for (int i = 0; i < CHUNK_VOLUMES; i++)
        if (chunk_volumes[i].chunk == sound) {
            at = i;
            break;
        }
    for (; at > 0; at--)
        chunk_volumes[at] = chunk_volumes[at - 1];
    chunk_volumes[0] = entry;
}
#endif

#ifndef BROTE_HANDHELD
static int game_music_volume = MIX_MAX_VOLUME;   // the music volume the game last set, before the player's own
#endif

// A volume scaled by one of the player's levels (the handheld has none: its volume keys are the only ones).
static int scaled(int v, int level)
{
#ifdef BROTE_HANDHELD
    (void)level;
    return v;
#else
    return v < 0 ? v : (v > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : v) * level / VOLUME_STEPS;
#endif
}

// Put the player's music and effects volumes in force over the game's own: at start-up and whenever the
// options screen changes one. The effects follow through the channels' volume, which the mixer multiplies
// with each sound's.
void apply_sound_levels(void)
{
#ifndef BROTE_HANDHELD
    if (!sound_on())
        return;
    Mix_VolumeMusic(scaled(game_music_volume, music_level));
#ifndef __EMSCRIPTEN__
    Mix_Volume(-1, scaled(MIX_MAX_VOLUME, effects_level));
#endif
#endif
}

// Play a sound once on the first free channel; an empty slot plays nothing.
void play_sound(Mix_Chunk *sound)
{
    if (!sound)
        return;
#ifdef __EMSCRIPTEN__
    int channel = Mix_PlayChannel(-1, sound, 0);
    if (channel >= 0)
        Mix_Volume(channel, scaled(chunk_volume(sound), effects_level));
#else
    Mix_PlayChannelTimed(-1, sound, 0, -1);
#endif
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
#ifndef BROTE_HANDHELD
    if (v >= 0)
        game_music_volume = v > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : v;
#endif
    Mix_VolumeMusic(scaled(v, music_level));
}

// A sound's volume, only for a slot that holds a sound.
void set_sound_volume(Mix_Chunk *sound, int v)
{
#ifdef __EMSCRIPTEN__
    if (sound)
        set_chunk_volume(sound, v);
#else
    if (sound)
        Mix_VolumeChunk(sound, v);
#endif
}
