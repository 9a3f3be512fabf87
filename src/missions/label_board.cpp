/*
 * Runs a board on which labels are dragged into slots. A press frees the label's slot and records
 * the grab offset, Update follows the pointer, and Release looks up the nearest slot and decides.
 * The label writes itself into the board's slots, while the board logs the answer, counts the
 * right ones and tells the mission manager.
 */
#include "missions/label_board.h"

#include "missions/area2d_pointer.h"
#include "missions/cycle_mission_manager.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"

namespace moravel {

int MinigameDragAndDrop2::NearestSlot(const glm::vec3& world, float* distance) const {
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < static_cast<int>(slotPlaces.size()); ++i) {
        auto* place = slotPlaces[i].get();
        // Missing places are skipped but keep their index. With none left the result is -1 and the
        // distance 0, so callers must check the index before trusting the distance.
        if (!place) continue;
        float d = glm::distance(world, place->transform.position());
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (distance) *distance = bestDistance;
    return best;
}

void MinigameDragAndDrop2::CorrectDropedAnswer(bool correct, const std::string& strA) {
    auto* m = manager.get();
    if (!m) return;
    if (correct) {
        m->AppendAnswer(strA + "&CORRETO||");
        ++drag1corrects;
        // The right answer that fills the last slot advances the mission; earlier ones just play
        // the sound.
        if (drag1corrects == static_cast<int>(slotPlaces.size())) m->NextStep();
        else m->PlayCorrect();
    } else {
        m->AppendAnswer(strA + "&ERRADO||");
        m->LoseLife(true);
    }
}

void MinigameDragAndDrop2::WrongDropExtras(int, int) {
    if (quizId >= 2 && quizId <= 4)
        if (auto* m = manager.get()) m->ShowHintButton(true);
}

void MinigameDragAndDrop3::WrongDropExtras(int labelId, int slot) {
    MinigameDragAndDrop2::WrongDropExtras(labelId, slot);
    if ((labelId == 2 && slot == 3) || (labelId == 3 && slot == 4))
        if (auto* m = manager.get()) m->ShowHintButton(true);
}

void DragAndDropMission2::OnPointerDown() {
    auto* board = manager.get();
    auto* camera = board ? board->cam.get() : nullptr;
    auto* parent = transform().parent();
    if (!board || !camera || !parent) return;
    // A label picked up from a slot gives it back, so that slot counts as empty at the next
    // release.
    if (currentSlot >= 0 && currentSlot < static_cast<int>(board->slots.size())) board->slots[currentSlot] = {};
    currentSlot = -1;
    mouseDown = true;
    mouseDownPos = engine().input().mousePosition();
    transform().localPosition.z = 7.9f;
    // Taken after the depth is set, so both points lie at 7.9 and the label keeps its distance
    // from the pointer instead of jumping to it.
    offset = transform().localPosition - Area2DPointer::PointerIn(engine(), *camera, *parent, 7.9f);
}

void DragAndDropMission2::Update() {
    if (!mouseDown || keyHeld) return;
    auto* board = manager.get();
    auto* camera = board ? board->cam.get() : nullptr;
    auto* parent = transform().parent();
    if (camera && parent)
        transform().localPosition = Area2DPointer::PointerIn(engine(), *camera, *parent, 7.9f) + offset;
    if (engine().input().GetMouseButtonUp(0)) Release();
}

void DragAndDropMission2::Release() {
    mouseDown = false;
    auto* board = manager.get();
    if (!board) return;
    float distance = 0.0f;
    int slot = board->NearestSlot(transform().position(), &distance);
    bool empty = slot >= 0 && slot < static_cast<int>(board->slots.size()) && !board->slots[slot];
    // Too far, no slot and an occupied slot all end here without a penalty. A distance equal to
    // the limit already counts as too far.
    if (slot < 0 || distance >= board->distanceLimit || !empty) {
        transform().setPosition(initialPos);
        return;
    }
    if (board->correctAnswers[slot] == id) {
        // Turning the collider off locks the label, since pointer and keyboard both need it to
        // pick the label up.
        if (auto* c = gameObject().GetComponent<mv::Collider>()) c->enabled = false;
        transform().setPosition(board->slotPlaces[slot]->transform.position());
        // Must follow setPosition, which has just overwritten z with the slot's.
        transform().localPosition.z = 8.0f;
        board->slots[slot] = ref<DragAndDropMission2>();
        currentSlot = slot;
        board->CorrectDropedAnswer(true, gameObject().name);
    } else {
        transform().setPosition(initialPos);
        board->CorrectDropedAnswer(false, gameObject().name);
        board->WrongDropExtras(id, slot);
    }
}

void DragAndDropMission2::PutBack() {
    mouseDown = false;
    transform().setPosition(initialPos);
}

}  // namespace moravel
