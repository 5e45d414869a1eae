#include "backends/SdlInput.h"

#include "backends/WebTextInput.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace pb {

SdlInput::SdlInput(const KeyBindings& bindings) {
    setBindings(bindings);
}

SdlInput::~SdlInput() {
    for (auto& [id, c] : controllers_)
        SDL_GameControllerClose(c);
}

Key SdlInput::keyFor(SDL_Keycode key) {
    switch (key) {
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_w:
        return Key::W;
    case SDLK_a:
        return Key::A;
    case SDLK_s:
        return Key::S;
    case SDLK_d:
        return Key::D;
    case SDLK_h:
        return Key::H;
    case SDLK_l:
        return Key::L;
    case SDLK_r:
        return Key::R;
    case SDLK_p:
        return Key::P;
    case SDLK_m:
        return Key::M;
    case SDLK_c:
        return Key::C;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_1:
        return Key::Num1;
    case SDLK_2:
        return Key::Num2;
    case SDLK_3:
        return Key::Num3;
    default:
        return Key::Unknown;
    }
}

bool SdlInput::isKeyName(const std::string& name) {
    // SDL reads the name as a C string and takes any single character as its own key, so a
    // name with control characters in it would pass as something else.
    const bool printable = !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    return printable && SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

void SdlInput::setBindings(const KeyBindings& bindings) {
    // Names are resolved once here; SDL_GetKeyFromName reads SDL's built-in key table, so this
    // works before SDL_Init. A name given twice keeps its first action.
    bound_.clear();
    actionKeys_.clear();
    for (const KeyBindings::Action& action : bindings.actions()) {
        actionKeys_.insert(action.key);
        for (const std::string& name : action.keys)
            if (const SDL_Keycode code = SDL_GetKeyFromName(name.c_str()); code != SDLK_UNKNOWN)
                bound_.emplace(code, action.key);
    }
    // The keys the game reads for its actions by default (W for throttle, A for left, ...) are
    // the bindings' too: one left out of them does nothing rather than its old action.
    const KeyBindings defaults = KeyBindings::defaults();
    for (const KeyBindings::Action& action : defaults.actions())
        for (const std::string& name : action.keys)
            actionKeys_.insert(keyFor(SDL_GetKeyFromName(name.c_str())));
    actionKeys_.erase(Key::Unknown);
}

Key SdlInput::boundKey(SDL_Keycode key) const {
    if (key == SDLK_AC_BACK) // a phone's back button always pauses and goes back
        return Key::Escape;
    if (auto it = bound_.find(key); it != bound_.end())
        return it->second;
    const Key k = keyFor(key);
    return actionKeys_.count(k) ? Key::Unknown : k;
}

void SdlInput::keyDown(Input& in, SDL_Keycode key, bool repeat) {
    if (repeat) {
        // A held backspace keeps deleting: each repeat counts as a fresh press.
        auto it = held_.find(key);
        if (it != held_.end() && it->second == Key::Backspace) {
            in.releaseKey(Key::Backspace);
            in.pressKey(Key::Backspace);
        }
        return;
    }
    const Key k = boundKey(key);
    if (k == Key::Unknown)
        return;
    held_[key] = k;
    in.pressKey(k);
}

void SdlInput::keyUp(Input& in, SDL_Keycode key) {
    // Release the Key this key pressed (what it stands for now if it went down before the
    // window had the keyboard), and only once no other key held is pressing it too: letting go
    // of W must not stop the throttle while Up is still down.
    Key k = Key::Unknown;
    if (auto it = held_.find(key); it != held_.end()) {
        k = it->second;
        held_.erase(it);
    } else {
        k = boundKey(key);
    }
    if (k == Key::Unknown)
        return;
    for (const auto& [other, otherKey] : held_)
        if (otherKey == k)
            return;
    in.releaseKey(k);
}

Key SdlInput::keyForButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::Right;
    case SDL_CONTROLLER_BUTTON_A:
        return Key::Return;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
        return Key::Escape;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::Space; // handbrake
    case SDL_CONTROLLER_BUTTON_Y:
        return Key::L; // lights
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return Key::C;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return Key::LeftShift; // boost
    case SDL_CONTROLLER_BUTTON_START:
        return Key::P;
    default:
        return Key::Unknown;
    }
}

float SdlInput::stick(Sint16 raw) {
    const float v = std::max(-1.0f, raw / 32767.0f);
    const float dead = 0.15f;
    if (std::abs(v) < dead)
        return 0.0f;
    return (v - std::copysign(dead, v)) / (1.0f - dead);
}

float SdlInput::trigger(Sint16 raw) {
    const float v = std::clamp(raw / 32767.0f, 0.0f, 1.0f);
    return v < 0.05f ? 0.0f : v;
}

bool SdlInput::handle(const SDL_Event& e, Engine& engine, glm::vec2 windowSize,
                      glm::vec2 drawableSize) {
    Input& in = engine.input();
    UiSystem& ui = engine.ui();
    const glm::vec2 pointScale =
        windowSize.x > 0 && windowSize.y > 0 ? drawableSize / windowSize : glm::vec2(1.0f);
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_KEYDOWN:
        keyDown(in, e.key.keysym.sym, e.key.repeat != 0);
        break;
    case SDL_KEYUP:
        keyUp(in, e.key.keysym.sym);
        break;
    case SDL_TEXTINPUT:
        in.typeText(e.text.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches also arrive as mouse events; the finger events below carry them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            break;
        in.pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                   ui.screenToCanvas(glm::vec2(e.button.x, e.button.y) * pointScale), 0);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            break;
        in.pointer(PointerPhase::Move,
                   ui.screenToCanvas(glm::vec2(e.motion.x, e.motion.y) * pointScale), 0);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto [it, added] =
            fingers_.emplace(e.tfinger.fingerId, static_cast<int>(fingers_.size()) + 1);
        const int id = it->second;
        const glm::vec2 p = ui.screenToCanvas(
            glm::clamp(glm::vec2(e.tfinger.x, e.tfinger.y), 0.0f, 1.0f) * drawableSize);
        const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
        if (phase == PointerPhase::Up)
            fingers_.erase(it);
        if (phase != PointerPhase::Down && added) // a motion of a finger we never saw go down
            break;
        in.pointer(phase, p, id);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        in.pressKey(keyForButton(e.cbutton.button));
        break;
    case SDL_CONTROLLERBUTTONUP:
        in.releaseKey(keyForButton(e.cbutton.button));
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        engine.applicationPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        engine.applicationPaused(false);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            engine.applicationPaused(true);
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
            engine.applicationPaused(false);
        break;
    default:
        break;
    }
    return true;
}

void SdlInput::updateAxes(Engine& engine) {
    if (controllers_.empty())
        return;
    float steer = 0.0f, throttle = 0.0f, brake = 0.0f;
    for (auto& [id, c] : controllers_) {
        const float s = stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
        if (std::abs(s) > std::abs(steer))
            steer = s;
        throttle = std::max(
            throttle, trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
        brake =
            std::max(brake, trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
    }
    engine.input().setAxis("Steer", steer);
    engine.input().setAxis("Throttle", throttle);
    engine.input().setAxis("Brake", brake);
}

void SdlInput::syncTextInput(Engine& engine) {
    const bool want = engine.ui().focus() != nullptr;
    if (want == textInput_)
        return;
    textInput_ = want;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    WebTextInput::setActive(want);
}

} // namespace pb
