#include "content/scenes/CameraButtonBuilder.h"

#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "gameplay/CameraViewSwitch.h"

namespace pb {

CameraViewSwitch& CameraButtonBuilder::build(Engine& engine, GameObject& hud, ChaseCamera& chase) {
    // The same dark disc as the pause button, to the right of RESET.
    GameObject& o = UiKit::node(engine, "CameraButton", hud, {0, 0}, {460, 170}, {110, 110});
    // Held upright the timer fills the middle of the top row and the minimap its right end: the
    // button goes on the right under the minimap.
    o.getComponent<UiRect>()->portraitAt({1, 0}, {-90, 480}, {110, 110});
    o.addComponent<UiImage>(glm::vec4(0.07f, 0.09f, 0.14f, 0.82f)).shape = UiImage::Shape::Circle;
    auto& button = o.addComponent<UiButton>();
    GameObject& icon = UiKit::node(engine, "Icon", o, {0.5f, 0.5f}, {0, -12}, {56, 56});
    auto& image = icon.addComponent<UiImage>(glm::vec4(1.0f));
    image.sprite = "camera";
    image.raycastTarget = false;
    GameObject& name = UiKit::node(engine, "View", o, {0.5f, 0.5f}, {0, 30}, {110, 30});
    auto& caption = name.addComponent<UiText>("CHASE", 22.0f);
    caption.color = {1, 1, 1, 0.9f};

    auto& views = o.addComponent<CameraViewSwitch>();
    views.chase = &chase;
    views.caption = &caption;
    button.onClick([&views] { views.cycle(); });
    return views;
}

} // namespace pb
