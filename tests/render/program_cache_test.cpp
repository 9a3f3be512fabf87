// Linked programs kept between runs: a second start loads the quad program from the cache,
// every other one at its first use, and draws the same frame; damaged entries and entries of another driver are ignored, the
// programs built from source and the entries written anew.
#include "render/render_fixture.h"

#include "platform/backend/gl/program_cache.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace mv::test {
namespace {

namespace fs = std::filesystem;

class ProgramCacheTest : public RenderTest {
protected:
    fs::path Folder() const { return fs::path(contentDir_) / "programs"; }
    SdlBackend& Start() {
        SdlOptions options;
        options.programCacheDir = Folder().string();
        return Open(options);
    }
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(Folder())) out.push_back(e.path());
        return out;
    }
    // A lit sphere over a textured-looking background: both mesh programs, the quad program
    // and the edge pass draw.
    Pixels Scene() {
        DrawList list = Frame();
        DrawCamera cam = PerspectiveCamera({0, 0, -5}, {0, 0, 0}, 60, float(kWidth) / kHeight);
        cam.clearColor = {0.1f, 0.2f, 0.3f, 1};
        cam.meshes.push_back(At(Sphere(1.5f, 32, 16), {0, 0, 0}, {0.8f, 0.4f, 0.2f, 1}));
        list.cameras.push_back(cam);
        return Draw(list);
    }
};

TEST_F(ProgramCacheTest, SecondStartLoadsEveryProgramAndDrawsTheSame) {
    SdlBackend& first = Start();
    if (!first.renderer().programs().enabled()) GTEST_SKIP() << "the context hands out no program binaries";
    EXPECT_EQ(first.renderer().programs().hits(), 0);
    const Pixels built = Scene();
    const std::size_t programs = Entries().size();
    EXPECT_GE(programs, 4u);

    // Only the quad program is needed before the first frame with meshes.
    SdlBackend& second = Start();
    EXPECT_EQ(second.renderer().programs().hits(), 1);
    const Pixels loaded = Scene();
    EXPECT_EQ(second.renderer().programs().hits(), static_cast<int>(programs));
    EXPECT_EQ(loaded.rgba, built.rgba);
}

// A first frame of text on a plain background (the intro's) builds nothing but the quad
// program: the mesh and anti-aliasing programs wait for the first frame with meshes.
TEST_F(ProgramCacheTest, AFrameWithoutMeshesBuildsOnlyTheQuadProgram) {
    if (!Start().renderer().programs().enabled()) GTEST_SKIP() << "the context hands out no program binaries";
    DrawList list = Frame();
    DrawCamera cam = OrthographicCamera({0, 0, -10}, {0, 0, 0}, 5, float(kWidth) / kHeight);
    list.cameras.push_back(cam);
    DrawUiItem title;
    title.kind = DrawUiItem::Kind::Text;
    title.rect = {10, 100, 300, 60};
    title.text = "Moravel";
    title.fontSize = 40;
    list.canvas.push_back(title);
    Draw(list);
    EXPECT_EQ(Entries().size(), 1u);
    Scene();
    EXPECT_GE(Entries().size(), 4u);
}

TEST_F(ProgramCacheTest, DamagedOrForeignEntriesAreIgnoredAndWrittenAnew) {
    if (!Start().renderer().programs().enabled()) GTEST_SKIP() << "the context hands out no program binaries";
    const Pixels built = Scene();
    const auto entries = Entries();
    ASSERT_GE(entries.size(), 4u);
    // One cut short, one with a byte of its binary flipped, one from another driver (its
    // driver digest changed), the rest turned to noise.
    fs::resize_file(entries[0], fs::file_size(entries[0]) / 2);
    auto patch = [](const fs::path& p, std::streamoff at) {
        std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(at);
        char c = 0;
        f.get(c);
        f.seekp(at);
        f.put(static_cast<char>(c ^ 0x5a));
    };
    patch(entries[1], static_cast<std::streamoff>(fs::file_size(entries[1]) - 1));
    patch(entries[2], 8);
    for (std::size_t i = 3; i < entries.size(); ++i) std::ofstream(entries[i], std::ios::trunc) << "not a program";

    SdlBackend& damaged = Start();
    EXPECT_EQ(Scene().rgba, built.rgba);
    EXPECT_EQ(damaged.renderer().programs().hits(), 0);
    // Written anew: the next start loads them all again.
    SdlBackend& next = Start();
    Scene();
    EXPECT_EQ(next.renderer().programs().hits(), static_cast<int>(entries.size()));
}

}  // namespace
}  // namespace mv::test
