// OnScreen: the shown UI objects of a scene that reach outside the canvas, for the tests that
// check a scene's panels at desktop and phone sizes. Objects clipped away inside a scroll view
// do not count.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

#include <string>
#include <vector>

namespace pb::test {

inline std::vector<std::string> offScreen(Engine& engine) {
    const glm::vec2 canvas = engine.ui().canvasSize();
    constexpr float kSlack = 0.5f; // canvas units
    std::vector<std::string> out;
    for (GameObject* o : engine.ui().drawList()) {
        const Rect r = engine.ui().visibleRect(*o);
        if (r.size().x <= 0.0f || r.size().y <= 0.0f)
            continue;
        if (r.min.x < -kSlack || r.min.y < -kSlack || r.max.x > canvas.x + kSlack ||
            r.max.y > canvas.y + kSlack)
            out.push_back((o->parent() ? o->parent()->name + "/" : "") + o->name);
    }
    return out;
}

// The screens the menus are checked at: a desktop window and a phone either way round.
inline std::vector<glm::vec2> checkedScreens() {
    return {{1280, 720}, {2400, 1080}, {1080, 2400}};
}

// "1280x720", for the names of parameterised tests.
inline std::string screenName(glm::vec2 size) {
    return std::to_string(static_cast<int>(size.x)) + "x" +
           std::to_string(static_cast<int>(size.y));
}

} // namespace pb::test
