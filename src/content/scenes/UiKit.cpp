/*
 * Each helper creates or takes an object, adds one UI component and returns a reference for the
 * caller to adjust further. Positions are given relative to the parent, with anchor y 0 at its top
 * edge.
 */
#include "content/scenes/UiKit.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace pb {

GameObject& UiKit::node(Engine& e, const std::string& name, GameObject& parent, glm::vec2 anchor,
                        glm::vec2 offset, glm::vec2 size) {
    GameObject& o = e.createObject(name, &parent);
    o.addComponent<UiRect>(anchor, offset, size);
    return o;
}

GameObject& UiKit::full(Engine& e, const std::string& name, GameObject& parent) {
    GameObject& o = e.createObject(name, &parent);
    o.addComponent<UiRect>().stretch();
    return o;
}

GameObject& UiKit::topBand(Engine& e, const std::string& name, GameObject& parent, float height) {
    GameObject& o = e.createObject(name, &parent);
    auto& rect = o.addComponent<UiRect>();
    // The anchors span the parent's width but share one height, so the width follows the parent
    // while sizeDelta.y alone sets the height. The pivot on the top edge makes the band grow
    // downwards from there.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.anchoredPosition = {0.0f, 0.0f};
    rect.sizeDelta = {0.0f, height};
    return o;
}

UiImage& UiKit::rounded(GameObject& o, glm::vec4 color, float radius) {
    auto& image = o.addComponent<UiImage>(color);
    image.shape = UiImage::Shape::Rounded;
    image.cornerRadius = radius;
    return image;
}

} // namespace pb
