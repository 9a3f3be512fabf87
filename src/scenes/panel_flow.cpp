#include "scenes/panel_flow.h"

#include "platform/core/object.h"
#include "platform/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/utf8.h"

#include <algorithm>
#include <cmath>

namespace moravel::flow {

namespace {

// A kit button's caption sits 12 units in from either side and 4 from the top and bottom.
constexpr float kCaptionInsetX = 24.0f, kCaptionInsetY = 8.0f;
// An answer button's own caption label, stretched over it.
constexpr float kAnswerInsetX = 15.0f, kAnswerInsetY = 3.0f;

struct Placed {
    mv::GameObject* object;
    float x, y, width, height;
};

// A row's pieces at `inner`: side by side while none needs more lines at its share of the
// width than across the whole, else one under the other. Appends them from `y` down (or up,
// for the foot) and returns the rows' height.
float Arrange(const Row& row, float inner, float gap, float y, std::vector<Placed>& out) {
    if (row.pieces.size() > 1) {
        float fixed = 0.0f;
        int shares = 0;
        for (const auto& p : row.pieces) {
            fixed += p.width;
            shares += p.width > 0.0f ? 0 : 1;
        }
        const float gaps = gap * static_cast<float>(row.pieces.size() - 1);
        const float each = (inner - fixed - gaps) / static_cast<float>(std::max(shares, 1));
        auto widthOf = [each](const Piece& p) { return p.width > 0.0f ? p.width : each; };
        bool fits = row.together;
        if (!fits) {
            fits = true;
            for (const auto& p : row.pieces) fits = fits && p.height(widthOf(p)) <= p.height(inner) + 0.5f;
        }
        if (fits) {
            float tallest = 0.0f;
            for (const auto& p : row.pieces) tallest = std::max(tallest, p.height(widthOf(p)));
            float x = -inner * 0.5f;
            for (const auto& p : row.pieces) {
                out.push_back({p.object, x + widthOf(p) * 0.5f, y, widthOf(p), tallest});
                x += widthOf(p) + gap;
            }
            return tallest;
        }
    }
    float used = 0.0f;
    for (const auto& p : row.pieces) {
        const float h = p.height(inner);
        out.push_back({p.object, 0.0f, y + used, inner, h});
        used += h + gap;
    }
    return std::max(0.0f, used - gap);
}

float ArrangeAll(const std::vector<Row>& rows, float inner, float gap, std::vector<Placed>& out) {
    float y = 0.0f;
    for (const auto& row : rows) y += Arrange(row, inner, gap, y, out) + gap;
    return rows.empty() ? 0.0f : y - gap;
}

struct Plan {
    std::vector<Placed> head, body, footPieces;
    float headSpan = 0, footSpan = 0, bodyHeight = 0, view = 0, height = 0, foot = 0, inner = 0;
};

Plan Measure(const Stack& s, const Frame& f, float footMin) {
    Plan p;
    p.inner = f.width - 2 * s.side;
    const float head = ArrangeAll(s.head, p.inner, s.gap, p.head);
    p.foot = std::max(footMin, ArrangeAll(s.foot, p.inner, s.gap, p.footPieces));
    p.bodyHeight = ArrangeAll(s.body, p.inner, s.gap, p.body);
    p.headSpan = s.top + (s.head.empty() ? 0.0f : head + s.gap);
    p.footSpan = s.bottom + (p.foot > 0 ? p.foot + s.gap : 0.0f);
    const float room = std::max(0.0f, f.maxHeight - p.headSpan - p.footSpan);
    p.view = std::min(p.bodyHeight, room);
    p.height = p.headSpan + p.view + p.footSpan;
    return p;
}

void PutFromTop(const Placed& at, float top, bool portrait) {
    Put(*at.object, ui::Place{{0.5f, 1}, {at.x, -(top + at.y)}, {at.width, at.height}, {0.5f, 1}}, portrait);
}

}  // namespace

bool Large(mv::Engine& engine) { return ui::TextScale(engine) > 1.0f; }

float TextHeight(mv::Engine& engine, const std::vector<std::string>& texts, int size, float width, bool bold) {
    float h = 0.0f;
    for (const auto& t : texts) h = std::max(h, ui::EstimatedTextHeight(t, ui::Drawn(engine, size), width, bold));
    return h;
}

float CaptionWidth(mv::Engine& engine, const std::string& caption, int size) {
    // The estimate's advance, generous for wide letters, and a little slack for the last one.
    const float letters = static_cast<float>(mv::DecodeUtf8(caption).size());
    return 0.66f * static_cast<float>(ui::Drawn(engine, size)) * (letters + 1.0f) + kCaptionInsetX;
}

float ButtonHeight(mv::Engine& engine, const std::string& caption, int size, float width) {
    return std::max(ui::theme::targetSize, TextHeight(engine, {caption}, size, width - kCaptionInsetX) + kCaptionInsetY);
}

void Put(mv::GameObject& object, const ui::Place& place, bool portrait) {
    if (portrait) ui::Portrait(object, place);
    else ui::Rect(object, place);
}

Piece TextPiece(mv::Engine& engine, mv::Label& label, std::vector<std::string> texts, float minHeight) {
    label.wrap = true;
    mv::Engine* e = &engine;
    const int size = label.fontSize;
    const bool bold = label.bold;
    return {&label.gameObject(), [e, texts = std::move(texts), size, bold, minHeight](float width) {
                return std::max(minHeight, TextHeight(*e, texts, size, width, bold));
            }};
}

Piece ButtonPiece(mv::Engine& engine, mv::GameObject& button, float minHeight) {
    mv::Engine* e = &engine;
    const mv::Label* caption = ui::CaptionOf(button);
    const std::string text = caption ? caption->text : std::string();
    const int size = caption ? caption->fontSize : ui::theme::bodySize;
    if (auto* label = ui::CaptionOf(button)) label->wrap = true;
    return {&button, [e, text, size, minHeight](float width) {
                return std::max(minHeight, ButtonHeight(*e, text, size, width));
            }};
}

Piece AnswerPiece(mv::Engine& engine, mv::GameObject& button, mv::Label& caption, std::vector<std::string> captions) {
    const ui::Stretch inside{kAnswerInsetX, kAnswerInsetY, kAnswerInsetX, kAnswerInsetY};
    ui::Rect(caption.gameObject(), inside);
    ui::Portrait(caption.gameObject(), inside);
    caption.wrap = true;
    mv::Engine* e = &engine;
    const int size = caption.fontSize;
    return {&button, [e, captions = std::move(captions), size](float width) {
                return std::max(ui::theme::targetSize,
                                TextHeight(*e, captions, size, width - 2 * kAnswerInsetX) + 2 * kAnswerInsetY);
            }};
}

Result LayOut(mv::Engine& engine, Stack& stack, const Frame& landscape, const Frame& portrait) {
    const Plan plans[] = {Measure(stack, landscape, stack.footMin.x), Measure(stack, portrait, stack.footMin.y)};
    const Frame* frames[] = {&landscape, &portrait};
    // The body scrolls in both orientations when either needs it: the pieces have one parent.
    const bool scrolls = std::any_of(std::begin(plans), std::end(plans),
                                     [](const Plan& p) { return p.view + 0.5f < p.bodyHeight; });
    // Kept in its authored place in landscape: a scroll view there lies over the whole panel,
    // so the pieces keep their places in it and it never scrolls.
    const bool both = !stack.portraitOnly;
    mv::GameObject* content = nullptr;
    mv::GameObject* view = nullptr;
    // Laid out again (a page whose texts changed): the scroll view built the first time stays.
    for (const auto& child : stack.panel->transform.children())
        if (child->name == stack.panel->name + ".scroll" && !child->transform.children().empty()) {
            view = child.get();
            content = child->transform.children().front().get();
        }
    if (view) {
        for (const auto& row : stack.body)
            for (const auto& piece : row.pieces) piece.object->transform.SetParent(content, false);
    } else if (scrolls) {
        view = &ui::Object(engine, stack.panel, stack.panel->name + ".scroll");
        ui::Rect(*view, ui::Place{});
        auto* list = view->AddComponent<mv::ScrollList>();
        // An invisible hit area, so a drag or the wheel anywhere over the texts scrolls them;
        // none where the view lies over the whole authored panel, whose controls it would cover.
        if (both) view->AddComponent<mv::Image>()->color = glm::vec4(0.0f);
        content = &ui::Object(engine, view, stack.panel->name + ".scrollContent");
        list->content = ui::Rect(*content, ui::Place{}).ref<mv::RectTransform>();
        if (!both) {
            ui::Rect(*view, ui::Stretch{});
            ui::Rect(*content, ui::Stretch{});
        }
        for (const auto& row : stack.body)
            for (const auto& piece : row.pieces) piece.object->transform.SetParent(content, false);
    }
    for (int o = both ? 0 : 1; o < 2; ++o) {
        const bool isPortrait = o == 1;
        const Plan& p = plans[o];
        const Frame& f = *frames[o];
        Put(*stack.panel, ui::Place{f.anchor, f.position, {f.width, p.height}, f.pivot}, isPortrait);
        for (const auto& at : p.head) PutFromTop(at, stack.top, isPortrait);
        for (const auto& at : p.footPieces)  // the foot's rows from its top, which is `foot` above the bottom inset
            Put(*at.object,
                ui::Place{{0.5f, 0}, {at.x, stack.bottom + p.foot - at.y - at.height}, {at.width, at.height}, {0.5f, 0}},
                isPortrait);
        if (view) {
            Put(*view, ui::Place{{0.5f, 1}, {0, -p.headSpan}, {p.inner, p.view}, {0.5f, 1}}, isPortrait);
            Put(*content, ui::Place{{0.5f, 1}, {0, 0}, {p.inner, p.bodyHeight}, {0.5f, 1}}, isPortrait);
            for (const auto& at : p.body) PutFromTop(at, 0.0f, isPortrait);
        } else {
            for (const auto& at : p.body) PutFromTop(at, p.headSpan, isPortrait);
        }
    }
    return {{plans[0].height, plans[0].foot, plans[0].inner}, {plans[1].height, plans[1].foot, plans[1].inner}};
}

Piece NestedPiece(mv::Engine& engine, Stack stack, glm::vec2 widths) {
    constexpr float kUnbounded = 100000.0f;
    const Result laid = LayOut(engine, stack, {{0.5f, 1}, {0.5f, 1}, {0, 0}, widths.x, kUnbounded},
                               {{0.5f, 1}, {0.5f, 1}, {0, 0}, widths.y, kUnbounded});
    const glm::vec2 heights{laid.landscape.height, laid.portrait.height};
    return {stack.panel, [widths, heights](float width) {
                return std::abs(width - widths.x) <= std::abs(width - widths.y) ? heights.x : heights.y;
            }};
}

void LayOutAtFoot(mv::Engine& engine, Stack& stack, float width, float portraitWidth, glm::vec2 hudHeights) {
    LayOut(engine, stack, {{0.5f, 0}, {0.5f, 0}, {0, 16}, width, kLandscapeHeight - 16 - hudHeights.x - 8},
           {{0.5f, 0}, {0.5f, 0}, {0, 16}, portraitWidth, kPortraitHeight - 16 - hudHeights.y - 8});
}

Result LayOutCard(mv::Engine& engine, mv::GameObject& card, mv::Label* title, std::vector<Row> body,
                  std::vector<Row> foot, float width, bool portraitOnly, glm::vec2 footMin) {
    Stack stack;
    stack.panel = &card;
    stack.portraitOnly = portraitOnly;
    // The title scrolls with the texts: on a short screen it may take several lines.
    if (title) stack.body.push_back({{TextPiece(engine, *title, {title->text}, 60.0f)}});
    for (auto& row : body) stack.body.push_back(std::move(row));
    stack.foot = std::move(foot);
    stack.footMin = footMin;
    // Centred in the screen below the pause and quit buttons, which stay above it.
    const glm::vec2 at{0.0f, -kControlsRow * 0.5f};
    return LayOut(engine, stack, {{0.5f, 0.5f}, {0.5f, 0.5f}, at, width, kLandscapeHeight - kControlsRow - 16},
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, at, std::min(width, kPortraitCardWidth), kPortraitHeight - kControlsRow - 16});
}

}  // namespace moravel::flow
