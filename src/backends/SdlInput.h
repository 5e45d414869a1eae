// SdlInput: turns SDL events into the engine's Input model. Mouse and touch go through one
// pointer path in canvas units (mouse positions scaled from window points to drawable pixels,
// finger positions from their 0..1 range); keys become Key presses; typed text goes in while a
// UI input field has focus; game controllers become the axes "Steer", "Throttle" and "Brake"
// plus keys for their buttons. Created by DesktopRunner; tests feed it synthetic events.
#pragma once

#include "engine/input/Input.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <map>

namespace pb {

class Engine;

class SdlInput {
  public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Feeds one event. `windowSize` is in the units of mouse events, `drawableSize` in pixels.
    // Returns false when the event asks the game to quit.
    bool handle(const SDL_Event& event, Engine& engine, glm::vec2 windowSize,
                glm::vec2 drawableSize);
    // Reads the controllers' sticks and triggers into the engine's axes; call once per frame.
    void updateAxes(Engine& engine);
    // Turns SDL text input on while an input field has focus (it brings up on-screen keyboards).
    void syncTextInput(Engine& engine);

    static Key keyFor(SDL_Keycode key);
    static Key keyForButton(Uint8 button);
    // A stick value with a dead zone, scaled back to -1..1.
    static float stick(Sint16 raw);
    static float trigger(Sint16 raw);

  private:
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> fingers_;
    bool textInput_ = true; // SDL starts with text input on; the first sync turns it off
};

} // namespace pb
