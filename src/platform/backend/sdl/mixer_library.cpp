/*
 * Opens the SDL2_mixer shared library by name at run time and fills a table of function pointers
 * from it. Load tries this a single time, on its first call; later calls return the same table, or
 * null again after a failure, without another attempt.
 */
#include "platform/backend/sdl/mixer_library.h"

#include <SDL2/SDL.h>

namespace mv {

namespace {

// The names the library goes by, most specific first.
constexpr const char* kNames[] = {
#if defined(_WIN32)
    "SDL2_mixer.dll",
#elif defined(__APPLE__)
    "libSDL2_mixer-2.0.0.dylib",
    "libSDL2_mixer.dylib",
#else
    "libSDL2_mixer-2.0.so.0",
    "libSDL2_mixer.so",
#endif
};

// F is taken from the field passed in, so the signatures in MixerLibrary must match the library's:
// the cast checks nothing.
template <typename F>
bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

bool LoadInto(MixerLibrary& m) {
    void* library = nullptr;
    for (const char* name : kNames)
        if ((library = SDL_LoadObject(name))) break;
    if (!library) return false;
    // One missing function fails the whole load, so a caller that gets the table need not test its
    // pointers.
    if (Find(library, "Mix_OpenAudio", m.OpenAudio) && Find(library, "Mix_CloseAudio", m.CloseAudio) &&
        Find(library, "Mix_AllocateChannels", m.AllocateChannels) && Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
        Find(library, "Mix_FreeChunk", m.FreeChunk) && Find(library, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
        Find(library, "Mix_HaltChannel", m.HaltChannel) && Find(library, "Mix_SetPosition", m.SetPosition) &&
        Find(library, "Mix_Volume", m.Volume))
        return true;  // kept loaded until the process ends
    SDL_UnloadObject(library);
    return false;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load() {
    static MixerLibrary mixer;
    static const bool loaded = LoadInto(mixer);
    return loaded ? &mixer : nullptr;
}

}  // namespace mv
