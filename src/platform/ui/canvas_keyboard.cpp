// Canvas: keyboard use of the controls (Tab, Return, Escape) and the focus ring.
#include "platform/ui/canvas.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

#include <algorithm>
#include <vector>

namespace mv {

using namespace canvas_walk;

namespace {

// Two rings, light outside and dark inside, so that one of them stands out on any colour.
constexpr float kRingWidth = 2.0f;
const glm::vec4 kRingOuter{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kRingInner{0.0f, 0.0f, 0.0f, 1.0f};

void Frame(std::vector<DrawUiItem>& out, glm::vec4 r, float w, glm::vec4 colour) {
    const glm::vec4 sides[] = {{r.x - w, r.y - w, r.z + 2 * w, w},
                               {r.x - w, r.y + r.w, r.z + 2 * w, w},
                               {r.x - w, r.y, w, r.w},
                               {r.x + r.z, r.y, w, r.w}};
    for (const glm::vec4& s : sides) {
        DrawUiItem item;
        item.kind = DrawUiItem::Kind::Rect;
        item.rect = s;
        item.color = colour;
        out.push_back(item);
    }
}

}  // namespace

Selectable* Canvas::keyboardSelection() const { return selected_.get(); }

void Canvas::Keyboard() {
    const Input& input = engine_.input();
    if (input.GetKeyDown("escape")) {
        if (focused_) Focus(nullptr);
        else selected_ = Ref<Selectable>();
        return;
    }
    if (input.GetKeyDown("tab")) {
        std::vector<Selectable*> order;
        widgets_->ForEach(engine_, scaleFactor(), [&](const Widget& w, const Inherited& state) {
            if (!state.blocksRaycasts || !w.rect) return;
            for (Selectable* s : w.selectables)
                if (s->IsInteractable()) order.push_back(s);
        });
        if (order.empty()) return;
        auto at = std::find(order.begin(), order.end(), selected_.get());
        Selectable* next = (at == order.end() || at + 1 == order.end()) ? order.front() : *(at + 1);
        Focus(dynamic_cast<InputField*>(next));  // ends editing of the field being left
        selected_ = Ref<Selectable>(next);
        return;
    }
    Selectable* s = selected_.get();
    if (!s || !s->IsInteractable()) return;
    // Return in a field being edited ends the edit (the field handles it), it does not click.
    if (input.GetKeyDown("return") && s != focused_.get()) s->OnClick(*this);
}

void Canvas::EmitFocusRing(std::vector<DrawUiItem>& out) const {
    Selectable* s = selected_.get();
    if (!s || !s->isActiveAndEnabled()) return;
    RectTransform* rt = s->gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    glm::vec4 r = ScreenRect(*rt);
    Frame(out, r, kRingWidth, kRingInner);
    Frame(out, r - glm::vec4(kRingWidth, kRingWidth, -2 * kRingWidth, -2 * kRingWidth), kRingWidth, kRingOuter);
}

}  // namespace mv
