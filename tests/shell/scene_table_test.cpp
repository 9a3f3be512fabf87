// The scene table and the camera hand-over between the cell and assessment scenes.
#include "shell/hand_over.h"
#include "shell/scene_index.h"

#include "platform/io/prefs.h"
#include "shell/pref_keys.h"

#include <gtest/gtest.h>

namespace moravel {
namespace {

// Checks the mapping from language and mission to scene, then the camera pose that one scene
// leaves in the preferences for the next. Lookups outside the table give -1, an empty name or no
// scene. The hand-over is good for one reading: taking it also clears the pending mark.
TEST(SceneTable, CellAndMissionScenesOfEachLanguage) {
    EXPECT_EQ(CellSceneIndex(0), 1);
    EXPECT_EQ(CellSceneIndex(1), 5);
    EXPECT_EQ(CellSceneIndex(2), 6);
    EXPECT_EQ(CellSceneIndex(3), -1);
    EXPECT_EQ(CellSceneName(1), "5-Cell_PT");
    EXPECT_EQ(CellSceneName(-1), "");
    EXPECT_EQ(SceneName(SceneIndex::Intro), "0-Intro");

    struct Case {
        int mission, language, index;
    };
    // Mission scenes run in threes from 7, by language and then mission: mission 2 in language 2
    // is 7 + 2 * 3 + 1 = 14. The last four rows step just outside either range.
    for (Case c : {Case{1, 0, 7},
                   {3, 0, 9},
                   {1, 1, 10},
                   {2, 2, 14},
                   {3, 2, 15},
                   {0, 0, -1},
                   {4, 1, -1},
                   {2, 3, -1},
                   {2, -1, -1}}) {
        auto scene = MissionScene(c.mission, c.language);
        EXPECT_EQ(scene ? Index(*scene) : -1, c.index) << c.mission << " " << c.language;
        if (scene) EXPECT_EQ(MissionOfScene(c.index), c.mission);
    }
    // 6 and 16 are the neighbours of the mission range 7 to 15; 0 stands for no mission.
    for (int other : {0, 1, 4, 6, 16}) EXPECT_EQ(MissionOfScene(other), 0) << other;
}

TEST(HandOver, RestoredOnceAsSaved) {
    mv::Prefs prefs(::testing::TempDir() + "/hand_over_prefs.json");
    EXPECT_FALSE(TakeHandOver(prefs));

    CameraPose pose;
    // These fractions are exact in binary, so the restored pose can be compared with plain
    // equality.
    pose.position = {1.5f, -2.0f, -37.25f};
    pose.angles = {10.0f, 200.0f, 0.0f};
    pose.x = 200.0f;
    pose.y = 10.0f;
    pose.moveCameraSpeed = 3.0f;
    pose.distance = 12.5f;
    pose.objFocused = "MITOCONDRIA";
    pose.target = glm::vec3{4.0f, 5.0f, 6.0f};
    SaveHandOver(prefs, {11, pose});
    EXPECT_TRUE(HandOverPending(prefs));
    EXPECT_FLOAT_EQ(prefs.GetFloat(keys::posZ), -37.25f);

    auto back = TakeHandOver(prefs);
    // Stops the test here if either optional is empty, since the lines below dereference both.
    ASSERT_TRUE(back && back->camera);
    EXPECT_EQ(back->selectedIndex, 11);
    EXPECT_EQ(back->camera->position, pose.position);
    EXPECT_EQ(back->camera->angles, pose.angles);
    EXPECT_EQ(back->camera->x, pose.x);
    EXPECT_EQ(back->camera->y, pose.y);
    EXPECT_EQ(back->camera->distance, pose.distance);
    EXPECT_EQ(back->camera->moveCameraSpeed, pose.moveCameraSpeed);
    EXPECT_EQ(back->camera->objFocused, "MITOCONDRIA");
    EXPECT_EQ(back->camera->target, pose.target);
    EXPECT_FALSE(HandOverPending(prefs));
    EXPECT_FALSE(TakeHandOver(prefs));  // once only
}

}  // namespace
}  // namespace moravel
