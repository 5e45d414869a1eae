// MeshCollider: static triangle geometry (ground, kerbs, terrain) taken from a render mesh and
// scaled by its object's scale when registered. Solid only and never part of a moving body: on
// an object under a rigid body it is ignored with a log line. Added by level builders.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace pb {

class MeshCollider : public Collider {
  public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const Mesh> m) : mesh(std::move(m)) {}

    std::shared_ptr<const Mesh> mesh;
};

} // namespace pb
