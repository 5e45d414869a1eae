// ScriptFingers: the fingers a play script puts on the screen. A finger goes down at the middle
// of the UI element at a path and comes up there again, through the same pointer input a
// touch screen feeds, so the UI's own hit test decides what it presses (a panel in front
// takes the touch, as it would from a player). Several fingers can be down at once, one per
// path. Owned by ScriptRunner.
#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <string>

namespace pb {

class Engine;

class ScriptFingers {
  public:
    explicit ScriptFingers(Engine& engine) : engine_(engine) {}

    // Puts a finger on the element at `path`; false with the reason when it is not found, not
    // shown, or a finger is on it already.
    bool down(const std::string& path, std::string& why);
    // Lifts the finger from `path`; false when none is there.
    bool up(const std::string& path, std::string& why);
    // Lifts every finger still down (the script ended with fingers on the screen).
    void liftAll();

  private:
    struct Finger {
        int id = 0;
        glm::vec2 at{0.0f};
    };
    Engine& engine_;
    std::map<std::string, Finger> down_;
    int nextId_ = 100; // apart from the ids the mouse (0) and real fingers (1, 2, ...) use
};

} // namespace pb
