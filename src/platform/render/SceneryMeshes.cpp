// The forest's meshes. Shapes are kept to few triangles: the software renderer pays for every one of
// the hundreds of trees and clumps in view.
#include "platform/render/SceneryMeshes.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace fh::scenery {

namespace {

constexpr float kPi = 3.14159265358979f;
const glm::vec4 kTinted{1.f, 1.f, 1.f, 1.f};

glm::vec4 shade(float s) {
    return {s, s, s, 1.f};
}

// A stable hash in [0, 1] for the meshes' irregularities.
float jitter(unsigned a, unsigned b) {
    unsigned h = a * 374761393u + b * 668265263u + 0x9e3779b9u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.f;
}

// The side faces of a tapering tube from `base` up to `top`, in `bands` rings; `color(band, segment)`
// colours each face.
template <class Color>
void tube(std::vector<MeshVertex>& out, float radius, float topRadius, float bottom, float height,
          int segments, int bands, Color&& color) {
    for (int b = 0; b < bands; ++b) {
        const float t0 = float(b) / float(bands), t1 = float(b + 1) / float(bands);
        const float r0 = radius + (topRadius - radius) * t0, r1 = radius + (topRadius - radius) * t1;
        const float y0 = bottom + height * t0, y1 = bottom + height * t1;
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2 * kPi * float(i) / float(segments),
                        a1 = 2 * kPi * float(i + 1) / float(segments);
            const glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
            const glm::vec3 p0 = d0 * r0 + glm::vec3(0, y0, 0), p1 = d1 * r0 + glm::vec3(0, y0, 0);
            const glm::vec3 q0 = d0 * r1 + glm::vec3(0, y1, 0), q1 = d1 * r1 + glm::vec3(0, y1, 0);
            const glm::vec4 c = color(b, i);
            MeshFactory::triangle(out, p0, p1, q1, c);
            MeshFactory::triangle(out, p0, q1, q0, c);
        }
    }
}

// `piece` moved by `m` (normals turned with it) onto the end of `out`.
void place(std::vector<MeshVertex>& out, const std::vector<MeshVertex>& piece, const glm::mat4& m) {
    const glm::mat3 turn(m);
    for (MeshVertex v : piece) {
        v.position = glm::vec3(m * glm::vec4(v.position, 1.f));
        v.normal = glm::normalize(turn * v.normal);
        out.push_back(v);
    }
}

// A thin blade or frond segment: a quad whose normals lean up, so both faces read as lit.
void leaf(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 low,
          glm::vec4 high) {
    const glm::vec3 up(0, 1, 0);
    glm::vec3 n = glm::cross(b - a, d - a);
    if (glm::length(n) < 1e-9f) return;
    n = glm::normalize(n);
    if (n.y < 0) n = -n;
    n = glm::normalize(n + up * 1.5f);
    out.push_back({a, n, low});
    out.push_back({b, n, low});
    out.push_back({c, n, high});
    out.push_back({a, n, low});
    out.push_back({c, n, high});
    out.push_back({d, n, high});
}

}  // namespace

void birchTrunk(std::vector<MeshVertex>& out) {
    // Dark marks on a few faces of each band, as a birch's bark has.
    const glm::vec4 mark{0.16f, 0.15f, 0.14f, 0.f};
    tube(out, 0.5f, 0.38f, -0.5f, 1.f, 6, 5, [&](int band, int seg) {
        return jitter(static_cast<unsigned>(band), static_cast<unsigned>(seg)) < 0.22f ? mark : kTinted;
    });
}

void leafyCrown(std::vector<MeshVertex>& out) {
    // Plain icosahedra: faceted lumps suit the low-poly look, and a crown costs 100 triangles.
    const glm::vec3 masses[] = {{0.f, 0.12f, 0.f},
                                {-0.22f, -0.12f, 0.12f},
                                {0.24f, -0.08f, -0.06f},
                                {0.02f, -0.18f, -0.24f},
                                {0.1f, -0.14f, 0.24f}};
    const glm::vec3 radii[] = {{0.34f, 0.3f, 0.34f},
                               {0.28f, 0.24f, 0.28f},
                               {0.27f, 0.24f, 0.27f},
                               {0.26f, 0.22f, 0.26f},
                               {0.24f, 0.22f, 0.24f}};
    for (int i = 0; i < 5; ++i) {
        const float s = 0.82f + 0.3f * jitter(7, static_cast<unsigned>(i));
        MeshFactory::sphere(out, masses[i], radii[i], 0, shade(s), 0.1f, 20u + static_cast<unsigned>(i));
    }
}

void deadTrunk(std::vector<MeshVertex>& out) {
    // The trunk is thin in a box wide enough for the limbs: a radius of 0.1 of the box.
    tube(out, 0.1f, 0.045f, -0.5f, 0.94f, 6, 3,
         [](int band, int) { return shade(1.f - 0.08f * float(band)); });
    // The broken top: a few jagged teeth.
    for (int i = 0; i < 3; ++i) {
        const float a = 2 * kPi * float(i) / 3.f;
        const glm::vec3 d(std::sin(a), 0, std::cos(a));
        const glm::vec3 base(0, 0.44f, 0);
        MeshFactory::triangle(out, base + d * 0.05f, base + glm::vec3(d.z, 0, -d.x) * 0.05f,
                              glm::vec3(0, 0.5f, 0) + d * 0.02f, shade(0.8f));
    }
    std::vector<MeshVertex> limb;
    tube(limb, 0.035f, 0.01f, 0.f, 0.5f, 5, 1, [](int, int) { return shade(0.9f); });
    const struct {
        float up, yaw, tilt, scale;
    } limbs[] = {{-0.05f, 0.3f, 1.0f, 0.9f}, {0.15f, 2.6f, 0.85f, 0.75f}, {0.3f, 4.4f, 0.7f, 0.5f}};
    for (const auto& l : limbs) {
        glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(0, l.up, 0));
        m = glm::rotate(m, l.yaw, glm::vec3(0, 1, 0));
        m = glm::rotate(m, l.tilt, glm::vec3(1, 0, 0));
        m = glm::scale(m, glm::vec3(l.scale));
        place(out, limb, m);
    }
}

void log(std::vector<MeshVertex>& out) {
    std::vector<MeshVertex> body;
    tube(body, 0.5f, 0.46f, -0.5f, 1.f, 8, 2, [](int band, int seg) {
        return shade(0.88f + 0.22f * jitter(static_cast<unsigned>(band) + 40u, static_cast<unsigned>(seg)));
    });
    // The cut ends, pale wood with a darker ring of bark showing round them.
    const glm::vec4 wood{0.72f, 0.6f, 0.42f, 0.f};
    for (int end = 0; end < 2; ++end) {
        const float y = end ? 0.5f : -0.5f, r = end ? 0.46f : 0.5f;
        for (int i = 0; i < 8; ++i) {
            const float a0 = 2 * kPi * float(i) / 8.f, a1 = 2 * kPi * float(i + 1) / 8.f;
            const glm::vec3 c(0, y, 0), p0(std::sin(a0) * r, y, std::cos(a0) * r),
                p1(std::sin(a1) * r, y, std::cos(a1) * r);
            if (end)
                MeshFactory::triangle(body, c, p0, p1, wood);
            else
                MeshFactory::triangle(body, c, p1, p0, wood);
        }
    }
    // Lying along z.
    place(out, body, glm::rotate(glm::mat4(1.f), kPi / 2, glm::vec3(1, 0, 0)));
}

void grassClump(std::vector<MeshVertex>& out) {
    // One triangle a blade, dark at the root and light at the tip: the clumps are many.
    const glm::vec4 root = shade(0.5f), tip = shade(1.2f);
    const int blades = 8;
    for (int i = 0; i < blades; ++i) {
        const float a = 2 * kPi * (float(i) + 0.5f * jitter(3, static_cast<unsigned>(i))) / float(blades);
        const glm::vec3 outward(std::sin(a), 0, std::cos(a));
        const glm::vec3 side(outward.z, 0, -outward.x);
        const float h = 0.6f + 0.4f * jitter(5, static_cast<unsigned>(i));
        const float lean = 0.2f + 0.3f * jitter(9, static_cast<unsigned>(i));
        const glm::vec3 base = outward * 0.15f * jitter(11, static_cast<unsigned>(i));
        const glm::vec3 top = base + outward * lean + glm::vec3(0, h, 0);
        const glm::vec3 n = glm::normalize(glm::vec3(outward.x, 2.f, outward.z));
        const float w = 0.06f;
        out.push_back({base - side * w, n, root});
        out.push_back({base + side * w, n, root});
        out.push_back({top, n, tip});
    }
}

void fern(std::vector<MeshVertex>& out) {
    const glm::vec4 root = shade(0.55f), tip = shade(1.15f);
    const int fronds = 6;
    for (int i = 0; i < fronds; ++i) {
        const float a = 2 * kPi * (float(i) + 0.4f * jitter(13, static_cast<unsigned>(i))) / float(fronds);
        const glm::vec3 dir(std::sin(a), 0, std::cos(a));
        const glm::vec3 side(dir.z, 0, -dir.x);
        const float reach = 0.45f + 0.1f * jitter(17, static_cast<unsigned>(i));
        // An arch: up and out, then drooping at the tip; widest a third of the way along.
        const glm::vec3 p[3] = {glm::vec3(0, 0.02f, 0), dir * reach * 0.45f + glm::vec3(0, 0.45f, 0),
                                dir * reach + glm::vec3(0, 0.32f, 0)};
        const float w[3] = {0.02f, 0.12f, 0.f};
        for (int s = 0; s < 2; ++s) {
            const glm::vec4 c0 = glm::mix(root, tip, float(s) / 2.f),
                            c1 = glm::mix(root, tip, float(s + 1) / 2.f);
            if (w[s + 1] > 0)
                leaf(out, p[s] - side * w[s], p[s] + side * w[s], p[s + 1] + side * w[s + 1],
                     p[s + 1] - side * w[s + 1], c0, c1);
            else {
                MeshFactory::triangle(out, p[s] - side * w[s], p[s] + side * w[s], p[s + 1], c1);
                out.back().normal = out[out.size() - 2].normal = out[out.size() - 3].normal =
                    glm::vec3(0, 1, 0);
            }
        }
    }
}

void shadowDisc(std::vector<MeshVertex>& out) {
    // The middle, a ring at 55 % still fairly dark, and the rim with none: a soft edge.
    const int segments = 8;
    const float rings[3] = {0.f, 0.27f, 0.5f};
    const float weight[3] = {1.f, 0.7f, 0.f};
    const glm::vec3 up(0, 1, 0);
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2 * kPi * float(i) / float(segments),
                        a1 = 2 * kPi * float(i + 1) / float(segments);
            const glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
            const MeshVertex i0{d0 * rings[r], up, {weight[r], 0, 0, 0}},
                i1{d1 * rings[r], up, {weight[r], 0, 0, 0}};
            const MeshVertex o0{d0 * rings[r + 1], up, {weight[r + 1], 0, 0, 0}},
                o1{d1 * rings[r + 1], up, {weight[r + 1], 0, 0, 0}};
            if (r == 0) {
                out.insert(out.end(), {i0, o1, o0});
            } else {
                out.insert(out.end(), {i0, o1, o0, i0, i1, o1});
            }
        }
}

}  // namespace fh::scenery
