// PropShapes: the collider outlines and matching meshes of props that are not plain boxes: the
// bevelled cross-section of a kerb (a wheel climbs its sloped faces, so a car at a crawl rolls
// over it) and outlines with cut corners (barriers), so a car that meets one at its end
// slides off it instead of catching on a square corner, and ramps with sloped sides. Used by
// PropFactory.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace pb {

struct Mesh;

class PropShapes {
  public:
    // The cross-section of a kerb `width` across and `height` tall, as [across, up] points from
    // one foot over the top to the other: sloped faces rising to a narrow flat top.
    static std::vector<glm::vec2> kerbProfile(float width, float height);
    // A cross-section (x across, y up) run `length` along z, centred on z = 0: the corner points.
    static std::vector<glm::vec3> extruded(const std::vector<glm::vec2>& profile, float length);
    // The same solid as a mesh, its faces lit by their own normals and textured by the metre.
    static std::shared_ptr<const Mesh> extrudedMesh(const std::vector<glm::vec2>& profile,
                                                    float length);
    // A ramp `size` [across, along z] rising from the ground at z = -size.y / 2 to `height` at
    // z = +size.y / 2, its sides sloping down and out by `bevel` at the high end (none at the low
    // end): a car pressed against a side slides off or climbs it, it cannot hang on a square
    // edge. The corner points of the solid.
    static std::vector<glm::vec3> rampWedge(glm::vec2 size, float height, float bevel);
    // The same solid as a mesh: the deck, the two sloped sides and the drop at the high end.
    static std::shared_ptr<const Mesh> rampWedgeMesh(glm::vec2 size, float height, float bevel);
    // A rectangle `size` [x, z] with each corner cut back by `cut`, standing from `bottom` to
    // `top`: the corner points of the solid.
    static std::vector<glm::vec3> cutCornerBlock(glm::vec2 size, float cut, float bottom,
                                                 float top);
};

} // namespace pb
