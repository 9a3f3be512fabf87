// The supplement (module 15): a 3D stage of concept panels that slide up when a concept is
// chosen, with a slide-out menu of links. It has its own camera, which takes over from the
// cell's while the supplement panel is open (SupplementStage).
#include "course/manager_cell.h"
#include "explorer/btn_close.h"
#include "explorer/btn_conceito.h"
#include "explorer/center_object.h"
#include "explorer/content_panel.h"
#include "explorer/conteudo.h"
#include "explorer/menu_links.h"
#include "explorer/mouse_orbit.h"
#include "explorer/open_menu.h"
#include "explorer/open_url.h"
#include "explorer/supplement_stage.h"
#include "explorer/text_mesh_color.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/text_mesh.h"
#include "scenes/explorer/parts.h"
#include "scenes/ui_kit.h"

namespace moravel {

namespace {

// Far from the cell, at the height the concept panels rise to.
constexpr glm::vec3 kStage{2000.0f, 0.0f, 0.0f};
constexpr float kCharacterSize = 0.0135f;  // 32-unit font: about 0.43 world units, 23 px at 720 lines
constexpr glm::vec4 kPlateLight{0.96f, 0.96f, 0.93f, 1.0f};
constexpr glm::vec4 kPlateDark{0.10f, 0.13f, 0.26f, 1.0f};
constexpr glm::vec4 kHighlight{0.75f, 0.85f, 1.0f, 1.0f};

// A missing key, or a j that is not an object, gives an empty string. A key that is present must
// hold a string, since nlohmann's value() throws on another type.
std::string Str(const nlohmann::json& j, const char* key) {
    return j.is_object() ? j.value(key, std::string()) : std::string();
}

// A flat rectangle facing the stage camera (which looks along +z).
mv::MeshRenderer& Quad(mv::GameObject& o, glm::vec2 size, glm::vec4 colour) {
    auto mesh = std::make_shared<const mv::Mesh>(mv::Box({size.x, size.y, 0.02f}));
    return *o.AddComponent<mv::MeshRenderer>(mesh, std::make_shared<mv::Material>(colour));
}

// The colour is left at the component's default; callers set it through the returned reference or
// by adding a TextMeshColor.
mv::TextMesh& Label(mv::GameObject& o, const std::string& text, float scale, mv::TextAnchor anchor) {
    auto* t = o.AddComponent<mv::TextMesh>();
    t->text = text;
    t->fontSize = 32;
    t->characterSize = kCharacterSize * scale;
    t->anchor = anchor;
    return *t;
}

mv::GameObject& Child(mv::GameObject& parent, const std::string& name, glm::vec3 local) {
    auto& c = parent.CreateChild(name);
    c.transform.localPosition = local;
    return c;
}

// The box is in the object's local units, so passing the same size as to Quad makes the clickable
// area match the plate that is seen.
void AddBox(mv::GameObject& o, glm::vec2 size) { o.AddComponent<mv::BoxCollider>()->size = {size.x, size.y, 0.1f}; }

// The index i ties three things together: the row's place in the list, the id on its BtnConceito
// and the panel's slot in conteudo.panels. Each pass must therefore push exactly one panel, in
// order; skipping an entry halfway would make later buttons point at the wrong panel.
void BuildConcepts(ExplorerBuild& b, mv::GameObject& stage, Conteudo& conteudo, const nlohmann::json& concepts) {
    for (std::size_t i = 0; i < concepts.size(); ++i) {
        const std::string n = "[" + std::to_string(i) + "]";
        const std::string title = Str(concepts[i], "title");
        // The list entry: a label that is always drawn, and the hotspot behind it.
        const glm::vec3 row{-8.2f, 5.2f - static_cast<float>(i) * 1.15f, 0.0f};
        // Rows are 1.15 apart and 1.0 high, which leaves a gap of 0.15 between hotspots. Row 0 is
        // at y 5.2 and row 9 at -5.15; a row 10 at -6.3 would hang below the backdrop, which ends
        // at -6.2.
        auto& hotspot = Child(stage, "BtnConceito" + n, row);
        Quad(hotspot, {7.2f, 1.0f}, kHighlight);
        AddBox(hotspot, {7.2f, 1.0f});
        auto* button = hotspot.AddComponent<BtnConceito>();
        button->conteudo = conteudo.ref<Conteudo>();
        button->id = static_cast<int>(i);
        // The label hangs from the stage, not from the hotspot, so nothing done to the hotspot
        // object hides or moves it. The offset of -3.4 starts the text 0.2 inside the hotspot's
        // left edge.
        auto& entry = Child(stage, "concept" + n, row + glm::vec3(-3.4f, 0, -0.05f));
        Label(entry, WrapText(title, 30), 0.9f, mv::TextAnchor::MiddleLeft);
        entry.AddComponent<TextMeshColor>()->color = "black";

        // The panel, waiting below the view until chosen.
        auto& panel = b.engine.scenes().CreateObject("panels" + n);
        panel.transform.SetParent(&stage, false);
        // At x 1.6 the 10-wide panel spans -3.4 to 6.6, clear of the list's backdrop (right edge
        // -4.3) and of the open links menu (left edge about 7.1).
        panel.transform.localPosition = {1.6f, Conteudo::kHiddenY, 0.2f};
        Quad(panel, {10.0f, 12.6f}, kPlateLight);
        auto& heading = Child(panel, "title", {-4.6f, 5.7f, -0.05f});
        // The wrap width counts characters, so it has to change along with the scale: 34 at 1.15
        // here, 50 at 0.72 for the smaller body text.
        Label(heading, WrapText(title, 34), 1.15f, mv::TextAnchor::UpperLeft).color = {0.0f, 0.0f, 0.0f, 1.0f};
        auto& body = Child(panel, "text", {-4.6f, 4.2f, -0.05f});
        Label(body, WrapText(Str(concepts[i], "text"), 50), 0.72f, mv::TextAnchor::UpperLeft).color = {0.1f, 0.1f,
                                                                                                       0.15f, 1.0f};
        // A child of the panel, so the button and its collider travel with it as it slides.
        auto& close = Child(panel, "BtnClose", {4.1f, 5.8f, -0.06f});
        Quad(close, {1.4f, 0.8f}, kPlateDark);
        AddBox(close, {1.4f, 0.8f});
        close.AddComponent<BtnClose>()->conteudo = conteudo.ref<Conteudo>();
        auto& cross = Child(close, "caption", {0, 0, -0.03f});
        Label(cross, b.content.Caption(b.language, "closeConcept"), 0.7f, mv::TextAnchor::MiddleCenter);
        conteudo.panels.push_back(panel.ref());
    }
}

void BuildLinksMenu(ExplorerBuild& b, mv::GameObject& stage, const nlohmann::json& links) {
    // The menu slides in its holder between local x 1 (just past the right edge of the
    // view) and 0.137 (its plate, 0.86 wide, then ends at that edge).
    constexpr float kHolderScale = 6.0f;
    auto& holder = Child(stage, "MenuHolder", {6.3f, -0.6f, -0.4f});
    // Everything below the holder is measured in units six times the stage's: the 0.86 by 1.5
    // plate comes out 5.16 wide and 9 high.
    holder.transform.localScale = glm::vec3(kHolderScale);
    auto& menu = Child(holder, "Menu", {OpenMenu::kClosedX, 0.0f, 0.0f});
    auto& back = Child(menu, "plate", {0.43f, 0.0f, 0.02f});
    Quad(back, {0.86f, 1.5f}, kPlateDark);
    auto* list = menu.AddComponent<MenuLinks>();
    // Same position as link 0 in the loop below, so the marker starts beside the first link.
    // Change both together.
    auto& focus = Child(menu, "FOCUS", {0.05f, 0.6f, -0.01f});
    auto& marker = Child(focus, "marker", {-0.025f, 0.0f, 0.0f});  // just left of the label
    Quad(marker, {0.02f, 0.16f}, {1.0f, 0.8f, 0.0f, 1.0f});
    for (std::size_t i = 0; i < links.size(); ++i) {
        // Links are 0.21 apart and their hotspots 0.19 high, so neighbours do not overlap. Link 5
        // is at y -0.45; the plate ends at -0.75.
        const glm::vec3 at{0.05f, 0.6f - static_cast<float>(i) * 0.21f, -0.01f};
        auto& label = Child(menu, "link[" + std::to_string(i) + "]", at);
        // Dividing by kHolderScale cancels the scale inherited from the holder, so the text is
        // drawn at 0.7 of the stage's usual size rather than 4.2.
        auto& text =
            Label(label, WrapText(Str(links[i], "label"), 26), 0.7f / kHolderScale, mv::TextAnchor::MiddleLeft);
        list->texts.push_back(text.ref<mv::TextMesh>());
        // The label is anchored at its left end, so the box is shifted right to cover the words:
        // 0.38 with a width of 0.78 reaches from -0.01 to 0.77 beside the label's origin.
        auto& hotspot = Child(label, label.name + "Hotspot", {0.38f, 0.0f, 0.0f});
        hotspot.AddComponent<mv::BoxCollider>()->size = {0.78f, 0.19f, 0.05f};
        auto* center = hotspot.AddComponent<CenterObject>();
        center->objectToCenter = label.ref();
        center->text = text.ref<mv::TextMesh>();
        hotspot.AddComponent<OpenURL>()->url = Str(links[i], "url");
    }
    // Attached to the stage rather than to the sliding menu, so it stays put. Its lower edge (3.8)
    // dips just below the open menu's top (3.9), and z -0.5 keeps it in front there.
    auto& button = Child(stage, "OpenMenuLinks", {10.6f, 4.3f, -0.5f});
    Quad(button, {2.6f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f});
    AddBox(button, {2.6f, 1.0f});
    button.AddComponent<OpenMenu>()->button = button.ref();
    auto& caption = Child(button, "caption", {0, 0, -0.03f});
    Label(caption, b.content.Caption(b.language, "links"), 0.9f, mv::TextAnchor::MiddleCenter);
}

}  // namespace

// When the language's supplement file could not be read, its object is empty: the title is blank,
// both lists fall back to empty arrays, and the stage, camera and director are still built.
mv::Ref<ContentPanel> BuildSupplement(ExplorerBuild& b, mv::GameObject& parent) {
    const auto& supplement = b.content.supplement[b.language];
    auto& scenes = b.engine.scenes();

    // The UI side: a see-through frame (the stage is drawn under the canvas) with the title.
    auto& panel = ui::Object(b.engine, &parent, "contentPanels[15]");
    ui::Rect(panel, ui::Stretch{});
    auto* contentPanel = panel.AddComponent<ContentPanel>();
    panel.SetActive(false);

    auto& stage = scenes.CreateObject("Supplement3D");
    stage.transform.localPosition = kStage;
    auto& title = Child(stage, "title", {-11.6f, 6.3f, 0.0f});
    Label(title, Str(supplement, "title"), 1.2f, mv::TextAnchor::MiddleLeft);
    title.AddComponent<TextMeshColor>()->color = "orange";
    auto& backdrop = Child(stage, "backdrop", {-8.2f, -0.2f, 0.3f});
    Quad(backdrop, {7.8f, 12.0f}, kPlateLight);

    // Must exist before BuildConcepts, which hands references to it to the buttons and fills its
    // panels.
    auto* conteudo = stage.AddComponent<Conteudo>();
    BuildConcepts(b, stage, *conteudo, supplement.value("concepts", nlohmann::json::array()));
    BuildLinksMenu(b, stage, supplement.value("links", nlohmann::json::array()));

    // The eye looks along +z, so a smaller z is nearer: backdrop 0.3, panels 0.2, hotspots 0, list
    // labels -0.05, links menu about -0.4, its button -0.5. Moving the eye also moves the view's
    // edges, against which the menu's closed position is laid out.
    auto& eye = Child(stage, "supplementCamera", {0.0f, 0.0f, -12.0f});
    auto* camera = eye.AddComponent<mv::Camera>();
    camera->clearFlags = mv::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.05f, 0.08f, 0.18f, 1.0f};
    camera->depth = 1.0f;
    eye.SetActive(false);

    // The director has an object of its own because the panel and the eye both start inactive;
    // placed on either, it would be switched off with it.
    auto* director = scenes.CreateObject("SupplementStage").AddComponent<SupplementStage>();
    director->panel = panel.ref();
    director->frame = b.cell.contentMainPanel;
    director->stageCamera = eye.ref();
    director->cellCamera = b.camera.ref<mv::Camera>();
    director->orbit = b.orbit.ref<MouseOrbit>();
    director->canvas = b.canvas.ref();
    return contentPanel->ref<ContentPanel>();
}

}  // namespace moravel
