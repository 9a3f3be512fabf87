// MouseOrbitOldVersion, information side: the list with the sibling-app banner and the
// organelle's description, and the squeeze of the 3D view while it is open.
#include "explorer/legacy/button_row_old_version.h"
#include "explorer/legacy/manager_old_version.h"
#include "explorer/legacy/mouse_orbit_old_version.h"

#include "platform/core/scene_manager.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "shell/google_analytics.h"

#include <algorithm>
#include <cmath>

namespace moravel {

namespace {

constexpr glm::vec4 kFullView{0.0f, 0.0f, 1.0f, 1.0f};
constexpr float kItemInset = 16.0f;  // canvas units between an item and the list's sides

// Stacks an item under the ones before it, as tall as its text needs at the learner's text
// size; returns the new depth.
float Stack(mv::GameObject& item, float depth, float textScale) {
    auto* rect = item.GetComponent<mv::RectTransform>();
    if (!rect) return depth;
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    // Set before rectSize() is read, because the wrapped text's height depends on the final width.
    rect->sizeDelta.x = -kItemInset;
    if (auto* label = item.GetComponentInChildren<mv::Label>(); label && label->wrap) {
        // The same 48 units are kept free across and down: a text 200 high makes the item 248,
        // unless its template is already taller. The floor of 1 keeps the width usable in a very
        // narrow list.
        const float width = std::max(1.0f, rect->rectSize().x - 48.0f);
        const float text = PageTextHeight(label->text, static_cast<float>(label->fontSize) * textScale, width);
        rect->sizeDelta.y = std::max(rect->sizeDelta.y, text + 48.0f);
    }
    rect->setAnchoredPosition({0.0f, -depth});
    // The gap is part of the depth: an item 248 high at depth 0 puts the next one at 264.
    return depth + rect->sizeDelta.y + kItemInset;
}

}  // namespace

std::string MouseOrbitOldVersion::BannerText(int counter) const {
    const int lang = Language();
    if (lang < 0 || lang > 2) return {};
    // 20 and 40 give Talvex, 10 and 30 Fennor. So does 0 give Talvex, the value FillList uses when
    // there is no manager.
    return counter % 20 == 0 ? texts[lang].talvexBanner : texts[lang].fennorBanner;
}

void MouseOrbitOldVersion::ShowInfo(ORGANELA id) {
    LogScreen(GetName(id) + "_info");
    ManagerOldVersion* scene = manager.get();
    // Counted before the early return, so asking again for the organelle already shown still moves
    // the banner counter on.
    if (scene) scene->nClicks += 1;
    showBtnsOnFullScreen = false;
    if (infoOpened && id == lastId) return;
    lastId = id;
    FillList(id);
    // With the view already squeezed only the list's content changes; starting the animation again
    // would make the view jump back to full width.
    if (infoOpened) return;
    infoOpened = true;
    if (auto* panel = infoPanel.get()) panel->SetActive(true);
    TweenViewport(kFullView, SqueezedView(), [this] { ShowFullscreenBtn(); });
}

void MouseOrbitOldVersion::ShowInfoTranslation(ORGANELA id) {
    // Neither counts a request nor moves the view, so the banner's turn is the same after a change
    // of language.
    showBtnsOnFullScreen = false;
    lastId = id;
    FillList(id);
}

void MouseOrbitOldVersion::HideInfo() {
    if (infoOpened) {
        // A squeeze still under way has to end first, or two animations would set the camera's
        // rectangle in turn.
        engine().tweens().StopAll(gameObject());
        TweenViewport(SqueezedView(), kFullView, [this] { ShowBtns(); });
    }
    infoOpened = false;
}

void MouseOrbitOldVersion::ShowBtns() {
    showBtnsOnFullScreen = true;
    // Runs when the view has widened again. If the information was reopened meanwhile, the panel
    // is in use and stays.
    if (!infoOpened)
        if (auto* panel = infoPanel.get()) panel->SetActive(false);
}

bool MouseOrbitOldVersion::InfoOverView() const { return engine().canvas().portrait(); }

glm::vec4 MouseOrbitOldVersion::SqueezedView() const {
    // Upright the view keeps the lower half, (0, 0, 1, 0.5); otherwise it keeps the left 0.6 at
    // full height.
    return InfoOverView() ? glm::vec4(0.0f, 0.0f, 1.0f, 1.0f - kInfoHeight) : glm::vec4(0.0f, 0.0f, kInfoWidth, 1.0f);
}

void MouseOrbitOldVersion::PlaceInfoPanel() {
    mv::GameObject* panel = infoPanel.get();
    auto* rect = panel ? panel->GetComponent<mv::RectTransform>() : nullptr;
    if (!rect) return;
    const bool over = InfoOverView();
    // The exact complement of SqueezedView: the upper half, or the strip from 0.6 to the right
    // edge. Change the two together, or panel and view will overlap or leave a gap.
    rect->anchorMin = over ? glm::vec2(0.0f, 1.0f - kInfoHeight) : glm::vec2(kInfoWidth, 0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    rect->sizeDelta = glm::vec2(0.0f);
    rect->setAnchoredPosition(glm::vec2(0.0f));
}

void MouseOrbitOldVersion::KeepInfoLaidOut() {
    if (!infoOpened) return;
    // FillList notes the canvas size it worked for, so a resize rebuilds the list once and not on
    // each call.
    if (engine().canvas().size() != infoLaidFor_) FillList(lastId);
    // During an animation the rectangle belongs to the tween, and setting it here would cut the
    // movement short.
    if (!viewTweening_) UpdateCamera(SqueezedView());
}

void MouseOrbitOldVersion::UpdateCamera(const glm::vec4& rect) {
    if (mv::Camera* camera = Camera()) camera->rect = rect;
}

void MouseOrbitOldVersion::TweenViewport(const glm::vec4& from, const glm::vec4& to, std::function<void()> done) {
    viewTweening_ = true;
    engine()
        .tweens()
        .Value(gameObject(), from, to, kViewportSeconds, [this](glm::vec4 r) { UpdateCamera(r); })
        .SetEase(mv::Ease::InOutQuad)
        .OnComplete([this, done = std::move(done)] {
            // Cleared before done runs, so from here on KeepInfoLaidOut may set the rectangle
            // again.
            viewTweening_ = false;
            if (done) done();
        });
}

// Rebuilds the list of the current layout: every tenth request starts with a banner.
void MouseOrbitOldVersion::FillList(ORGANELA id) {
    const bool phone = device == "iPhone";
    mv::GameObject* list = (phone ? infoScrollList_iPhone : infoScrollList).get();
    if (!list) return;
    // Placed before any item is stacked, since the items take their width from the panel.
    PlaceInfoPanel();
    infoLaidFor_ = engine().canvas().size();
    auto& scenes = engine().scenes();
    // Iterates over a copy, because destroying a child changes the list's own children.
    for (auto& child : std::vector(list->transform.children())) scenes.DestroyImmediate(*child);

    const ManagerOldVersion* scene = manager.get();
    const int counter = scene ? scene->nClicks : 0;
    const int lang = Language();
    // The table without a suffix belongs to language 1. An unknown language or an id beyond the
    // table leaves the description empty.
    const std::vector<std::string>* table = lang == 0   ? &descriptionsEN
                                            : lang == 1 ? &descriptions
                                            : lang == 2 ? &descriptionsES
                                                        : nullptr;
    const int index = static_cast<int>(id);
    std::string description =
        table && index >= 0 && index < static_cast<int>(table->size()) ? (*table)[index] : std::string();

    float depth = 0.0f;
    auto add = [&](const std::string& templateName, const std::string& text) {
        if (templateName.empty()) return;
        mv::GameObject* item = scenes.Instantiate(templateName, list);
        if (!item) return;
        // The text goes in before Stack, which measures it to find the item's height.
        if (auto* label = item->GetComponentInChildren<mv::Label>()) label->text = text;
        depth = Stack(*item, depth, engine().canvas().textScale);
    };
    if (counter % 10 == 0) {
        const bool talvex = counter % 20 == 0;
        const std::string fennor =
            lang >= 0 && lang <= 2 ? (phone ? fennorItemPrefab_iPhone : fennorItemPrefab)[lang] : std::string();
        add(talvex ? (phone ? talvexItemPrefab_iPhone : talvexItemPrefab) : fennor, BannerText(counter));
    }
    add(phone ? infoItemPrefab_iPhone : infoItemPrefab, description);
    // The content becomes as tall as the stacked items, so the list can scroll to the last of
    // them.
    if (auto* rect = list->GetComponent<mv::RectTransform>()) rect->sizeDelta.y = depth;
}

}  // namespace moravel
