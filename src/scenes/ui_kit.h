// Small builders for the widgets every scene composes: panels, labels, buttons, input
// fields, toggles, bars and images, with the course's theme. Sizes are canvas units
// (1280 × 720 reference); targets are at least 96 units, body text at least 32.
#pragma once

#include "platform/core/object.h"
#include "platform/render/draw_list.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace mv {
class Engine;
class RectTransform;
class Label;
class Button;
class InputField;
class Toggle;
class Bar;
class Image;
}  // namespace mv

namespace moravel::ui {

namespace theme {
inline constexpr glm::vec4 panel{1.0f, 1.0f, 1.0f, 0.97f};
inline constexpr glm::vec4 plate{0.07f, 0.09f, 0.20f, 0.85f};   // behind text over the 3D view
inline constexpr glm::vec4 text{0.106f, 0.122f, 0.231f, 1.0f};  // #1B1F3B on white: 15:1
inline constexpr glm::vec4 textOnDark{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 primary{0.122f, 0.373f, 0.678f, 1.0f};  // #1F5FAD, white text 6.3:1
inline constexpr glm::vec4 field{0.94f, 0.95f, 0.98f, 1.0f};
inline constexpr glm::vec4 placeholder{0.33f, 0.36f, 0.45f, 1.0f};  // hint in an empty field
inline constexpr glm::vec4 error{0.69f, 0.0f, 0.125f, 1.0f};        // #B00020 on white: 7.7:1
inline constexpr glm::vec4 success{0.043f, 0.341f, 0.816f, 1.0f};   // #0B57D0 on white: 6.4:1
inline constexpr glm::vec4 highlight{1.0f, 0.87f, 0.40f, 1.0f};     // the learner's own ranking row
inline constexpr glm::vec4 track{0.80f, 0.83f, 0.90f, 1.0f};
inline constexpr glm::vec4 fill{0.10f, 0.50f, 0.22f, 1.0f};
inline constexpr int bodySize = 32;
inline constexpr int smallSize = 24;
inline constexpr int titleSize = 40;
inline constexpr float targetSize = 96.0f;
}  // namespace theme

// The caption colour of a button filled with `fill`: dark text on light fills, else light.
glm::vec4 CaptionColourOn(glm::vec4 fill);

// Where a widget sits in its parent: anchor point (0..1), offset of its pivot from that
// point, its size and pivot.
struct Place {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
};
// A place that stretches over the parent with insets (left, bottom, right, top).
struct Stretch {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A new UI object under `parent`, or at the root of the scene when parent is null.
mv::GameObject& Object(mv::Engine& engine, mv::GameObject* parent, const std::string& name);
mv::RectTransform& Rect(mv::GameObject& object, const Place& place);
mv::RectTransform& Rect(mv::GameObject& object, const Stretch& stretch);

// Where the object sits on a portrait canvas (720 units wide), for layouts that reflow there.
void Portrait(mv::GameObject& object, const Place& place);
void Portrait(mv::GameObject& object, const Stretch& stretch);
// True while the canvas is taller than wide; builders that compute a layout from the
// canvas size build both and read this only to pick the first one shown.
bool PortraitCanvas(mv::Engine& engine);

// The learner's text size (1 = as authored, up to 2), and a font size as it is drawn with it:
// builders that size boxes for their text give them this much room.
float TextScale(mv::Engine& engine);
int Drawn(mv::Engine& engine, int fontSize);
// Estimated height in canvas units of a wrapped label (generous, so nothing is clipped).
float EstimatedTextHeight(const std::string& text, int fontSize, float width, bool bold = false);
// Estimated size in canvas units of a label's text wrapped at `maxWidth`: its widest line and
// the height of its lines, from the body font's advances (a little generous), for boxes that
// shrink to their text, such as a button as wide as its caption.
glm::vec2 EstimatedTextSize(const std::string& text, int fontSize, float maxWidth, bool bold = false);

// A full-screen root for a scene's widgets.
mv::GameObject& Root(mv::Engine& engine, const std::string& name);

mv::GameObject& Panel(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const Place& place,
                      glm::vec4 colour = theme::panel);
mv::GameObject& Panel(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const Stretch& stretch,
                      glm::vec4 colour = theme::panel);

mv::Label& Text(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const std::string& text,
                const Place& place, int fontSize = theme::bodySize, glm::vec4 colour = theme::text,
                mv::TextAnchor alignment = mv::TextAnchor::MiddleLeft);

mv::Button& Button(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const std::string& caption,
                   const Place& place, std::function<void()> onClick, glm::vec4 colour = theme::primary);

mv::InputField& Input(mv::Engine& engine, mv::GameObject* parent, const std::string& name,
                      const std::string& placeholder, const Place& place, bool password = false);

mv::Toggle& Toggle(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const std::string& caption,
                   const Place& place, bool on = false);

mv::Bar& Bar(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const Place& place,
             glm::vec4 fillColour = theme::fill);

mv::Image& Picture(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const std::string& sprite,
                   const Place& place, glm::vec4 colour = glm::vec4(1.0f));

// The size of a button built here whose caption (at `fontSize`, drawn at the learner's text
// size) fits it: at least `atLeast`, as wide as the caption on one line up to `maxWidth`, then
// wrapped onto more lines and taller. `insetX` is the caption's room on both sides together.
glm::vec2 FittedButtonSize(mv::Engine& engine, const std::string& caption, int fontSize, glm::vec2 atLeast,
                           float maxWidth, float insetX = 24.0f);

// The caption label of a button or toggle built here.
mv::Label* CaptionOf(mv::GameObject& control);

}  // namespace moravel::ui
