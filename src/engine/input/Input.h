// Input: the input state of one frame, fed by a backend (SDL events) or a test, read by
// components. Keys that went down this frame, keys held, named axes ("Mouse X" is the horizontal
// pointer movement of this frame), pointer events in canvas units and typed text. Owned by the
// Engine, which clears the per-frame parts at the end of each frame.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pb {

enum class Key {
    Unknown,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    H,
    L,
    R,
    P,
    M,
    C,
    Space,
    LeftShift,
    RightShift,
    Escape,
    Return,
    Backspace,
    Tab,
    Num1,
    Num2,
    Num3,
};

enum class PointerPhase { Down, Move, Up };

struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f}; // canvas units, origin top-left
    int pointerId = 0;
};

class Input {
  public:
    // Scale from pointer movement in canvas units to the "Mouse X" axis.
    static constexpr float kPointerAxisSensitivity = 0.1f;

    // --- fed by backends and tests ---
    void pressKey(Key key);
    void releaseKey(Key key);
    void pointer(PointerPhase phase, glm::vec2 position, int pointerId = 0);
    void typeText(const std::string& utf8) { text_ += utf8; }
    // Sets a named axis held by a device (for example a game controller's "Steer").
    void setAxis(const std::string& name, float value) { heldAxes_[name] = value; }

    // --- read by components ---
    bool keyDown(Key key) const { return down_.count(key) != 0; }
    bool keyHeld(Key key) const { return held_.count(key) != 0; }
    bool keyUp(Key key) const { return up_.count(key) != 0; }
    // Whether any key went down this frame.
    bool anyKeyDown() const { return !down_.empty(); }
    // "Mouse X" and "Mouse Y" are this frame's pointer movement; other names are device axes.
    float axis(const std::string& name) const;
    const std::string& typedText() const { return text_; }
    // Whether any pointer (mouse button or finger) is down.
    bool pointerHeld() const { return pointerHeld_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    // How many pointer downs and ups have been fed so far: a change means a touch began or ended.
    std::uint64_t touchCount() const { return touchCount_; }
    // The ids of the pointers down now.
    std::vector<int> heldPointerIds() const;

    // --- used by the engine ---
    std::vector<PointerInput> takePointerEvents();
    void endFrame();

  private:
    std::unordered_set<Key> down_, held_, up_;
    std::unordered_map<std::string, float> heldAxes_;
    std::vector<PointerInput> pointerEvents_;
    std::unordered_map<int, glm::vec2> heldPointers_; // where each held pointer was last
    glm::vec2 pointerDelta_{0.0f};
    glm::vec2 pointerPosition_{0.0f};
    bool pointerHeld_ = false;
    std::uint64_t touchCount_ = 0;
    std::string text_;
};

} // namespace pb
