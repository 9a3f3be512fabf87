/*
 * Downloads the ranking and rebuilds the panel from it: old rows are destroyed, then a heading and
 * one row per user are created from templates. Stack places each row and hands back the offset for
 * the next, and the final offset becomes the list's height. A failed download keeps the previous
 * data and rows.
 */
#include "course/ranking_manager.h"

#include "course/course_client.h"
#include "course/ranking_line.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "shell/pref_keys.h"

namespace moravel {

mv::Ref<RankingManager> RankingManager::instance;

void RankingManager::Start() {
    // A later panel's Start takes over this shared reference.
    instance = ref<RankingManager>();
    UpdateRanking();
}

void RankingManager::UpdateRanking() { StartTask(GetRequest(CourseClient::RankingAddress(baseURL))); }

// `uri` is held by value so that it lives as long as the coroutine.
mv::Task RankingManager::GetRequest(std::string uri) {
    auto call = CourseClient(engine()).GetRanking(uri);
    co_await mv::WaitFor(call);
    auto reply = call.result();
    if (!reply) {
        mv::log::Warn(reply.error().kind == CourseError::Kind::Transport
                          ? "ranking download failed: " + reply.error().detail
                          : reply.error().detail);
        co_return;
    }
    ranking = std::move(reply.value());
    auto* parent = rankingParent.get();
    // Without a parent the new ranking is still stored, but no rows are built.
    if (!parent) co_return;

    auto& scenes = engine().scenes();
    // Loops over a copy of the child list, since destroying a child changes the original.
    for (auto& child : std::vector(parent->transform.children())) scenes.DestroyImmediate(*child);

    auto& prefs = engine().prefs();
    float y = 0.0f;
    // If the heading cannot be created, y stays 0 and the data rows start at the top.
    if (auto* heading = scenes.Instantiate(titleLine, parent)) {
        y = Stack(*heading, y);
        if (auto* line = heading->GetComponent<RankingLine>()) line->SetLanguage(prefs.GetInt(keys::language, 0));
    }

    std::string me = prefs.GetString(keys::idUsuario);
    for (size_t i = 0; i < ranking.ranking.size(); ++i) {
        const auto& info = ranking.ranking[i];
        auto* row = scenes.Instantiate(rankingLine, parent);
        auto* line = row ? row->GetComponent<RankingLine>() : nullptr;
        // A row without a RankingLine takes up no height, and later rows keep the number of their
        // place in the list.
        if (!line) continue;
        y = Stack(*row, y);
        row->name = "rankingRow[" + std::to_string(i + 1) + "]";
        // Object names count from 1, so the first row's name label is "rankingNome[1]".
        std::string n = "[" + std::to_string(i + 1) + "]";
        for (auto& [label, field] : {std::pair{line->numero.get(), "rankingNumero"},
                                     {line->nome.get(), "rankingNome"},
                                     {line->pontos.get(), "rankingPontos"}})
            if (label) label->gameObject().name = field + n;
        if (auto* bg = line->bg.get()) bg->gameObject().name = "rankingBg" + n;
        if (auto* l = line->numero.get()) l->text = std::to_string(i + 1);
        if (auto* l = line->nome.get()) l->text = info.nome;
        if (auto* l = line->pontos.get()) l->text = info.pontuacao;
        if (auto* bg = line->bg.get()) {
            // Ids are compared as text, which works for numeric ids too because ParseRanking turns
            // them into strings.
            bg->enabled = info.id == me;
            bg->gameObject().SetActive(info.id == me);
        }
    }
    // A heading 50 high and three rows of 40 give a height of 170.
    if (auto* rect = parent->GetComponent<mv::RectTransform>()) rect->sizeDelta.y = y;
}

// Rows go one under the other from the top of the list; returns where the next one starts.
float RankingManager::Stack(mv::GameObject& row, float y) {
    auto* rect = row.GetComponent<mv::RectTransform>();
    if (!rect) return y;
    rect->anchorMin = {0.5f, 1.0f};
    rect->anchorMax = {0.5f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    // The anchor is the parent's top edge and y grows upwards, hence the minus: a row 40 high at y
    // = 50 sits at -50 and returns 90.
    rect->setAnchoredPosition({0.0f, -y});
    return y + rect->sizeDelta.y;
}

}  // namespace moravel
