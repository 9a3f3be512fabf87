// The ranking list as the course server sends it: users with their points, in the
// server's order (read by ParseRanking in course_replies.h).
#pragma once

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

}  // namespace moravel
