// CarMeshes: the procedural meshes of a car, shaped per body style and sized from its look and
// wheels: the painted body (lower body lofted along the car through its side profile, with wheel
// arches, plus roof and pillars), the tinted glass house set just inside them, the dark chassis
// (floor, bumpers, grille, arch liners), the trim in the second paint colour, tyres with
// sidewalls, the nine rim variants, lamps and the direction arrow. Used by CarTemplateBuilder for
// the player's car and by PropFactory for parked cars.
#pragma once

#include "content/data/CarData.h"
#include "engine/render/Mesh.h"

#include <glm/vec4.hpp>
#include <memory>

namespace pb {

class CarMeshes {
  public:
    static constexpr int kRimVariants = 9;

    // Where the wheels sit, so the body can make room for them.
    struct Wheels {
        float radius = 0.33f;
        float width = 0.22f;
        float frontZ = 1.3f;
        float rearZ = -1.3f;
        float halfTrack = 0.75f;
        static Wheels of(const CarSettings& s);
    };

    static std::shared_ptr<const Mesh> body(const CarData::Look& look, const Wheels& wheels);
    static std::shared_ptr<const Mesh> glass(const CarData::Look& look);
    static std::shared_ptr<const Mesh> chassis(const CarData::Look& look, const Wheels& wheels);
    static std::shared_ptr<const Mesh> trim(const CarData::Look& look, const Wheels& wheels);
    static std::shared_ptr<const Mesh> tyre(float radius, float width);
    // Rim `variant` (0..8) for a wheel of this size, on the outer face: side -1 left, +1 right.
    static std::shared_ptr<const Mesh> rim(int variant, float radius, float width, float side);
    static glm::vec4 rimColor(int variant);
    static std::shared_ptr<const Mesh> lamp(glm::vec3 size);
    static std::shared_ptr<const Mesh> arrow();
};

} // namespace pb
