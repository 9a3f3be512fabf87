/*
 * Opens and closes the side menu by switching the cell's controls, shifting the progress bars and
 * sliding the main camera's viewport. Open and Close read the camera's current left edge to decide
 * whether a slide is needed, then hand it to TweenViewport. That starts a coroutine on the cell,
 * and a generation counter lets the newest slide stop older ones.
 */
#include "course/side_menu.h"

#include "course/manager_cell.h"
#include "course/scene_refs.h"
#include "platform/backend/backend.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace moravel {

namespace {

// Quadratic ease-in-out over t in 0..1.
float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }

}  // namespace

float SideMenu::MenuOffset(float screenWidth, float screenHeight) {
    // The choice goes by height over width: 1920x1080 gives 0.5625 and so 0.2, while 1024x768
    // gives 0.75 and so 0.39.
    return screenHeight / screenWidth < 0.74f ? 0.2f : 0.39f;
}

void SideMenu::Open() {
    ManagerCell& c = cell_;
    c.CloseLoginPanel();
    SetShown(c.btnAim, false);
    SetShown(c.menuObj, true);
    SetShown(c.btnFullScreen, true);
    // Slides only from the fully closed position, so a repeated Open does not restart the
    // movement.
    if (auto* cam = mv::Camera::main(c.engine()); cam && cam->rect.x == 0.0f) {
        glm::vec2 screen = c.engine().backend().ScreenSize();
        TweenViewport({0, 0, 1, 1}, {MenuOffset(screen.x, screen.y), 0, 1, 1});
    }
    // Only the left edge moves; the vertical offset is passed back unchanged.
    if (auto* r = c.courseProgressRect.get()) r->setOffsetMin({257.0f, r->offsetMin().y});
    if (auto* r = c.moduleProgressRect.get()) r->transform().localPosition.x = 126.0f;
    SetShown(c.btnMenu, false);
    SetShown(c.accountEntries, false);  // the menu would cut the entries in two
    c.ShowMenuScroll();
}

void SideMenu::Close() {
    ManagerCell& c = cell_;
    SetShown(c.btnAim, true);
    SetShown(c.menuObj, false);
    SetShown(c.btnFullScreen, false);
    glm::vec2 screen = c.engine().backend().ScreenSize();
    float x0 = MenuOffset(screen.x, screen.y);
    if (auto* cam = mv::Camera::main(c.engine()); cam && cam->rect.x == x0) TweenViewport({x0, 0, 1, 1}, {0, 0, 1, 1});
    if (auto* r = c.courseProgressRect.get()) r->setOffsetMin({2.0f, r->offsetMin().y});
    if (auto* r = c.moduleProgressRect.get()) r->transform().localPosition.x = 0.0f;
    SetShown(c.btnMenu, true);
    SetShown(c.accountEntries, true);
}

// Hides the menu object alone; the viewport, the progress bars and the menu button stay as they
// are.
void SideMenu::HidePanel() { SetShown(cell_.menuObj, false); }

void SideMenu::UpdateRect(const glm::vec4& r) {
    if (auto* cam = mv::Camera::main(cell_.engine())) cam->rect = r;
}

// The lambda captures nothing and gets its data as parameters, which are copied into the
// coroutine; captures would vanish with the temporary lambda.
void SideMenu::TweenViewport(const glm::vec4& from, const glm::vec4& to) {
    // A running tween is replaced, so the last request decides where the view ends.
    cell_.StartTask([](SideMenu* self, glm::vec4 a, glm::vec4 b, int generation) -> mv::Task {
        constexpr float duration = 0.5f;
        float elapsed = 0.0f;
        self->cell_.UpdateRect(a);
        while (elapsed < duration) {
            co_await mv::NextFrame{};
            // Checked after each wait and before drawing, so a replaced tween never overwrites the
            // newer one's viewport.
            if (generation != self->tween_) co_return;
            elapsed += self->cell_.engine().time().deltaTime();
            // Clamping makes the last step exactly t = 1, so the view lands on `to`, which the
            // exact comparisons in Open and Close need. At 0.125 s, a quarter of the way, t is
            // 0.125.
            float t = EaseInOutQuad(std::min(elapsed / duration, 1.0f));
            self->cell_.UpdateRect(a + (b - a) * t);
        }
    }(this, from, to, ++tween_));
}

}  // namespace moravel
