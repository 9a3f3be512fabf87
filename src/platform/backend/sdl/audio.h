// Sound clips from the content folder played with SDL2_mixer at a world position: panned
// by the clip's direction from the listener (the first camera of the last frame) and
// attenuated with distance. The mixer library is loaded and the device opened at the first
// sound, not at start-up (probing a machine without sound hardware takes a tenth of a
// second); without either, every call is a silent no-op.
#pragma once

#include <glm/glm.hpp>

#include <set>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace mv {

struct MixerLibrary;

class Audio {
public:
    explicit Audio(std::string contentDir) : contentDir_(std::move(contentDir)) {}
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // False (and silent from then on) when there is no usable audio device. Play opens it
    // when needed; the first attempt decides.
    bool Open();
    bool available() const { return open_; }

    // `view` maps world space to the listener's OpenGL eye space (looking down −z).
    void SetListener(const glm::mat4& view) { listener_ = view; }
    // Returns false when the clip could not be played (silent machine, missing clip).
    bool Play(const std::string& clip, const glm::vec3& position, float volume);

private:
    std::string contentDir_;
    const MixerLibrary* mixer_ = nullptr;  // loaded at the first Open
    bool open_ = false;
    bool tried_ = false;
    glm::mat4 listener_{1.0f};
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> failures_;
};

}  // namespace mv
