#include "platform/TapTargets.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiScrollbar.h"
#include "engine/ui/UiSystem.h"
#include "platform/vehicle/HoldButton.h"
#include "platform/vehicle/SteeringWheel.h"

#include <cstdio>

namespace pb {
namespace {

bool related(const GameObject& a, const GameObject& b) {
    return &a == &b || a.isDescendantOf(b) || b.isDescendantOf(a);
}

// The front-most raycast target whose own rectangle holds `point`.
const GameObject* drawnOn(const std::vector<GameObject*>& list, const UiSystem& ui,
                          glm::vec2 point) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const auto* g = (*it)->getComponent<UiGraphic>();
        if (g && g->enabled() && g->raycastTarget && ui.visibleRect(**it).contains(point))
            return *it;
    }
    return nullptr;
}

std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) >= 0x20)
            out += c;
    return out;
}

} // namespace

bool TapTargets::tappable(const GameObject& o) {
    const auto* g = o.getComponent<UiGraphic>();
    return g && g->enabled() && g->raycastTarget &&
           (o.getComponent<UiButton>() || o.getComponent<UiInputField>() ||
            o.getComponent<UiScrollbar>() || o.getComponent<HoldButton>() ||
            o.getComponent<SteeringWheel>());
}

std::vector<TapTargets::Target> TapTargets::reachable(Engine& engine) {
    const UiSystem& ui = engine.ui();
    const float css = ui.canvasScale() / ui.pixelDensity();
    const auto list = ui.drawList();
    std::vector<Target> out;
    for (const GameObject* o : list) {
        if (!tappable(*o) || !o->activeInHierarchy())
            continue;
        // Taps land only inside the window.
        const Rect grown = ui.hitRect(*o);
        const Rect hit{glm::max(grown.min, glm::vec2(0.0f)),
                       glm::max(glm::min(grown.max, ui.canvasSize()), grown.min)};
        if (hit.size().x <= 0.0f || hit.size().y <= 0.0f)
            continue;
        const GameObject* front = drawnOn(list, ui, ui.visibleRect(*o).center());
        if (front && !related(*front, *o))
            continue;
        const std::string parent = o->parent() ? o->parent()->name + "/" : "";
        out.push_back({parent + o->name, {hit.min * css, hit.max * css}});
    }
    return out;
}

std::string TapTargets::json(Engine& engine) {
    std::string out = "[";
    for (const Target& t : reachable(engine)) {
        char numbers[128];
        std::snprintf(numbers, sizeof numbers, "\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f",
                      static_cast<double>(t.css.min.x), static_cast<double>(t.css.min.y),
                      static_cast<double>(t.css.size().x), static_cast<double>(t.css.size().y));
        out += (out.size() > 1 ? ",{\"name\":\"" : "{\"name\":\"") + escaped(t.name) + "\"," +
               numbers + "}";
    }
    return out + "]";
}

} // namespace pb
