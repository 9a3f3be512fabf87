#include "platform/backend/sdl/input_mapper.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>

namespace mv {

namespace {

constexpr std::int64_t kMouseFinger = -1;  // the emulated finger's key

int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

std::string InputMapper::KeyName(std::int32_t key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    switch (key) {
        case SDLK_SPACE: return "space";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_RETURN: case SDLK_KP_ENTER: return "return";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_ESCAPE: case SDLK_AC_BACK: return "escape";
        case SDLK_TAB: return "tab";
        case SDLK_DELETE: return "delete";
        case SDLK_HOME: return "home";
        case SDLK_END: return "end";
        case SDLK_LSHIFT: case SDLK_RSHIFT: return "shift";
        case SDLK_LCTRL: case SDLK_RCTRL: return "ctrl";
        default: return {};
    }
}

void InputMapper::SetSizes(glm::ivec2 window, glm::ivec2 drawable) {
    windowSize_ = glm::max(glm::vec2(window), glm::vec2(1.0f));
    drawableSize_ = glm::max(glm::vec2(drawable), glm::vec2(1.0f));
}

glm::vec2 InputMapper::ToPixels(float x, float y) const {
    const glm::vec2 scale = drawableSize_ / windowSize_;
    return {x * scale.x, (windowSize_.y - y) * scale.y};
}

int InputMapper::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& [key, f] : fingers_) used = used || f.id == id;
        if (!used) return id;
    }
}

void InputMapper::Begin(std::int64_t key, glm::vec2 pixels) {
    Finger f;
    f.id = FreeFingerId();
    f.position = f.previous = pixels;
    f.began = true;
    fingers_[key] = f;
}

void InputMapper::Move(std::int64_t key, glm::vec2 pixels) {
    auto it = fingers_.find(key);
    if (it != fingers_.end() && !it->second.ended) it->second.position = pixels;
}

void InputMapper::End(std::int64_t key, glm::vec2 pixels) {
    auto it = fingers_.find(key);
    if (it == fingers_.end()) return;
    it->second.position = pixels;
    it->second.ended = true;
}

void InputMapper::MouseMoved(float x, float y) {
    mouse_ = ToPixels(x, y);
    if (emulateTouch_ && held_[0]) Move(kMouseFinger, mouse_);
}

void InputMapper::MouseButton(int b, bool down, float x, float y) {
    if (b < 0 || b > 2) return;
    mouse_ = ToPixels(x, y);
    held_[b] = down;
    if (down) pulse_[b] = true;
    if (emulateTouch_ && b == 0) {
        if (down) Begin(kMouseFinger, mouse_);
        else End(kMouseFinger, mouse_);
    }
}

void InputMapper::Wheel(float steps) { wheel_ += steps; }

void InputMapper::Key(const std::string& name, bool down) {
    if (name.empty()) return;
    if (down) {
        keys_.insert(name);
        keyPulses_.insert(name);
    } else {
        keys_.erase(name);
    }
}

void InputMapper::KeyRepeat(const std::string& name) {
    if ((name == "backspace" || name == "delete") && keys_.count(name)) repeats_.insert(name);
}

void InputMapper::FingerDown(std::int64_t key, glm::vec2 n) { Begin(key, ToPixels(n.x * windowSize_.x, n.y * windowSize_.y)); }
void InputMapper::FingerMove(std::int64_t key, glm::vec2 n) { Move(key, ToPixels(n.x * windowSize_.x, n.y * windowSize_.y)); }
void InputMapper::FingerUp(std::int64_t key, glm::vec2 n) { End(key, ToPixels(n.x * windowSize_.x, n.y * windowSize_.y)); }

void InputMapper::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes from touches are left out: the touch is reported.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                MouseMoved(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID)
                MouseButton(ButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                            static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEWHEEL:
            Wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto key = static_cast<std::int64_t>(e.tfinger.fingerId & 0x7FFFFFFFFFFFFFFF);
            const glm::vec2 n(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) FingerDown(key, n);
            else if (e.type == SDL_FINGERMOTION) FingerMove(key, n);
            else FingerUp(key, n);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) Key(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            else if (e.type == SDL_KEYDOWN) KeyRepeat(KeyName(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            Text(e.text.text);
            break;
        default:
            break;
    }
}

void InputMapper::Fill(InputState& state) {
    state.mousePosition = mouse_;
    for (int b = 0; b < 3; ++b) {
        state.mouseHeld[b] = held_[b] || pulse_[b];
        pulse_[b] = false;
    }
    state.wheel = wheel_;
    wheel_ = 0.0f;
    state.keysHeld = keys_;
    state.keysHeld.insert(keyPulses_.begin(), keyPulses_.end());
    for (auto& name : repeats_)
        if (!keyPulses_.count(name)) state.keysHeld.erase(name);
    keyPulses_.clear();
    repeats_.clear();
    state.text = std::move(text_);
    text_.clear();

    // A finger that began this frame reports Began (even if it also moved or lifted); one
    // that lifted reports Ended once, the frame after it began at the earliest.
    state.touches.clear();
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = it->second;
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.position - f.previous;
        if (f.began) t.phase = TouchPhase::Began;
        else if (f.ended) t.phase = TouchPhase::Ended;
        else t.phase = t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        state.touches.push_back(t);
        f.previous = f.position;
        if (t.phase == TouchPhase::Ended) {
            it = fingers_.erase(it);
        } else {
            f.began = false;
            ++it;
        }
    }
    std::sort(state.touches.begin(), state.touches.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

}  // namespace mv
