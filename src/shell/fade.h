// Material fades of the intro and splash objects, and best-fit text on tall screens.
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace mv {
class Label;
}

namespace moravel {

// Fades the object's material opacity up from 0 to 1 over `interval` seconds.
class FadeOut : public mv::Component {
public:
    float alpha = 0.0f;
    float interval = 2.0f;
    float variation = 1.0f;
    float startTime = 0.0f;
    bool doFade = false;

    void Start() override;
    void Update() override;
    void Fade();

protected:
    virtual glm::vec3 Tint() const { return glm::vec3(1.0f); }
    virtual void Finished() {}
    void ApplyColour();
};

// The same fade in grey, which starts with its scene and then loads the English cell scene.
class FadeOutWhite : public FadeOut {
public:
    void Start() override;
    void LoadMenu();

protected:
    glm::vec3 Tint() const override { return glm::vec3(0.5f); }
    void Finished() override { LoadMenu(); }
};

class iPadRetina : public mv::Component {
public:
    mv::Ref<mv::Label> UIText;
    void Start() override;
};

}  // namespace moravel
