// WiringCheck: the check a scene controller makes, when its scene starts, that the scene's
// builder filled every field the controller relies on. A field left empty is one log line,
//   wiring: SCENE: CONTROLLER.FIELD is not wired
// so a button whose handler was never bound is found on the first run instead of silently doing
// nothing. Made on the stack in a controller's start hook; tests fail on any "wiring:" line.
#pragma once

#include <string>

namespace pb {

class Engine;

class WiringCheck {
  public:
    WiringCheck(Engine& engine, std::string controller)
        : engine_(engine), controller_(std::move(controller)) {}

    // Notes `field` as not wired when `value` is null (a pointer, a LiveRef, an optional).
    template <class T> WiringCheck& require(const char* field, const T& value) {
        if (!value)
            missing(field);
        return *this;
    }
    // Notes `field` as not wired unless `present`.
    WiringCheck& requireThat(const char* field, bool present) {
        if (!present)
            missing(field);
        return *this;
    }
    // True when every field asked about was wired.
    bool complete() const { return missing_ == 0; }

  private:
    void missing(const char* field);

    Engine& engine_;
    std::string controller_;
    int missing_ = 0;
};

} // namespace pb
