// The SDL side of the input mapper: SDL events and key codes in, the mapper's own calls out.
#include "platform/backend/sdl/input_mapper.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

namespace mv {

namespace {

// Handle passes the -1 for other buttons on to MouseButton as it is.
int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// Names a key by its meaning in the current layout, not by its place on the keyboard. The result
// is the same with or without Shift, so a letter is always lower case. A key not listed gives an
// empty string, which Handle passes on too.
std::string InputMapper::KeyName(std::int32_t key) {
    // SDL's codes for letters and digits are their ASCII values and so run without gaps: SDLK_c is
    // SDLK_a + 2 and gives 'a' + 2, "c".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    switch (key) {
        case SDLK_SPACE: return "space";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "return";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_ESCAPE:
        // The Back key of Android devices acts as Escape.
        case SDLK_AC_BACK: return "escape";
        case SDLK_TAB: return "tab";
        case SDLK_DELETE: return "delete";
        case SDLK_HOME: return "home";
        case SDLK_END: return "end";
        case SDLK_PAGEUP: return "pageup";
        case SDLK_PAGEDOWN: return "pagedown";
        case SDLK_PLUS:
        case SDLK_EQUALS:  // + without Shift on most layouts
        case SDLK_KP_PLUS: return "plus";
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return "minus";
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return "shift";
        case SDLK_LCTRL:
        case SDLK_RCTRL: return "ctrl";
        default: return {};
    }
}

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
                MouseButton(ButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, static_cast<float>(e.button.x),
                            static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel (natural scrolling) reports the opposite sign; negating it gives one
            // direction for both settings. preciseY keeps the fractions that smooth wheels and
            // touchpads send.
            Wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Clears the top bit, so that the signed key is never negative.
            const auto key = static_cast<std::int64_t>(e.tfinger.fingerId & 0x7FFFFFFFFFFFFFFF);
            // SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's
            // window coordinates.
            const glm::vec2 n(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) FingerDown(key, n);
            else if (e.type == SDL_FINGERMOTION) FingerMove(key, n);
            else FingerUp(key, n);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL sends SDL_KEYDOWN again and again while a key is held, with repeat set. Key thus
            // gets the press and the release, and KeyRepeat what comes between.
            if (!e.key.repeat) Key(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            else if (e.type == SDL_KEYDOWN) KeyRepeat(KeyName(e.key.keysym.sym));
            break;
        // Typed characters come from here and not from key names, since SDL has already applied
        // the layout, Shift and input methods. The text is UTF-8.
        case SDL_TEXTINPUT: Text(e.text.text); break;
        default: break;
    }
}

}  // namespace mv
