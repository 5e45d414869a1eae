// MeshFactory: the built-in shapes (box, plane, cylinder, sphere), each centred on the origin,
// made once and shared (safe to call from any thread). Used by content builders and tests.
#pragma once

#include "engine/render/Mesh.h"

#include <memory>

namespace pb {

class MeshFactory {
  public:
    // Unit cube from -0.5 to 0.5 on each axis.
    static std::shared_ptr<const Mesh> box();
    // Unit square in the XZ plane facing +Y, UVs 0..1.
    static std::shared_ptr<const Mesh> plane();
    // Unit-diameter, unit-height cylinder along Y.
    static std::shared_ptr<const Mesh> cylinder(int segments = 24);
    static std::shared_ptr<const Mesh> sphere(int rings = 12, int segments = 24);
};

} // namespace pb
