// The content panels of the study modules 2 to 13: a scrolling page per module with its
// title, sections, pictures with captions and links to further reading. Every text is a
// trilingual label, refreshed by the panel before the controller shows it.
#include "course/manager_cell.h"
#include "explorer/content_panel.h"
#include "explorer/muda_texto.h"
#include "platform/engine.h"
#include "platform/io/file_io.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "scenes/explorer/parts.h"
#include "scenes/ui_kit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

using Tri = std::array<std::string, 3>;  // EN, PT, ES

struct PictureLabel {
    glm::vec2 at;  // picture pixels
    Tri text;
};

constexpr float kPageWidth = 1136.0f;
// Diagrams fill the page's width, so their numbered labels stay readable; a tall one is
// capped so that it and its legend fit one screen.
constexpr float kMaxPictureHeight = 720.0f;
constexpr float kBadgeSize = 40.0f;
constexpr int kLegendSize = 24;
// The page in its panel on a portrait canvas (720 units less the panel's and list's insets).
constexpr float kPortraitPageWidth = 720.0f - 2 * 48 - 2 * 24;

const nlohmann::json& At(const nlohmann::json& j, const std::string& key) {
    static const nlohmann::json none;
    if (!j.is_object()) return none;
    auto it = j.find(key);
    return it == j.end() ? none : *it;
}
const nlohmann::json& At(const nlohmann::json& j, std::size_t index) {
    static const nlohmann::json none;
    return j.is_array() && index < j.size() ? j[index] : none;
}
std::string Str(const nlohmann::json& j) { return j.is_string() ? j.get<std::string>() : std::string(); }

// Lays a page out from the top, one block under the other, for both orientations: the
// portrait page is narrower, so its text blocks are taller.
class Page {
public:
    Page(ExplorerBuild& b, ContentPanel& panel, mv::GameObject& content) : b_(b), panel_(panel), content_(content) {}

    void Text(const std::string& name, const Tri& texts, int size, bool bold) {
        // Room for the text at the learner's text size, in the longest of its languages.
        const int drawn = ui::Drawn(b_.engine, size);
        float h = 0.0f, ph = 0.0f;
        for (const auto& t : texts) {
            h = std::max(h, ui::EstimatedTextHeight(t, drawn, kPageWidth, bold));
            ph = std::max(ph, ui::EstimatedTextHeight(t, drawn, kPortraitPageWidth, bold));
        }
        auto& label =
            ui::Text(b_.engine, &content_, name, texts[b_.language], Place{{0, 1}, {0, -y_}, {kPageWidth, h}, {0, 1}},
                     size, theme::text, mv::TextAnchor::UpperLeft);
        ui::Portrait(label.gameObject(), Place{{0, 1}, {0, -portraitY_}, {kPortraitPageWidth, ph}, {0, 1}});
        label.wrap = true;
        label.bold = bold;
        label.raycastTarget = false;
        Trilingual(label.gameObject(), texts);
        y_ += h + drawn * 0.5f;
        portraitY_ += ph + drawn * 0.5f;
    }

    // A diagram with its names laid over it as live text: a numbered badge at each point
    // (in picture pixels) and, under the picture, the legend in the learner's language.
    void Picture(const std::string& name, const std::string& file, glm::vec2 pixels,
                 const std::vector<PictureLabel>& labels) {
        const float aspect = pixels.x > 0 ? pixels.y / pixels.x : 0.5f;
        const float height = std::min(kPageWidth * aspect, kMaxPictureHeight);
        const float portraitHeight = std::min(kPortraitPageWidth * aspect, kMaxPictureHeight);
        auto& picture = ui::Picture(b_.engine, &content_, name, file,
                                    Place{{0.5f, 1}, {0, -y_}, {height / aspect, height}, {0.5f, 1}});
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        ui::Portrait(picture.gameObject(),
                     Place{{0.5f, 1}, {0, -portraitY_}, {portraitHeight / aspect, portraitHeight}, {0.5f, 1}});
        y_ += height + 8.0f;
        portraitY_ += portraitHeight + 8.0f;
        if (labels.empty() || pixels.x <= 0) return;

        Tri legend;
        // The badge holds its number at the learner's text size.
        const float badge = std::max(kBadgeSize, 1.5f * static_cast<float>(ui::Drawn(b_.engine, kLegendSize)));
        for (std::size_t k = 0; k < labels.size(); ++k) {
            const std::string number = std::to_string(k + 1);
            const std::string bn = name + "Label[" + std::to_string(k) + "]";
            const glm::vec2 at = labels[k].at / pixels;
            auto& mark = ui::Panel(b_.engine, &picture.gameObject(), bn,
                                   Place{{at.x, 1.0f - at.y}, {0, 0}, {badge, badge}}, theme::primary);
            mark.GetComponent<mv::Image>()->raycastTarget = false;
            auto& digits =
                ui::Text(b_.engine, &mark, bn + "Number", number, Place{{0.5f, 0.5f}, {0, 0}, {badge, badge}},
                         kLegendSize, theme::textOnDark, mv::TextAnchor::MiddleCenter);
            digits.bold = true;
            digits.raycastTarget = false;
            for (int l = 0; l < 3; ++l)
                legend[l] += (k ? "   " : "") + ("<b>" + number + "</b>\u00a0") +
                             labels[k].text[l];  // a number never ends a line
        }
        Text(name + "Legend", legend, kLegendSize, false);
    }

    void Link(const std::string& name, const Tri& captions, const std::string& url) {
        ManagerCell& cell = b_.cell;
        // As tall as its caption's lines need (the caption's insets take 8 and 24 units).
        constexpr int kCaptionSize = 28;
        const int drawn = ui::Drawn(b_.engine, kCaptionSize);
        float h = 96.0f, ph = 96.0f;
        for (const auto& t : captions) {
            h = std::max(h, ui::EstimatedTextHeight(t, drawn, kPageWidth - 24) + 16);
            ph = std::max(ph, ui::EstimatedTextHeight(t, drawn, kPortraitPageWidth - 24) + 16);
        }
        auto& button =
            ui::Button(b_.engine, &content_, name, captions[b_.language],
                       Place{{0, 1}, {0, -y_}, {kPageWidth, h}, {0, 1}}, [&cell, url] { cell.GoToURL(url); });
        ui::Portrait(button.gameObject(), Place{{0, 1}, {0, -portraitY_}, {kPortraitPageWidth, ph}, {0, 1}});
        if (auto* caption = ui::CaptionOf(button.gameObject())) {
            caption->alignment = mv::TextAnchor::MiddleLeft;
            caption->fontSize = kCaptionSize;
            Trilingual(caption->gameObject(), captions);
        }
        y_ += h + 8.0f;
        portraitY_ += ph + 8.0f;
    }

    float height() const { return y_; }
    float portraitHeight() const { return portraitY_; }

private:
    void Trilingual(mv::GameObject& object, const Tri& texts) {
        auto* muda = object.AddComponent<MudaTexto>();
        muda->txt = object.GetComponent<mv::Label>()->ref<mv::Label>();
        muda->strEN = texts[0];
        muda->strPT = texts[1];
        muda->strES = texts[2];
        panel_.texts.push_back(muda->ref<MudaTexto>());
    }

    ExplorerBuild& b_;
    ContentPanel& panel_;
    mv::GameObject& content_;
    float y_ = 0.0f, portraitY_ = 0.0f;
};

// Width and height from a PNG's header; zero when the file is missing or not a PNG, so a
// missing picture leaves no blank frame.
glm::vec2 PictureSize(const std::string& contentDir, const std::string& file) {
    if (file.empty()) return {};
    auto read = mv::ReadWholeFile((std::filesystem::path(contentDir) / file).string(), mv::FileAccess::Normal);
    if (!read || !read.value().exists) return {};
    const std::string& png = read.value().bytes;
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0) return {};
    auto be32 = [&](std::size_t i) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(png[i + k]);
        return static_cast<float>(v);
    };
    return {be32(16), be32(20)};
}

// The labels of picture `index` of a module, with the texts of the three languages; a label
// whose point is not two numbers is left out.
std::vector<PictureLabel> PictureLabels(const std::array<const nlohmann::json*, 3>& m, std::size_t index) {
    std::vector<PictureLabel> labels;
    const auto& own = At(At(At(*m[0], "pictures"), index), "labels");
    for (std::size_t k = 0; k < (own.is_array() ? own.size() : 0); ++k) {
        const auto& at = At(own[k], "at");
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number()) continue;
        PictureLabel label{{at[0].get<float>(), at[1].get<float>()}, {}};
        for (int l = 0; l < 3; ++l)
            label.text[l] = Str(At(At(At(At(At(*m[l], "pictures"), index), "labels"), k), "text"));
        labels.push_back(std::move(label));
    }
    return labels;
}

void FillModule(ExplorerBuild& b, Page& page, int module) {
    const std::string key = std::to_string(module);
    std::array<const nlohmann::json*, 3> m;
    for (int l = 0; l < 3; ++l) m[l] = &At(At(b.content.modules[l], "modules"), key);
    auto tri = [&](auto&& pick) {
        Tri t;
        for (int l = 0; l < 3; ++l) t[l] = Str(pick(*m[l]));
        return t;
    };
    const std::string n = "contentPanels[" + key + "]";
    page.Text(n + "Title", tri([](const nlohmann::json& j) -> const nlohmann::json& { return At(j, "title"); }),
              theme::titleSize, true);

    const auto& sections = At(*m[b.language], "sections");
    const auto& pictures = At(*m[b.language], "pictures");
    for (std::size_t s = 0; s < (sections.is_array() ? sections.size() : 0); ++s) {
        const std::string sn = n + "Section[" + std::to_string(s) + "]";
        page.Text(sn + "Heading", tri([&](const nlohmann::json& j) -> const nlohmann::json& {
                      return At(At(At(j, "sections"), s), "heading");
                  }),
                  theme::bodySize, true);
        const auto& paragraphs = At(sections[s], "paragraphs");
        for (std::size_t p = 0; p < (paragraphs.is_array() ? paragraphs.size() : 0); ++p)
            page.Text(sn + "Paragraph[" + std::to_string(p) + "]",
                      tri([&](const nlohmann::json& j) -> const nlohmann::json& {
                          return At(At(At(At(j, "sections"), s), "paragraphs"), p);
                      }),
                      theme::bodySize, false);
        for (std::size_t i = 0; i < (pictures.is_array() ? pictures.size() : 0); ++i) {
            const auto& picture = pictures[i];
            if (picture.value("after_section", -1) != static_cast<int>(s)) continue;
            const std::string file = Str(At(picture, "file"));
            const glm::vec2 pixels = PictureSize(b.context.contentDir, file);
            if (pixels.x <= 0 || pixels.y <= 0) continue;
            const std::string pn = n + "Picture[" + std::to_string(i) + "]";
            page.Picture(pn, file, pixels, PictureLabels(m, i));
            page.Text(pn + "Caption", tri([&](const nlohmann::json& j) -> const nlohmann::json& {
                          return At(At(At(j, "pictures"), i), "caption");
                      }),
                      24, false);
        }
    }

    const auto& links = At(*m[b.language], "links");
    if (!links.is_array() || links.empty()) return;
    Tri heading;
    for (int l = 0; l < 3; ++l) heading[l] = b.content.Caption(l, "furtherReading");
    page.Text(n + "LinksHeading", heading, theme::bodySize, true);
    for (std::size_t i = 0; i < links.size(); ++i)
        page.Link(n + "Link[" + std::to_string(i) + "]", tri([&](const nlohmann::json& j) -> const nlohmann::json& {
                      return At(At(At(j, "links"), i), "label");
                  }),
                  Str(At(links[i], "url")));
}

}  // namespace

std::vector<mv::Ref<ContentPanel>> BuildContentPanels(ExplorerBuild& b, mv::GameObject& parent) {
    std::vector<mv::Ref<ContentPanel>> panels(kModuleCount);
    for (int module = kFirstStudyModule; module <= kLastStudyModule; ++module) {
        const std::string name = "contentPanels[" + std::to_string(module) + "]";
        // Opaque: the organelle plate's text behind it must not show through the page.
        auto& panel =
            ui::Panel(b.engine, &parent, name, Stretch{48, 24, 48, 120}, glm::vec4(glm::vec3(theme::panel), 1.0f));
        auto* contentPanel = panel.AddComponent<ContentPanel>();
        auto& scroll = ui::Object(b.engine, &panel, name + "Scroll");
        ui::Rect(scroll, Stretch{24, 16, 24, 16});
        auto* list = scroll.AddComponent<mv::ScrollList>();
        // An invisible hit area, so a drag or the wheel anywhere on the page scrolls it, not
        // only over its links (the texts and pictures take no pointer).
        scroll.AddComponent<mv::Image>()->color = glm::vec4(0.0f);
        auto& content = ui::Object(b.engine, &scroll, name + "Content");
        auto& rect = ui::Rect(content, Place{{0, 1}, {0, 0}, {kPageWidth, 100}, {0, 1}});
        list->content = rect.ref<mv::RectTransform>();
        Page page(b, *contentPanel, content);
        FillModule(b, page, module);
        rect.sizeDelta.y = page.height();
        ui::Portrait(content, Place{{0, 1}, {0, 0}, {kPortraitPageWidth, page.portraitHeight()}, {0, 1}});
        panel.SetActive(false);
        panels[module] = contentPanel->ref<ContentPanel>();
    }
    return panels;
}

}  // namespace moravel
