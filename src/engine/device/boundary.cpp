#include "engine/device/boundary.h"

namespace Kivra::Engine {

Vec3 IBoundary::Dimensions(BoundaryKind kind) const {
    const std::vector<Vec3> points = Points(kind);
    if (points.empty()) return kZero;
    Vec3 low = points.front();
    Vec3 high = low;
    for (const Vec3& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return high - low;
}

}  // namespace Kivra::Engine
