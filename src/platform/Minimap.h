// Minimap: a corner view that follows the player. It owns a top-down orthographic camera drawn
// into a corner viewport, a frame around that corner, a player arrow in its middle and one UI
// icon per marker target (bays, passengers, the finish), placed where the target lies on the
// map and held at the map's edge when the target is out of view. A bay can also show a small
// arrow at its entrance, turned with the map to point into the bay, shown while in view. Markers
// can be added and removed; a marker whose target is destroyed goes away by itself. Added by the
// driving scene's builder; the scene controller sets the player once the car is spawned.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LiveRef.h"
#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace pb {

class Camera;
class GameObject;

class Minimap : public Component {
  public:
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

    Corner corner = Corner::TopRight;
    glm::vec2 size{340.0f, 340.0f}; // canvas units
    float margin = 24.0f;           // canvas units from the window edges
    // In a window taller than wide: the size and the distance from the top edge (to keep clear
    // of a banner there); negative, `size` and `margin` as above.
    glm::vec2 portraitSize{-1.0f};
    float portraitTop = -1.0f;
    float worldSpan = 60.0f;      // world units shown from the map's top edge to its bottom
    float cameraHeight = 80.0f;   // above the player
    bool rotateWithPlayer = true; // the player's heading points up on the map
    int cameraDepth = 50;         // draws after the main camera
    glm::vec4 frameColor{1.0f, 1.0f, 1.0f, 0.9f};
    glm::vec4 groundColor{0.22f, 0.30f, 0.22f, 1.0f};

    void setPlayer(Transform* player);
    Transform* player() const;

    // Shows `icon` (a built-in sprite name such as "marker", "star", "car") for `target`;
    // adding a target again replaces its icon.
    GameObject& addMarker(GameObject& target, const std::string& icon,
                          glm::vec4 color = {1.0f, 0.85f, 0.2f, 1.0f});
    // Shows a small arrow at `target`'s local point `at`, pointing along the target's forward
    // (+z) axis: at a bay's entrance, into the bay. Adding it again replaces it.
    GameObject& addEntranceMarker(GameObject& target, glm::vec3 at,
                                  glm::vec4 color = {1.0f, 1.0f, 1.0f, 1.0f});
    // Removes `target`'s marker and its entrance arrow.
    void removeMarker(GameObject& target);
    bool hasMarker(const GameObject& target) const;
    std::size_t markerCount() const;
    // The icon object of `target`'s marker, or null.
    GameObject* markerIcon(const GameObject& target) const;
    // The entrance arrow of `target`, or null.
    GameObject* entranceIcon(const GameObject& target) const;

    Camera* camera() const { return camera_.get(); }
    GameObject* canvasObject() const { return canvas_.get(); }
    // The map's rectangle on the canvas.
    Rect mapRect() const;
    // Where a world position shows on the canvas (unclamped).
    glm::vec2 worldToCanvas(glm::vec3 world) const;

    void onCreated() override;
    void onLateFrame() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

  private:
    struct Marker {
        LiveRef<GameObject> target;
        LiveRef<GameObject> icon;
        bool entrance = false;
        glm::vec3 at{0.0f}; // an entrance arrow's point, in the target's space
    };

    void follow();
    void layout();
    void placeMarkers();
    void placeEntrance(const Marker& m, const Rect& r);
    GameObject& makeIcon(GameObject& target, const std::string& name, const std::string& icon,
                         glm::vec2 iconSize, glm::vec4 color);
    void showParts(bool visible);

    LiveRef<GameObject> playerObject_;
    LiveRef<Camera> camera_;
    LiveRef<GameObject> canvas_;
    LiveRef<GameObject> map_;
    LiveRef<GameObject> arrow_;
    std::vector<Marker> markers_;
};

} // namespace pb
