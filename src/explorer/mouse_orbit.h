// The cell scene's camera controller, on the orbit rig (the object tagged "Player"). Camera
// side (mouse_orbit.cpp): free-look and orbit modes, drags, pans, pinches, keyboard zoom,
// the focus flight, the mode button and the hand-over restore from the assessment scene.
// Keyboard side (mouse_orbit_keys.cpp): arrows orbit, + and − zoom, O moves the focus to the
// next organelle (Shift+O the previous) and Return opens the focused organelle's content.
// Information side (mouse_orbit_info.cpp): organelle and module buttons, ruler and half
// buttons, the course menu entries, and the help and credits overlays.
#pragma once

#include "platform/core/object.h"
#include "shell/course_model.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mv {
class Camera;
class Image;
class Label;
class RectTransform;
class ScrollList;
}  // namespace mv

namespace moravel {

class ExplorerHost;
class FocusOrganele;

// What the information plate says about an organelle, in the scene's language.
struct OrganelleInfo {
    std::string name;
    std::string description;
    std::string measure;
    std::string facts;        // number per cell, where abundant, named parts (rich text)
    float textHeight = 0.0f;  // of the plate's title and text (description, measure, facts), canvas units
    // Of this name alone, where the text follows right under it; 0: the title's box keeps the
    // height built for the longest name.
    float titleHeight = 0.0f;
};

class MouseOrbit : public mv::Component {
public:
    // [Camera] -----------------------------------------------------------------------------
    mv::Ref<mv::GameObject> panelBlock;
    mv::Ref<ExplorerHost> manager;  // the course shell hosting the explorer
    bool freeLook = true;
    bool PCBuild = true;
    mv::Ref<mv::GameObject> target;  // the pivot
    float lastDistance = 10.0f;
    float currentDistance = 10.0f;
    float distance = 10.0f;
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float x = 0.0f;
    float y = 0.0f;
    glm::vec3 lastPos{0.0f}, currentPos{0.0f};
    glm::vec3 lastPos2{0.0f}, currentPos2{0.0f};
    bool isZooming = false;
    float speed = 10.0f;
    float moveCameraSpeed = 2.0f;
    bool yCanDecrease = true;
    bool yCanIncrease = true;
    bool enableRotation = true;
    bool canRotate = true;
    float xLimit = 0.58f;
    bool infoOpened = false;
    mv::Ref<mv::Image> movementModeIcon;
    std::string eyeSprite, aimSprite;
    mv::Ref<mv::GameObject> moduleButtons;
    mv::Ref<mv::Image> rulerBtnIcon, halfBtnIcon;
    // Panels over the 3D view, counted while shown; the plate and the module buttons count
    // whenever an organelle is focused, as they come with the focus. The orbit frames the
    // focused organelle in the largest part of the view they leave free.
    std::vector<mv::Ref<mv::RectTransform>> viewCovers;

    // [Information] ------------------------------------------------------------------------
    std::vector<std::string> helpTexture, helpTextureForPC, creditsTexture;
    std::string blackAlphaTexture;
    bool showHelp = false;
    bool showCredits = false;
    std::array<std::string, 2> halfBtnSprite;               // 0 whole model, 1 half model
    std::array<std::string, 2> rulerBtnSprite;              // 0 marks hidden, 1 marks shown
    std::vector<mv::Ref<FocusOrganele>> standardOrganeles;  // by MODULE value; may be empty
    std::vector<mv::Ref<FocusOrganele>> organelles;         // whole models by ORGANELA value
    // The plate naming the focused organelle (with the sibling-app banner); optional.
    mv::Ref<mv::GameObject> infoPanel;
    mv::Ref<mv::Label> infoTitle, infoText;
    mv::Ref<mv::ScrollList> infoScroll;        // holds infoText
    std::vector<OrganelleInfo> organelleInfo;  // by ORGANELA value
    // Live pictures of the help and credits screens, shown with the overlays; optional.
    mv::Ref<mv::GameObject> helpPanel, creditsPanel;

    // Orbit radius bounds.
    static constexpr float kMinDistance = 0.01694896f;
    static constexpr float kMaxDistance = 324.1257f;
    static constexpr float kFlightSeconds = 1.0f;
    // Keyboard orbit, degrees per second about the pivot.
    static constexpr float kKeyYawSpeed = 90.0f;
    static constexpr float kKeyPitchSpeed = 60.0f;

    // [Hooks] ------------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnGUI() override;

    // [Camera operations] ------------------------------------------------------------------
    void UpdateDist(float v) { distance = v; }
    static float ClampAngle(float angle, float min, float max);
    void ChangeMovementMode();
    void HideInfo();
    void HideOrganeleButtons();
    static std::string GetName(ORGANELA id);
    // Carries the camera from where it is to orbit the organelle at its initialDist. The
    // distance steps go to `updateDist`, whose tween lives as long as `receiver`.
    void FocusFlight(FocusOrganele& organelle, mv::GameObject& receiver, std::function<void(float)> updateDist);
    // The part of the view, in screen pixels, that no panel covers while an organelle is
    // focused, and the orbit distance that shows the organelle whole inside it (never nearer
    // than its initialDist).
    glm::vec4 FreeViewRect() const;
    float FramedDistance(FocusOrganele& organelle) const;

    // [Information operations] -------------------------------------------------------------
    void ShowInfo(ORGANELA id, int idModule);
    void ShowOrganeleButtons();
    void ShowModuleButtons();
    void SelectedMenuItem(int index);
    // A menu row naming one organelle: flies to it, cutting the nucleus open first for the
    // parts inside it.
    void SelectedOrganelle(ORGANELA id);
    void ToggleMeasures();
    void ShowOtherModel();
    void ShowHelp();
    void ShowCredits();

private:
    void RestoreHandOver();
    void DismissOverlays();
    void CameraStep();
    void SamplePointer(bool overUi, float& dR, glm::vec2& dP);
    void FreeLookDesktop(bool overUi, float dR);
    void FreeLookTouch(bool overUi, glm::vec2 dP, float dR);
    void OrbitStep(bool overUi);
    void KeyboardStep();
    void FocusNextOrganelle(int direction);
    glm::vec3 Viewport(glm::vec2 pixels) const;
    mv::Camera* MainCamera() const;
    FocusOrganele* Focused() const;
    glm::vec2 FramingOffset() const;  // camera shift per unit of orbit distance

    // The last free rectangle, kept while the covers and the view stay where they were.
    mutable std::vector<glm::vec4> coverRects_;
    mutable glm::vec4 viewRect_{0.0f}, freeRect_{0.0f};

    bool sampledLastFrame_ = false;  // the pointer was sampled (not over a widget) last frame
    // A press while help or credits are shown: its release closes them unless the pointer
    // travelled from where it went down, which scrolls them instead.
    struct OverlayPress {
        glm::vec2 at{0.0f};
        bool travelled = false;
    };
    std::optional<OverlayPress> overlayPress_;
};

}  // namespace moravel
