// PlainFrameRenderer: the floor of a frame's cost. It draws what the game's main camera sees (the
// same meshes, culled by the same frustum, nearest first, back faces culled) into the window
// with a depth test and one plain colour, and nothing else: no sky, shadow map, lighting,
// textures, post-processing, minimap or UI. What it costs is the geometry and the fill that any
// look of the same scene pays. Created by the render benchmark after the GL context exists.
#pragma once

#include "backends/GlMeshCache.h"
#include "backends/GlProgram.h"

#include <glm/vec2.hpp>

namespace pb {

class Engine;

class PlainFrameRenderer {
  public:
    PlainFrameRenderer();
    // Draws the frame into the window's back buffer of `pixels` size.
    void render(Engine& engine, glm::ivec2 pixels);
    int drawCallsLastFrame() const { return drawCalls_; }

  private:
    GlProgram plain_;
    GlMeshCache meshes_;
    int drawCalls_ = 0;
};

} // namespace pb
