/*
 * Sets up engines without a window and fills their scenes with a repeatable load for the
 * benchmarks to time. BenchEngine makes a temporary folder, hands the engine its headless backend,
 * registers the caller's build function as scene 0, loads it and runs a frame, so timing starts on
 * a scene that exists. The Build functions add to the engine they are given and keep nothing
 * between calls, so one build function can combine several. BuildMeshField already brings a main
 * camera; pairing it with BuildMainCamera would give two objects tagged MainCamera.
 */
#include "bench_scenes.h"

#include "platform/core/scene_manager.h"
#include "platform/core/tween.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"

#include <cmath>
#include <filesystem>

#include <unistd.h>

namespace mv::bench {

BenchEngine::BenchEngine(const std::function<void(Engine&)>& build) {
    dir_ = (std::filesystem::temp_directory_path() / "moravel-bench-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in the string's own buffer, so dir_ then holds
    // the real path. On failure dir_ is emptied and engine_ stays null: ok() returns false,
    // engine() must not be used, and the destructor removes nothing.
    if (!mkdtemp(dir_.data())) {
        dir_.clear();
        return;
    }
    auto backend = std::make_unique<HeadlessBackend>();
    // Taken before the move: the engine owns the backend from then on, so backend_ is valid just
    // as long as engine_.
    backend_ = backend.get();
    engine_ = std::make_unique<Engine>(EngineConfig{dir_, ""}, std::move(backend));
    engine_->scenes().RegisterScene(0, "bench", build);
    engine_->scenes().LoadScene(0);
    engine_->Frame();
}

BenchEngine::~BenchEngine() {
    // The engine goes first, so that it no longer uses the folder when the files are deleted.
    engine_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

namespace {

class Spinner : public Component {
public:
    // The step ignores elapsed time, so the work per frame stays the same.
    void Update() override { transform().Rotate({0.0f, 1.0f, 0.0f}); }
};

}  // namespace

void BuildBusyScene(Engine& engine, int objects, int tweens) {
    auto& scenes = engine.scenes();
    for (int i = 0; i < objects; ++i) {
        // Some depth, as in a real scene: groups of ten under a parent.
        auto& group = scenes.CreateObject("group" + std::to_string(i / 10));
        group.CreateChild("spinner").AddComponent<Spinner>();
    }
    // The moves loop because frame_bench reads tweens().running() after its timed frames, when
    // one-shot moves could have ended.
    for (int i = 0; i < tweens; ++i) {
        auto& panel = scenes.CreateObject("panel" + std::to_string(i));
        engine.tweens()
            .MoveLocal(panel, {800.0f, 0.0f, 0.0f}, 0.3f)
            .SetEase(Ease::InOutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

namespace {

// Canvas widgets, built the way the course's scene builders build them.
struct Ui {
    Engine& engine;

    // With both anchors on one point, size is the widget's full size and at is its offset from
    // that point of the parent. A null parent makes a root object in the scene.
    GameObject& Rect(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 at) {
        GameObject& o = parent ? parent->CreateChild(name) : engine.scenes().CreateObject(name);
        auto* r = o.AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = anchor;
        r->sizeDelta = size;
        r->setAnchoredPosition(at);
        return o;
    }
    GameObject& Stretched(GameObject* parent, const std::string& name, float inset) {
        GameObject& o = parent ? parent->CreateChild(name) : engine.scenes().CreateObject(name);
        o.AddComponent<RectTransform>()->Stretch(inset, inset, inset, inset);
        return o;
    }
    GameObject& Picture(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 at) {
        GameObject& o = Rect(&parent, name, {0.5f, 0.5f}, size, at);
        o.AddComponent<Image>()->color = {0.2f, 0.3f, 0.4f, 1.0f};
        return o;
    }
    Label& Text(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 at, const std::string& text) {
        auto* label = Rect(&parent, name, {0.5f, 0.5f}, size, at).AddComponent<Label>();
        label->text = text;
        label->fontSize = 18;
        return *label;
    }
    // Makes two objects, the picture and a label stretched over it, which matters for the object
    // counts given below.
    Button& Push(GameObject& parent, const std::string& name, glm::vec2 at) {
        GameObject& o = Picture(parent, name, {160, 44}, at);
        auto* button = o.AddComponent<Button>();
        Stretched(&o, name + "Text", 4).AddComponent<Label>()->text = name;
        return *button;
    }
    // Makes three objects: the picture holding the InputField, and two labels laid over each other
    // for the typed text and the hint. The labels are created first because the field is linked to
    // them by refs.
    InputField& Field(GameObject& parent, const std::string& name, glm::vec2 at) {
        GameObject& o = Picture(parent, name, {360, 44}, at);
        auto* field = o.AddComponent<InputField>();
        auto* text = Stretched(&o, "Text", 6).AddComponent<Label>();
        auto* hint = Stretched(&o, "Placeholder", 6).AddComponent<Label>();
        hint->text = "Enter " + name;
        field->textComponent = text->ref<Label>();
        field->placeholder = hint->ref<Graphic>();
        return *field;
    }
};

}  // namespace

// The canvas, the HUD and the login panel make 45 active objects; the nine hidden panels add 270.
glm::vec2 BuildCourseCanvas(Engine& engine) {
    Ui ui{engine};
    GameObject& canvas = ui.Stretched(nullptr, "Canvas", 0);

    // HUD bar along the top: 12 objects.
    GameObject& hud = ui.Rect(&canvas, "hud", {0.5f, 1.0f}, {1280, 64}, {0, -32});
    hud.AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 0.8f};
    for (int i = 0; i < 3; ++i)
        ui.Text(hud, "hudLabel" + std::to_string(i), {200, 40}, {-500.0f + i * 210, 0}, "Módulo 1 · 35%");
    Button& first = ui.Push(hud, "Menu", {180, 0});
    for (int i = 1; i < 4; ++i) ui.Push(hud, "hudButton" + std::to_string(i), {180.0f + i * 170, 0});

    // Login panel, shown: 33 objects.
    GameObject& login = ui.Rect(&canvas, "loginPanel", {0.5f, 0.5f}, {600, 560}, {0, -20});
    login.AddComponent<Image>()->color = {0.95f, 0.95f, 0.95f, 1.0f};
    login.AddComponent<CanvasGroup>();
    ui.Text(login, "title", {540, 50}, {0, 240}, "<b>Entrar</b>");
    ui.Text(login, "emailCaption", {360, 30}, {0, 190}, "E-mail");
    ui.Text(login, "passwordCaption", {360, 30}, {0, 110}, "Senha");
    ui.Field(login, "loginEmail", {0, 150});
    ui.Field(login, "loginPassword", {0, 70}).contentType = ContentType::Password;
    ui.Push(login, "Login", {-90, 10});
    ui.Push(login, "Register", {90, 10});
    ui.Push(login, "ForgotPassword", {0, -40});
    GameObject& bar = ui.Picture(login, "progressBar", {400, 16}, {0, -80});
    GameObject& handle = ui.Stretched(&bar, "handle", 0);
    handle.AddComponent<Image>()->color = {0.2f, 0.7f, 0.3f, 1.0f};
    auto* progress = bar.AddComponent<Bar>();
    progress->handleRect = handle.GetComponent<RectTransform>()->ref<RectTransform>();
    progress->setSize(0.35f);
    GameObject& list = ui.Picture(login, "news", {540, 150}, {0, -180});
    auto* scroll = list.AddComponent<ScrollList>();
    // The content is 6 * 40 = 240 high in a list of 150, so there is something to scroll. The
    // offset of -120 is half its height, which brings its top edge level with the list's.
    GameObject& content = ui.Rect(&list, "content", {0.5f, 1.0f}, {520, 6 * 40}, {0, -120});
    scroll->content = content.GetComponent<RectTransform>()->ref<RectTransform>();
    for (int i = 0; i < 6; ++i) {
        // Row 0 is at 100 and row 5 at -100 from the content's centre, each 36 high, so they span
        // 118 to -118 with gaps of 4. Another row count needs a new content height and start
        // value.
        GameObject& row = ui.Picture(content, "row" + std::to_string(i), {520, 36}, {0, 100.0f - i * 40});
        ui.Text(row, "rowText", {500, 30}, {0, 0}, "Aviso " + std::to_string(i) + ": nova atividade");
    }

    // Hidden panels, 30 objects each, as the side menu, module content and activities.
    for (int p = 0; p < 9; ++p) {
        GameObject& panel = ui.Rect(&canvas, "panel" + std::to_string(p), {0.5f, 0.5f}, {900, 600}, {0, 0});
        panel.AddComponent<CanvasGroup>();
        ui.Text(panel, "title", {800, 50}, {0, 260}, "Mitocôndria");
        for (int i = 0; i < 10; ++i)
            ui.Text(panel, "paragraph" + std::to_string(i), {800, 40}, {0, 200.0f - i * 40},
                    "A mitocôndria produz a maior parte da energia da célula.");
        for (int i = 0; i < 5; ++i)
            ui.Picture(panel, "figure" + std::to_string(i), {120, 120}, {-300.0f + i * 150, -250});
        for (int i = 0; i < 5; ++i) ui.Push(panel, "Option(" + std::to_string(i) + ")", {-340.0f + i * 170, -180});
        ui.Field(panel, "answer", {0, -120});
        panel.SetActive(false);
    }

    // Push gave the button its RectTransform, so the lookup finds one. ScreenRect holds the corner
    // in x and y and the size in z and w: {100, 20, 160, 44} would return {180, 42}.
    RectTransform& rect = *first.gameObject().GetComponent<RectTransform>();
    glm::vec4 r = engine.canvas().ScreenRect(rect);
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

void BuildMainCamera(Engine& engine) {
    auto& cam = engine.scenes().CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform.localPosition = {0, 0, -30};
    cam.AddComponent<Camera>();
}

void BuildMeshField(Engine& engine, int count) {
    auto& scenes = engine.scenes();
    BuildMainCamera(engine);

    const MeshPtr shapes[] = {std::make_shared<Mesh>(UvSphere(0.5f, 16, 8)),
                              std::make_shared<Mesh>(Capsule(0.3f, 0.6f, 16, 4)),
                              std::make_shared<Mesh>(Torus(0.4f, 0.15f, 16, 8))};
    // The smallest square grid that holds them: 50 shapes have a root of 7.07 and so a side of 8.
    // A count of 0 gives side 0, but the loop that divides by it does not run.
    const int side = static_cast<int>(std::ceil(std::sqrt(count)));
    for (int i = 0; i < count; ++i) {
        // One in eight sits beside the view and is culled.
        auto& o = scenes.CreateObject("shape" + std::to_string(i));
        // With a side of 8, shape 9 is in column 1, row 1: x = (1 - 4) * 3.75 = -11.25 and y = (1
        // - 4) * 2.25 = -6.75. Shapes 0, 8, 16 and so on have 200 added to x.
        const float x = (i % side - side / 2.0f) * (30.0f / side) + (i % 8 == 0 ? 200.0f : 0.0f);
        const float y = (i / side - side / 2.0f) * (18.0f / side);
        o.transform.localPosition = {x, y, (i % 7) * 0.5f};
        o.transform.setEulerAngles({float(i * 37 % 360), float(i * 11 % 360), 0});
        // Each renderer has its own material, though the three meshes are shared. One in ten is
        // half transparent and one in four textured; shape 20 is both.
        auto material =
            std::make_shared<Material>(glm::vec4(0.3f + (i % 5) * 0.15f, 0.5f, 0.8f, i % 10 == 0 ? 0.5f : 1.0f));
        if (i % 4 == 0) material->texture = "pictures/organelles/membrane.png";
        o.AddComponent<MeshRenderer>(shapes[i % 3], material);
    }
}

}  // namespace mv::bench
