// Affine inverse and the axis-aligned box of a rectangle under a transform.
#include "engine/geometry.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    // A zero or non-finite determinant has no usable inverse; the default Affine comes back
    // instead of a division by zero.
    if (det == 0.0f || !std::isfinite(det)) return {};
    const float k = 1.0f / det;
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

Rect transformRect(const Affine& t, const Rect& r) {
    const Vec2 p[4] = {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}),
                       t.apply({r.maxX(), r.maxY()}), t.apply({r.minX(), r.maxY()})};
    // Under rotation any of the four corners can be the extreme one. A unit square turned by 45
    // degrees gives a box about 1.414 on a side.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

}  // namespace engine
