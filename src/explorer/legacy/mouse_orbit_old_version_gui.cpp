// MouseOrbitOldVersion, buttons side: the immediate-mode button row over the 3D view, the
// help and credits overlays and their dismissal.
#include "explorer/legacy/focus_organele_old_version.h"
#include "explorer/legacy/manager_old_version.h"
#include "explorer/legacy/mouse_orbit_old_version.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/io/prefs.h"
#include "platform/io/url_opener.h"
#include "platform/ui/gui.h"
#include "shell/google_analytics.h"
#include "shell/language.h"
#include "shell/pref_keys.h"

namespace moravel {

namespace {

// Width of the portrait help and credits pictures at full screen height.
constexpr float kPictureAspect = 0.5208333f;
constexpr float kOverlayDelay = 0.1f;

template <class T, size_t N>
const T* At(const std::array<T, N>& items, int index) {
    return index >= 0 && index < static_cast<int>(N) ? &items[index] : nullptr;
}

}  // namespace

// [Overlay dismissal] ---------------------------------------------------------------------------

void MouseOrbitOldVersion::DismissOverlays() {
    auto& input = engine().input();
    const bool released = input.GetMouseButtonUp(0);
    const bool escape = input.GetKeyDown("escape");  // the keyboard's way out, never onto the promotion
    if (canHide && showHelp && (released || escape)) {
        showHelp = false;
        canHide = false;
    }
    if (showCredits && canHide && (released || escape)) {
        const float w = static_cast<float>(engine().gui().screenHeight()) * kPictureAspect;
        const bool onPromotion = released && engine().gui().pointer().x >= w;
        Invoke("SetCanChangeLang", kOverlayDelay, [this] { SetCanChangeLang(); });
        showCredits = false;
        canHide = false;
        if (onPromotion) OpenPromotedStore();
    }
}

void MouseOrbitOldVersion::OpenPromotedStore() {
    if (auto* scene = manager.get()) scene->SendTalvexBannerClick("Credits");
    if (promoTalvex) {
        engine().urls().Open(talvexStorePage);
        LogScreen("Clicked Credits Ad: Talvex");
        return;
    }
    LogScreen("Clicked Credits Ad: Fennor");
    if (const std::string* page = At(fennorStorePage, Language()); page && !page->empty()) engine().urls().Open(*page);
}

// [Buttons] -------------------------------------------------------------------------------------

void MouseOrbitOldVersion::OnGUI() {
    DrawButtons();
    DrawOverlays();
}

void MouseOrbitOldVersion::DrawButtons() {
    auto& gui = engine().gui();
    const float W = static_cast<float>(gui.screenWidth()), H = static_cast<float>(gui.screenHeight());
    const float f = factor, b = static_cast<float>(btnW);
    const int lang = Language();
    const OldVersionTexts* t = At(texts, lang);
    static const OldVersionTexts none;
    if (!t) t = &none;
    mv::GUIStyle style = gui.skin.button;
    style.fontSize = std::max(10, btnW / 5);
    style.wordWrap = false;
    auto button = [&](float x, float y, const std::string& skin, const std::string& caption) {
        mv::GUIStyle s = style;
        s.normal.background = skin;
        return gui.Button({x, y, b, b}, caption, s);
    };
    auto icon = [&](float x, float y, const std::string& skin) {
        mv::GUIStyle s = style;
        s.normal.background = skinPlate;
        return gui.Button({x, y, b, b}, mv::GUIContent::Image(skin), s);
    };
    const float row = H - b - 5 * f;

    if (button(10 * f, row, skinCreditsBtn, t->credits) && !canHide) {
        showFullscreenBtn = false;
        canChangeLang = false;
        HideInfo();
        Invoke("SetCanHide", kOverlayDelay, [this] { SetCanHide(); });
        showCredits = true;
        promoTalvex = creditsClicks % 2 != 0;
        creditsClicks += 1;
        LogScreen("Credits_Screen");
    }
    const std::string* langSkin = At(skinLangs, lang);
    if (button(20 * f + b, row, langSkin ? *langSkin : std::string(), t->language) && canChangeLang && !canHide) {
        ManagerOldVersion* scene = manager.get();
        if (scene) {
            scene->language = (scene->language + 1) % 3;
            static const char* names[] = {"ChangedLangTo_EN", "ChangedLangTo_PT", "ChangedLangTo_ES"};
            if (scene->language >= 0) LogScreen(names[scene->language]);
        }
        if (infoOpened) ShowInfoTranslation(lastId);
    }
    if (button(30 * f + 2 * b, row, skinHelpBtn, t->help) && !canHide) {
        Invoke("SetCanHide", kOverlayDelay, [this] { SetCanHide(); });
        showHelp = true;
        LogScreen("Help_Screen");
    }
    if (button(40 * f + 3 * b, row, skinLoadMOOC, t->course)) {
        const int stored = engine().prefs().GetInt(keys::language, 0);
        const int cell = CellSceneIndex(stored);
        if (cell >= 0) {
            engine().prefs().SetInt(keys::LoadLevel, cell);
            engine().scenes().LoadScene(cell);
        }
    }

    ManagerOldVersion* scene = manager.get();
    if (!showCredits) {
        if (freeLook) {
            if (icon(10 * f, 10 * f, skinEyeBtn) && scene) {
                if (FocusOrganeleOldVersion* last = scene->lastObjFocused.get()) {
                    LogScreen("CameraLocked_" + GetName(last->id));
                    scene->objFocused = scene->lastObjFocused;
                    FocusFlight(last->transform().position(), last->initialDist, last->gameObject(),
                                [last](float v) { last->UpdateDist(v); });
                }
            }
        } else if (icon(10 * f, 10 * f, skinAimBtn)) {
            showFullscreenBtn = false;
            freeLook = true;
            if (scene) {
                scene->lastObjFocused = scene->objFocused;
                scene->objFocused = nullptr;
            }
            HideInfo();
            LogScreen("FreeCameraMode");
        }
    }
    if (showFullscreenBtn && button(kInfoWidth * W - b - 7 * f, 5 * f, skinFullscreenBtn, t->fullscreen)) {
        showFullscreenBtn = false;
        HideInfo();
        LogScreen(GetName(lastId) + "_Fullscren");
    }

    FocusOrganeleOldVersion* focused = scene ? scene->objFocused.get() : nullptr;
    if (!(showFullscreenBtn || showBtnsOnFullScreen) || !focused) return;
    const float right = showBtnsOnFullScreen ? W : kInfoWidth * W;
    if (!focused->measureObjects.empty()) {
        const bool on = focused->MeasuresShown();
        if (icon(right - b - 7 * f, row, on ? skinRulerBtnOn : skinRulerBtnOff)) {
            focused->ToggleMeasures();
            LogScreen(GetName(focused->id) + (on ? "_MeasureOFF" : "_MeasureON"));
        }
    }
    if (focused->otherModel) {
        const bool whole = !focused->isHalf;
        if (icon(right - 2 * b - 20 * f, row, whole ? skinGlobeBtn : skinHalfGlobeBtn)) {
            focused->ShowOtherModel();
            LogScreen(GetName(focused->id) + (whole ? "_HalfCut" : "_CompleteModel"));
        }
    }
}

// [Overlays] ------------------------------------------------------------------------------------

void MouseOrbitOldVersion::DrawOverlays() {
    if (!showHelp && !showCredits) return;
    auto& gui = engine().gui();
    const float W = static_cast<float>(gui.screenWidth()), H = static_cast<float>(gui.screenHeight());
    const float w = H * kPictureAspect;
    const int lang = Language();
    const OldVersionTexts* t = At(texts, lang);
    mv::GUIStyle text = gui.skin.label;
    text.fontSize = std::max(14, static_cast<int>(H / 34.0f));
    text.normal.textColor = glm::vec4(1.0f);
    const float margin = w * 0.07f;
    auto page = [&](const std::array<std::string, 3>& pictures, const std::string& words) {
        if (const std::string* picture = At(pictures, lang)) gui.DrawTexture({0, 0, w, H}, *picture);
        gui.Label({margin, margin, w - 2 * margin, H - 2 * margin}, words, text);
    };
    if (showHelp) page(helpTexture, t ? t->helpText : std::string());
    if (!showCredits) return;
    gui.DrawTexture({w, 0, W - w, H}, blackAlphaTexture);
    page(creditsTexture, t ? t->creditsText : std::string());
    const std::string* promotion = At(promoTalvex ? talvexTexture : fennorTexture, lang);
    if (!promotion) return;
    const float A = W - w;
    if (A <= H) {
        const float s = 0.8f * A;
        gui.DrawTexture({w + (A - s) / 2, (H - s) / 2, s, s}, *promotion, mv::ScaleMode::ScaleToFit);
    } else {
        gui.DrawTexture({w + (A - H) / 2, 0, H, H}, *promotion, mv::ScaleMode::ScaleToFit);
    }
}

}  // namespace moravel
