/*
 * Estimates the room that texts need at the learner's text size and builds scrolling areas for
 * what may not fit. Sizes come from character counts and an assumed advance, not from measured
 * glyphs. At a text scale of 1 or less the button size and head height given by the caller are
 * returned unchanged.
 */
#include "scenes/text_fit.h"

#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"

#include <algorithm>
#include <sstream>

namespace moravel::ui {

namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "célula" is 7 bytes but
// counts as 6, so accented words aren't taken as wider than they are.
std::size_t Characters(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

// With `authored` set, `least` is returned unmeasured at the authored text size; without it the
// texts are measured at any scale. The result is never below `least`, even when all texts are
// empty.
float FitHeight(mv::Engine& engine, const std::vector<std::string>& texts, int fontSize, float width, float least,
                bool authored) {
    float height = least;
    if (authored && TextScale(engine) <= 1.0f) return height;
    for (const auto& text : texts)
        if (!text.empty()) height = std::max(height, EstimatedTextHeight(text, Drawn(engine, fontSize), width));
    return height;
}

float WordWidth(mv::Engine& engine, const std::vector<std::string>& texts, int fontSize, bool bold) {
    std::size_t longest = 0;
    for (const auto& text : texts) {
        std::istringstream words(text);
        std::string word;
        while (words >> word) longest = std::max(longest, Characters(word));
    }
    // The same advance the height estimate takes for a character.
    const float advance = (bold ? 0.75f : 0.66f) * static_cast<float>(Drawn(engine, fontSize));
    return static_cast<float>(longest) * advance;
}

// Wide enough for the longest word, then tall enough for the captions wrapped at that width. With
// a 10-letter word drawn at size 40, the word takes 10 × 0.66 × 40 = 264, so the button is at
// least 296 wide and its text has 272. `most` wins over `least.x` if they conflict.
glm::vec2 ButtonSize(mv::Engine& engine, const std::vector<std::string>& captions, glm::vec2 least, float most) {
    if (TextScale(engine) <= 1.0f) return least;
    // The caption's insets are 12 on each side; 8 more keep it off the edges.
    const float width = std::min(most, std::max(least.x, WordWidth(engine, captions, theme::bodySize) + 32));
    return {width, std::max(least.y, FitHeight(engine, captions, theme::bodySize, width - 24) + 8)};
}

void Put(mv::GameObject& object, const Places& places) {
    Rect(object, places.wide);
    Portrait(object, places.tall);
}

float HeadHeight(mv::Engine& engine, mv::GameObject& panel, float least) {
    float bottom = least;
    if (TextScale(engine) <= 1.0f) return bottom;
    for (const auto& child : panel.transform.children())
        if (auto* rect = child->GetComponent<mv::RectTransform>(); rect && rect->anchorMin.y == 1.0f)
            bottom = std::max(bottom, -rect->anchoredPosition().y + rect->sizeDelta.y * (1.0f - rect->pivot.y) + 8);
    return bottom;
}

ScrollArea Scroll(mv::Engine& engine, mv::GameObject& parent, const std::string& name, const Stretch& stretch,
                  glm::vec2 size, bool hitArea) {
    auto& viewport = Object(engine, &parent, name);
    Rect(viewport, stretch);
    auto* list = viewport.AddComponent<mv::ScrollList>();
    if (hitArea) viewport.AddComponent<mv::Image>()->color = glm::vec4(0.0f);
    auto& content = Object(engine, &viewport, name + "Content");
    // Anchor and pivot are both at the top centre, so content that gets taller grows downwards and
    // its first row stays in place.
    list->content = Rect(content, Place{{0.5f, 1.0f}, {0, 0}, size, {0.5f, 1.0f}}).ref<mv::RectTransform>();
    return {viewport, *list, content};
}

}  // namespace moravel::ui
