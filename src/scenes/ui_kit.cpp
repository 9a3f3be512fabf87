/*
 * Builds widgets by adding platform components to scene objects, and estimates the room their
 * texts need. A builder creates its object through Object, places it with Rect, adds a graphic or
 * label, then the control component that refers to them. Captions share one naming rule, the
 * control's name plus "Text", by which CaptionOf finds them later. The estimates work from
 * character counts or advances, without asking the renderer, and apply no text scale themselves,
 * so FittedButtonSize first passes its font size through Drawn. No state is kept here; it all
 * lives in the scene objects.
 */
#include "scenes/ui_kit.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace moravel::ui {

mv::GameObject& Object(mv::Engine& engine, mv::GameObject* parent, const std::string& name) {
    return parent ? parent->CreateChild(name) : engine.scenes().CreateObject(name);
}

// Reuses a RectTransform that is already there, so calling it again moves the object instead of
// adding a second one. Both anchors get the same point, which makes sizeDelta the plain size.
mv::RectTransform& Rect(mv::GameObject& object, const Place& place) {
    auto* rect = object.GetComponent<mv::RectTransform>();
    if (!rect) rect = object.AddComponent<mv::RectTransform>();
    rect->anchorMin = rect->anchorMax = place.anchor;
    rect->pivot = place.pivot;
    rect->sizeDelta = place.size;
    rect->setAnchoredPosition(place.position);
    return *rect;
}

mv::RectTransform& Rect(mv::GameObject& object, const Stretch& s) {
    auto* rect = object.GetComponent<mv::RectTransform>();
    if (!rect) rect = object.AddComponent<mv::RectTransform>();
    rect->Stretch(s.left, s.bottom, s.right, s.top);
    return *rect;
}

// Sets only the portrait placement. An object without a rect first gets a default Place, so it
// also has a landscape one; call Rect for the real landscape place.
void Portrait(mv::GameObject& object, const Place& place) {
    auto* rect = object.GetComponent<mv::RectTransform>();
    if (!rect) rect = &Rect(object, Place{});
    rect->SetPortraitPlacement({place.anchor, place.anchor, place.pivot, place.size, place.position});
}

void Portrait(mv::GameObject& object, const Stretch& s) {
    auto* rect = object.GetComponent<mv::RectTransform>();
    if (!rect) rect = &Rect(object, Stretch{});
    // A stretch is anchored at both corners; its pivot sits in the middle of the insets.
    const glm::vec2 size{-(s.left + s.right), -(s.bottom + s.top)};
    // With insets left 20, right 40, bottom 10 and top 30, size is (-60, -40) and the pivot's
    // offset is (20 - 30, 10 - 20) = (-10, -10), the parent's middle shifted towards the smaller
    // insets.
    const glm::vec2 at = glm::vec2(s.left, s.bottom) + size * 0.5f;
    rect->SetPortraitPlacement({glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), size, at});
}

bool PortraitCanvas(mv::Engine& engine) { return engine.canvas().portrait(); }

float TextScale(mv::Engine& engine) { return engine.canvas().textScale; }

int Drawn(mv::Engine& engine, int fontSize) {
    return static_cast<int>(std::ceil(static_cast<float>(fontSize) * TextScale(engine)));
}

float EstimatedTextHeight(const std::string& text, int fontSize, float width, bool bold) {
    // An advance of 0.66 em (0.75 in bold), wider than the body font's mean, leaves room for
    // words of wide letters; lines are 1.5 em. Words wrap whole, as the renderer wraps them;
    // a word longer than a line is broken.
    const float advance = (bold ? 0.75f : 0.66f) * static_cast<float>(fontSize);
    // At least one character per line, since the long-word loop below subtracts perLine and would
    // never end at zero. At size 32 and width 400 the advance is 21.12, so 18 characters fit.
    const auto perLine = static_cast<std::size_t>(std::max(1.0f, std::floor(width / advance)));
    auto length = [](const std::string& s) {  // characters, not bytes
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte accented
        // letter counts once.
        return static_cast<std::size_t>(
            std::count_if(s.begin(), s.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
    };
    std::size_t lines = 0;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word;
        std::size_t used = 0;
        // Counted before any word is read, so a blank line between paragraphs also takes its
        // height.
        ++lines;
        while (words >> word) {
            std::size_t n = length(word);
            // The 1 is the space before the word. With 18 per line, words of 12 and 8 letters need
            // 21, so the second starts a new line.
            if (used > 0 && used + 1 + n > perLine) {
                ++lines;
                used = 0;
            }
            used += (used > 0 ? 1 : 0) + n;
            // With 18 per line, a word of 40 letters goes 40, 22, 4: two extra lines, and the next
            // word continues after the remaining 4.
            while (used > perLine) {  // a word longer than the line
                ++lines;
                used -= perLine;
            }
        }
    }
    // Empty text still gets the height of one line.
    return static_cast<float>(std::max<std::size_t>(1, lines)) * 1.5f * static_cast<float>(fontSize);
}

namespace {

// Advance of a character in em of the body font, rounded up by class: narrow letters, wide
// ones, capitals, and the rest (accented letters count as their base letters' class).
float Advance(char32_t c) {
    if (c == ' ') return 0.32f;
    if (c == 'i' || c == 'j' || c == 'l' || c == '.' || c == ',' || c == ':' || c == ';' || c == '\'' || c == '!' ||
        c == '|')
        return 0.30f;
    if (c == 'f' || c == 't' || c == 'r' || c == '(' || c == ')' || c == 'I') return 0.42f;
    if (c == 's' || c == 'c' || c == 'z') return 0.57f;
    if (c == 'm' || c == 'w' || c == 'M' || c == 'W' || c == '%') return 1.0f;
    if (c >= 'A' && c <= 'Z') return 0.78f;
    return 0.64f;
}

// The code points of a UTF-8 string, with rich-text tags left out.
std::u32string Characters(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            const std::size_t end = s.find('>', i);
            // An unclosed "<" leaves the tag empty, so it matches nothing below and the character
            // is measured like any other. The same goes for tags not in the list.
            const std::string tag = end == std::string::npos ? "" : s.substr(i, end - i + 1);
            if (tag == "<b>" || tag == "</b>" || tag.rfind("<color=", 0) == 0 || tag == "</color>") {
                i = end + 1;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the sequence's length, and the mask below keeps its payload bits:
        // 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. C3 A9 becomes (0x03 << 6) | 0x29 = 0xE9.
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t code = n == 1 ? c : c & (0x3F >> (n - 1));
        // The size check stops a sequence cut off at the end of the string from reading past it.
        for (int k = 1; k < n && i + k < s.size(); ++k) code = (code << 6) | (s[i + k] & 0x3F);
        out.push_back(code);
        i += n;
    }
    return out;
}

}  // namespace

glm::vec2 EstimatedTextSize(const std::string& text, int fontSize, float maxWidth, bool bold) {
    // Bold is taken as a tenth wider, and 4 % is added as a margin. "OK" at size 32 is 2 × 0.78 ×
    // 33.28 = 51.9, so 52 wide, and 39 high.
    const float em = static_cast<float>(fontSize) * (bold ? 1.1f : 1.0f) * 1.04f;
    auto width = [em](const std::u32string& s) {
        float w = 0.0f;
        for (char32_t c : s) w += Advance(c) * em;
        return w;
    };
    const float space = Advance(' ') * em;
    float widest = 0.0f;
    int lines = 0;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word;
        float used = 0.0f;
        ++lines;
        while (words >> word) {
            const float w = width(Characters(word));
            if (used > 0.0f && used + space + w > maxWidth) {
                widest = std::max(widest, used);
                ++lines;
                used = 0.0f;
            }
            used += (used > 0.0f ? space : 0.0f) + w;
            // The em test keeps a zero or tiny maxWidth from looping without end. In that case the
            // word stays on one line and the returned width may exceed maxWidth.
            while (used > maxWidth && maxWidth > em) {  // a word longer than the line breaks
                ++lines;
                used -= maxWidth;
                widest = maxWidth;
            }
        }
        // The wrap above records only lines that were closed by a following word; this takes in
        // the last line of each paragraph.
        widest = std::max(widest, used);
    }
    return {std::ceil(widest), std::ceil(static_cast<float>(std::max(1, lines)) * 1.2f * static_cast<float>(fontSize))};
}

// The caption wraps inside maxWidth less the insets, and the insets are added back afterwards. The
// 8 units of height match Caption's insets of 4 below and above, and the default insetX matches
// its 12 on each side in a button. atLeast is applied last, so it wins even over maxWidth.
glm::vec2 FittedButtonSize(mv::Engine& engine, const std::string& caption, int fontSize, glm::vec2 atLeast,
                           float maxWidth, float insetX) {
    const glm::vec2 text = EstimatedTextSize(caption, Drawn(engine, fontSize), std::max(1.0f, maxWidth - insetX));
    return glm::max(atLeast, glm::vec2(std::min(maxWidth, text.x + insetX), text.y + 8.0f));
}

mv::GameObject& Root(mv::Engine& engine, const std::string& name) {
    auto& root = Object(engine, nullptr, name);
    Rect(root, Stretch{});
    return root;
}

namespace {

mv::GameObject& Filled(mv::GameObject& object, glm::vec4 colour) {
    auto* image = object.AddComponent<mv::Image>();
    image->color = colour;
    return object;
}

// Adds the label as a child stretched over the control. It takes no pointer hits, so a tap on the
// text reaches the control's own graphic. The child's name is what CaptionOf searches for; change
// both together.
mv::Label& Caption(mv::Engine& engine, mv::GameObject& control, const std::string& text, glm::vec4 colour,
                   mv::TextAnchor alignment, float leftInset) {
    auto& object = Object(engine, &control, control.name + "Text");
    Rect(object, Stretch{leftInset, 4, 12, 4});
    auto* label = object.AddComponent<mv::Label>();
    label->text = text;
    label->fontSize = theme::bodySize;
    label->color = colour;
    label->alignment = alignment;
    label->raycastTarget = false;
    return *label;
}

}  // namespace

mv::GameObject& Panel(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const Place& place,
                      glm::vec4 colour) {
    auto& panel = Object(engine, parent, name);
    Rect(panel, place);
    return Filled(panel, colour);
}

mv::GameObject& Panel(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const Stretch& stretch,
                      glm::vec4 colour) {
    auto& panel = Object(engine, parent, name);
    Rect(panel, stretch);
    return Filled(panel, colour);
}

mv::Label& Text(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const std::string& text,
                const Place& place, int fontSize, glm::vec4 colour, mv::TextAnchor alignment) {
    auto& object = Object(engine, parent, name);
    Rect(object, place);
    auto* label = object.AddComponent<mv::Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = colour;
    label->alignment = alignment;
    label->raycastTarget = false;
    return *label;
}

// Weighs the channels by perceived brightness and ignores alpha. theme::primary comes to about
// 0.33 and gets white text, theme::highlight to about 0.86 and gets dark text.
glm::vec4 CaptionColourOn(glm::vec4 fill) {
    const bool light = fill.r * 0.3f + fill.g * 0.59f + fill.b * 0.11f > 0.6f;
    return light ? theme::text : theme::textOnDark;
}

mv::Button& Button(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const std::string& caption,
                   const Place& place, std::function<void()> onClick, glm::vec4 colour) {
    auto& object = Object(engine, parent, name);
    Place p = place;
    // Raises each side to the minimum target separately: 200 × 50 becomes 200 × 96. The pivot
    // stays put, so the growth spreads around it.
    p.size = glm::max(p.size, glm::vec2(theme::targetSize));
    Rect(object, p);
    Filled(object, colour);
    auto* button = object.AddComponent<mv::Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // Without a caption no label is made, and CaptionOf returns null for this button.
    if (!caption.empty()) {
        Caption(engine, object, caption, CaptionColourOn(colour), mv::TextAnchor::MiddleCenter, 12);
    }
    return *button;
}

mv::InputField& Input(mv::Engine& engine, mv::GameObject* parent, const std::string& name,
                      const std::string& placeholder, const Place& place, bool password) {
    auto& object = Object(engine, parent, name);
    Place p = place;
    p.size.y = std::max(p.size.y, theme::targetSize);
    Rect(object, p);
    Filled(object, theme::field);
    auto* field = object.AddComponent<mv::InputField>();
    field->contentType = password ? mv::ContentType::Password : mv::ContentType::Standard;
    field->textComponent = Caption(engine, object, "", theme::text, mv::TextAnchor::MiddleLeft, 16).ref<mv::Label>();
    if (!placeholder.empty()) {
        auto& hint = Caption(engine, object, placeholder, theme::placeholder, mv::TextAnchor::MiddleLeft, 16);
        // Caption gave the hint the same name as the typed text's label. Renaming it leaves
        // CaptionOf with one match, the typed text.
        hint.gameObject().name = name + "Placeholder";
        field->placeholder = hint.ref<mv::Graphic>();
    }
    return *field;
}

mv::Toggle& Toggle(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const std::string& caption,
                   const Place& place, bool on) {
    auto& object = Object(engine, parent, name);
    Place p = place;
    p.size.y = std::max(p.size.y, theme::targetSize);
    Rect(object, p);
    Filled(object, glm::vec4(1, 1, 1, 0));  // the whole row takes the tap
    // The box spans 8 to 64 units from the row's left edge; the caption's inset of 80 leaves a gap
    // of 16 beside it.
    auto& box = Panel(engine, &object, name + "Box", Place{{0, 0.5f}, {8, 0}, {56, 56}, {0, 0.5f}}, theme::field);
    auto& mark = Panel(engine, &box, name + "Checkmark", Place{{0.5f, 0.5f}, {0, 0}, {36, 36}}, theme::primary);
    auto* toggle = object.AddComponent<mv::Toggle>();
    // The toggle is given the checkmark as its graphic, not the box, so the box is no part of the
    // on or off state.
    toggle->graphic = mark.GetComponent<mv::Image>()->ref<mv::Graphic>();
    toggle->SetIsOnWithoutNotify(on);
    if (!caption.empty()) Caption(engine, object, caption, theme::text, mv::TextAnchor::MiddleLeft, 80);
    return *toggle;
}

mv::Bar& Bar(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const Place& place,
             glm::vec4 fillColour) {
    auto& object = Panel(engine, parent, name, place, theme::track);
    // The fill starts stretched over the whole track; the bar then takes over its rect as the
    // handle, and setSize(0) starts it empty.
    auto& handle = Panel(engine, &object, name + "Fill", Stretch{}, fillColour);
    handle.GetComponent<mv::Image>()->raycastTarget = false;
    auto* bar = object.AddComponent<mv::Bar>();
    bar->handleRect = handle.GetComponent<mv::RectTransform>()->ref<mv::RectTransform>();
    bar->setSize(0.0f);
    return *bar;
}

mv::Image& Picture(mv::Engine& engine, mv::GameObject* parent, const std::string& name, const std::string& sprite,
                   const Place& place, glm::vec4 colour) {
    auto& object = Object(engine, parent, name);
    Rect(object, place);
    auto* image = object.AddComponent<mv::Image>();
    image->sprite = sprite;
    image->color = colour;
    image->preserveAspect = true;
    return *image;
}

// Looks only at direct children and uses the control's present name, so renaming a control after
// it was built makes this return null.
mv::Label* CaptionOf(mv::GameObject& control) {
    for (auto& child : control.transform.children())
        if (child->name == control.name + "Text") return child->GetComponent<mv::Label>();
    return nullptr;
}

}  // namespace moravel::ui
