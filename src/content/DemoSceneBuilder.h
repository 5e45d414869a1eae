// DemoSceneBuilder: builds "Demo", a small parking lot that shows what the renderer and the UI
// can do: grass, a road with lines, a row of bays with one target bay, parked low-poly cars,
// trees, lamps, cones and barriers, a sparkle over the target, day and night looks with
// headlights, the minimap in a corner and a UI canvas with a title, a shining button and fill
// gauges. The app registers it; it is the start scene until the game's own scenes exist.
#pragma once

namespace pb {

class Engine;

class DemoSceneBuilder {
  public:
    static constexpr const char* kSceneName = "Demo";

    // Registers the scene under kSceneName.
    static void registerScene(Engine& engine);
    static void build(Engine& engine);
};

} // namespace pb
