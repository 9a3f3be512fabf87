// Canvas and immediate-mode GUI items on hand-made frames: placement in both coordinate
// systems, pictures, clipping, rich text, alignment, and the course's accented and Greek
// characters drawn from DejaVu Sans with no missing-glyph boxes.
#include "render/render_fixture.h"

#include "platform/backend/sdl/screenshot.h"

namespace mv::test {
namespace {

DrawUiItem RectItem(glm::vec4 rect, glm::vec4 color) {
    DrawUiItem item;
    item.kind = DrawUiItem::Kind::Rect;
    item.rect = rect;
    item.color = color;
    return item;
}

DrawUiItem TextItem(glm::vec4 rect, std::string text, float size, glm::vec4 color = {1, 1, 1, 1}) {
    DrawUiItem item;
    item.kind = DrawUiItem::Kind::Text;
    item.rect = rect;
    item.text = std::move(text);
    item.fontSize = size;
    item.color = color;
    return item;
}

// Bounding box (x0, y0, x1, y1; y from the bottom) of pixels for which `ink` holds; x1 < x0 when none.
template <typename Ink>
glm::ivec4 InkBox(const Pixels& p, Ink ink) {
    glm::ivec4 box(p.size.x, p.size.y, -1, -1);
    for (int y = 0; y < p.size.y; ++y)
        for (int x = 0; x < p.size.x; ++x)
            if (ink(p.Rgb(x, y)))
                box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
    return box;
}

bool Lit(glm::ivec3 c) { return c.r + c.g + c.b > 150; }

class UiRenderTest : public RenderTest {};

TEST_F(UiRenderTest, CanvasCountsFromTheBottomLeftAndGuiFromTheTopLeft) {
    Open();
    DrawList list = Frame();
    list.canvas.push_back(RectItem({10, 10, 40, 20}, {1, 0, 0, 1}));
    list.canvas.push_back(RectItem({20, 15, 40, 20}, {0, 0, 1, 0.5f}));  // later items go on top
    list.gui.push_back(RectItem({10, 10, 40, 20}, {0, 1, 0, 1}));
    Pixels p = Draw(list);
    EXPECT_TRUE(Near(p.Rgb(12, 12), {255, 0, 0}));
    EXPECT_TRUE(Near(p.Rgb(45, 25), Bytes({0.5f, 0, 0.5f})));
    EXPECT_TRUE(Near(p.Rgb(12, kHeight - 12), {0, 255, 0}));
    EXPECT_TRUE(Near(p.Rgb(100, 100), {0, 0, 0}));
}

// Plain rectangles are drawn through the glyphs' texture: their colour comes out exact,
// blended as before, and a panel with its labels and frames is a single draw call.
TEST_F(UiRenderTest, PlainRectanglesKeepTheirColourAndShareTheTextsDrawCall) {
    SdlBackend& backend = Open();
    DrawList list = Frame();
    list.canvas.push_back(RectItem({0, 0, kWidth, kHeight}, {0.05f, 0.11f, 0.24f, 1}));
    list.canvas.push_back(TextItem({10, 150, 300, 60}, "Moravel", 40));
    list.canvas.push_back(RectItem({10, 10, 100, 100}, {0.2f, 0.4f, 0.6f, 1}));
    list.canvas.push_back(RectItem({60, 60, 100, 100}, {1, 1, 1, 0.25f}));
    list.canvas.push_back(TextItem({170, 10, 140, 40}, "Loading", 20));
    Pixels p = Draw(list);
    EXPECT_EQ(backend.renderer().stats().quadDrawCalls, 1);
    EXPECT_TRUE(Near(p.Rgb(5, 230), Bytes({0.05f, 0.11f, 0.24f}), 0));
    EXPECT_TRUE(Near(p.Rgb(20, 20), Bytes({0.2f, 0.4f, 0.6f}), 0));
    EXPECT_TRUE(Near(p.Rgb(12, 108), Bytes({0.2f, 0.4f, 0.6f}), 0));  // up to its corner
    EXPECT_TRUE(Near(p.Rgb(80, 80), Bytes(glm::mix(glm::vec3(0.2f, 0.4f, 0.6f), glm::vec3(1), 0.25f)), 1));
    EXPECT_TRUE(Near(p.Rgb(150, 150), Bytes(glm::mix(glm::vec3(0.05f, 0.11f, 0.24f), glm::vec3(1), 0.25f)), 1));
    EXPECT_GT(InkBox(p, [](glm::ivec3 c) { return c.r > 200 && c.g > 200 && c.b > 200; }).z, 170);  // both labels
}

TEST_F(UiRenderTest, ImagesShowTheirSpriteTintedAndClipped) {
    const std::vector<std::uint8_t> picture = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::string error;
    ASSERT_TRUE(WritePng(contentDir_ + "/ui/quadrants.png", picture, {2, 2}, error)) << error;
    Open();
    DrawList list = Frame();
    DrawUiItem image;
    image.kind = DrawUiItem::Kind::Image;
    image.sprite = "ui/quadrants.png";
    image.rect = {100, 100, 80, 80};
    list.canvas.push_back(image);
    image.rect = {0, 0, 80, 80};  // GUI: top-left corner
    image.color = {1, 1, 1, 0.5f};
    list.gui.push_back(image);
    image.rect = {200, 100, 80, 80};
    image.color = {1, 1, 1, 1};
    image.clip = {200, 100, 40, 80};  // only the left half shows
    list.canvas.push_back(image);
    Pixels p = Draw(list);
    EXPECT_TRUE(Near(p.Rgb(110, 170), {255, 0, 0}, 8));  // top-left red
    EXPECT_TRUE(Near(p.Rgb(170, 170), {0, 255, 0}, 8));
    EXPECT_TRUE(Near(p.Rgb(110, 110), {0, 0, 255}, 8));
    EXPECT_TRUE(Near(p.Rgb(170, 110), {255, 255, 255}, 8));
    EXPECT_TRUE(Near(p.Rgb(10, kHeight - 10), {128, 0, 0}, 8));  // GUI picture, half alpha
    EXPECT_TRUE(Near(p.Rgb(210, 170), {255, 0, 0}, 8));
    EXPECT_TRUE(Near(p.Rgb(270, 170), {0, 0, 0}, 8));  // clipped away
}

TEST_F(UiRenderTest, PicturesFitOrCoverTheirRectangleKeepingTheirShape) {
    // 4 × 2 picture: left half red, right half blue.
    std::vector<std::uint8_t> picture;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            picture.insert(picture.end(), {std::uint8_t(x < 2 ? 255 : 0), 0, std::uint8_t(x < 2 ? 0 : 255), 255});
    std::string error;
    ASSERT_TRUE(WritePng(contentDir_ + "/wide.png", picture, {4, 2}, error)) << error;
    Open();
    DrawList list = Frame();
    DrawUiItem image;
    image.kind = DrawUiItem::Kind::Image;
    image.sprite = "wide.png";
    image.rect = {20, 20, 100, 100};
    image.fit = ImageFit::Fit;  // 100 × 50, centred: y 45..95
    list.canvas.push_back(image);
    image.rect = {180, 20, 100, 100};
    image.fit = ImageFit::Crop;  // 200 × 100 cut to the middle 100: red left half, blue right half
    list.canvas.push_back(image);
    Pixels p = Draw(list);
    EXPECT_TRUE(Near(p.Rgb(40, 30), {0, 0, 0}));  // band below
    EXPECT_TRUE(Near(p.Rgb(40, 70), {255, 0, 0}, 8));
    EXPECT_TRUE(Near(p.Rgb(100, 70), {0, 0, 255}, 8));
    EXPECT_TRUE(Near(p.Rgb(40, 110), {0, 0, 0}));  // band above
    EXPECT_TRUE(Near(p.Rgb(185, 25), {255, 0, 0}, 8));
    EXPECT_TRUE(Near(p.Rgb(275, 115), {0, 0, 255}, 8));
    EXPECT_TRUE(Near(p.Rgb(230, 70), Bytes({0.5f, 0, 0.5f}), 40));  // the picture's middle, filtered
}

TEST_F(UiRenderTest, ColourTagsColourTheirWordsAndAreNotShown) {
    Open();
    DrawList list = Frame();
    list.canvas.push_back(TextItem({10, 120, 300, 40}, "<color=#ff0000>HHHH</color>HHHH", 24));
    list.canvas.push_back(TextItem({10, 40, 300, 40}, "HHHHHHHH", 24));
    Pixels p = Draw(list);
    auto red = [](glm::ivec3 c) { return c.r > 200 && c.g < 40; };
    auto white = [](glm::ivec3 c) { return c.r > 200 && c.g > 200; };
    const glm::ivec4 redBox = InkBox(p, red);
    const glm::ivec4 whiteBox = InkBox(p, white);
    Pixels top = p, bottom = p;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
            std::uint8_t* target = y >= 100 ? &bottom.rgba[i] : &top.rgba[i];
            target[0] = target[1] = target[2] = 0;
        }
    const glm::ivec4 tagged = InkBox(top, Lit), plain = InkBox(bottom, Lit);
    ASSERT_GE(redBox.z, redBox.x);
    EXPECT_GT(redBox.y, 100);            // red only on the tagged line
    EXPECT_NEAR(redBox.x, tagged.x, 1);  // the tagged word comes first, nothing before it
    EXPECT_NEAR(redBox.z - redBox.x, (tagged.z - tagged.x) / 2, 8);
    EXPECT_GT(whiteBox.z, redBox.z);
    // The tags take no room: both lines are equally wide.
    EXPECT_NEAR(tagged.x, plain.x, 1);
    EXPECT_NEAR(tagged.z, plain.z, 1);
}

TEST_F(UiRenderTest, AlignmentPlacesTextInItsRectangle) {
    Open();
    const TextAnchor anchors[] = {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight};
    std::vector<glm::ivec4> boxes;
    for (TextAnchor a : anchors) {
        DrawList list = Frame();
        DrawUiItem t = TextItem({40, 40, 240, 160}, "Mitocôndria", 20);
        t.alignment = a;
        list.canvas.push_back(t);
        boxes.push_back(InkBox(Draw(list), Lit));
    }
    EXPECT_NEAR(boxes[0].x, 40, 3);        // left edge
    EXPECT_NEAR(boxes[0].w, 40 + 160, 6);  // top edge (accent ink may start a little lower)
    EXPECT_NEAR((boxes[1].x + boxes[1].z) / 2, 160, 3);
    EXPECT_NEAR((boxes[1].y + boxes[1].w) / 2, 120, 6);
    EXPECT_NEAR(boxes[2].z, 40 + 240, 3);  // right edge
    EXPECT_NEAR(boxes[2].y, 40, 8);        // bottom edge, descender room below
}

TEST_F(UiRenderTest, WrappingAndBestFitKeepTextInsideTheRectangle) {
    Open();
    DrawList list = Frame();
    DrawUiItem t = TextItem({20, 20, 120, 200}, "O retículo endoplasmático rugoso sintetiza proteínas", 18);
    list.canvas.push_back(t);
    glm::ivec4 wrapped = InkBox(Draw(list), Lit);
    EXPECT_LE(wrapped.z, 20 + 120);
    EXPECT_GT(wrapped.w - wrapped.y, 3 * 18);  // several lines

    list.canvas[0].wrap = false;
    list.canvas[0].bestFit = true;
    list.canvas[0].minFontSize = 6;
    list.canvas[0].maxFontSize = 60;
    list.canvas[0].rect = {20, 20, 280, 40};
    glm::ivec4 fitted = InkBox(Draw(list), Lit);
    EXPECT_LE(fitted.z, 20 + 280);
    EXPECT_GE(fitted.z, 20 + 280 - 30);  // as large as fits: nearly the whole width
}

TEST_F(UiRenderTest, AccentedAndGreekTextHasNoMissingGlyphBoxes) {
    SdlBackend& backend = Open();
    const std::string text = "Ação, núcleo, ribossomo, αβɤ → » ç ñ ü é ê õ";
    DrawList list = Frame();
    list.canvas.push_back(TextItem({10, 100, 300, 40}, text, 20));
    Pixels p = Draw(list);
    EXPECT_GT(InkBox(p, Lit).z, 200);
    EXPECT_EQ(backend.renderer().text().missingGlyphs(), 0);

    // Each special character alone must differ from what a character the font lacks draws.
    auto inkOf = [&](const std::string& s) {
        DrawList one = Frame();
        one.canvas.push_back(TextItem({100, 100, 100, 60}, s, 40));
        Pixels q = Draw(one);
        std::vector<bool> mask;
        for (int y = 90; y < 170; ++y)
            for (int x = 95; x < 160; ++x) mask.push_back(Lit(q.Rgb(x, y)));
        return mask;
    };
    const auto box = inkOf("\U0010FFFD");  // a private character no font has: the missing-glyph box
    ASSERT_GT(backend.renderer().text().missingGlyphs(), 0);
    for (const char* s : {"ç", "ã", "é", "α", "β", "ɤ", "→", "»"}) {
        auto mask = inkOf(s);
        EXPECT_NE(mask, box) << s << " drew the missing-glyph box";
        EXPECT_NE(std::count(mask.begin(), mask.end(), true), 0) << s << " drew nothing";
    }
}

}  // namespace
}  // namespace mv::test
