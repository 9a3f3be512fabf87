// MouseOrbit, information side: the organelle plate and buttons, the ruler and half
// buttons, the course menu entries, and the help and credits overlays.
#include "explorer/focus_organele.h"
#include "explorer/mouse_orbit.h"

#include "explorer/explorer_host.h"
#include "explorer/renderer_switch.h"
#include "explorer/selection.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/io/device.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "shell/google_analytics.h"

namespace moravel {

namespace {

constexpr float kButtonsDelay = 1.0f;
// Width of the portrait help and credits pictures (1000 × 1920) at full screen height.
constexpr float kPictureAspect = 0.5208333f;

void SetActive(const mv::Ref<mv::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}

}  // namespace

void MouseOrbit::ShowInfo(ORGANELA id, int idModule) {
    // The host shows the chosen module's progress when the selection changes.
    if (ExplorerHost* host = manager.get()) host->selection().Select(idModule);
    SetActive(moduleButtons, false);
    // Each call shows the buttons on its own; a later hide does not cancel an earlier showing.
    Invoke("ShowModuleButtons", kButtonsDelay, [this] { ShowModuleButtons(); });
    ShowOrganeleButtons();

    infoOpened = true;
    const int index = static_cast<int>(id);
    if (index > 0 && index < static_cast<int>(organelleInfo.size())) {
        const OrganelleInfo& info = organelleInfo[index];
        if (auto* title = infoTitle.get()) {
            title->text = info.name;
            if (info.titleHeight > 0)
                if (auto* rect = title->gameObject().GetComponent<mv::RectTransform>())
                    rect->sizeDelta.y = info.titleHeight;
        }
        if (auto* text = infoText.get()) {
            if (info.titleHeight > 0)
                if (auto* rect = text->gameObject().GetComponent<mv::RectTransform>())
                    rect->setOffsetMax({rect->offsetMax().x, -(info.titleHeight + 4)});
            text->text = info.description;
            if (!info.measure.empty()) text->text += "\n" + info.measure;
            if (!info.facts.empty()) text->text += "\n\n" + info.facts;
            // The plate's title and text scroll above its banner: the list's content is as tall
            // as this organelle's need, and a new organelle starts at the top.
            if (auto* list = infoScroll.get()) {
                if (auto* content = list->content.get()) content->sizeDelta.y = info.textHeight;
                list->setVerticalNormalizedPosition(1.0f);
            }
        }
        SetActive(infoPanel, true);
    }
}

void MouseOrbit::ShowModuleButtons() { SetActive(moduleButtons, true); }

void MouseOrbit::ShowOrganeleButtons() {
    FocusOrganele* focused = Focused();
    if (!focused) return;
    if (auto* ruler = rulerBtnIcon.get()) {
        const bool any = !focused->measureObjects.empty();
        ruler->gameObject().SetActive(any);
        if (any) ruler->sprite = rulerBtnSprite[focused->MeasuresShown() ? 1 : 0];
    }
    if (auto* half = halfBtnIcon.get()) {
        const bool paired = static_cast<bool>(focused->otherModel);
        half->gameObject().SetActive(paired);
        if (paired) half->sprite = halfBtnSprite[focused->isHalf ? 1 : 0];
    }
}

void MouseOrbit::ToggleMeasures() {
    FocusOrganele* focused = Focused();
    if (!focused) return;
    focused->ToggleMeasures();
    LogScreen(GetName(focused->id) + "_MeasureOFF");
    ShowOrganeleButtons();
}

void MouseOrbit::ShowOtherModel() {
    FocusOrganele* focused = Focused();
    if (!focused) return;
    focused->ShowOtherModel();
    if (FocusOrganele* now = Focused()) LogScreen(GetName(now->id) + "_CompleteModel");
    ShowOrganeleButtons();
}

void MouseOrbit::SelectedMenuItem(int index) {
    ExplorerHost* host = manager.get();
    if (index == SUPPLEMENT) {
        if (host) {
            host->CloseMenu();
            host->OpenAnexo();
        }
        LogScreen("Anexo");
        return;
    }
    if (index == CERTIFICATION) {
        if (host) {
            host->CloseMenu();
            host->OpenLoginPanel();
        }
        return;
    }
    if (index < 0 || index >= static_cast<int>(standardOrganeles.size())) return;
    FocusOrganele* organelle = standardOrganeles[index].get();
    if (!organelle) return;
    organelle->FocusThisOrganeleWithIndex(index);
    if (host) {
        host->HideMenuPanel();
        host->selection().module = index;  // already so when the flight started
    }
}

void MouseOrbit::SelectedOrganelle(ORGANELA id) {
    const int index = static_cast<int>(id);
    if (index <= 0 || index >= static_cast<int>(organelles.size())) return;
    FocusOrganele* organelle = organelles[index].get();
    if (!organelle) return;
    if (id == ORGANELA::NUCLEOLO || id == ORGANELA::CROMOSSOMO) {
        FocusOrganele* nucleus = organelles[static_cast<int>(ORGANELA::NUCLEO)].get();
        if (nucleus && nucleus->otherModel && RenderersShown(nucleus->gameObject())) nucleus->ShowOtherModel();
    }
    organelle->FocusThisOrganele();
    if (ExplorerHost* host = manager.get()) host->HideMenuPanel();
}

// [Help and credits] ----------------------------------------------------------------------------

void MouseOrbit::ShowHelp() {
    SetActive(panelBlock, true);
    showHelp = true;
    SetActive(helpPanel, true);
    LogScreen("Help_Screen");
}

void MouseOrbit::ShowCredits() {
    SetActive(panelBlock, true);
    HideInfo();
    showCredits = true;
    SetActive(creditsPanel, true);
    LogScreen("Credits_Screen");
}

void MouseOrbit::DismissOverlays() {
    const auto& input = engine().input();
    const mv::Canvas& canvas = engine().canvas();
    // From the keyboard: Escape, or Return or Space that no control took (the overlay
    // covers every control).
    const bool key = input.GetKeyDown("escape") || (input.GetKeyDown("return") && !canvas.KeyTaken("return")) ||
                     (input.GetKeyDown("space") && !canvas.KeyTaken("space"));
    // From the pointer: a tap, a press released near where it went down; a drag scrolls the
    // screen's text instead (as far as the canvas's own drag threshold, a few pixels).
    constexpr float kTapTravel = 10.0f;
    const bool shown = showHelp || showCredits;
    if (input.GetMouseButtonDown(0) && shown) overlayPress_ = OverlayPress{input.mousePosition()};
    if (overlayPress_ && glm::length(input.mousePosition() - overlayPress_->at) > kTapTravel)
        overlayPress_->travelled = true;
    const bool tap = input.GetMouseButtonUp(0) && overlayPress_ && !overlayPress_->travelled;
    if (input.GetMouseButtonUp(0) || !shown) overlayPress_.reset();
    if (!tap && !key) return;
    if (showHelp) {
        SetActive(panelBlock, false);
        showHelp = false;
        SetActive(helpPanel, false);
    }
    if (showCredits) {
        SetActive(panelBlock, false);
        showCredits = false;
        SetActive(creditsPanel, false);
    }
}

void MouseOrbit::OnGUI() {
    if (!showHelp && !showCredits) return;
    auto& gui = engine().gui();
    const float H = static_cast<float>(gui.screenHeight());
    const float W = static_cast<float>(gui.screenWidth());
    const float w = H * kPictureAspect;
    const bool mobile = engine().device().deviceClass == mv::DeviceClass::Handheld;
    if (showHelp) {
        const auto& pictures = mobile ? helpTexture : helpTextureForPC;
        if (!pictures.empty() && !pictures[0].empty()) gui.DrawTexture({0, 0, w, H}, pictures[0]);
    }
    if (showCredits) {
        if (!blackAlphaTexture.empty()) gui.DrawTexture({w, 0, W - w, H}, blackAlphaTexture);
        if (!creditsTexture.empty() && !creditsTexture[0].empty()) gui.DrawTexture({0, 0, w, H}, creditsTexture[0]);
    }
}

}  // namespace moravel
