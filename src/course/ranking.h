// The ranking list as the course server sends it: a JSON array of users with their
// points, in the server's order.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace moravel {

struct RankingInfo {
    std::string id;
    std::string nome;
    std::string pontuacao;
};

struct Ranking {
    std::vector<RankingInfo> ranking;
};

// Reads a reply body (after its mark): the body is wrapped as {"ranking":BODY} and read;
// members other than the three are ignored and a missing member stays empty; numbers are
// taken as their text. Nothing when the body is not a JSON array of objects.
std::optional<Ranking> ParseRanking(const std::string& body);

}  // namespace moravel
