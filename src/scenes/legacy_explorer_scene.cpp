// Build index 4: the legacy explorer. The same 3D cell with the earlier interface: the
// immediate-mode button row, the information list on the right with its sibling-app
// banners, and the help and credits overlays, in the device's language.
#include "explorer/legacy/focus_organele_old_version.h"
#include "explorer/legacy/go_to_url_old_version.h"
#include "explorer/legacy/manager_old_version.h"
#include "explorer/legacy/mouse_look_y_old_version.h"
#include "explorer/legacy/mouse_orbit_old_version.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/device.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "scenes/cell/texts.h"
#include "scenes/explorer/parts.h"
#include "scenes/scene_parts.h"
#include "scenes/scene_table.h"
#include "scenes/text_fit.h"
#include "scenes/ui_kit.h"
#include "shell/language.h"

#include <algorithm>

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

constexpr glm::vec3 kRigStart{2.0f, 2.0f, 24.0f};
constexpr glm::vec3 kRigStartAngles{4.0f, 180.0f, 0.0f};
constexpr glm::vec4 kBackground{0.02f, 0.05f, 0.10f, 1.0f};
constexpr float kBannerHeight = 131.0f;
// The narrowest a banner's title gets at a larger text size: the list in the landscape column.
constexpr float kBannerTitleWidth = 1280.0f * (1.0f - MouseOrbitOldVersion::kInfoWidth) - 32 - 16 - 32;

// Gives an empty object when the file is missing, doesn't parse or holds something other than an
// object, such as a list. Callers can then look up keys without checking first, and their texts
// come out empty.
nlohmann::json ReadObject(const std::string& path) {
    auto file = mv::ReadWholeFile(path, mv::FileAccess::Normal);
    if (file && file.value().exists)
        if (auto doc = mv::ParseJson(file.value().bytes); doc && doc->is_object()) return *doc;
    mv::log::Warn("legacy explorer: content file missing or damaged: " + path);
    return nlohmann::json::object();
}

// An absent key and a value that isn't a string both give an empty string. The type is tested
// first because reading a number or a null as a string throws.
std::string Text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Makes two separate objects: the orbit's target, which stays put when the rig moves, and the rig
// with the camera as its child. The orbit component sits on the rig and the look component on the
// camera, joined by references. The caller goes on filling the returned orbit.
MouseOrbitOldVersion& BuildRig(mv::Engine& engine, ManagerOldVersion& manager) {
    auto& scenes = engine.scenes();
    auto& pivot = scenes.CreateObject("target");
    auto& rig = scenes.CreateObject("MouseOrbitOldVersion");
    rig.tag = "Player";
    rig.transform.localPosition = kRigStart;
    rig.transform.setLocalEulerAngles(kRigStartAngles);
    auto& eye = rig.CreateChild("Main Camera");
    eye.tag = "MainCamera";
    auto* camera = eye.AddComponent<mv::Camera>();
    camera->clearFlags = mv::CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackground;
    camera->nearClipPlane = 0.01f;
    auto* orbit = rig.AddComponent<MouseOrbitOldVersion>();
    orbit->manager = manager.ref<ManagerOldVersion>();
    orbit->target = pivot.ref();
    orbit->mainCamera = camera->ref<mv::Camera>();
    eye.AddComponent<MouseLookYOldVersion>()->MouseOrbitScript = orbit->ref<MouseOrbitOldVersion>();
    return *orbit;
}

// Turns the geometry entries into focusable models. The manager and the orbit must exist already,
// because every focus component gets a reference to both. Whole and half take the same id and
// distance from one entry.
void BuildOrganelles(mv::Engine& engine, ManagerOldVersion& manager, MouseOrbitOldVersion& orbit, int language) {
    const CellModel model = BuildCellModel();
    auto focusOn = [&](mv::GameObject& object, const OrganelleEntry& e) -> FocusOrganeleOldVersion& {
        auto* focus = object.AddComponent<FocusOrganeleOldVersion>();
        focus->manager = manager.ref<ManagerOldVersion>();
        focus->MouseOrbitScript = orbit.ref<MouseOrbitOldVersion>();
        focus->initialDist = e.initialDist;
        focus->id = e.id;
        return *focus;
    };
    for (auto& g : BuildCellGeometry(engine, model, language)) {
        FocusOrganeleOldVersion& whole = focusOn(*g.whole, *g.entry);
        whole.measureObjects = g.measures;
        if (g.half) {
            FocusOrganeleOldVersion& half = focusOn(*g.half, *g.entry);
            half.isHalf = true;
            half.measureObjects = g.measures;
            // Linked both ways, so that the other model can be reached from either one.
            half.otherModel = whole.ref<FocusOrganeleOldVersion>();
            whole.otherModel = half.ref<FocusOrganeleOldVersion>();
        }
        if (!g.entry->startsActive) g.whole->SetActive(false);
    }
}

// Spans a banner item's width less 16 on each side, `height` tall, at its top (`edge` 1) or
// its foot (0), `offset` from that edge.
void AcrossItem(mv::GameObject& object, float edge, float height, float offset) {
    // Both anchors have the same y, so the height comes from sizeDelta alone, while x runs across
    // the parent and sizeDelta.x takes 32 off it: a 480 wide item gives 448. With the pivot on the
    // same edge, the height grows into the item from there.
    auto* rect = object.GetComponent<mv::RectTransform>();
    rect->anchorMin = {0.0f, edge};
    rect->anchorMax = {1.0f, edge};
    rect->pivot = {0.5f, edge};
    rect->sizeDelta = {-32.0f, height};
    rect->setAnchoredPosition({0.0f, offset});
}

// The two list templates of one layout: a description item and a banner item that opens
// a store page. Phone layouts use a smaller type. The banner's title wraps across the item,
// `titleHeight` tall, over the picture.
void RegisterTemplates(mv::Engine& engine, const std::string& suffix, int fontSize, float titleHeight,
                       const std::string& url, const std::string& picture, const std::string& name) {
    // The builder is kept and run later, when these arguments may be gone, so it copies them. The
    // key carries the suffix, but the objects are named without it.
    engine.scenes().RegisterTemplate(name + suffix, [fontSize, titleHeight, url, picture,
                                                     name](mv::Engine& e, mv::GameObject* parent) -> mv::GameObject& {
        // The fixed parts come to 174: 8 above the title, 23 under it, 131 for the picture and 12
        // below. A title of 56 gives exactly 230, the least height; one of 80 gives 254.
        const float height = std::max(230.0f, 8 + titleHeight + 23 + kBannerHeight + 12);
        auto& item = ui::Panel(e, parent, name, Place{{0.5f, 1}, {0, 0}, {480, height}, {0.5f, 1}}, theme::primary);
        // The link is on the item itself, and the title and picture don't take raycasts, so a tap
        // on either lands on the item.
        auto* link = item.AddComponent<GoToURLOldVersion>();
        link->URL = url;
        auto& title =
            ui::Text(e, &item, name + "Text", "", Place{}, fontSize, theme::textOnDark, mv::TextAnchor::UpperLeft);
        AcrossItem(title.gameObject(), 1.0f, titleHeight, -8.0f);
        title.raycastTarget = false;
        title.wrap = true;
        auto& banner = ui::Picture(e, &item, name + "Picture", picture, Place{});
        AcrossItem(banner.gameObject(), 0.0f, kBannerHeight, 12.0f);
        banner.preserveAspect = true;  // a narrow list shows it smaller, whole
        banner.raycastTarget = false;
        return item;
    });
}

void RegisterDescription(mv::Engine& engine, const std::string& name, int fontSize) {
    engine.scenes().RegisterTemplate(name, [name, fontSize](mv::Engine& e, mv::GameObject* parent) -> mv::GameObject& {
        auto& item = ui::Panel(e, parent, name, Place{{0.5f, 1}, {0, 0}, {480, 120}, {0.5f, 1}}, theme::panel);
        auto& text = ui::Text(e, &item, name + "Text", "", Place{{0, 0}, {0, 0}, {0, 0}, {0, 0}}, fontSize, theme::text,
                              mv::TextAnchor::UpperLeft);
        // Replaces the all-zero Place above: the text now follows the item's size with 24 free on
        // each side, which in the 480 by 120 item leaves 432 by 72.
        text.gameObject().GetComponent<mv::RectTransform>()->Stretch(24, 24, 24, 24);
        text.wrap = true;
        text.raycastTarget = false;
        return item;
    });
}

// One list (a scroll view and its content) in the information panel.
mv::Ref<mv::GameObject> BuildList(mv::Engine& engine, mv::GameObject& panel, const std::string& name) {
    // The view fills the panel less 16 on each side, and the content hangs from its top edge. The
    // reference returned is the content's, not the view's.
    auto& view = ui::Object(engine, &panel, name + "View");
    ui::Rect(view, Stretch{16, 16, 16, 16});
    auto* list = view.AddComponent<mv::ScrollList>();
    auto& content = ui::Object(engine, &view, name);
    list->content = ui::Rect(content, Place{{0.5f, 1}, {0, 0}, {448, 0}, {0.5f, 1}}).ref<mv::RectTransform>();
    auto* rect = content.GetComponent<mv::RectTransform>();
    // Stretches the content across the view in place of the fixed 448 width: with anchors from 0
    // to 1, a sizeDelta.x of 0 means exactly the view's width.
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta.x = 0.0f;
    return content.ref();
}

}  // namespace

// The order matters. The manager and the rig come first, as the organelles refer to both. The
// store pages are set before the templates, which copy them when registered, and the texts are
// read before the banner titles are measured.
void BuildLegacyExplorerScene(mv::Engine& engine, const SceneContext& context) {
    AddLearnerRecord(engine);
    auto& sun = engine.scenes().CreateObject("Directional Light");
    sun.transform.setEulerAngles({40.0f, -35.0f, 0.0f});
    sun.AddComponent<mv::Light>()->intensity = 0.9f;
    engine.scenes().CreateObject("RenderSettings").AddComponent<mv::RenderSettings>()->ambientLight = glm::vec3(0.38f);

    auto& controller = engine.scenes().CreateObject("ManagerOldVersion");
    controller.tag = "ManagerOldVersion";
    auto& manager = *controller.AddComponent<ManagerOldVersion>();
    manager.analyticsBaseURL = context.settings.analyticsBaseURL;
    MouseOrbitOldVersion& orbit = BuildRig(engine, manager);

    const ExplorerContent content = ExplorerContent::Load(context.contentDir);
    const bool desktop = engine.device().deviceClass == mv::DeviceClass::Desktop;
    const auto& s = context.settings;
    orbit.talvexStorePage = desktop ? s.talvexAppleStore : s.talvexGooglePlay;
    // Indexed by language, like the texts. There are two Apple pages for three languages, so index
    // 2 goes to the EN page; on Google Play one page serves them all.
    orbit.fennorStorePage =
        desktop ? std::array<std::string, 3>{s.fennorAppleStoreEN, s.fennorAppleStorePT, s.fennorAppleStoreEN}
                : std::array<std::string, 3>{s.fennorGooglePlay, s.fennorGooglePlay, s.fennorGooglePlay};
    const std::string plate = "pictures/legacy/button_plate.png", shade = "pictures/legacy/overlay_shade.png";
    orbit.skinLoadMOOC = orbit.skinCreditsBtn = orbit.skinHelpBtn = orbit.skinFullscreenBtn = orbit.skinPlate = plate;
    orbit.skinLangs = {plate, plate, plate};
    orbit.skinEyeBtn = "pictures/explorer/eye.png";
    orbit.skinAimBtn = "pictures/explorer/aim.png";
    orbit.skinGlobeBtn = "pictures/explorer/half.png";
    orbit.skinHalfGlobeBtn = "pictures/explorer/whole.png";
    orbit.skinRulerBtnOn = "pictures/explorer/ruler_on.png";
    orbit.skinRulerBtnOff = "pictures/explorer/ruler_off.png";
    orbit.blackAlphaTexture = shade;
    orbit.helpTexture = orbit.creditsTexture = {shade, shade, shade};
    orbit.talvexTexture.fill("pictures/banner_talvex.png");
    orbit.fennorTexture.fill("pictures/banner_fennor.png");

    // Language index to table: 0 is EN, 1 the table without a suffix, 2 ES. These are pointers, so
    // the loop fills the orbit's own vectors.
    std::array<std::vector<std::string>*, 3> tables{&orbit.descriptionsEN, &orbit.descriptions, &orbit.descriptionsES};
    for (int l = 0; l < 3; ++l) {
        const nlohmann::json legacy =
            ReadObject(context.contentDir + "/text/" + LanguageFolder(l) + "/legacy_explorer.json");
        const nlohmann::json buttons = legacy.value("buttons", nlohmann::json::object());
        const auto& banners = content.credits[l]["banners"];
        // Filled by position, so the order must match the struct's fields. The keys help and
        // credits occur twice: under buttons they are captions, at the top level the overlays'
        // texts.
        orbit.texts[l] = {Text(buttons, "credits"),
                          Text(buttons, "help"),
                          Text(buttons, "course"),
                          Text(buttons, "fullscreen"),
                          Text(buttons, "language"),
                          Text(legacy, "help"),
                          Text(legacy, "credits"),
                          banners["Talvex"].value("title", std::string()),
                          banners["Fennor"].value("title", std::string())};
        // Sized up front so that an organelle id can index it directly. Slot 0 and organelles
        // without an entry in this language stay empty.
        tables[l]->assign(kOrganelleCount, {});
        for (int id = 1; id < kOrganelleCount; ++id) {
            // The content is keyed by name, the table by id. The text becomes the name in bold,
            // the description and the measure, with a blank line between them.
            auto it = content.organelles[l].find(OrganelleName(static_cast<ORGANELA>(id)));
            if (it == content.organelles[l].end() || !it->is_object()) continue;
            (*tables[l])[id] = "<b>" + it->value("name", std::string()) + "</b>\n\n" +
                               it->value("description", std::string()) + "\n\n" + it->value("measure", std::string());
        }
    }

    // The information panel takes the part of the screen that the 3D view gives up (the
    // orbit places it as it opens).
    auto& canvas = ui::Root(engine, "LegacyCanvas");
    auto& panel = ui::Panel(engine, &canvas, "infoPanel", Stretch{}, glm::vec4(0.07f, 0.09f, 0.20f, 1.0f));
    orbit.infoPanel = panel.ref();
    orbit.infoScrollList = BuildList(engine, panel, "infoScrollList");
    orbit.infoScrollList_iPhone = BuildList(engine, panel, "infoScrollList_iPhone");
    RegisterDescription(engine, "infoItemPrefab", theme::smallSize + 2);
    RegisterDescription(engine, "infoItemPrefab_iPhone", theme::smallSize);
    orbit.infoItemPrefab = "infoItemPrefab";
    orbit.infoItemPrefab_iPhone = "infoItemPrefab_iPhone";
    // Titles of all languages together, so that one height per layout fits whichever language is
    // shown.
    std::vector<std::string> bannerTitles;
    for (const auto& t : orbit.texts) bannerTitles.insert(bannerTitles.end(), {t.talvexBanner, t.fennorBanner});
    for (const std::string suffix : {"", "_iPhone"}) {
        const int size = suffix.empty() ? theme::bodySize - 4 : theme::smallSize + 2;
        // Measured at the narrowest width; in a wider list a title needs no more lines, so the
        // height still holds.
        const float title = ui::FitHeight(engine, bannerTitles, size, kBannerTitleWidth, 56.0f);
        RegisterTemplates(engine, suffix, size, title, orbit.talvexStorePage, "pictures/banner_talvex.png",
                          "talvexItemPrefab");
        // The store page is fixed inside a template, so this banner needs one per language: index
        // 2 in the phone layout gets the suffix _iPhone[2]. The banner above has one page for all
        // languages and needs one template per layout.
        for (int l = 0; l < 3; ++l)
            RegisterTemplates(engine, suffix + "[" + std::to_string(l) + "]", size, title, orbit.fennorStorePage[l],
                              "pictures/banner_fennor.png", "fennorItemPrefab");
    }
    orbit.talvexItemPrefab = "talvexItemPrefab";
    orbit.talvexItemPrefab_iPhone = "talvexItemPrefab_iPhone";
    // These strings must equal the keys registered above: name, then suffix, then index.
    for (int l = 0; l < 3; ++l) {
        orbit.fennorItemPrefab[l] = "fennorItemPrefab[" + std::to_string(l) + "]";
        orbit.fennorItemPrefab_iPhone[l] = "fennorItemPrefab_iPhone[" + std::to_string(l) + "]";
    }
    panel.SetActive(false);

    // Texts are loaded for three languages, but the geometry is built for one. The clamp keeps the
    // index within 0 to 2, the range loaded above: a 3 would become 2.
    BuildOrganelles(engine, manager, orbit, std::clamp(ResolveLanguage(-1, engine.device().systemLanguage), 0, 2));
}

}  // namespace moravel
