#include "platform/backend/sdl/audio.h"

#include "platform/backend/content_path.h"
#include "platform/backend/sound_position.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mv {

namespace {

constexpr int kChannels = 16;

}  // namespace

Audio::~Audio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::Open() {
    if (tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

bool Audio::Play(const std::string& clip, const glm::vec3& position, float volume) {
    if (volume <= 0.0f || !Open()) return false;
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) {
        auto file = ResolveContentPath(contentDir_, clip, {".wav", ".ogg", ".mp3"});
        Mix_Chunk* chunk = file ? Mix_LoadWAV(file->c_str()) : nullptr;
        if (!chunk && failures_.insert(clip).second)
            std::fprintf(stderr, "sound not loaded: %s (%s)\n", clip.c_str(),
                         file ? Mix_GetError() : "not found below the content folder");
        it = chunks_.emplace(clip, chunk).first;
    }
    if (!it->second) return false;
    const int channel = Mix_PlayChannel(-1, it->second, 0);
    if (channel < 0) return false;  // every channel busy
    float angle = 0, gain = 1;
    PlaceSound(listener_, position, angle, gain);
    Mix_SetPosition(channel, static_cast<Sint16>(std::lround(angle)) % 360, 0);
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume * gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    return true;
}

}  // namespace mv
