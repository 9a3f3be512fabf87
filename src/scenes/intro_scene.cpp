// Build index 0: the intro. The start-up singleton with its loading label, the
// reachability probe with its error panel, and the learner record.
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scenes/panel_flow.h"
#include "scenes/scene_parts.h"
#include "scenes/scene_table.h"
#include "scenes/ui_kit.h"
#include "shell/check_connection.h"
#include "shell/google_analytics.h"
#include "shell/language.h"
#include "shell/learner_texts.h"
#include "shell/pref_keys.h"

#include <algorithm>
#include <cmath>

namespace moravel {

namespace {

// The texts of a label in every language, for a box that holds the longest.
std::vector<std::string> InEveryLanguage(mv::Engine& engine, std::string LearnerTexts::*text) {
    std::vector<std::string> out;
    for (int language : {LANG_EN, LANG_PT, LANG_ES})
        if (const LearnerTexts* t = LearnerTexts::For(engine, language)) out.push_back(t->*text);
    return out;
}

// Upright, and at large text in either orientation: the title, the loading and the
// connecting labels one under the other in the middle of the screen, each as tall as its
// lines and within the screen's width.
void FlowColumn(mv::Engine& engine, mv::Label& title, mv::Label& loading, mv::Label& connecting) {
    struct Line {
        mv::Label* label;
        std::vector<std::string> texts;
        float minHeight;
    };
    const Line lines[] = {{&title, {title.text}, 140},
                          {&loading, InEveryLanguage(engine, &LearnerTexts::loading), 60},
                          {&connecting, InEveryLanguage(engine, &LearnerTexts::connecting), 50}};
    for (int o = flow::Large(engine) ? 0 : 1; o < 2; ++o) {
        const bool portrait = o == 1;
        const float width = portrait ? 672.0f : 900.0f;
        float heights[3], total = 0.0f;
        for (int i = 0; i < 3; ++i) {
            heights[i] = std::max(lines[i].minHeight, flow::TextHeight(engine, lines[i].texts, lines[i].label->fontSize,
                                                                       width, lines[i].label->bold));
            total += heights[i] + (i ? 16.0f : 0.0f);
        }
        float top = total * 0.5f;  // from the middle of the screen
        for (int i = 0; i < 3; ++i) {
            lines[i].label->wrap = true;
            flow::Put(lines[i].label->gameObject(), ui::Place{{0.5f, 0.5f}, {0, top}, {width, heights[i]}, {0.5f, 1}},
                      portrait);
            top -= heights[i] + 16.0f;
        }
    }
}

}  // namespace

void BuildIntroScene(mv::Engine& engine, const SceneContext& context) {
    const glm::vec4 background{0.05f, 0.11f, 0.24f, 1.0f};
    AddMainCamera(engine, {0, 0, -10}, background);

    auto& canvas = ui::Root(engine, "IntroCanvas");
    auto& title = ui::Text(engine, &canvas, "Title", "Moravel", ui::Place{{0.5f, 0.62f}, {0, 0}, {900, 140}}, 96,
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
    // The card takes the screen's place: the name and the waiting texts give way to it.
    check->covered = {title.gameObject().ref(), loading.gameObject().ref(), connecting.gameObject().ref()};
    ui::Button(engine, &errorPanel, "RestartApp", english.tryAgain,
               ui::Place{{0.5f, 0.0f}, {0, 40}, {320, 96}, {0.5f, 0.0f}}, [check = check->ref<CheckConnection>()] {
                   if (auto* c = check.get()) c->RestartApp();
               });
    auto* retry = errorPanel.transform.children().back().get();
    flow::LayOutCard(engine, errorPanel, nullptr,
                     {{{flow::TextPiece(engine, feedback, InEveryLanguage(engine, &LearnerTexts::probeFailed), 160)}}},
                     {{{flow::ButtonPiece(engine, *retry)}}}, 820, !flow::Large(engine));
    // The name is drawn three times the body text already; larger, an upright screen breaks
    // the word, so it keeps its drawn size.
    title.fontSize = static_cast<int>(std::floor(96.0f / ui::TextScale(engine)));
    FlowColumn(engine, title, loading, connecting);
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
