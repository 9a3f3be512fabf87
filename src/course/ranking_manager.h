// The ranking panel: downloads the ranking when it starts and after every recomputation
// of the learner's progress, and rebuilds its rows from the reply.
#pragma once

#include "course/ranking.h"
#include "platform/core/object.h"
#include "platform/core/task.h"

#include <string>

namespace moravel {

class RankingManager : public mv::Component {
public:
    static mv::Ref<RankingManager> instance;  // the most recently started panel

    Ranking ranking;
    std::string titleLine;    // template of the heading row (a RankingLine)
    std::string rankingLine;  // template of a data row (a RankingLine)
    mv::Ref<mv::GameObject> rankingParent;
    std::string baseURL;  // the build's web-service base URL, not the stored one

    void Start() override;
    void UpdateRanking();
    mv::Task GetRequest(std::string uri);

private:
    static float Stack(mv::GameObject& row, float y);
};

}  // namespace moravel
