// The messages table of each language, as the app reads it from content/text/.
#include "shell/learner_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace moravel {
namespace {

TEST(LearnerTexts, EveryLanguageHasEveryMessage) {
    const LearnerTexts en = LearnerTexts::Load(MORAVEL_SOURCE_DIR "/content", 0);
    const LearnerTexts pt = LearnerTexts::Load(MORAVEL_SOURCE_DIR "/content", 1);
    const LearnerTexts es = LearnerTexts::Load(MORAVEL_SOURCE_DIR "/content", 2);
    // A missing key would show as its own name.
    for (const auto* t : {&en, &pt, &es}) {
        EXPECT_NE(t->noInternet, "noInternet");
        EXPECT_NE(t->backToCell, "backToCell");
        EXPECT_NE(t->courseProgress, "courseProgress");
    }
    EXPECT_EQ(en.noInternet, "no internet connection");
    EXPECT_EQ(pt.downloadFailed, "Não foi possível se conectar ao servidor, por favor tente mais tarde...");
    EXPECT_EQ(es.languageCaption, "Language : Spanish");
    EXPECT_EQ(pt.courseProgress, " - progresso : ");
    EXPECT_EQ(es.progressArrived, " - progreso: 0%");
}

TEST(LearnerTexts, AGapInTheFileShowsTheKey) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "learner_texts_content";
    std::filesystem::create_directories(dir / "text/es");
    std::ofstream(dir / "text/es/messages.json") << R"({"noInternet": "sin red", "loading": 3})";
    LearnerTexts es = LearnerTexts::Load(dir.string(), 2);
    EXPECT_EQ(es.noInternet, "sin red");
    EXPECT_EQ(es.loading, "loading");  // not a string
    EXPECT_EQ(es.connecting, "connecting");
    LearnerTexts none = LearnerTexts::Load(dir.string(), 1);  // no file at all
    EXPECT_EQ(none.noInternet, "noInternet");
}

}  // namespace
}  // namespace moravel
