// Overlap tests and ray casts of the three collider shapes.
#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace fh {

namespace {

// Tells whether two world shapes overlap, where a ray enters one, and which of its points lies
// nearest to a given point. The entry points switch on the shape type and hand the work to
// file-local helpers, which reduce capsules to their segments and measure boxes in their own axes.
// Round shapes compare squared distances with radii, while two boxes are tested for a separating
// axis. No state is kept between calls, but ray directions must have unit length and box axes must
// be orthonormal.
constexpr float kTouch = 1e-4f;  // contacts within this gap count as touching

glm::vec3 closestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A capsule with no straight part has equal ends; returning here avoids dividing by zero.
    if (len2 <= 0) return a;
    // For a = (0,0,0), b = (0,2,0) and p = (1,3,0) the ratio is 6/4, clamped to 1, so the answer
    // is b.
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

// Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
float segmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-9f && e <= 1e-9f) return glm::dot(r, r);
    if (a <= 1e-9f) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= 1e-9f) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments bring denom near zero; s may then start at 0, because t is derived
            // from it next and s is corrected if t leaves its range.
            s = denom > 1e-9f ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            // Once t is pinned to an end, the earlier s no longer fits, so it is solved again for
            // that end point.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    glm::vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(d, d);
}

// The axes are orthonormal, so the transpose serves as the inverse rotation.
glm::vec3 boxLocal(const WorldShape& box, const glm::vec3& p) {
    return glm::transpose(box.axes) * (p - box.center);
}

float boxDistance2(const WorldShape& box, const glm::vec3& p) {
    glm::vec3 l = boxLocal(box, p);
    // Per axis, only the part outside the box counts: half (1,1,1) and local (3,0,2) give (2,0,1),
    // squared distance 5; a point inside gives 0.
    glm::vec3 d = glm::max(glm::abs(l) - box.half, glm::vec3(0.f));
    return glm::dot(d, d);
}

// The distance from a point moving along a segment to a convex box is convex in the segment's
// parameter, so a ternary search finds its minimum.
float segmentBoxDistance2(const WorldShape& box, const glm::vec3& a, const glm::vec3& b) {
    float lo = 0, hi = 1;
    // Each round keeps two thirds of the range, so 40 rounds narrow it to about 1e-7 of the
    // segment.
    for (int i = 0; i < 40; ++i) {
        float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (boxDistance2(box, a + (b - a) * m1) <= boxDistance2(box, a + (b - a) * m2))
            hi = m2;
        else
            lo = m1;
    }
    return boxDistance2(box, a + (b - a) * ((lo + hi) / 2));
}

// Whether a capsule's segment stays farther than reach from the box: a lower bound of their
// distance, found from the two ends alone. Along each of the box's own axes the segment keeps a gap
// from the box's slab; every point of the segment is at least that far out on every axis at once, so
// the gaps add as squares. A trunk beside a creature's corner is told apart by the sum where no one
// axis alone would, and an upright segment by an upright box is bounded exactly. Where it says far,
// the search above would find them apart too (the margin covers its rounding), so a pair the grid
// only put side by side costs two points instead of eighty.
bool segmentClearOfBox(const WorldShape& box, const glm::vec3& a, const glm::vec3& b, float reach) {
    const glm::vec3 la = boxLocal(box, a), lb = boxLocal(box, b);
    const float margin = reach * 1e-3f + 1e-2f;
    float gaps2 = 0;
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min(la[i], lb[i]), hi = std::max(la[i], lb[i]);
        const float gap = std::max(lo - box.half[i], -hi - box.half[i]);
        if (gap > 0) gaps2 += gap * gap;
    }
    return gaps2 > (reach + margin) * (reach + margin);
}

// Whether an end of the segment is nearer than reach to the box by more than the margin: the
// search finds a point at least that near, so it would say they touch too. A capsule standing in a
// box (or a box in a trigger's capsule) then costs two points instead of eighty.
bool segmentEndInBox(const WorldShape& box, const glm::vec3& a, const glm::vec3& b, float reach) {
    const float near = reach - (reach * 1e-3f + 1e-2f);
    if (near <= 0) return false;
    return std::min(boxDistance2(box, a), boxDistance2(box, b)) < near * near;
}

bool boxBox(const WorldShape& A, const WorldShape& B) {
    // Separating axis test over the 15 candidate axes.
    glm::vec3 t = B.center - A.center;
    glm::vec3 axes[15];
    int n = 0;
    for (int i = 0; i < 3; ++i)
        axes[n++] = A.axes[i];
    for (int i = 0; i < 3; ++i)
        axes[n++] = B.axes[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            glm::vec3 c = glm::cross(A.axes[i], B.axes[j]);
            // Nearly parallel edges give a cross product near zero that cannot be normalised
            // reliably; the face axes already cover that case.
            if (glm::dot(c, c) > 1e-8f) axes[n++] = glm::normalize(c);
        }
    for (int k = 0; k < n; ++k) {
        const glm::vec3& L = axes[k];
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += A.half[i] * std::abs(glm::dot(A.axes[i], L));
            rb += B.half[i] * std::abs(glm::dot(B.axes[i], L));
        }
        // One axis on which the centres lie further apart than both projected half extents proves
        // the boxes are apart.
        if (std::abs(glm::dot(t, L)) > ra + rb + kTouch) return false;
    }
    return true;
}

// With d of unit length the quadratic's leading factor is 1. Radius 1 at the origin, met from
// (-3,0,0) along +x, gives b = -3, cc = 8, disc = 1 and distance 2.
std::optional<float> raySphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& d) {
    glm::vec3 m = o - c;
    float b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
    if (cc <= 0) return 0.f;
    // The start is outside here, so a ray heading away from the centre cannot hit.
    if (b > 0) return std::nullopt;
    float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    return -b - std::sqrt(disc);
}

std::optional<float> rayCapsule(const WorldShape& s, const glm::vec3& o, const glm::vec3& d) {
    // Checked against the whole capsule first, as a start inside the straight part may lie outside
    // both end spheres.
    if (glm::distance(closestOnSegment(s.a, s.b, o), o) <= s.radius) return 0.f;
    std::optional<float> best;
    auto take = [&](std::optional<float> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    take(raySphere(s.a, s.radius, o, d));
    take(raySphere(s.b, s.radius, o, d));
    glm::vec3 axis = s.b - s.a;
    float len = glm::length(axis);
    if (len > 1e-6f) {
        glm::vec3 u = axis / len;
        glm::vec3 m = o - s.a;
        // Dropping the parts along the axis turns the side test into a ray against a circle; dp is
        // generally shorter than 1, hence the full quadratic with A.
        glm::vec3 dp = d - u * glm::dot(d, u), mp = m - u * glm::dot(m, u);
        float A = glm::dot(dp, dp), B = 2 * glm::dot(dp, mp), C = glm::dot(mp, mp) - s.radius * s.radius;
        float disc = B * B - 4 * A * C;
        // When A is near zero the ray runs along the axis and can enter only through a cap.
        if (A > 1e-9f && disc >= 0) {
            float t = (-B - std::sqrt(disc)) / (2 * A);
            float along = glm::dot(m + d * t, u);
            // The quadratic describes an endless cylinder, so a hit counts only between the
            // segment's ends; the spheres cover the rest.
            if (t >= 0 && along >= 0 && along <= len) take(t);
        }
    }
    return best;
}

std::optional<float> rayBox(const WorldShape& s, const glm::vec3& o, const glm::vec3& d) {
    glm::vec3 lo = boxLocal(s, o), ld = glm::transpose(s.axes) * d;
    // Starting at 0 drops everything behind the origin and makes a start inside the box return 0.
    float tmin = 0, tmax = 1e30f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it misses unless it already
        // runs between them.
        if (std::abs(ld[i]) < 1e-9f) {
            if (lo[i] < -s.half[i] || lo[i] > s.half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-s.half[i] - lo[i]) / ld[i], t2 = (s.half[i] - lo[i]) / ld[i];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside the box only where its spans between all three face pairs overlap; an
        // empty overlap is a miss.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

}  // namespace

Aabb boundsOf(const WorldShape& s) {
    switch (s.type) {
        case ShapeType::Sphere:
            return {s.center - glm::vec3(s.radius), s.center + glm::vec3(s.radius)};
        case ShapeType::Capsule:
            return {glm::min(s.a, s.b) - glm::vec3(s.radius), glm::max(s.a, s.b) + glm::vec3(s.radius)};
        case ShapeType::Box: {
            glm::vec3 e(0.f);
            // Sums each axis's reach: a unit-half box turned 45 degrees about y reaches 0.707 +
            // 0.707 = 1.414 along x.
            for (int i = 0; i < 3; ++i)
                e += glm::abs(s.axes[i]) * s.half[i];
            return {s.center - e, s.center + e};
        }
    }
    return {};
}

glm::vec3 closestPoint(const WorldShape& s, const glm::vec3& p) {
    switch (s.type) {
        case ShapeType::Sphere: {
            glm::vec3 d = p - s.center;
            float l = glm::length(d);
            // A p at the centre has length 0 and returns here, before the division.
            return l <= s.radius ? p : s.center + d * (s.radius / l);
        }
        case ShapeType::Capsule: {
            glm::vec3 c = closestOnSegment(s.a, s.b, p), d = p - c;
            float l = glm::length(d);
            return l <= s.radius ? p : c + d * (s.radius / l);
        }
        case ShapeType::Box: {
            glm::vec3 l = glm::clamp(boxLocal(s, p), -s.half, s.half);
            return s.center + s.axes * l;
        }
    }
    return p;
}

bool overlaps(const WorldShape& s, const WorldShape& t) {
    if (s.type > t.type) return overlaps(t, s);  // order: sphere < capsule < box
    auto within = [](float d2, float r) { return d2 <= (r + kTouch) * (r + kTouch); };
    switch (s.type) {
        case ShapeType::Sphere:
            switch (t.type) {
                case ShapeType::Sphere: {
                    glm::vec3 d = s.center - t.center;
                    return within(glm::dot(d, d), s.radius + t.radius);
                }
                case ShapeType::Capsule: {
                    glm::vec3 d = s.center - closestOnSegment(t.a, t.b, s.center);
                    return within(glm::dot(d, d), s.radius + t.radius);
                }
                case ShapeType::Box:
                    return within(boxDistance2(t, s.center), s.radius);
            }
            break;
        case ShapeType::Capsule:
            if (t.type == ShapeType::Capsule)
                return within(segmentDistance2(s.a, s.b, t.a, t.b), s.radius + t.radius);
            if (segmentClearOfBox(t, s.a, s.b, s.radius + kTouch)) return false;
            if (segmentEndInBox(t, s.a, s.b, s.radius + kTouch)) return true;
            return within(segmentBoxDistance2(t, s.a, s.b), s.radius);
        case ShapeType::Box:
            return boxBox(s, t);
    }
    return false;
}

std::optional<float> raycastShape(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir,
                                  float maxDistance) {
    std::optional<float> t;
    switch (s.type) {
        case ShapeType::Sphere:
            t = raySphere(s.center, s.radius, origin, dir);
            break;
        case ShapeType::Capsule:
            t = rayCapsule(s, origin, dir);
            break;
        case ShapeType::Box:
            t = rayBox(s, origin, dir);
            break;
    }
    // A hit at exactly maxDistance still counts.
    if (t && *t > maxDistance) return std::nullopt;
    return t;
}

}  // namespace fh
