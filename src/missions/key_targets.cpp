/*
 * Gives scene objects a keyboard route that ends in the same handlers as the pointer's. A target's
 * Update refreshes whether it can be selected and passes focus on as pointer enter and leave;
 * submitting it either taps or, when the press starts a drag, leaves the piece held. While a piece
 * is held, the zones of its game become selectable, and submitting one calls the piece's Drop,
 * which moves it there and counts down to its release.
 */
#include "missions/key_targets.h"

#include "missions/area2d_pointer.h"
#include "missions/mission_actors.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/input/pointer_events.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"

#include <vector>

namespace moravel {

namespace {

constexpr float kPickedScale = 1.15f;
constexpr float kRayLength = 1000.0f;

bool OnArea2DLayer(const mv::GameObject& o) {
    for (auto* c : o.GetComponents<mv::Collider>())
        if (c->layer == kArea2DLayer) return true;
    for (auto* r : o.GetComponents<mv::MeshRenderer>())
        if (r->layer == kArea2DLayer) return true;
    return false;
}

void Renderers(const mv::GameObject& o, std::vector<mv::Bounds>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto* r : o.GetComponents<mv::MeshRenderer>())
        if (r->enabled) out.push_back(r->bounds());
    for (auto& child : o.transform.children()) Renderers(*child, out);
}

}  // namespace

void PlaceOver(mv::GameObject& piece, const mv::GameObject& zone) {
    glm::vec3 at = zone.transform.position();
    // The collider's centre is preferred because it can lie away from the object's origin.
    if (auto* c = zone.GetComponent<mv::Collider>()) at = c->bounds().center();
    auto* parent = piece.transform.parent();
    // localPosition is relative to the parent, so the world point is converted first; the piece's
    // own z is then restored to keep its depth.
    glm::vec3 local = parent ? parent->transform.InverseTransformPoint(at) : at;
    local.z = piece.transform.localPosition.z;
    piece.transform.localPosition = local;
}

void KeyControl::Start() {
    // A camera set beforehand is kept. Objects off the 2D layer leave it null, and the code below
    // then falls back to the main camera.
    if (camera || !OnArea2DLayer(gameObject())) return;
    engine().scenes().ForEachActiveComponent<Area2DPointer>([this](Area2DPointer& p) {
        if (!camera) camera = p.cam;
    });
}

// [Pieces and tap targets] ----------------------------------------------------------------------

KeyCarry* KeyTarget::Carry() const {
    for (const auto& c : gameObject().components())
        if (auto* carry = dynamic_cast<KeyCarry*>(c.get())) return carry;
    return nullptr;
}

bool KeyTarget::OwnCollider() const {
    for (auto* c : gameObject().GetComponents<mv::Collider>())
        if (c->enabled) return true;
    return false;
}

mv::GameObject* KeyTarget::Reached() const {
    mv::Camera* cam = camera ? camera.get() : mv::Camera::main(engine());
    glm::vec4 r = ScreenRect();
    if (!cam || r.z <= 0.0f) return nullptr;
    // ScreenRect holds x, y, width and height, so this aims at the middle: x 100 with width 40
    // gives 120.
    auto ray = cam->ScreenPointToRay({r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0.0f});
    for (auto& hit : engine().physics().RaycastAll(ray, kRayLength, cam->cullingMask)) {
        if (!hit.collider || hit.collider->isTrigger) continue;
        auto& o = hit.collider->gameObject();
        return o.GetComponent<ClickWrong>() ? &o : nullptr;  // the first solid thing the pointer meets
    }
    return nullptr;
}

glm::vec4 KeyTarget::ScreenRect() const {
    if (!standsIn || OwnCollider()) return TapControl::ScreenRect();
    mv::Camera* cam = camera ? camera.get() : mv::Camera::main(engine());
    if (!cam) return glm::vec4(0.0f);
    std::vector<mv::Bounds> boxes;
    Renderers(gameObject(), boxes);
    return ScreenBox(*cam, boxes);
}

void KeyTarget::Update() {
    // Drop sets the counter to 2, so the first Update leaves 1 and the second lets go. Show(false)
    // must come before held_ is cleared, because it restores the scale only while held_ is true.
    if (releaseIn_ > 0 && --releaseIn_ == 0) {
        KeyCarry* carry = Carry();
        Show(false);
        held_ = false;
        if (carry) {
            carry->keyHeld = false;
            carry->LetGo();
        }
    }
    answer_ = {};
    if (standsIn && !OwnCollider())
        if (auto* o = Reached()) answer_ = o->ref();
    // A piece on its way to release cannot be selected. A held one stays selectable even if its
    // collider is off, so that it can be put back.
    interactable = releaseIn_ == 0 && (held_ || OwnCollider() || answer_);
    cancelControl = held_;  // Escape puts the piece back
    if (bool focused = engine().canvas().keyboardSelection() == this; focused != focused_) {
        focused_ = focused;
        mv::SendPointerEvent(&gameObject(), focused ? &mv::Component::OnPointerEnter : &mv::Component::OnPointerExit);
    }
}

void KeyTarget::Show(bool picked) {
    if (picked) {
        scale_ = transform().localScale;
        transform().localScale = scale_ * kPickedScale;
    } else if (held_) {
        transform().localScale = scale_;
    }
}

// Pieces already counting down to release are skipped, so the zones close as soon as one of them
// accepts the drop.
KeyTarget* KeyTarget::Held(mv::Engine& engine, const std::string& game) {
    KeyTarget* found = nullptr;
    engine.scenes().ForEachActiveComponent<KeyTarget>([&](KeyTarget& t) {
        if (!found && t.held_ && t.releaseIn_ == 0 && t.game == game) found = &t;
    });
    return found;
}

void KeyTarget::OnSubmit(mv::Canvas&) {
    if (held_) return PutBack();
    if (!OwnCollider()) {
        if (auto* o = answer_.get())
            if (auto* wrong = o->GetComponent<ClickWrong>()) wrong->Tapped();
        return;
    }
    // A KeyTap answers directly and returns, so it gets no simulated press.
    for (const auto& c : gameObject().components())
        if (auto* tap = dynamic_cast<KeyTap*>(c.get())) return tap->Tapped();
    // Putting the other piece back first keeps one held piece per game.
    if (auto* other = Held(engine(), game)) other->PutBack();
    mv::GameObject* self = &gameObject();
    mv::SendPointerEvent(self, &mv::Component::OnPointerDown);
    // Only after the press can the piece tell whether a drag began. If none did, the release and
    // click below complete an ordinary tap.
    if (KeyCarry* carry = Carry(); carry && carry->Carrying()) {
        carry->keyHeld = true;
        Show(true);
        held_ = true;
        return;
    }
    mv::SendPointerEvent(self, &mv::Component::OnPointerUp);
    mv::SendPointerEvent(self, &mv::Component::OnPointerUpAsButton);
}

void KeyTarget::Drop(const KeyZone& zone) {
    KeyCarry* carry = Carry();
    // The countdown check keeps a second drop from moving the piece or restarting its release.
    if (!held_ || !carry || releaseIn_ > 0) return;
    carry->CarryTo(zone.gameObject());
    // Let go after the next contact update, so the zone reports the piece over it first.
    releaseIn_ = 2;
}

void KeyTarget::PutBack() {
    if (!held_) return;
    Show(false);
    held_ = false;
    if (KeyCarry* carry = Carry()) {
        carry->keyHeld = false;
        carry->PutBack();
    }
}

// [Drop zones] ----------------------------------------------------------------------------------

void KeyZone::Update() {
    interactable = KeyTarget::Held(engine(), game) != nullptr;
}

glm::vec4 KeyZone::ScreenRect() const {
    // Without a placeSize the zone uses its inherited box. Otherwise a cube is centred on it: size
    // 3 reaches 1.5 to each side.
    if (placeSize <= 0.0f) return KeyControl::ScreenRect();
    mv::Camera* cam = camera ? camera.get() : mv::Camera::main(engine());
    if (!cam) return glm::vec4(0.0f);
    glm::vec3 at = transform().position(), half(placeSize * 0.5f);
    return ScreenBox(*cam, {mv::Bounds{at - half, at + half}});
}

void KeyZone::OnSubmit(mv::Canvas&) {
    if (auto* piece = KeyTarget::Held(engine(), game)) piece->Drop(*this);
}

}  // namespace moravel
