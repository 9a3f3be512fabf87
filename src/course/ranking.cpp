/*
 * Turns the server's ranking body into a Ranking, keeping the list order. Parsing is all or
 * nothing: bad JSON, a body that is not an array or a single item that is not an object gives
 * nullopt.
 */
#include "course/ranking.h"

#include "platform/io/json.h"

namespace moravel {

namespace {

// A missing or null member becomes empty text, so it does not reject the row.
std::string MemberText(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    return mv::DumpJson(*it);  // a number or flag sent without quotes
}

}  // namespace

std::optional<Ranking> ParseRanking(const std::string& body) {
    // The body becomes the value of a "ranking" key; [{"id":7}] yields one row with id "7" and two
    // empty texts.
    auto doc = mv::ParseJson("{\"ranking\":" + body + "}");
    if (!doc || !doc->is_object()) return std::nullopt;
    const auto& list = (*doc)["ranking"];
    if (!list.is_array()) return std::nullopt;
    Ranking out;
    for (const auto& item : list) {
        if (!item.is_object()) return std::nullopt;
        out.ranking.push_back({MemberText(item, "id"), MemberText(item, "nome"), MemberText(item, "pontuacao")});
    }
    return out;
}

}  // namespace moravel
