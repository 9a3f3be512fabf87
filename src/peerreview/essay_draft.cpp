/*
 * Turns the draft into a JSON array of string arrays and back. Decoding tolerates damage piece by
 * piece, so the surviving texts keep their question and part positions.
 */
#include "peerreview/essay_draft.h"

#include "platform/io/json.h"

namespace moravel {

std::string EncodeEssayDraft(const EssayDraft& draft) {
    nlohmann::json doc = nlohmann::json::array();
    for (auto& question : draft) {
        nlohmann::json parts = nlohmann::json::array();
        for (auto& text : question) parts.push_back(mv::BytesToJson(text));
        doc.push_back(std::move(parts));
    }
    return mv::DumpJson(doc);
}

EssayDraft DecodeEssayDraft(const std::string& text) {
    EssayDraft draft;
    auto doc = mv::ParseJson(text);
    if (!doc || !doc->is_array()) return draft;
    for (auto& question : *doc) {
        // The row is added before its type is checked: a damaged question becomes an empty row and
        // the later ones keep their index.
        auto& parts = draft.emplace_back();
        if (!question.is_array()) continue;
        for (auto& part : question) parts.push_back(mv::BytesFromJson(part).value_or(""));
    }
    return draft;
}

}  // namespace moravel
