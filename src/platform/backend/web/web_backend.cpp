#include "platform/backend/web/web_backend.h"

#include "platform/backend/gl/font_measure.h"
#include "platform/backend/gl/renderer.h"
#include "platform/backend/sdl/input_mapper.h"
#include "platform/backend/web/web_keys.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/io/host_calls.h"
#include "platform/io/url_opener.h"
#include "platform/render/draw_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace mv {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kLongestFrame = 0.25;

void* ResolveWebGl(const char* name) { return emscripten_webgl_get_proc_address(name); }

InputMapper& Mapper(void* user) { return static_cast<WebBackend*>(user)->input(); }

WebBackend* active = nullptr;  // the backend the page's text field types into

// While the page's hidden text field has the focus (a phone keyboard is open), typed text
// arrives through its input events instead of key events.
bool TypingFieldFocused() {
    return EM_ASM_INT({ return document.activeElement && document.activeElement.id == "typing" ? 1 : 0; }) != 0;
}

int ButtonIndex(unsigned short button) {
    return button == 0 ? 0 : button == 2 ? 1 : button == 1 ? 2 : -1;  // DOM order: left, middle, right
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& input = Mapper(user);
    const float x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) input.MouseMoved(x, y);
    else input.MouseButton(ButtonIndex(e->button), type == EMSCRIPTEN_EVENT_MOUSEDOWN, x, y);
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
    // One wheel step is about 100 pixels of scroll; the DOM's y grows towards the user.
    const double pixels = e->deltaMode == DOM_DELTA_PIXEL ? e->deltaY / 100.0 : e->deltaY;
    Mapper(user).Wheel(static_cast<float>(-pixels));
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& input = Mapper(user);
    double w = 1, h = 1;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    for (int i = 0; i < e->numTouches; ++i) {
        const auto& t = e->touches[i];
        if (!t.isChanged) continue;
        const glm::vec2 n(static_cast<float>(t.targetX / std::max(w, 1.0)),
                          static_cast<float>(t.targetY / std::max(h, 1.0)));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) input.FingerDown(t.identifier, n);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) input.FingerMove(t.identifier, n);
        else input.FingerUp(t.identifier, n);
        if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
            auto& backend = *static_cast<WebBackend*>(user);
            const glm::vec2 size(backend.ScreenSize());
            backend.FollowTapWithKeyboard({n.x * size.x, (1.0f - n.y) * size.y});
        }
    }
    return EM_TRUE;  // no mouse events made up from the touch
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto& input = Mapper(user);
    const std::string name = WebKeyName(e->key);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        if (!name.empty()) {
            if (e->repeat) input.KeyRepeat(name);
            else input.Key(name, true);
        }
        // A printable key types its character (the DOM gives it as the key's name).
        if (!e->ctrlKey && !e->metaKey && IsTypedCharacter(e->key) && !TypingFieldFocused()) input.Text(e->key);
    } else if (!name.empty()) {
        input.Key(name, false);
    }
    // The browser keeps its own shortcuts; tab and backspace stay in the app.
    return name == "tab" || name == "backspace" || name == "space" ? EM_TRUE : EM_FALSE;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void mv_web_type_text(const char* utf8) {
    if (active && utf8) active->input().Text(utf8);
}

// A key pressed and released on the page's hidden field (a phone keyboard's deletion).
EMSCRIPTEN_KEEPALIVE void mv_web_key(const char* name) {
    if (!active || !name) return;
    active->input().Key(name, true);
    active->input().Key(name, false);
}

// The page's calls into the app (Moravel.webLogin and the like); 0 when refused.
EMSCRIPTEN_KEEPALIVE int mv_web_call(const char* name, const char* argument) {
    return active && active->engine() && name && argument && active->engine()->hostCalls().Call(name, argument);
}

// A query the app answers (Moravel.ask); nullptr when it answers none of that name. The
// text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* mv_web_ask(const char* name, const char* argument) {
    static std::string answer;
    if (!active || !active->engine() || !name || !argument) return nullptr;
    auto reply = active->engine()->hostCalls().Ask(name, argument);
    if (!reply) return nullptr;
    answer = std::move(*reply);
    return answer.c_str();
}

// The scene on screen, for the page and its tests.
EMSCRIPTEN_KEEPALIVE const char* mv_web_scene_name() {
    return active && active->engine() ? active->engine()->scenes().activeSceneName().c_str() : "";
}

// Frames drawn so far.
EMSCRIPTEN_KEEPALIVE int mv_web_frames() { return active ? active->frames() : 0; }
}

WebBackend::WebBackend(const WebOptions& options)
    : options_(options), input_(std::make_unique<InputMapper>(options.touch)), audio_(options.contentDir) {}

TextMeasure* WebBackend::textMeasure() { return measure_.get(); }

WebBackend::~WebBackend() {
    if (active == this) active = nullptr;
    measure_.reset();
    renderer_.reset();
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebBackend::Start(std::string& error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.depth = EM_TRUE;
    attrs.antialias = EM_FALSE;             // the renderer resolves its own multisampled target
    attrs.preserveDrawingBuffer = EM_TRUE;  // screenshots of the page read the last frame
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context_ <= 0) {
        error = "this browser has no WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    renderer_ = std::make_unique<Renderer>(options_.contentDir);
    if (!renderer_->Init(GlDialect::Embedded, ResolveWebGl, error)) return false;
    measure_ = std::make_unique<FontMeasure>(renderer_->fonts());

    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, OnWheel);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    UpdateSizes();
    last_ = emscripten_get_now();
    active = this;
    return true;
}

// The canvas follows its CSS box at the screen's pixel density.
void WebBackend::UpdateSizes() {
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 1.0);
    const glm::ivec2 pixels(std::max(1, static_cast<int>(cssW * ratio)), std::max(1, static_cast<int>(cssH * ratio)));
    if (pixels != drawable_) emscripten_set_canvas_element_size(kCanvas, pixels.x, pixels.y);
    drawable_ = pixels;
    dpi_ = static_cast<float>(96.0 * ratio);
    input_->SetSizes({std::max(1, static_cast<int>(cssW)), std::max(1, static_cast<int>(cssH))}, drawable_);
}

void WebBackend::RunLoop(const std::function<bool()>& frame) {
    frame_ = frame;
    // The simulated endless loop leaves main without unwinding it, so the app on its stack
    // stays alive for the callbacks.
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* backend = static_cast<WebBackend*>(self);
            if (!backend->frame_()) emscripten_cancel_main_loop();
        },
        this, 0, EM_TRUE);
}

void WebBackend::PollInput(InputState& state) {
    UpdateSizes();
    input_->Fill(state);
}

double WebBackend::FrameDelta() {
    const double now = emscripten_get_now();
    const double seconds = (now - last_) / 1000.0;
    last_ = now;
    return std::clamp(seconds, 0.0, kLongestFrame);
}

void WebBackend::Draw(const DrawList& frame) {
    emscripten_webgl_make_context_current(context_);
    if (!frame.cameras.empty()) audio_.SetListener(frame.cameras.front().view);
    renderer_->Draw(frame, drawable_);
    ++frames_;
    // Editing that ended in the app (return, the login sent) closes the phone keyboard.
    if (InputField* field = keyboardFor_.get()) {
        const bool editing = engine_ && engine_->canvas().focused() == field;
        if (keyboardTaken_ && !editing) {
            EM_ASM({ Moravel.closeKeyboard(); });
            keyboardFor_ = nullptr;
        }
        keyboardTaken_ = editing;
    }
}

// Phone keyboards open only for a focused text field, and only from within the tap's own
// event handler: a tap that lands on one of the app's input fields focuses the page's hidden
// field (as a password field for passwords, so the keyboard neither shows nor learns it) and
// the keyboard stays open until that field's editing ends; a tap anywhere else closes it.
void WebBackend::FollowTapWithKeyboard(glm::vec2 pixels) {
    GameObject* widget = engine_ ? engine_->canvas().WidgetAt(pixels) : nullptr;
    InputField* field = widget ? widget->GetComponent<InputField>() : nullptr;
    if (!field || !field->IsInteractable()) {
        EM_ASM({ Moravel.closeKeyboard(); });
        keyboardFor_ = nullptr;
        return;
    }
    const char* kind = field->contentType == ContentType::Password ? "password"
                       : field->contentType == ContentType::Email  ? "email"
                                                                   : "text";
    EM_ASM({ Moravel.openKeyboard(UTF8ToString($0)); }, kind);
    keyboardFor_ = Ref<InputField>(field);
    keyboardTaken_ = false;  // the app focuses the field when it takes the tap
}

void WebBackend::Attach(Engine& engine) {
    engine_ = &engine;
    engine.urls().SetLaunch(true);
    engine.urls().SetHandOver(
        [](const std::string& url) { EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str()); });
}

std::unique_ptr<Backend> CreateWebBackend(const WebOptions& options, std::string& error) {
    auto backend = std::make_unique<WebBackend>(options);
    if (backend->Start(error)) return backend;
    return nullptr;
}

}  // namespace mv
