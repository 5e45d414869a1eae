// CarMeshes: the low-poly meshes of a car, composed from boxes and cylinders and sized from its
// look: painted body, glass, dark chassis with bumpers, trim in the second colour, tyres, the
// nine rim variants, lamps and the direction arrow. Used by CarTemplateBuilder.
#pragma once

#include "content/CarData.h"
#include "engine/render/Mesh.h"

#include <glm/vec4.hpp>
#include <memory>

namespace pb {

class CarMeshes {
  public:
    static constexpr int kRimVariants = 9;

    static std::shared_ptr<const Mesh> body(const CarData::Look& look);
    static std::shared_ptr<const Mesh> glass(const CarData::Look& look);
    static std::shared_ptr<const Mesh> chassis(const CarData::Look& look);
    static std::shared_ptr<const Mesh> trim(const CarData::Look& look);
    static std::shared_ptr<const Mesh> tyre(float radius, float width);
    // Rim `variant` (0..8) for a wheel of this size, on the outer face: side -1 left, +1 right.
    static std::shared_ptr<const Mesh> rim(int variant, float radius, float width, float side);
    static glm::vec4 rimColor(int variant);
    static std::shared_ptr<const Mesh> lamp(glm::vec3 size);
    static std::shared_ptr<const Mesh> arrow();
};

} // namespace pb
