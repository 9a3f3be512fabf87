// The legacy explorer's camera controller, on the orbit rig (the object tagged "Player").
// Camera side (mouse_orbit_old_version.cpp): screen classification, free-look and orbit
// modes, the focus flight. Buttons side (mouse_orbit_old_version_gui.cpp): the row of
// immediate-mode buttons and the help and credits overlays. Information side
// (mouse_orbit_old_version_info.cpp): the information list with its banner and the
// viewport squeeze.
#pragma once

#include "platform/core/object.h"
#include "shell/course_model.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace mv {
class Camera;
}

namespace moravel {

class ManagerOldVersion;

// Texts of the scene in one language: captions of the text buttons and the overlays.
struct OldVersionTexts {
    std::string credits, help, course, fullscreen, language;  // button captions
    std::string helpText, creditsText;                        // overlay texts
    std::string talvexBanner, fennorBanner;                   // banner texts of the list
};

class MouseOrbitOldVersion : public mv::Component {
public:
    // [Camera] -----------------------------------------------------------------------------
    mv::Ref<mv::GameObject> target;  // the pivot
    bool freeLook = true;
    bool PCBuild = true;
    float lastDistance = 10.0f, currentDistance = 10.0f;
    float distance = 10.0f;
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float x = 0.0f, y = 0.0f;
    glm::vec3 lastPos{0.0f}, currentPos{0.0f};
    glm::vec3 lastPos2{0.0f}, currentPos2{0.0f};
    bool isZooming = false;
    float speed = 10.0f;
    float moveCameraSpeed = 2.0f;
    bool canRotate = true;
    float xLimit = 0.58f;  // presses right of this share of the view hold the rig

    std::string device = "iPad";  // "iPhone" or "iPad": which information layout is used
    mv::Ref<ManagerOldVersion> manager;
    float factor = 1.0f;  // button spacing scale
    int btnW = 50;        // button side in pixels

    // [Buttons and overlays] ---------------------------------------------------------------
    std::string skinLoadMOOC, skinCreditsBtn, skinHelpBtn, skinFullscreenBtn;  // plates
    std::array<std::string, 3> skinLangs;                                      // skinEN, skinPT, skinES
    // Icon skins, drawn over skinPlate.
    std::string skinEyeBtn, skinAimBtn, skinGlobeBtn, skinHalfGlobeBtn, skinRulerBtnOn, skinRulerBtnOff;
    std::string skinPlate;
    std::array<std::string, 3> helpTexture, creditsTexture, talvexTexture, fennorTexture;  // by language
    std::string blackAlphaTexture;
    std::array<OldVersionTexts, 3> texts;        // by language
    std::string talvexStorePage;                 // build settings, for this platform
    std::array<std::string, 3> fennorStorePage;  // by language
    mv::Ref<mv::Camera> mainCamera;
    std::string gameScreen = "Desktop";  // "Desktop", "Smartphone" or "Tablet"
    bool showFullscreenBtn = false;
    bool showBtnsOnFullScreen = false;
    bool showHelp = false;
    bool showCredits = false;
    bool canHide = false;
    bool canChangeLang = true;
    int creditsClicks = -1;
    bool promoTalvex = true;  // which promotion the credits show
    // A page's text taller than the screen scrolls, by the wheel, the arrow keys or a drag.
    float pageScroll = 0.0f, pageScrollMax = 0.0f;

    // [Information] ------------------------------------------------------------------------
    bool infoOpened = false;
    mv::Ref<mv::GameObject> infoPanel;  // holds both lists; shown while the information is up
    mv::Ref<mv::GameObject> infoScrollList_iPhone, infoScrollList;  // list contents
    std::string infoItemPrefab_iPhone, talvexItemPrefab_iPhone;     // template names
    std::array<std::string, 3> fennorItemPrefab_iPhone;
    std::string infoItemPrefab, talvexItemPrefab;
    std::array<std::string, 3> fennorItemPrefab;
    std::vector<std::string> descriptions, descriptionsEN, descriptionsES;  // by ORGANELA
    ORGANELA lastId = ORGANELA::NONE;

    static constexpr float kMinDistance = 0.01694896f;
    static constexpr float kMaxDistance = 324.1257f;
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kViewportSeconds = 1.0f;
    static constexpr float kInfoWidth = 0.6f;  // share of the width the 3D view keeps
    // Upright, a column that narrow breaks words, so the information goes over the view
    // instead, across the whole width, taking this share of the height.
    static constexpr float kInfoHeight = 0.5f;

    // [Hooks] ------------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnGUI() override;

    // [Operations] -------------------------------------------------------------------------
    void ShowInfo(ORGANELA id);
    void ShowInfoTranslation(ORGANELA id);
    void HideInfo();
    void UpdateCamera(const glm::vec4& rect);
    // The information lies over the view, full width, rather than beside it.
    bool InfoOverView() const;
    // The view's rectangle while the information is shown (viewport units, from the bottom left).
    glm::vec4 SqueezedView() const;
    void ShowFullscreenBtn() { showFullscreenBtn = true; }
    void ShowBtns();
    void SetCanHide() { canHide = true; }
    void SetCanChangeLang() { canChangeLang = true; }
    void UpdateDist(float v) { distance = v; }
    static float ClampAngle(float angle, float min, float max);
    static std::string GetName(ORGANELA id);
    void FocusFlight(const glm::vec3& where, float initialDist, mv::GameObject& receiver,
                     std::function<void(float)> updateDist);

    // Screen class and button sizes for a screen; dpi ≤ 0 means a desktop.
    struct ScreenClass {
        std::string gameScreen;
        float factor;
        int btnW;
    };
    static ScreenClass ClassifyScreen(int width, int height, float dpi);
    // The banner text for the request counter (Talvex every 20 requests, else Fennor).
    std::string BannerText(int counter) const;

private:
    void DismissOverlays();
    bool ScrollPage();  // true while the pointer drags the page
    void CameraStep();
    void OrbitStep();
    void FreeLookDesktop(float dR);
    void FreeLookTouch(glm::vec2 dP, float dR);
    void DrawButtons();
    void DrawOverlays();
    void FillList(ORGANELA id);
    void PlaceInfoPanel();
    void KeepInfoLaidOut();  // follows a change of the screen while the information is shown
    void TweenViewport(const glm::vec4& from, const glm::vec4& to, std::function<void()> done);
    void OpenPromotedStore();
    int Language() const;
    glm::vec2 pressAt_{0.0f}, dragAt_{0.0f};
    bool dragged_ = false;
    bool viewTweening_ = false;
    glm::vec2 infoLaidFor_{0.0f};  // the canvas size the list was last filled for
    mv::Camera* Camera() const;
    glm::vec3 Viewport(glm::vec2 pixels) const;
};

}  // namespace moravel
