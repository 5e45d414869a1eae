// KeyBindings: which keyboard keys drive the game's actions (throttle, brake, steering,
// handbrake, boost, reset, pause, camera view). Each action has the Key the game code reads for it
// and the names of the physical keys bound to it, as the keys file writes them ("Up", "Left Shift",
// "Keypad 8"). Reads and writes the text of the keys file; whether a name is a key is for the
// caller to say, so the engine knows no window system. Made by KeyBindingsFile (or defaults()),
// applied to keyboard events by SdlInput.
#pragma once

#include "engine/input/Input.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pb {

class KeyBindings {
  public:
    struct Action {
        std::string name;              // as the keys file writes it: "throttle"
        Key key = Key::Unknown;        // what the game reads while the action is held
        std::vector<std::string> keys; // names of the physical keys bound to it
        bool operator==(const Action&) const = default;
    };
    // Whether a name (as the player wrote it) is a key the keyboard backend knows.
    using IsKeyName = std::function<bool(const std::string&)>;

    // A keys file is a few lines; anything larger is something else.
    static constexpr std::size_t kMaxTextBytes = 16 * 1024;

    // The game's keys, in the order the keys file lists them.
    static KeyBindings defaults();

    // Reads a keys file's text: `action = key, key` per line, blank lines and lines starting
    // with # skipped, names trimmed and matched in any case; actions left out keep their
    // defaults. On a fault returns false with `error` naming the line and the fault, and leaves
    // `out` as it was.
    static bool parse(const std::string& text, KeyBindings& out, std::string& error,
                      const IsKeyName& isKeyName);

    // The keys file for these bindings: a comment header saying how to edit it, then one line
    // per action. defaults().toText() is what the game writes on its first run.
    std::string toText() const;

    const std::vector<Action>& actions() const { return actions_; }
    // The action named `name` (in any case), or null.
    const Action* action(const std::string& name) const;

    bool operator==(const KeyBindings&) const = default;

  private:
    std::vector<Action> actions_;
};

} // namespace pb
