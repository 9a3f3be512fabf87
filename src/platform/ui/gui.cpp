/*
 * Builds the frame's draw items from immediate calls and works out clicks and keyboard focus on
 * the way. Begin empties the list and settles focus and submit, the draw calls append items in
 * order, and End adds the focus ring and hands over a copy. What lasts between frames is the
 * pressed rectangle, the focused index and the button count. A button has no identity beyond its
 * rectangle and its place in the draw order, so drawing another one before it shifts the focus.
 */
#include "platform/ui/gui.h"

#include "platform/backend/backend.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"

namespace mv {

namespace {

ImageFit FitOf(ScaleMode mode) {
    switch (mode) {
        case ScaleMode::ScaleToFit: return ImageFit::Fit;
        case ScaleMode::ScaleAndCrop: return ImageFit::Crop;
        case ScaleMode::StretchToFill: break;
    }
    return ImageFit::Stretch;
}

glm::vec4 ToVec(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

GUISkin::GUISkin() {
    box.normal.background = "";
    box.alignment = TextAnchor::UpperCenter;
    button.alignment = TextAnchor::MiddleCenter;
    button.normal.textColor = glm::vec4(0.9f, 0.9f, 0.9f, 1.0f);
    button.hover.textColor = glm::vec4(1.0f);
    button.active.textColor = glm::vec4(1.0f);
    label.wordWrap = true;
}

Gui::Gui(Engine& engine) : engine_(engine) {}

int Gui::screenWidth() const { return engine_.backend().ScreenSize().x; }
int Gui::screenHeight() const { return engine_.backend().ScreenSize().y; }
float Gui::textScale() const { return engine_.canvas().textScale; }

glm::vec2 Gui::pointer() const {
    glm::vec2 p = engine_.input().mousePosition();
    // Flips y to count from the top: on a screen 600 high, 100 becomes 500.
    return {p.x, static_cast<float>(screenHeight()) - p.y};
}

void Gui::Begin() {
    items_.clear();
    // A press whose button was not drawn again by its release is forgotten.
    const Input& input = engine_.input();
    // The press must outlive the release frame, because Button still needs it there to report the
    // click.
    if (!input.GetMouseButton(0) && !input.GetMouseButtonUp(0)) hasPressed_ = false;
    color = glm::vec4(1.0f);
    clip = {};

    const Canvas& canvas = engine_.canvas();
    // This frame's total is unknown until the buttons are drawn, so Tab wraps by the previous
    // frame's count.
    lastButtons_ = buttons_;
    buttons_ = 0;
    submit_ = false;
    if (input.GetMouseButtonDown(0) || lastButtons_ == 0) focused_ = -1;
    if (input.GetKeyDown("tab") && !canvas.KeyTaken("tab") && lastButtons_ > 0) {
        int step = input.GetKey("shift") ? -1 : 1;
        // With 3 buttons, Shift+Tab from 0 gives (0 - 1 + 3) % 3 = 2; adding the count keeps the
        // remainder from going negative. Without a focus, Tab starts at the first button and
        // Shift+Tab at the last.
        focused_ = focused_ < 0 ? (step > 0 ? 0 : lastButtons_ - 1) : (focused_ + step + lastButtons_) % lastButtons_;
    }
    if (input.GetKeyDown("escape")) focused_ = -1;
    if (focused_ >= 0)
        submit_ = (input.GetKeyDown("return") && !canvas.KeyTaken("return")) ||
                  (input.GetKeyDown("space") && !canvas.KeyTaken("space"));
}

void Gui::End(DrawList& list) {
    if (ring_) Ring(ringAround_);  // over everything drawn after the button too
    ring_ = false;
    // Copied rather than moved, so that items() can still be read until the next Begin.
    list.gui = items_;
}

void Gui::DrawTexture(const Rect& rect, const std::string& texture, ScaleMode mode) {
    if (texture.empty()) return;
    DrawUiItem item;
    item.kind = DrawUiItem::Kind::Image;
    item.rect = ToVec(rect);
    item.color = color;
    item.sprite = texture;
    item.fit = FitOf(mode);
    item.clip = ToVec(clip);
    items_.push_back(std::move(item));
}

// Appended back to front: background, picture, then text. Empty parts add no item.
void Gui::Draw(const Rect& rect, const GUIContent& content, const GUIStyle& style, const GUIStyleState& state) {
    if (!state.background.empty()) DrawTexture(rect, state.background);
    if (!content.image.empty()) DrawTexture(rect, content.image, ScaleMode::ScaleToFit);
    if (content.text.empty()) return;
    DrawUiItem item;
    item.kind = DrawUiItem::Kind::Text;
    item.rect = ToVec(rect);
    item.color = state.textColor * color;
    item.text = content.text;
    // A style size of 0 falls back to the skin's: 16 at a text scale of 1.5 gives 24.
    item.fontSize = static_cast<float>(style.fontSize > 0 ? style.fontSize : skin.fontSize) * textScale();
    item.alignment = style.alignment;
    item.wrap = style.wordWrap;
    item.bold = style.bold;
    item.clip = ToVec(clip);
    items_.push_back(std::move(item));
}

void Gui::Box(const Rect& rect, const GUIContent& content) { Box(rect, content, skin.box); }
void Gui::Box(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    Draw(rect, content, style, style.normal);
}

void Gui::Label(const Rect& rect, const GUIContent& content) { Label(rect, content, skin.label); }
void Gui::Label(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    Draw(rect, content, style, style.normal);
}

bool Gui::Button(const Rect& rect, const GUIContent& content) { return Button(rect, content, skin.button); }

bool Gui::Button(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    const Input& input = engine_.input();
    bool inside = rect.Contains(pointer());
    // A press belongs to the button it landed in; the button clicks when that press is
    // released inside it again.
    if (input.GetMouseButtonDown(0) && inside) {
        hasPressed_ = true;
        pressedRect_ = rect;
    }
    // Matched by the exact rectangle, so a button that moves while held loses its press.
    bool mine = hasPressed_ && pressedRect_ == rect;
    bool clicked = false;
    if (input.GetMouseButtonUp(0) && mine) {
        clicked = inside;
        // Dropped wherever the release falls, and before the state is chosen, so a button released
        // inside already shows its hover look.
        hasPressed_ = false;
    }
    const GUIStyleState& state = (mine && input.GetMouseButton(0) && inside) ? style.active
                                 : inside && !hasPressed_                    ? style.hover
                                                                             : style.normal;
    GUIStyleState shown = state;
    // A state without a background borrows the normal one, so hovering does not strip the button
    // of its picture.
    if (shown.background.empty()) shown.background = style.normal.background;
    Draw(rect, content, style, shown);
    // The count advances for unfocused buttons too, since focused_ is an index in draw order.
    if (buttons_++ == focused_) {
        clicked = clicked || submit_;
        submit_ = false;
        ringAround_ = rect;
        ring_ = true;
    }
    return clicked;
}

// The canvas's two rings, dark against the button and light outside it (GUI pixels, top-left).
void Gui::Ring(const Rect& r) {
    constexpr float w = 2.0f;
    // Draws a frame w thick just outside r widened by grow: around a button 100 wide, the inner
    // frame is 104 across and the outer 108. The upright sides are shortened by the two bars, so
    // the corners are not painted twice.
    auto frame = [&](float grow, glm::vec4 colour) {
        const float x = r.x - grow - w, y = r.y - grow - w, W = r.width + 2 * (grow + w), H = r.height + 2 * (grow + w);
        const glm::vec4 sides[] = {
            {x, y, W, w}, {x, y + H - w, W, w}, {x, y + w, w, H - 2 * w}, {x + W - w, y + w, w, H - 2 * w}};
        for (const glm::vec4& s : sides) {
            DrawUiItem item;
            item.kind = DrawUiItem::Kind::Rect;
            item.rect = s;
            item.color = colour;
            items_.push_back(item);
        }
    };
    frame(0.0f, Canvas::kFocusRingInner);
    frame(w, Canvas::kFocusRingOuter);
}

}  // namespace mv
