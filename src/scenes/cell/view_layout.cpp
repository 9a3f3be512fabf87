// The cell view's layout at a larger text size. The builders size each control for its text;
// here the groups are placed around one another: the top row keeps the menu and the entries,
// the language buttons move under it on the right when they no longer fit beside them, the
// explorer's column and the plate take the left between the top row and the course strip,
// and the module box and buttons the right. On a portrait canvas the entries take a row of
// their own under the menu. The column and the module buttons scroll where they outgrow their
// room. At the authored size the built layout holds as it is.
#include "course/manager_cell.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/rect_transform.h"
#include "scenes/cell/ui.h"
#include "scenes/ui_kit.h"

#include <algorithm>

namespace moravel {

namespace {

using Placement = mv::RectTransform::Placement;

constexpr float kMargin = 16.0f, kGap = 8.0f;
constexpr glm::vec2 kLandscape{1280.0f, 720.0f}, kPortrait{720.0f, 1280.0f};

mv::RectTransform* RectOf(CellUi& ui, const std::string& name) {
    mv::GameObject* object = ui.engine.scenes().FindIncludingInactive(name);
    return object ? object->GetComponent<mv::RectTransform>() : nullptr;
}

// A place by its top-left corner, `x` from the canvas's left and `top` from its top (negative).
Placement TopLeft(float x, float top, glm::vec2 size) { return {{0, 1}, {0, 1}, {0, 1}, size, {x, top}}; }
// The same place held by its top centre: the module box inside its anchor sits at local x 0
// at rest, and the open side menu moves it from there.
Placement TopCentre(float x, float top, glm::vec2 size) {
    return {{0, 1}, {0, 1}, {0.5f, 1}, size, {x + size.x / 2, top}};
}
Placement TopRight(float right, float top, glm::vec2 size) { return {{1, 1}, {1, 1}, {1, 1}, size, {-right, top}}; }
Placement BottomRight(float right, float bottom, glm::vec2 size) {
    return {{1, 0}, {1, 0}, {1, 0}, size, {-right, bottom}};
}

void Set(mv::RectTransform* rect, const Placement& landscape, const Placement& portrait) {
    if (!rect) return;
    rect->anchorMin = landscape.anchorMin;
    rect->anchorMax = landscape.anchorMax;
    rect->pivot = landscape.pivot;
    rect->sizeDelta = landscape.sizeDelta;
    rect->setAnchoredPosition(landscape.anchoredPosition);
    rect->SetPortraitPlacement(portrait);
}

// The button inside an entry's holder follows the holder's size in both orientations.
void FollowHolder(mv::RectTransform* holder) {
    const Placement stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    for (auto& child : holder->gameObject().transform.children())
        if (auto* rect = child->GetComponent<mv::RectTransform>()) Set(rect, stretch, stretch);
}

// How far the open side menu moves the module box right.
constexpr float kMenuShift = 126.0f;

// The module buttons' list with its first two buttons in view.
float TwoButtonsHeight(CellUi& ui) {
    float height = 8.0f;
    for (const char* name : {"OpenContent", "ActivityGate(1)"})
        if (auto* rect = RectOf(ui, name)) height += rect->sizeDelta.y + 8.0f;
    return height;
}

// The module box `width` wide: its longest title with the percentage, over the bar.
float ModuleBoxHeight(CellUi& ui, float width) {
    float height = 84.0f;
    for (const auto& title : ui.cell.moduleTitles)
        height = std::max(height, 40 + ui::EstimatedTextSize(title + ": 100%", ui::Drawn(ui.engine, 24), width - 48).y);
    return height;
}

}  // namespace

void ArrangeForTextSize(CellUi& ui) {
    if (ui::TextScale(ui.engine) <= 1.0f) return;
    mv::RectTransform* menu = RectOf(ui, "btnMenu");
    mv::RectTransform* login = RectOf(ui, "loginPanelObjs[0]");
    mv::RectTransform* signUp = RectOf(ui, "loginPanelObjs[1]");
    mv::RectTransform* column = RectOf(ui, "btnAim");
    mv::RectTransform* plate = RectOf(ui, "infoPanel");
    mv::RectTransform* detail = RectOf(ui, "moduleProgressAnchor");
    mv::RectTransform* buttons = RectOf(ui, "moduleButtons");
    mv::RectTransform* languages[3] = {RectOf(ui, "SelectLanguage(0)"), RectOf(ui, "SelectLanguage(1)"),
                                       RectOf(ui, "SelectLanguage(2)")};
    if (!menu || !login || !signUp || !column || !languages[0] || !languages[1] || !languages[2]) return;
    const glm::vec2 menuSize = menu->sizeDelta, loginSize = login->sizeDelta, signUpSize = signUp->sizeDelta;
    const glm::vec2 language = languages[0]->sizeDelta;
    const float languagesWidth = 3 * language.x + 2 * kGap;
    // The logged-in box takes the entries' place: what lies under the entries lies under it too.
    mv::RectTransform* loggedIn = RectOf(ui, "logoutPanelObjs[0]");
    const LoggedInBoxSizes loggedInSize = MeasureLoggedInBox(ui);
    const float rowHeight = std::max({menuSize.y, loginSize.y, signUpSize.y, language.y});
    const float portraitStripTop = 8 + CourseStripHeight(ui, kPortrait.x - 4);

    // Landscape: menu and entries along the top; the languages beside them, or else in the
    // bottom right corner with the course strip shortened beside them.
    const float loginX = kMargin + menuSize.x + kMargin;
    float signUpX = loginX + loginSize.x + 12, signUpTop = -kMargin;
    float leftTop = -kMargin - rowHeight - kGap;
    if (signUpX + signUpSize.x > kLandscape.x - kMargin) {  // a row of its own
        signUpX = kMargin;
        signUpTop = leftTop;
        leftTop -= signUpSize.y + kGap;
    }
    if (loggedIn) leftTop = std::min(leftTop, -kMargin - loggedInSize.row - kGap);
    const bool languagesBeside =
        signUpTop == -kMargin && signUpX + signUpSize.x + kMargin <= kLandscape.x - kMargin - languagesWidth;
    // The plate and the module buttons share one column on the right, from under the top row
    // down to the languages (or the bottom edge); the strip stops short of it.
    const float rightWidth = std::max(plate ? plate->sizeDelta.x : 0.0f, languagesWidth);
    const float rightLeft = kLandscape.x - kMargin - rightWidth;
    const float stripWidth = rightLeft - kGap - 2;
    const float stripHeight = CourseStripHeight(ui, stripWidth);
    const float stripTop = 8 + stripHeight;
    const float rightBottom = languagesBeside ? 8.0f : 8 + language.y + kGap;
    if (auto* strip = ui.cell.courseProgressRect.get()) {
        strip->anchorMin = {0, 0};
        strip->anchorMax = {1, 0};
        strip->pivot = {0, 0};
        strip->sizeDelta = {stripWidth - kLandscape.x, stripHeight};
        strip->setAnchoredPosition({2, 8});
    }
    // Under the first row (and the logged-in box) when the sign-up entry's row of its own ends
    // short of the column.
    const float rightTop =
        signUpTop != -kMargin && !languagesBeside && std::max(loginX + loginSize.x, kMargin + signUpSize.x) + kGap <= rightLeft
            ? std::min(-kMargin - rowHeight - kGap, loggedIn ? -kMargin - loggedInSize.row - kGap : 0.0f)
            : leftTop;

    // Portrait: menu and languages along the top, the entries on the row under them; the
    // sign-up entry goes under the login one when the two do not fit side by side.
    const float portraitRow = -kMargin - rowHeight - kGap;
    float portraitSignUpX = kMargin + loginSize.x + 12, portraitSignUpTop = portraitRow;
    if (portraitSignUpX + signUpSize.x > kPortrait.x - kMargin) {
        portraitSignUpX = kMargin;
        portraitSignUpTop = portraitRow - loginSize.y - kGap;
    }
    const float portraitTop = std::min({portraitSignUpTop - signUpSize.y, portraitRow - loginSize.y,
                                        portraitRow - (loggedIn ? loggedInSize.portraitHeight : 0)}) -
                              kGap;

    Set(menu, TopLeft(kMargin, -kMargin, menuSize), TopLeft(kMargin, -kMargin, menuSize));
    Set(login, TopLeft(loginX, -kMargin, loginSize), TopLeft(kMargin, portraitRow, loginSize));
    Set(signUp, TopLeft(signUpX, signUpTop, signUpSize), TopLeft(portraitSignUpX, portraitSignUpTop, signUpSize));
    for (auto* holder : {menu, login, signUp}) FollowHolder(holder);
    if (loggedIn)
        Set(loggedIn, TopLeft(loginX, -kMargin, {kLandscape.x - kMargin - loginX, loggedInSize.row}),
            TopLeft(kMargin, portraitRow, {kPortrait.x - 2 * kMargin, loggedInSize.portraitHeight}));
    for (int i = 0; i < 3; ++i) {
        const float right = kMargin + static_cast<float>(2 - i) * (language.x + kGap);
        Set(languages[i], languagesBeside ? TopRight(right, -kMargin, language) : BottomRight(right, 8, language),
            TopRight(right, -kMargin, language));
    }

    // Landscape: the column and the plate on the left down to the strip, the module box and
    // buttons on the right. Portrait: the column and the module box under the entries, down
    // to the plate, which keeps its place above the module buttons and the strip.
    const float columnWidth = column->sizeDelta.x;
    const float besideColumn = kMargin + columnWidth + kMargin;
    // The plate's top comes down, when it must, to stay under the module box.
    constexpr float portraitPlateBottom = 312.0f;
    const float detailBottom = kPortrait.y + portraitTop - (detail ? detail->sizeDelta.y : 0.0f);
    const float portraitPlateTop = std::min(portraitPlateBottom + 368.0f, detailBottom - kGap);
    const float portraitPlateHeight = portraitPlateTop - portraitPlateBottom;
    Set(column, TopLeft(kMargin, leftTop, {columnWidth, kLandscape.y + leftTop - stripTop - kGap}),
        TopLeft(kMargin, portraitTop, {columnWidth, kPortrait.y + portraitTop - portraitPlateTop - kGap}));
    // Landscape: the module buttons keep the foot of the right column with room for their
    // first two, the plate the rest above them; the module box takes the top of the middle,
    // where the open side menu's shift keeps it clear of the column, and leaves the view
    // under it to the focused organelle.
    const float rightHeight = kLandscape.y + rightTop - rightBottom;
    const float buttonsHeight = TwoButtonsHeight(ui);
    if (plate)
        Set(plate, TopRight(kMargin, rightTop, {rightWidth, rightHeight - buttonsHeight - kGap}),
            {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {688, portraitPlateHeight}, {0, portraitPlateBottom}});
    if (detail) {
        const glm::vec2 size = detail->sizeDelta;
        const float width = rightLeft - kMargin - kMenuShift - besideColumn;
        Set(detail, TopCentre(besideColumn, leftTop, {width, ModuleBoxHeight(ui, width)}),
            TopCentre(besideColumn, portraitTop, {std::min(size.x, kPortrait.x - kMargin - besideColumn), size.y}));
    }
    if (buttons) {
        const float bottom = portraitStripTop + kGap;
        Set(buttons, BottomRight(kMargin, rightBottom, {rightWidth, buttonsHeight}),
            {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {688, portraitPlateBottom - kGap - bottom}, {0, bottom}});
    }
}

}  // namespace moravel
