// SDL2_mixer, loaded when the first sound is played rather than with the program: it brings
// some forty libraries of its own (synthesisers, sound servers, codecs), whose loading
// would otherwise come before the first frame of every start.
#pragma once

#include <SDL2/SDL_mixer.h>

namespace mv {

struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int channels) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*SetPosition)(int channel, Sint16 angle, Uint8 distance) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;

    // The library's functions, or null (with SDL_GetError saying why) where it is missing.
    // Loaded once and kept for the run.
    static const MixerLibrary* Load();
};

}  // namespace mv
