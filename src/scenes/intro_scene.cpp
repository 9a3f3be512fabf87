// Build index 0: the intro. The start-up singleton with its loading label, the
// reachability probe with its error panel, and the learner record.
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scenes/scene_parts.h"
#include "scenes/scene_table.h"
#include "scenes/ui_kit.h"
#include "shell/check_connection.h"
#include "shell/google_analytics.h"
#include "shell/language.h"
#include "shell/learner_texts.h"
#include "shell/pref_keys.h"

namespace moravel {

void BuildIntroScene(mv::Engine& engine, const SceneContext& context) {
    const glm::vec4 background{0.05f, 0.11f, 0.24f, 1.0f};
    AddMainCamera(engine, {0, 0, -10}, background);

    auto& canvas = ui::Root(engine, "IntroCanvas");
    ui::Text(engine, &canvas, "Title", "Moravel", ui::Place{{0.5f, 0.62f}, {0, 0}, {900, 140}}, 96,
             ui::theme::textOnDark, mv::TextAnchor::MiddleCenter);
    const LearnerTexts& english = *LearnerTexts::For(engine, LANG_EN);  // the scene's own texts
    auto& loading =
        ui::Text(engine, &canvas, "loadingTxt", english.loading, ui::Place{{0.5f, 0.40f}, {0, 0}, {700, 60}},
                 ui::theme::bodySize, ui::theme::textOnDark, mv::TextAnchor::MiddleCenter);
    loading.gameObject().SetActive(false);
    auto& connecting =
        ui::Text(engine, &canvas, "connectingTxt", english.connecting, ui::Place{{0.5f, 0.30f}, {0, 0}, {700, 50}},
                 ui::theme::smallSize, ui::theme::textOnDark, mv::TextAnchor::MiddleCenter);

    auto& errorPanel = ui::Panel(engine, &canvas, "errorPanel", ui::Place{{0.5f, 0.5f}, {0, 0}, {820, 360}});
    auto& feedback = ui::Text(engine, &errorPanel, "feedbackTxt", english.probeFailed,
                              ui::Place{{0.5f, 1.0f}, {0, -40}, {740, 160}, {0.5f, 1.0f}});
    feedback.alignment = mv::TextAnchor::MiddleCenter;

    auto& probe = engine.scenes().CreateObject("CheckConnection");
    auto* check = probe.AddComponent<CheckConnection>();
    check->probeURL = context.settings.probeURL;
    check->errorPanel = errorPanel.ref();
    check->feedbackTxt = feedback.ref<mv::Label>();
    check->connectingTxt = connecting.ref<mv::Label>();
    ui::Button(engine, &errorPanel, "RestartApp", english.tryAgain,
               ui::Place{{0.5f, 0.0f}, {0, 40}, {320, 96}, {0.5f, 0.0f}}, [check = check->ref<CheckConnection>()] {
                   if (auto* c = check.get()) c->RestartApp();
               });
    errorPanel.SetActive(false);

    auto& singleton = engine.scenes().CreateObject("GoogleAnalytics");
    auto* analytics = singleton.AddComponent<GoogleAnalytics>();
    analytics->baseURL = context.settings.serverURL;
    analytics->loadingTxt = loading.ref<mv::Label>();
    analytics->checkConnection = check->ref<CheckConnection>();

    AddLearnerRecord(engine);
    // A run starts logged out: the user id stored by an earlier run's login must not let the
    // activity gates, missions or peer review act for nobody. A login (restored from
    // remember-me or typed) stores it again.
    engine.prefs().SetString(keys::idUsuario, "");
}

}  // namespace moravel
