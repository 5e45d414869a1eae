// CarShapeKit: the shape helpers the car meshes are made with: solids lofted along the car's
// length through cross-section rings, solids turned about the X axis from a side profile (tyres,
// rims), oriented beams (pillars, spokes) and single quads. Every face is wound so that it faces
// outward as the renderer expects. Created and thrown away by CarMeshes for each mesh it makes.
#pragma once

#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace pb {

class CarShapeKit {
  public:
    // One cross-section of a loft: a closed ring of (x, y) points at `z`, star-shaped around its
    // centroid.
    struct Section {
        float z;
        std::vector<glm::vec2> ring;
    };

    explicit CarShapeKit(std::string name) { mesh_.name = std::move(name); }

    // Joins consecutive sections (by increasing z, all rings the same size) with flat-shaded quads
    // and closes both ends with fans from the ring's centroid.
    CarShapeKit& loft(const std::vector<Section>& sections);
    // Turns a side profile of (x, radius) points, from the axis on one side over the top to the
    // axis on the other, once about the X axis in `segments` steps, smooth around the turn.
    CarShapeKit& lathe(const std::vector<glm::vec2>& profile, int segments, float xOffset = 0.0f);
    // A box from `from` to `to`, `width` across and `depth` along `out` (made square to the beam).
    CarShapeKit& beam(glm::vec3 from, glm::vec3 to, float width, float depth, glm::vec3 out);
    // A flat quad a, b, c, d (in order round its edge), turned to face `out`.
    CarShapeKit& quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 out);
    // A bevelled box: an axis-aligned box with its edges cut by `bevel`.
    CarShapeKit& roundedBox(glm::vec3 center, glm::vec3 size, float bevel);

    std::shared_ptr<const Mesh> build() const { return std::make_shared<Mesh>(mesh_); }

    // A ring of (x, y) points for a rectangle from `lo` to `hi` with its corners cut by `bevel`.
    static std::vector<glm::vec2> bevelledRect(glm::vec2 lo, glm::vec2 hi, float bevel);

  private:
    // A triangle with its own normals, wound so its face points along the normals.
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 na, glm::vec3 nb, glm::vec3 nc);

    Mesh mesh_;
};

} // namespace pb
