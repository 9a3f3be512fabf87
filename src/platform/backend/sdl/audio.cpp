/*
 * Plays clips through SDL2_mixer, opening the device on the first audible request and caching each
 * clip by name. Play starts the clip on a free channel, then sets that channel's direction and
 * volume from the listener matrix, so SetListener must be called before it for the sound to be
 * placed correctly.
 */
#include "platform/backend/sdl/audio.h"

#include "platform/backend/content_path.h"
#include "platform/backend/sdl/mixer_library.h"
#include "platform/backend/sound_position.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mv {

namespace {

constexpr int kChannels = 16;

}  // namespace

// Playback stops before the chunks are freed, since a channel may still be reading one, and the
// device closes before its subsystem.
Audio::~Audio() {
    if (!open_) return;
    mixer_->HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) mixer_->FreeChunk(chunk);
    mixer_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::Open() {
    if (tried_) return open_;
    tried_ = true;
    mixer_ = MixerLibrary::Load();
    if (!mixer_) {
        std::fprintf(stderr, "no sound: SDL2_mixer not loaded (%s)\n", SDL_GetError());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mixer_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Undoes the successful subsystem init, as the destructor does nothing unless open_ is
        // set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer_->AllocateChannels(kChannels);
    open_ = true;
    return true;
}

bool Audio::Play(const std::string& clip, const glm::vec3& position, float volume) {
    if (volume <= 0.0f || !Open()) return false;
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) {
        auto file = ResolveContentPath(contentDir_, clip, {".wav", ".ogg", ".mp3"});
        Mix_Chunk* chunk = file ? mixer_->LoadWAV_RW(SDL_RWFromFile(file->c_str(), "rb"), 1) : nullptr;
        if (!chunk && failures_.insert(clip).second)
            std::fprintf(stderr, "sound not loaded: %s (%s)\n", clip.c_str(),
                         file ? SDL_GetError() : "not found below the content folder");
        // A failed load is cached as a null chunk, so a missing clip costs one search and one
        // message, not one per call.
        it = chunks_.emplace(clip, chunk).first;
    }
    if (!it->second) return false;
    const int channel = mixer_->PlayChannelTimed(-1, it->second, 0, -1);
    if (channel < 0) return false;  // every channel busy
    float angle = 0, gain = 1;
    PlaceSound(listener_, position, angle, gain);
    // Set only now because the channel is not known until playback starts. Distance stays 0,
    // leaving attenuation to the volume: 0.5 with a gain of 0.5 gives 0.25 × 128 = 32.
    mixer_->SetPosition(channel, static_cast<Sint16>(std::lround(angle)) % 360, 0);
    mixer_->Volume(channel, static_cast<int>(std::lround(std::clamp(volume * gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    return true;
}

}  // namespace mv
