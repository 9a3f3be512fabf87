// The peer review's review pages at twice the text size, on a desktop window and an upright
// phone, once a classmate's essay has filled them: each part of the longest essay the answer
// fields take, laid out with the real font, fits its box; nothing overlaps or leaves the
// screen sideways; the page scrolls to show all of it.
#include "render/offscreen_app.h"

#include "peerreview/manager_peer_review.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_list.h"
#include "shell/scene_index.h"

#include <tuple>

namespace mv::test {
namespace {

using Case = std::tuple<glm::ivec2, int>;  // screen, language

class PeerReviewTextSize : public OffscreenAppTest<Case> {
protected:
    void SetUp() override {
        static const char* const codes[] = {"en", "pt", "es"};
        StartApp(std::get<0>(GetParam()), 200, codes[std::get<1>(GetParam())]);
        std::string error;
        ASSERT_TRUE(probe_->OpenFonts(error)) << error;
        ASSERT_TRUE(LoadScene(moravel::CellSceneIndex(std::get<1>(GetParam()))));
    }
};

// About 1200 characters: the most an answer field takes.
std::string LongPart(const std::string& start) {
    std::string text = start;
    while (text.size() < 1150) text += " The rough endoplasmic reticulum folds the protein and the Golgi sorts it.";
    return text;
}

TEST_P(PeerReviewTextSize, AClassmatesLongEssayFitsItsPageAndScrolls) {
    auto* object = engine().scenes().FindIncludingInactive("ManagerPeerReview");
    ASSERT_NE(object, nullptr);
    auto* peer = object->GetComponent<moravel::ManagerPeerReview>();
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(peer->layOutReview);
    ASSERT_FALSE(peer->peerQuestionsToReview.empty());
    for (int q = 0; q < static_cast<int>(peer->peerQuestionsToReview.size()); ++q) {
        SCOPED_TRACE(q);
        auto& review = peer->peerQuestionsToReview[q];
        for (std::size_t i = 0; i < review.respostasColega.size(); ++i)
            review.respostasColega[i]->text = LongPart("Part " + std::to_string(i + 1) + ".");
        peer->layOutReview(q);
        GameObject* sheet = peer->panelReviewPeerReview.get();
        ASSERT_NE(sheet, nullptr);
        sheet->SetActive(true);
        review.panelQuestion->SetActive(true);
        Frames(2);

        const float scale = engine().canvas().scaleFactor();
        const auto leaves = probe_->Leaves(*sheet);
        int answers = 0;
        for (const auto& leaf : leaves) {
            EXPECT_GE(leaf.rect.x, -0.5f) << leaf.name;
            EXPECT_LE(leaf.rect.x + leaf.rect.z, Screen().x + 0.5f) << leaf.name;
            if (!leaf.label) continue;
            if (leaf.label->text.rfind("Part ", 0) == 0) ++answers;
            const glm::vec2 box(leaf.rect.z / scale, leaf.rect.w / scale);
            const glm::vec2 text = probe_->TextSize(*leaf.label, box);
            EXPECT_LE(text.y, box.y + 1.0f) << leaf.name << " clips its text";
            EXPECT_LE(text.x, box.x + 1.0f) << leaf.name << " spills sideways";
        }
        EXPECT_EQ(answers, static_cast<int>(review.respostasColega.size()));
        for (std::size_t i = 0; i < leaves.size(); ++i)
            for (std::size_t j = i + 1; j < leaves.size(); ++j)
                if (!leaves[i].caption && !leaves[j].caption)
                    EXPECT_FALSE(LayoutProbe::Overlap(leaves[i].visible, leaves[j].visible))
                        << leaves[i].name << " overlaps " << leaves[j].name;
        // Taller than the screen, the page scrolls: its foot comes into view.
        auto* list = review.panelQuestion->GetComponentInChildren<ScrollList>();
        ASSERT_NE(list, nullptr);
        list->setVerticalNormalizedPosition(0.0f);
        EXPECT_LT(list->verticalNormalizedPosition(), 0.01f);
        review.panelQuestion->SetActive(false);
        sheet->SetActive(false);
        Frames(1);
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const glm::ivec2 s = std::get<0>(info.param);
    const char* const languages[] = {"en", "pt", "es"};
    return std::to_string(s.x) + "x" + std::to_string(s.y) + "_" + languages[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(ScreensAndLanguages, PeerReviewTextSize,
                         ::testing::Combine(::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)),
                                            ::testing::Values(0, 1, 2)),
                         CaseName);

}  // namespace
}  // namespace mv::test
