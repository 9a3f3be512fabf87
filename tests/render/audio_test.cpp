// Sound placement, and playing on a machine that may have no audio device.
#include "platform/backend/sdl/audio.h"
#include "platform/backend/content_path.h"
#include "platform/backend/sound_position.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <fstream>

namespace mv {
namespace {

TEST(AudioTest, SourcesArePannedByDirectionAndFadeWithDistance) {
    // Listener at the origin looking +z in the engine's space (OpenGL eye space flips z).
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
    struct Case {
        glm::vec3 position;
        float angle, gain;
    } cases[] = {
        {{0, 0, 4}, 0, 0.25f},   {{3, 0, 0}, 90, 1 / 3.0f}, {{0, 0, -2}, 180, 0.5f},
        {{-1, 0, 0}, 270, 1.0f}, {{0, 0.5f, 0}, 0, 1.0f},
    };
    for (auto& c : cases) {
        float angle = -1, gain = -1;
        PlaceSound(view, c.position, angle, gain);
        EXPECT_NEAR(angle, c.angle, 0.01f) << c.position.x << "," << c.position.z;
        EXPECT_NEAR(gain, c.gain, 0.001f);
    }
}

TEST(AudioTest, PlayingIsHarmlessWithOrWithoutADevice) {
    Audio audio(::testing::TempDir());
    audio.Open();
    EXPECT_FALSE(audio.Play("sounds/none.wav", {0, 0, 0}, 1.0f));
    EXPECT_FALSE(audio.Play("sounds/none.wav", {0, 0, 0}, 1.0f));
}

// The mixer library is loaded at the first sound, not with the program: a real clip plays
// on SDL's silent driver, and plays again from the loaded clip.
TEST(AudioTest, TheFirstSoundLoadsTheMixerAndPlaysTheClip) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio audio(MORAVEL_CONTENT_DIR);
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.Play("sounds/correct", {1, 0, 2}, 1.0f));
    EXPECT_TRUE(audio.Play("sounds/correct", {0, 0, 0}, 0.5f));
    EXPECT_FALSE(audio.Play("sounds/correct", {0, 0, 0}, 0.0f));  // silent: not played
}

TEST(ContentPathTest, FindsFilesBelowTheFolderOnly) {
    const std::string dir = ::testing::TempDir() + "/content_path_test";
    std::filesystem::create_directories(dir + "/pictures");
    std::ofstream(dir + "/pictures/cell.png") << "x";
    std::ofstream(dir + "/secret.png") << "x";
    EXPECT_EQ(ResolveContentPath(dir, "pictures/cell.png", {}), dir + "/pictures/cell.png");
    EXPECT_EQ(ResolveContentPath(dir, "pictures/cell", {".jpg", ".png"}), dir + "/pictures/cell.png");
    EXPECT_FALSE(ResolveContentPath(dir, "pictures/../secret.png", {}));
    EXPECT_FALSE(ResolveContentPath(dir, dir + "/secret.png", {}));
    EXPECT_FALSE(ResolveContentPath(dir, "pictures/nothing", {".png"}));
    EXPECT_FALSE(ResolveContentPath(dir, "", {".png"}));
}

}  // namespace
}  // namespace mv
