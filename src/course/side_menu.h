// The cell scene's side menu: opening it squeezes the 3D view aside with a tween of the main
// camera's viewport, closing it brings the view back.
#pragma once

#include <glm/glm.hpp>

namespace moravel {

class ManagerCell;

class SideMenu {
public:
    explicit SideMenu(ManagerCell& cell) : cell_(cell) {}

    void Open();
    void Close();
    void HidePanel();
    void UpdateRect(const glm::vec4& r);  // x, y, width, height of the main camera's viewport

    // The viewport's left edge while the menu is open, for a screen size.
    static float MenuOffset(float screenWidth, float screenHeight);

private:
    void TweenViewport(const glm::vec4& from, const glm::vec4& to);

    ManagerCell& cell_;
    int tween_ = 0;  // generation of the running viewport tween
};

}  // namespace moravel
