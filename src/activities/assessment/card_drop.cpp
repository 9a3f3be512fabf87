/*
 * Turns a press on a card and a release over the question label into a choice in the game. Update
 * remembers the pressed card's index in `held_` across frames and passes it to
 * Game::ChooseMemoryAlternative on release, so `cards` must be in the order the game expects.
 */
#include "activities/assessment/card_drop.h"

#include "activities/assessment/game.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace moravel {

namespace {

// The rectangle is x, y, width, height, and its edges count as inside.
bool Contains(const glm::vec4& rect, glm::vec2 p) {
    return p.x >= rect.x && p.y >= rect.y && p.x <= rect.x + rect.z && p.y <= rect.y + rect.w;
}

}  // namespace

void CardDrop::Update() {
    auto& input = engine().input();
    auto& canvas = engine().canvas();
    const glm::vec2 pointer = input.mousePosition();
    if (input.GetMouseButtonDown(0)) {
        held_ = -1;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            auto* card = cards[i].get();
            auto* rect = card ? card->gameObject().GetComponent<mv::RectTransform>() : nullptr;
            // Cards of a hidden panel can't be lifted. Where two cards overlap, the later one in
            // the list wins, since the loop doesn't stop at the first hit.
            if (rect && card->gameObject().activeInHierarchy() && Contains(canvas.ScreenRect(*rect), pointer))
                held_ = static_cast<int>(i);
        }
    }
    if (input.GetMouseButtonUp(0) && held_ >= 0) {
        const int card = held_;
        // Cleared before the target test, so a release anywhere ends the drag.
        held_ = -1;
        auto* label = target.get();
        if (label && game && Contains(canvas.ScreenRect(*label), pointer)) game->ChooseMemoryAlternative(card);
    }
}

}  // namespace moravel
