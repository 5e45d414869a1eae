/*
 * Turns a collider's dimensions into a Bullet shape with the object's scale multiplied in, since
 * the pose that later places it holds only rotation and position. The collider's concrete type
 * picks the builder, and the results go into the caller's record, which owns them. After a false
 * answer that record has no shape to place.
 */
#include "engine/physics/BulletShapes.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletNative.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/HullCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <algorithm>
#include <glm/common.hpp>

namespace pb {
namespace {

// Static hulls keep a thin margin: Bullet's usual 4 cm would stand a low kerb 4 cm taller.
constexpr float kHullMargin = 0.01f;

bool makeMeshShape(const MeshCollider& mesh, const glm::vec3& scale, ColliderNative& out) {
    out.triangles = std::make_unique<btTriangleMesh>();
    static const Mesh kEmpty;
    const Mesh& source = mesh.mesh ? *mesh.mesh : kEmpty;
    const auto& pos = source.positions;
    const auto& idx = source.indices;
    // Leftover indices are dropped, so 8 indices give two triangles; a triangle that points past
    // the positions is skipped alone.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        if (idx[i] < pos.size() && idx[i + 1] < pos.size() && idx[i + 2] < pos.size())
            out.triangles->addTriangle(toBt(pos[idx[i]] * scale), toBt(pos[idx[i + 1]] * scale),
                                       toBt(pos[idx[i + 2]] * scale));
    if (out.triangles->getNumTriangles() == 0)
        return false;
    // The shape refers to the triangles without copying them, so the record must keep them as long
    // as the shape.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
    return true;
}

bool makeHullShape(const HullCollider& hull, const glm::vec3& scale, ColliderNative& out) {
    if (hull.points.size() < 4)
        return false;
    auto shape = std::make_unique<btConvexHullShape>();
    // False puts off the bounding box, which is then worked out once for all points.
    for (const glm::vec3& p : hull.points)
        shape->addPoint(toBt(p * scale), false);
    shape->recalcLocalAabb();
    shape->setMargin(kHullMargin);
    const Collider::Bounds b = hull.localBounds();
    const glm::vec3 extent = b.size * scale;
    // Points in one plane (or one line) make no solid.
    if (std::min({extent.x, extent.y, extent.z}) < 1e-4f)
        return false;
    out.shape = std::move(shape);
    return true;
}

} // namespace

bool BulletShapes::make(const Collider& collider, ColliderNative& out) {
    const glm::vec3 scale = glm::abs(collider.transform().lossyScale());
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        // A size of 2 at scale 1.5 gives a half extent of 1.5; a size of 0 still gets 5 mm, so a
        // flat box keeps some thickness.
        const glm::vec3 half = glm::max(box->size * scale * 0.5f, glm::vec3(0.005f));
        out.shape = std::make_unique<btBoxShape>(toBt(half));
        out.offset.setOrigin(toBt(box->center * scale));
        return true;
    }
    if (const auto* cyl = dynamic_cast<const CylinderCollider*>(&collider)) {
        // The cylinder stands along y and stays round, so the larger side scale wins: radius 0.5
        // at scale (2, 1, 3) becomes 1.5.
        const float r = std::max(cyl->radius * std::max(scale.x, scale.z), 0.005f);
        const float h = std::max(cyl->height * scale.y * 0.5f, 0.005f);
        out.shape = std::make_unique<btCylinderShape>(btVector3(r, h, r));
        out.offset.setOrigin(toBt(cyl->center * scale));
        return true;
    }
    // Hull and mesh points are already relative to the object, so the offset stays at identity.
    if (const auto* hull = dynamic_cast<const HullCollider*>(&collider))
        return makeHullShape(*hull, scale, out);
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider))
        return makeMeshShape(*mesh, scale, out);
    return false;
}

} // namespace pb
