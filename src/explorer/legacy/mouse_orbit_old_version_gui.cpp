// MouseOrbitOldVersion, buttons side: the immediate-mode button row over the 3D view, the
// help and credits overlays and their dismissal.
#include "explorer/legacy/button_row_old_version.h"
#include "explorer/legacy/focus_organele_old_version.h"
#include "explorer/legacy/manager_old_version.h"
#include "explorer/legacy/mouse_orbit_old_version.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/io/prefs.h"
#include "platform/io/url_opener.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gui.h"
#include "shell/google_analytics.h"
#include "shell/language.h"
#include "shell/pref_keys.h"

#include <algorithm>

namespace moravel {

namespace {

// Width of the portrait help and credits pictures at full screen height.
constexpr float kPictureAspect = 0.5208333f;
// Counted from the press that opens a page, so the release of that same tap does not close it at
// once.
constexpr float kOverlayDelay = 0.1f;
constexpr float kDragPixels = 12.0f;  // a press that moves further scrolls instead of tapping

// Null for an index outside the array, a negative language included, so callers test the pointer
// instead of checking the range themselves.
template <class T, size_t N>
const T* At(const std::array<T, N>& items, int index) {
    return index >= 0 && index < static_cast<int>(N) ? &items[index] : nullptr;
}

}  // namespace

// [Overlay dismissal] ---------------------------------------------------------------------------

// A release ends a tap on the page, or a drag that scrolled it (which keeps the page up).
bool MouseOrbitOldVersion::ScrollPage() {
    auto& input = engine().input();
    const glm::vec2 at = engine().gui().pointer();
    if (input.GetMouseButtonDown(0)) {
        // Recorded even with no page up, so a drag is measured from its own press. dragged_ is
        // cleared only here and stays set until the next press, even if the pointer comes back to
        // where it started.
        pressAt_ = dragAt_ = at;
        dragged_ = false;
    }
    // pageScrollMax comes from the last drawing of the page, and a text that fits leaves it at 0,
    // so there each release counts as a tap.
    if (!(showHelp || showCredits) || pageScrollMax <= 0.0f) return false;
    const float line = static_cast<float>(engine().gui().screenHeight()) / 12.0f;
    // One wheel unit or arrow press moves a twelfth of the screen: 100 pixels on a screen 1200
    // high.
    float scroll = pageScroll - input.wheel() * line;
    if (input.GetKeyDown("down")) scroll += line;
    if (input.GetKeyDown("up")) scroll -= line;
    // The release frame is included so the last bit of movement still scrolls and can still mark
    // the press as a drag. Moving the pointer up 30 pixels raises the scroll by 30, so the text
    // follows it.
    if (input.GetMouseButton(0) || input.GetMouseButtonUp(0)) {
        scroll -= at.y - dragAt_.y;
        dragAt_ = at;
        if (glm::distance(at, pressAt_) > kDragPixels) dragged_ = true;
    }
    pageScroll = std::clamp(scroll, 0.0f, pageScrollMax);
    return dragged_;
}

void MouseOrbitOldVersion::DismissOverlays() {
    auto& input = engine().input();
    const bool dragged = ScrollPage();
    const bool released = input.GetMouseButtonUp(0) && !dragged;
    const bool escape = input.GetKeyDown("escape");  // the keyboard's way out, never onto the promotion
    // Clearing canHide here also keeps the credits test below from acting on the same release.
    if (canHide && showHelp && (released || escape)) {
        showHelp = false;
        canHide = false;
    }
    if (showCredits && canHide && (released || escape)) {
        // The credits page takes the left w pixels and the promotion the rest: on a screen 960
        // high, a release at x = 500 or beyond is on the promotion.
        const float w = static_cast<float>(engine().gui().screenHeight()) * kPictureAspect;
        const bool onPromotion = released && engine().gui().pointer().x >= w;
        // The language button stays refused a little longer, so the tap that closes the credits
        // cannot change the language as well.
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
    // Unlike the Talvex page this one depends on the language; with a language out of range or an
    // empty entry nothing opens.
    if (const std::string* page = At(fennorStorePage, Language()); page && !page->empty()) engine().urls().Open(*page);
}

// [Buttons] -------------------------------------------------------------------------------------

void MouseOrbitOldVersion::OnGUI() {
    // Buttons go first so the pages are painted over them, and a page opened by a click here is
    // already drawn in the same pass.
    DrawButtons();
    DrawOverlays();
}

void MouseOrbitOldVersion::DrawButtons() {
    auto& gui = engine().gui();
    const float W = static_cast<float>(gui.screenWidth()), H = static_cast<float>(gui.screenHeight());
    const float f = factor;
    const int lang = Language();
    // An unknown language falls back to empty captions, so t can be dereferenced freely below.
    const OldVersionTexts* t = At(texts, lang);
    static const OldVersionTexts none;
    if (!t) t = &none;
    mv::GUIStyle style = gui.skin.button;
    // A button side of 80 gives size 16; sides of 50 and less stay at 10.
    style.fontSize = std::max(10, btnW / 5);
    style.wordWrap = false;
    const std::string* langSkin = At(skinLangs, lang);
    const bool over = InfoOverView();
    const float viewShare = over ? 1.0f : kInfoWidth;
    // Laid out again on each pass, so a new screen size, text size or language takes effect
    // without any stored layout to refresh.
    ButtonRow row = LayOutButtonRow({W, H}, f, static_cast<float>(btnW), style.fontSize, gui.textScale(),
                                    engine().canvas().scaleFactor(), viewShare,
                                    {t->credits, t->language, t->help, t->course}, t->fullscreen);
    // The information over the view pushes what sits at the view's top down under it.
    const mv::GameObject* panel = infoPanel.get();
    // Tied to the panel being active rather than to infoOpened, because the panel stays up until
    // the closing animation ends. On a screen 1000 high the shift is 500.
    const float top = over && panel && panel->activeSelf() ? kInfoHeight * H : 0.0f;
    row.fullscreen.y += top;
    const float side = row.side;
    // Works on a copy of the style, so one button's background does not carry over to the next.
    auto button = [&](const mv::Rect& r, const std::string& skin, const std::string& caption) {
        mv::GUIStyle s = style;
        s.normal.background = skin;
        return gui.Button(r, caption, s);
    };
    auto icon = [&](float x, float y, const std::string& skin) {
        mv::GUIStyle s = style;
        s.normal.background = skinPlate;
        return gui.Button({x, y, side, side}, mv::GUIContent::Image(skin), s);
    };

    // The button call stands first in the condition, here and below, so the button is still drawn
    // while canHide refuses its click.
    if (button(row.text[0], skinCreditsBtn, t->credits) && !canHide) {
        showFullscreenBtn = false;
        canChangeLang = false;
        HideInfo();
        Invoke("SetCanHide", kOverlayDelay, [this] { SetCanHide(); });
        showCredits = true;
        // creditsClicks starts at -1, and -1 % 2 is -1, so the first opening shows Talvex; 0 then
        // gives Fennor, 1 Talvex again, and so on in turn.
        promoTalvex = creditsClicks % 2 != 0;
        creditsClicks += 1;
        LogScreen("Credits_Screen");
    }
    if (button(row.text[1], langSkin ? *langSkin : std::string(), t->language) && canChangeLang && !canHide) {
        ManagerOldVersion* scene = manager.get();
        if (scene) {
            // Steps 0, 1, 2 and back to 0, the same order as the names below and the per-language
            // arrays.
            scene->language = (scene->language + 1) % 3;
            static const char* names[] = {"ChangedLangTo_EN", "ChangedLangTo_PT", "ChangedLangTo_ES"};
            if (scene->language >= 0) LogScreen(names[scene->language]);
        }
        // An open list keeps its organelle and is only refilled in the new language.
        if (infoOpened) ShowInfoTranslation(lastId);
    }
    if (button(row.text[2], skinHelpBtn, t->help) && !canHide) {
        Invoke("SetCanHide", kOverlayDelay, [this] { SetCanHide(); });
        showHelp = true;
        LogScreen("Help_Screen");
    }
    if (button(row.text[3], skinLoadMOOC, t->course)) {
        const int stored = engine().prefs().GetInt(keys::language, 0);
        const int cell = CellSceneIndex(stored);
        // A negative index stands for no scene to load, and then the preference is left alone too.
        if (cell >= 0) {
            engine().prefs().SetInt(keys::LoadLevel, cell);
            engine().scenes().LoadScene(cell);
        }
    }

    ManagerOldVersion* scene = manager.get();
    if (!showCredits) {
        if (freeLook) {
            if (icon(10 * f, top + 10 * f, skinEyeBtn) && scene) {
                // With nothing focused before, the click does nothing and free look goes on.
                if (FocusOrganeleOldVersion* last = scene->lastObjFocused.get()) {
                    LogScreen("CameraLocked_" + GetName(last->id));
                    scene->objFocused = scene->lastObjFocused;
                    FocusFlight(last->transform().position(), last->initialDist, last->gameObject(),
                                [last](float v) { last->UpdateDist(v); });
                }
            }
        } else if (icon(10 * f, top + 10 * f, skinAimBtn)) {
            showFullscreenBtn = false;
            freeLook = true;
            if (scene) {
                // Copied before objFocused is cleared, since the eye button needs it to fly back
                // to the same organelle.
                scene->lastObjFocused = scene->objFocused;
                scene->objFocused = nullptr;
            }
            HideInfo();
            LogScreen("FreeCameraMode");
        }
    }
    if (showFullscreenBtn) {
        if (button(row.fullscreen, skinFullscreenBtn, t->fullscreen)) {
            showFullscreenBtn = false;
            HideInfo();
            LogScreen(GetName(lastId) + "_Fullscren");
        }
    }

    // Read after the mode button, which may just have cleared the focus; the organelle's icons
    // then disappear in this same pass.
    FocusOrganeleOldVersion* focused = scene ? scene->objFocused.get() : nullptr;
    if (!(showFullscreenBtn || showBtnsOnFullScreen) || !focused) return;
    // The icons hang from the right edge of the visible view. With W = 1000, a squeezed view of
    // 0.6, side 50 and f = 1, the ruler sits at x = 543 and the model icon at 480, 13 pixels
    // apart.
    const float right = showBtnsOnFullScreen ? W : viewShare * W;
    if (!focused->measureObjects.empty()) {
        // Taken before the toggle, so the log names the state being switched to: measures that
        // were on are reported as OFF.
        const bool on = focused->MeasuresShown();
        if (icon(right - side - 7 * f, row.iconsY, on ? skinRulerBtnOn : skinRulerBtnOff)) {
            focused->ToggleMeasures();
            LogScreen(GetName(focused->id) + (on ? "_MeasureOFF" : "_MeasureON"));
        }
    }
    if (focused->otherModel) {
        const bool whole = !focused->isHalf;
        if (icon(right - 2 * side - 20 * f, row.iconsY, whole ? skinGlobeBtn : skinHalfGlobeBtn)) {
            focused->ShowOtherModel();
            LogScreen(GetName(focused->id) + (whole ? "_HalfCut" : "_CompleteModel"));
        }
    }
}

// [Overlays] ------------------------------------------------------------------------------------

void MouseOrbitOldVersion::DrawOverlays() {
    if (!showHelp && !showCredits) {
        // Resetting here makes the next page open at its top and tells ScrollPage there is nothing
        // to scroll.
        pageScroll = pageScrollMax = 0.0f;
        return;
    }
    auto& gui = engine().gui();
    const float W = static_cast<float>(gui.screenWidth()), H = static_cast<float>(gui.screenHeight());
    const float w = H * kPictureAspect;
    const int lang = Language();
    const OldVersionTexts* t = At(texts, lang);
    mv::GUIStyle text = gui.skin.label;
    // The pages' text follows the screen's height; the learner's text size makes it larger
    // only where it is smaller than the size asked for (a tall screen draws it larger already).
    const float scale = gui.textScale();
    // At H = 1020 a scale of 1 gives 30 and a scale of 1.5 gives 20, both 30 once scaled. The
    // floor of 14 is what lets the text grow: H = 680 at scale 2 gives 14, so 28 instead of 20.
    text.fontSize = std::max(14, static_cast<int>(H / 34.0f / scale));
    text.normal.textColor = glm::vec4(1.0f);
    const float margin = w * 0.07f;
    auto page = [&](const std::array<std::string, 3>& pictures, const std::string& words, float width) {
        if (const std::string* picture = At(pictures, lang)) gui.DrawTexture({0, 0, width, H}, *picture);
        const mv::Rect box{margin, margin, width - 2 * margin, H - 2 * margin};
        // At least the box's height, so the scroll range below cannot turn negative.
        const float tall = std::max(box.height, PageTextHeight(words, text.fontSize * scale, box.width));
        pageScrollMax = tall - box.height;
        // Clamped again because a new screen size may have shortened the range since the last
        // scroll.
        pageScroll = std::clamp(pageScroll, 0.0f, pageScrollMax);
        if (pageScrollMax > 0.0f) gui.clip = box;
        gui.Label({box.x, box.y - pageScroll, box.width, tall}, words, text);
        // Reset so the dimming and the promotion drawn afterwards are not cut to the text box.
        gui.clip = {};
    };
    // Help covers the whole screen at a larger text size, where its column would run out of height.
    if (showHelp) page(helpTexture, t ? t->helpText : std::string(), scale > 1.0f ? std::max(w, W) : w);
    if (!showCredits) return;
    gui.DrawTexture({w, 0, W - w, H}, blackAlphaTexture);
    page(creditsTexture, t ? t->creditsText : std::string(), w);
    const std::string* promotion = At(promoTalvex ? talvexTexture : fennorTexture, lang);
    if (!promotion) return;
    const float A = W - w;
    // A narrow remainder gets a centred square of 0.8 of its width: W = 900 and H = 960 leave A =
    // 400, so s = 320 at x = 540, y = 320. A wide one gets a square of full height, centred across
    // it.
    if (A <= H) {
        const float s = 0.8f * A;
        gui.DrawTexture({w + (A - s) / 2, (H - s) / 2, s, s}, *promotion, mv::ScaleMode::ScaleToFit);
    } else {
        gui.DrawTexture({w + (A - H) / 2, 0, H, H}, *promotion, mv::ScaleMode::ScaleToFit);
    }
}

}  // namespace moravel
