// Label boards of missions 2 and 3: labels dragged through the 2D area's camera into
// numbered slots. A label goes to the nearest slot (the lower slot on a tie); near enough
// to an empty slot that expects it, it is placed and locked; near enough to an empty slot
// that expects another label, it goes back and costs a life; otherwise it goes back freely.
// The keyboard reaches the labels and slots through KeyTarget and KeyZone.
#pragma once

#include "missions/key_targets.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <vector>

namespace mv {
class Camera;
}

namespace moravel {

class CycleMissionManager;
class DragAndDropMission2;

class MinigameDragAndDrop2 : public mv::Component {
public:
    int quizId = 0;
    mv::Ref<CycleMissionManager> manager;
    std::vector<int> correctAnswers;                  // label id expected in each slot
    std::vector<mv::Ref<DragAndDropMission2>> slots;  // the label now in each slot
    std::vector<mv::Ref<mv::GameObject>> slotPlaces;
    mv::Ref<mv::GameObject> area2D;
    mv::Ref<mv::Camera> cam;
    int drag1corrects = 0;
    float distanceLimit = 2.0f;

    void Awake() override { slots.resize(correctAnswers.size()); }
    // The slot nearest to a world point: slot 0 first, a later one only when strictly nearer.
    int NearestSlot(const glm::vec3& world, float* distance) const;
    void CorrectDropedAnswer(bool correct, const std::string& strA);
    // Called after a wrong drop of label `labelId` on slot `slot`.
    virtual void WrongDropExtras(int labelId, int slot);
};

class MinigameDragAndDrop3 : public MinigameDragAndDrop2 {
public:
    void WrongDropExtras(int labelId, int slot) override;
};

class DragAndDropMission2 : public mv::Component, public KeyCarry {
public:
    mv::Ref<MinigameDragAndDrop2> manager;  // the board it belongs to
    int id = 0;
    bool mouseDown = false;
    glm::vec2 mouseDownPos{0.0f};
    glm::vec3 initialPos{0.0f};  // world position at scene start
    glm::vec3 offset{0.0f};
    int currentSlot = -1;

    void Start() override { initialPos = transform().position(); }
    void OnPointerDown() override;
    void Update() override;

    bool Carrying() const override { return mouseDown; }
    void CarryTo(const mv::GameObject& zone) override { PlaceOver(gameObject(), zone); }
    void LetGo() override { Release(); }
    void PutBack() override;

private:
    void Release();
};

class DragAndDropMission3 : public DragAndDropMission2 {};

}  // namespace moravel
