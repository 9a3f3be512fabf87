// Immediate-mode GUI for Component::OnGUI: pictures, boxes, labels and buttons drawn in
// screen pixels from the top-left corner. The engine calls Begin, then every OnGUI hook,
// then End, once per frame.
#pragma once

#include "platform/render/draw_list.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace mv {

class Engine;

// x, y from the top-left corner, in pixels.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

struct GUIStyleState {
    std::string background;  // picture path; empty: no background
    glm::vec4 textColor{1.0f};
};

struct GUIStyle {
    GUIStyleState normal, hover, active;
    int fontSize = 0;  // 0: the skin's default
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool bold = false;
};

struct GUISkin {
    GUIStyle box, button, label;
    int fontSize = 16;
    GUISkin();
};

struct GUIContent {
    std::string text;
    std::string image;  // picture path
    GUIContent() = default;
    GUIContent(const char* t) : text(t) {}
    GUIContent(std::string t) : text(std::move(t)) {}
    static GUIContent Image(std::string path) {
        GUIContent c;
        c.image = std::move(path);
        return c;
    }
};

class Gui {
public:
    explicit Gui(Engine& engine);

    void Begin();
    void End(DrawList& list);  // hands a copy of this frame's items over
    // The items of the last frame drawn, until the next Begin (for layout checks).
    const std::vector<DrawUiItem>& items() const { return items_; }

    int screenWidth() const;
    int screenHeight() const;
    // The learner's text size (1 = as authored): texts are drawn at their style's size times
    // this, so layouts that size boxes for their captions read it too.
    float textScale() const;

    GUISkin skin;
    glm::vec4 color{1.0f};  // tints everything drawn after it is set, until End
    Rect clip;              // with a width, clips everything drawn after it is set, until End

    void DrawTexture(const Rect& rect, const std::string& texture, ScaleMode mode = ScaleMode::StretchToFill);
    void Box(const Rect& rect, const GUIContent& content);
    void Box(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    void Label(const Rect& rect, const GUIContent& content);
    void Label(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    // True on the frame the pointer is released inside the rectangle it was pressed in, or
    // Return or Space is pressed while the button has the keyboard focus. Tab and Shift+Tab
    // move that focus through the buttons in the order they are drawn, when the canvas has
    // no control to go to; the focused button wears the canvas's focus ring until the
    // pointer is pressed.
    bool Button(const Rect& rect, const GUIContent& content);
    bool Button(const Rect& rect, const GUIContent& content, const GUIStyle& style);

    glm::vec2 pointer() const;  // pointer in GUI coordinates (top-left origin)

private:
    void Draw(const Rect& rect, const GUIContent& content, const GUIStyle& style, const GUIStyleState& state);
    void Ring(const Rect& rect);

    Engine& engine_;
    std::vector<DrawUiItem> items_;
    bool hasPressed_ = false;
    Rect pressedRect_;
    int focused_ = -1;     // the button with the keyboard focus, by draw order; -1: none
    int buttons_ = 0;      // buttons drawn so far this frame
    int lastButtons_ = 0;  // buttons drawn in the previous frame
    bool submit_ = false;  // Return or Space for the focused button this frame
    bool ring_ = false;    // the focused button was drawn this frame, at ringAround_
    Rect ringAround_;
};

}  // namespace mv
