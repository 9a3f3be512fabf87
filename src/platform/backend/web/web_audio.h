// Sound clips from the content folder played through the page's Web Audio: decoded by the
// browser from the preloaded files, panned by the clip's direction from the listener and
// attenuated with distance. Browsers start audio only after a user gesture, so the audio
// context is made at the page's first tap, click or key, which also decodes the course's
// sounds ahead; sounds asked for before that are not played.
#pragma once

#include <glm/glm.hpp>

#include <set>
#include <string>

namespace mv {

class WebAudio {
public:
    explicit WebAudio(std::string contentDir);

    void SetListener(const glm::mat4& view) { listener_ = view; }
    // False when the clip is not below the content folder or audio has not started yet.
    bool Play(const std::string& clip, const glm::vec3& position, float volume);

private:
    std::string contentDir_;
    glm::mat4 listener_{1.0f};
    std::set<std::string> missing_;
};

}  // namespace mv
