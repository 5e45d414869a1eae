// SdlInput: turns SDL events into the engine's Input model. Mouse and touch go through one
// pointer path in canvas units (mouse positions scaled from window points to drawable pixels,
// finger positions from their 0..1 range); keys become Key presses through the player's key
// bindings; typed text goes in while a UI input field has focus; game controllers become the
// axes "Steer", "Throttle" and "Brake" plus keys for their buttons. Created by DesktopRunner;
// tests feed it synthetic events.
#pragma once

#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace pb {

class Engine;

class SdlInput {
  public:
    explicit SdlInput(const KeyBindings& bindings = KeyBindings::defaults());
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

    // From now on a key bound to an action gives that action's Key; a key the game would read
    // for an action by default but which is bound to none gives nothing; other keys give
    // keyFor(). Keys held now are still released as they were pressed.
    void setBindings(const KeyBindings& bindings);
    // What a key event of `key` becomes under the current bindings.
    Key boundKey(SDL_Keycode key) const;
    // Whether SDL knows `name` as a key name ("Up", "left shift", "Keypad 8", "w"): the check
    // KeyBindings::parse is given.
    static bool isKeyName(const std::string& name);

    // The game's own Key for an SDL key, before any bindings.
    static Key keyFor(SDL_Keycode key);
    static Key keyForButton(Uint8 button);
    // A stick value with a dead zone, scaled back to -1..1.
    static float stick(Sint16 raw);
    static float trigger(Sint16 raw);

  private:
    void keyDown(Input& in, SDL_Keycode key, bool repeat);
    void keyUp(Input& in, SDL_Keycode key);

    std::unordered_map<SDL_Keycode, Key> bound_; // resolved from the bindings' key names
    std::unordered_set<Key> actionKeys_;         // what the bindings take over from keyFor()
    std::map<SDL_Keycode, Key> held_;            // keys down now, with the Key each pressed
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> fingers_;
    bool textInput_ = true; // SDL starts with text input on; the first sync turns it off
};

} // namespace pb
