#include "missions/mission_actors.h"

#include "missions/mission3_manager.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"

namespace moravel {

void ClickOrganele2::OnPointerDown() {
    auto* manager = mission1Manager.get();
    if (!manager) return;
    manager->AppendAnswer("Clicou certo||");
    if (auto* c = gameObject().GetComponent<mv::Collider>()) c->enabled = false;
    Tapped(*manager);
    manager->NextStep();
}

void ClickOrganele2::LoseLife() {
    if (auto* manager = mission1Manager.get()) manager->LoseLife(true);
}

void ClickOrganele3::Tapped(MissionManager& manager) {
    if (auto* m3 = dynamic_cast<Mission3Manager*>(&manager)) m3->ClickedREL(id);
}

void ClickWrong::OnPointerDown() {
    // A press through a panel's button lands on the widget, not here; this also covers a
    // pointer that went down over a widget lying across the area.
    if (!engine().input().IsPointerOverUI()) Tapped();
}

void ClickWrong::Tapped() {
    auto* manager = mission1Manager.get();
    if (!manager) return;
    BeforeLife(*manager);
    manager->AppendAnswer("Clicou organela errada||");
    manager->LoseLife(true);
}

void ClickWrong3::Start() {
    if (!mission1Manager) mission1Manager = mv::Ref<MissionManager>(mission3Manager);
}

void ClickWrong3::BeforeLife(MissionManager& manager) { manager.ShowHintButton(true); }

}  // namespace moravel
