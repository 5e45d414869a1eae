#include "platform/Minimap.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pb {
namespace {

constexpr float kMarkerSize = 34.0f;
constexpr float kBorder = 5.0f;
constexpr float kEntranceSize = 24.0f;

GameObject& uiChild(Engine& engine, GameObject& parent, const std::string& name) {
    GameObject& o = engine.createObject(name, &parent);
    o.addComponent<UiRect>();
    return o;
}

} // namespace

void Minimap::setPlayer(Transform* player) {
    playerObject_.reset(player ? &player->gameObject() : nullptr);
    follow();
    placeMarkers();
}

Transform* Minimap::player() const {
    GameObject* o = playerObject_.get();
    return o ? &o->transform() : nullptr;
}

void Minimap::onCreated() {
    Engine& e = engine();
    GameObject& cam = e.createObject("MinimapCamera", &gameObject());
    Camera& c = cam.addComponent<Camera>();
    c.orthographic = true;
    c.clearToSky = false;
    c.clearColor = groundColor;
    c.depth = cameraDepth;
    c.nearPlane = 1.0f;
    c.farPlane = cameraHeight * 2.0f + 50.0f;
    // A map in the corner needs no full-rate redraw: every other frame shows the last picture.
    c.redrawEvery = 2;
    c.plainShading = true;
    camera_.reset(&c);

    GameObject& canvas = e.createObject("MinimapCanvas", &gameObject());
    canvas.addComponent<UiCanvas>().sortOrder = 5;
    canvas_.reset(&canvas);
    // Four bars frame the map; the map itself is the camera's picture, so nothing covers it.
    for (const char* side : {"FrameTop", "FrameBottom", "FrameLeft", "FrameRight"}) {
        GameObject& bar = uiChild(e, canvas, side);
        bar.addComponent<UiImage>(frameColor).raycastTarget = false;
    }
    GameObject& map = uiChild(e, canvas, "Map");
    map.getComponent<UiRect>()->clipsChildren = true;
    map_.reset(&map);
    GameObject& arrow = uiChild(e, map, "Player");
    auto& icon = arrow.addComponent<UiImage>(glm::vec4(0.25f, 0.7f, 1.0f, 1.0f));
    icon.sprite = "arrow";
    icon.raycastTarget = false;
    arrow_.reset(&arrow);
    // Markers added while the scene was being built wait on the root until the map exists.
    for (const Marker& m : markers_)
        if (GameObject* o = m.icon.get())
            o->setParent(&map);
    layout();
}

void Minimap::onEnabled() {
    showParts(true);
}

void Minimap::onDisabled() {
    showParts(false);
}

void Minimap::onDestroyed() {
    markers_.clear();
}

void Minimap::showParts(bool visible) {
    if (Camera* c = camera_.get())
        c->setEnabled(visible);
    if (GameObject* canvas = canvas_.get())
        canvas->setActive(visible);
}

Rect Minimap::mapRect() const {
    const glm::vec2 canvas = engine().ui().canvasSize();
    const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
    const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    const bool tall = engine().ui().portrait();
    const glm::vec2 s =
        glm::max(tall && portraitSize.x > 0.0f ? portraitSize : size, glm::vec2(1.0f));
    const float topMargin = tall && portraitTop >= 0.0f ? portraitTop : margin;
    const glm::vec2 min{left ? margin : canvas.x - margin - s.x,
                        top ? topMargin : canvas.y - margin - s.y};
    return {min, min + s};
}

void Minimap::layout() {
    const Rect r = mapRect();
    if (Camera* c = camera_.get()) {
        const glm::vec2 canvas = engine().ui().canvasSize();
        c->viewport = {r.min.x / canvas.x, r.min.y / canvas.y, r.size().x / canvas.x,
                       r.size().y / canvas.y};
        c->orthographicSize = std::max(worldSpan, 1.0f) * 0.5f;
        c->depth = cameraDepth;
    }
    GameObject* canvas = canvas_.get();
    if (!canvas)
        return;
    // Children of the canvas in creation order: the four frame bars, then the map.
    const Rect bars[4] = {
        {{r.min.x - kBorder, r.min.y - kBorder}, {r.max.x + kBorder, r.min.y}},
        {{r.min.x - kBorder, r.max.y}, {r.max.x + kBorder, r.max.y + kBorder}},
        {{r.min.x - kBorder, r.min.y}, {r.min.x, r.max.y}},
        {{r.max.x, r.min.y}, {r.max.x + kBorder, r.max.y}},
    };
    auto place = [](GameObject& o, const Rect& rect) {
        auto* ui = o.getComponent<UiRect>();
        ui->anchorMin = ui->anchorMax = {0.0f, 0.0f};
        ui->pivot = {0.0f, 0.0f};
        ui->anchoredPosition = rect.min;
        ui->sizeDelta = rect.size();
    };
    for (int i = 0; i < 4 && i < static_cast<int>(canvas->childCount()); ++i) {
        place(*canvas->child(i), bars[i]);
        if (auto* img = canvas->child(i)->getComponent<UiImage>())
            img->color = frameColor;
    }
    if (GameObject* map = map_.get())
        place(*map, r);
    if (GameObject* arrow = arrow_.get()) {
        auto* ui = arrow->getComponent<UiRect>();
        ui->anchorMin = ui->anchorMax = {0.5f, 0.5f};
        ui->anchoredPosition = {0.0f, 0.0f};
        ui->sizeDelta = {kMarkerSize, kMarkerSize};
    }
}

void Minimap::follow() {
    Camera* c = camera_.get();
    Transform* p = player();
    if (!c)
        return;
    Transform& t = c->transform();
    const glm::vec3 centre = p ? p->position() : transform().position();
    glm::vec3 heading{0.0f, 0.0f, 1.0f};
    if (p && rotateWithPlayer) {
        const glm::vec3 f = p->forward();
        if (glm::length(glm::vec2(f.x, f.z)) > 1e-3f)
            heading = glm::normalize(glm::vec3(f.x, 0.0f, f.z));
    }
    t.setPosition(centre + glm::vec3(0.0f, cameraHeight, 0.0f));
    t.lookAt(centre, heading);
    c->farPlane = cameraHeight * 2.0f + 50.0f;
}

glm::vec2 Minimap::worldToCanvas(glm::vec3 world) const {
    const Rect r = mapRect();
    Camera* c = camera_.get();
    if (!c)
        return r.center();
    const Transform& t = c->transform();
    const glm::vec3 d = world - t.position();
    const float scale = r.size().y / std::max(worldSpan, 1.0f); // canvas units per world unit
    return r.center() + glm::vec2(glm::dot(d, t.right()), -glm::dot(d, t.up())) * scale;
}

void Minimap::placeMarkers() {
    std::erase_if(markers_, [&](const Marker& m) {
        if (m.target && m.icon)
            return false;
        if (GameObject* icon = m.icon.get())
            engine().destroy(*icon);
        return true;
    });
    const Rect r = mapRect();
    const float half = kMarkerSize * 0.5f;
    for (const Marker& m : markers_) {
        if (m.entrance) {
            placeEntrance(m, r);
            continue;
        }
        GameObject& icon = *m.icon.get();
        GameObject& target = *m.target.get();
        const bool show = target.activeInHierarchy() && !target.pendingDestroy();
        if (icon.activeSelf() != show)
            icon.setActive(show);
        // Held inside the map, so a target out of view still shows its direction.
        const glm::vec2 p =
            glm::clamp(worldToCanvas(target.transform().position()), r.min + half, r.max - half);
        auto* ui = icon.getComponent<UiRect>();
        ui->anchorMin = ui->anchorMax = {0.0f, 0.0f};
        ui->anchoredPosition = p - r.min;
    }
}

void Minimap::onLateFrame() {
    // A picture and nothing more: with nothing drawing, it is not laid out.
    if (!engine().drawsFrames())
        return;
    layout();
    follow();
    placeMarkers();
}

void Minimap::placeEntrance(const Marker& m, const Rect& r) {
    GameObject& icon = *m.icon.get();
    const Transform& t = m.target->transform();
    const glm::vec3 world = t.transformPoint(m.at);
    const glm::vec2 p = worldToCanvas(world);
    // Only where it lies: held at the map's edge it would say nothing about the bay's ends.
    const float half = kEntranceSize * 0.5f;
    const bool inView = p.x >= r.min.x + half && p.y >= r.min.y + half && p.x <= r.max.x - half &&
                        p.y <= r.max.y - half;
    const bool show = inView && m.target->activeInHierarchy() && !m.target->pendingDestroy();
    if (icon.activeSelf() != show)
        icon.setActive(show);
    auto* ui = icon.getComponent<UiRect>();
    ui->anchorMin = ui->anchorMax = {0.0f, 0.0f};
    ui->anchoredPosition = p - r.min;
    // The arrow is drawn pointing up; turn it (anticlockwise for a positive roll) onto the
    // bay's forward axis as the map shows it (canvas y runs down).
    const glm::vec2 d = worldToCanvas(world + t.forward()) - p;
    if (glm::length(d) > 1e-4f)
        icon.transform().setLocalRotation(
            glm::angleAxis(-std::atan2(d.x, -d.y), glm::vec3(0.0f, 0.0f, 1.0f)));
}

GameObject& Minimap::makeIcon(GameObject& target, const std::string& name, const std::string& icon,
                              glm::vec2 iconSize, glm::vec4 color) {
    GameObject* map = map_.get();
    GameObject& o = engine().createObject(name + target.name, map ? map : &gameObject());
    auto& rect = o.addComponent<UiRect>();
    rect.sizeDelta = iconSize;
    auto& image = o.addComponent<UiImage>(color);
    image.sprite = icon;
    image.raycastTarget = false;
    return o;
}

GameObject& Minimap::addMarker(GameObject& target, const std::string& icon, glm::vec4 color) {
    std::erase_if(markers_, [&](const Marker& m) {
        if (m.target.get() != &target || m.entrance)
            return false;
        if (GameObject* o = m.icon.get())
            engine().destroy(*o);
        return true;
    });
    GameObject& o = makeIcon(target, "Marker ", icon, {kMarkerSize, kMarkerSize}, color);
    markers_.push_back({LiveRef<GameObject>(&target), LiveRef<GameObject>(&o)});
    placeMarkers();
    return o;
}

GameObject& Minimap::addEntranceMarker(GameObject& target, glm::vec3 at, glm::vec4 color) {
    std::erase_if(markers_, [&](const Marker& m) {
        if (m.target.get() != &target || !m.entrance)
            return false;
        if (GameObject* o = m.icon.get())
            engine().destroy(*o);
        return true;
    });
    GameObject& o = makeIcon(target, "Entrance ", "arrow", glm::vec2(kEntranceSize), color);
    markers_.push_back({LiveRef<GameObject>(&target), LiveRef<GameObject>(&o), true, at});
    placeMarkers();
    return o;
}

void Minimap::removeMarker(GameObject& target) {
    std::erase_if(markers_, [&](const Marker& m) {
        if (m.target.get() != &target)
            return false;
        if (GameObject* icon = m.icon.get())
            engine().destroy(*icon);
        return true;
    });
}

bool Minimap::hasMarker(const GameObject& target) const {
    return markerIcon(target) != nullptr;
}

std::size_t Minimap::markerCount() const {
    return static_cast<std::size_t>(
        std::count_if(markers_.begin(), markers_.end(), [](const Marker& m) {
            return !m.entrance && m.target && m.icon && !m.icon->pendingDestroy();
        }));
}

GameObject* Minimap::markerIcon(const GameObject& target) const {
    for (const Marker& m : markers_)
        if (!m.entrance && m.target.get() == &target && m.icon && !m.icon->pendingDestroy())
            return m.icon.get();
    return nullptr;
}

GameObject* Minimap::entranceIcon(const GameObject& target) const {
    for (const Marker& m : markers_)
        if (m.entrance && m.target.get() == &target && m.icon && !m.icon->pendingDestroy())
            return m.icon.get();
    return nullptr;
}

} // namespace pb
