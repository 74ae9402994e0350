// Procedural meshes.
#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/render/SceneryMeshes.h"

namespace fh {

namespace {

// Turns a mesh id into a plain list of triangles, three vertices apiece and no index buffer. The
// build function starts from an empty vector and appends pieces to it; boxes, cylinders, spheres,
// struts and barrels all end in one local triangle function, which takes the flat normal from the
// order of the corners. That order decides which side of a surface is lit, so new pieces must wind
// their corners the same way. Nothing is kept between calls, and the uneven shapes take their
// jitter from fixed seeds, so they come out the same on each run.
constexpr float kPi = 3.14159265358979f;
// White with alpha 1: the world shader multiplies the instance colour by it, so the instance
// colour comes through unchanged.
const glm::vec4 kTinted{1.f, 1.f, 1.f, 1.f};

// The normal is the cross product of a→b and a→c, so swapping two corners turns it round. All
// three vertices carry that same normal, which gives the flat shading and lets build filter whole
// triangles by looking at one vertex.
void triangle(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // The length is twice the triangle's area. A collapsed triangle is dropped here, before the
    // division below could yield NaN normals; two edges of 0.00003 at a right angle give
    // 0.0000000009 and are left out. The list still grows in threes.
    if (len < 1e-9f) return;
    n /= len;
    out.push_back({a, n, color});
    out.push_back({b, n, color});
    out.push_back({c, n, color});
}

// The corners must run round the outline, not zigzag. The quad is split along a–c and each half
// gets its own normal, so four corners that are not in one plane show a crease along that
// diagonal.
void quad(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color) {
    triangle(out, a, b, c, color);
    triangle(out, a, c, d, color);
}

// A small stable hash for deterministic jitter.
float noise(unsigned seed, int x, int y) {
    // Unsigned arithmetic wraps by definition, so large products and negative coordinates are well
    // defined and the same inputs give the same value.
    unsigned h =
        seed * 374761393u + static_cast<unsigned>(x) * 668265263u + static_cast<unsigned>(y) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits are scaled to 0..1 with both ends included.
    return static_cast<float>(h & 0xffffu) / 65535.f;
}

// A grey with alpha 1, so it darkens or lightens the instance colour instead of replacing it.
// Values above 1 are used on purpose: 1.05 brightens by a twentieth.
glm::vec4 shade(float s) {
    return {s, s, s, 1.f};
}

}  // namespace

void MeshFactory::triangle(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                           glm::vec4 color) {
    // The qualifier is needed: inside the class the bare name finds this member first, and the
    // call would recurse without end. The other members call the bare name and so pass through
    // here.
    fh::triangle(out, a, b, c, color);
}

void MeshFactory::box(std::vector<MeshVertex>& out, glm::vec3 c, glm::vec3 size, glm::vec4 color) {
    glm::vec3 h = size * 0.5f;
    std::array<glm::vec3, 8> p;
    // The bits of the index choose the sides: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary
    // 101) is at +x, -y, +z. The faces below rely on this numbering for their winding.
    for (int i = 0; i < 8; ++i)
        p[i] = c + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    // Outward normals (the cross product of the first two edges points out).
    quad(out, p[0], p[2], p[3], p[1], color);  // -z
    quad(out, p[4], p[5], p[7], p[6], color);  // +z
    quad(out, p[0], p[4], p[6], p[2], color);  // -x
    quad(out, p[1], p[3], p[7], p[5], color);  // +x
    quad(out, p[0], p[1], p[5], p[4], color);  // -y
    quad(out, p[2], p[6], p[7], p[3], color);  // +y
}

// `base` is the centre of the bottom cap, not the middle of the solid. With ten segments this
// gives 20 side triangles and 10 for each cap; with a top radius of 0 it gives a cone of one side
// and one base triangle per segment.
void MeshFactory::cylinder(std::vector<MeshVertex>& out, glm::vec3 base, float radius, float height,
                           int segments, glm::vec4 color, float topRadius) {
    // A negative top radius, the default, means a straight cylinder; zero has to stay distinct
    // because it asks for a cone.
    if (topRadius < 0) topRadius = radius;
    const glm::vec3 top = base + glm::vec3(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        // Angles start at +z and turn towards +x. The multiplication by the float comes first, so
        // the division by `segments` is not an integer one.
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        glm::vec3 b0 = base + d0 * radius, b1 = base + d1 * radius;
        glm::vec3 t0 = top + d0 * topRadius, t1 = top + d1 * topRadius;
        if (topRadius > 1e-6f)
            quad(out, b0, b1, t1, t0, color);
        else
            triangle(out, b0, b1, top, color);
        // The base lists b1 before b0 so that its normal points down; the top cap uses the
        // opposite order to point up. A cone has no top ring and gets no cap there.
        triangle(out, base, b1, b0, color);
        if (topRadius > 1e-6f) triangle(out, top, t0, t1, color);
    }
}

// Yields 20 triangles times 4 for each subdivision: 20, 80, 320. Normals are taken after the
// jitter and the scaling by `radii`, so they fit the final shape even when it is squashed.
void MeshFactory::sphere(std::vector<MeshVertex>& out, glm::vec3 centre, glm::vec3 radii, int subdivisions,
                         glm::vec4 color, float jitter, unsigned seed) {
    // An icosahedron, subdivided; vertices are shared by position so jitter keeps the surface closed.
    const float t = (1.f + std::sqrt(5.f)) / 2.f;
    std::vector<glm::vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                         {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                         {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                         {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (auto& p : v)
        p = glm::normalize(p);
    for (int s = 0; s < subdivisions; ++s) {
        // Remembers the vertex made for each edge, keyed by its two ends in ascending order. The
        // two triangles on an edge ask for it in opposite directions and must get the same index,
        // or jitter would tear them apart.
        std::map<std::pair<int, int>, int> mid;
        auto middle = [&](int a, int b) {
            // This pair holds references to the lambda's own parameters, which live until it
            // returns; the map converts it to plain ints.
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            // The midpoint of a chord lies inside the sphere, so it is normalised back onto the
            // surface. Vertices are addressed by index because this push may move the vector's
            // storage.
            v.push_back(glm::normalize((v[a] + v[b]) * 0.5f));
            return mid[key] = static_cast<int>(v.size()) - 1;
        };
        std::vector<std::array<int, 3>> next;
        for (auto& tri : f) {
            int a = middle(tri[0], tri[1]), b = middle(tri[1], tri[2]), c = middle(tri[2], tri[0]);
            // Three corner triangles and the middle one, all wound like their parent, so the
            // normals keep pointing outwards.
            next.push_back({tri[0], a, c});
            next.push_back({tri[1], b, a});
            next.push_back({tri[2], c, b});
            next.push_back({a, b, c});
        }
        f = std::move(next);
    }
    // Each vertex moves along its own radius by a factor from 1 - jitter to 1 + jitter: 0.18 gives
    // 0.82 to 1.18. This has to follow the subdivision, whose normalising would undo it.
    if (jitter > 0)
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] *= 1.f - jitter + 2 * jitter * noise(seed, static_cast<int>(i), 7);
    for (auto& tri : f)
        triangle(out, centre + v[tri[0]] * radii, centre + v[tri[1]] * radii, centre + v[tri[2]] * radii,
                 color);
}

void MeshFactory::strut(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, float ra, float rb,
                        glm::vec4 color) {
    // The two ends must differ, since a zero-length axis cannot be normalised.
    const glm::vec3 axis = glm::normalize(b - a);
    // The helper direction switches from y to x once the beam is nearly upright, because a cross
    // product with a parallel vector vanishes and gives no side direction.
    const glm::vec3 side0 =
        glm::normalize(glm::cross(axis, std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    const glm::vec3 side1 = glm::cross(axis, side0);
    // Quarter turns round the axis. `ra` and `rb` reach from the axis to a corner, so a face is
    // about 1.41 times as wide: 0.071 for a radius of 0.05.
    std::array<glm::vec3, 4> dirs{side0, side1, -side0, -side1};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 d0 = dirs[i], d1 = dirs[(i + 1) % 4];
        quad(out, a + d0 * ra, a + d1 * ra, b + d1 * rb, b + d0 * rb, color);
    }
    // The far end closed; the near one sits inside what it grows from.
    triangle(out, b + dirs[0] * rb, b + dirs[1] * rb, b + dirs[2] * rb, color);
    triangle(out, b + dirs[0] * rb, b + dirs[2] * rb, b + dirs[3] * rb, color);
}

namespace {

// Rings of an octagon along z, each (z, scale of the cross-section), joined into a closed barrel.
// The top of the barrel is lighter than its belly.
void barrel(std::vector<MeshVertex>& m, const std::vector<glm::vec2>& rings) {
    constexpr int sides = 8;
    // The half step puts a flat face, not an edge, on top of the barrel: corner 0 stands at 22.5
    // degrees from upright and corner 7 at 337.5. Asking for k = 8 simply comes round to corner 0.
    // A scale of 1 gives a radius of 0.5.
    auto at = [&](std::size_t r, int k) {
        const float a = 2 * kPi * (static_cast<float>(k) + 0.5f) / sides;
        return glm::vec3(std::sin(a) * 0.5f * rings[r].y, std::cos(a) * 0.5f * rings[r].y, rings[r].x);
    };
    // Written as r + 1 < size so that an empty list does not wrap below zero. The caps further
    // down still need at least one ring.
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (int k = 0; k < sides; ++k) {
            // `up` is about 0.92 on the top face and -0.92 on the belly whatever the ring's scale,
            // so the shade runs from about 1.01 down to 0.79. The floor on the divisor covers a
            // ring of scale zero.
            const glm::vec3 a = at(r, k), b = at(r, k + 1), c = at(r + 1, k + 1), d = at(r + 1, k);
            const float up = (a.y + b.y) / std::max(1e-3f, rings[r].y);
            quad(m, a, d, c, b, shade(0.9f + 0.12f * up));
        }
    for (int k = 0; k < sides; ++k) {
        triangle(m, glm::vec3(0, 0, rings.front().x), at(0, k), at(0, k + 1), shade(0.85f));
        triangle(m, glm::vec3(0, 0, rings.back().x), at(rings.size() - 1, k + 1), at(rings.size() - 1, k),
                 shade(0.95f));
    }
}

}  // namespace

// The switch has no default, so compilers that check enum switches can point out a new id without
// a case. Count yields an empty list.
std::vector<MeshVertex> MeshFactory::build(MeshId id) {
    std::vector<MeshVertex> m;
    switch (id) {
        case MeshId::Box:
            box(m, {0, 0, 0}, {1, 1, 1}, kTinted);
            break;
        case MeshId::Sphere:
            sphere(m, {0, 0, 0}, glm::vec3(0.5f), 1, kTinted);
            break;
        // The half-length cylinder fills the middle, and two spheres flattened to half height are
        // centred on its ends, so the whole reaches exactly from -0.5 to 0.5. The lower half of
        // the top sphere and the upper half of the bottom one are hidden inside.
        case MeshId::Capsule:
            cylinder(m, {0, -0.25f, 0}, 0.5f, 0.5f, 10, kTinted);
            sphere(m, {0, 0.25f, 0}, glm::vec3(0.5f, 0.25f, 0.5f), 1, kTinted);
            sphere(m, {0, -0.25f, 0}, glm::vec3(0.5f, 0.25f, 0.5f), 1, kTinted);
            break;
        case MeshId::Cylinder:
            cylinder(m, {0, -0.5f, 0}, 0.5f, 1.f, 10, kTinted);
            break;
        case MeshId::Cone:
            cylinder(m, {0, -0.5f, 0}, 0.5f, 1.f, 9, kTinted, 0.f);
            break;
        case MeshId::Plane:
            quad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, kTinted);
            break;
        case MeshId::Ground: {
            // A grid with gentle shade noise, fine enough for per-vertex light to look even. The
            // shade is the grid point's, shared by the cells that meet there, so it runs smoothly
            // from cell to cell: a shade per cell showed every grid line (the one under the
            // player's start ran down the middle of the screen).
            const int n = 20;
            // The shade depends on the grid point alone and spans 0.86 to 1.06. Triangles are
            // written directly because quad gives its four corners one colour.
            auto v = [&](int i, int j) {
                const float s = 0.86f + 0.2f * noise(3, i, j);
                return MeshVertex{glm::vec3(-0.5f + float(i) / n, 0, -0.5f + float(j) / n),
                                  glm::vec3(0, 1, 0), shade(s)};
            };
            for (int z = 0; z < n; ++z)
                for (int x = 0; x < n; ++x) {
                    const MeshVertex a = v(x, z), b = v(x, z + 1), c = v(x + 1, z + 1), d = v(x + 1, z);
                    m.insert(m.end(), {a, b, c, a, c, d});
                }
            break;
        }
        case MeshId::TreeCrown: {
            // Only the lowest cone shows its underside; the upper ones' sit inside the cone below.
            cylinder(m, {0, -0.5f, 0}, 0.5f, 0.5f, 8, shade(0.85f), 0.f);
            std::vector<MeshVertex> upper;
            cylinder(upper, {0, -0.2f, 0}, 0.4f, 0.42f, 8, shade(0.95f), 0.f);
            cylinder(upper, {0, 0.1f, 0}, 0.28f, 0.4f, 8, shade(1.05f), 0.f);
            // Steps through whole triangles; the three vertices share a normal, so the first one
            // speaks for all. The undersides have a normal y of -1 and are left out, while the
            // sloping sides lean upwards and stay: 8 triangles from each upper cone.
            for (std::size_t i = 0; i + 2 < upper.size(); i += 3)
                if (upper[i].normal.y > -0.9f) m.insert(m.end(), upper.begin() + i, upper.begin() + i + 3);
            break;
        }
        case MeshId::Trunk: {
            // Sides only: the foot is in the ground and the top inside the crown.
            std::vector<MeshVertex> all;
            cylinder(all, {0, -0.5f, 0}, 0.5f, 1.f, 7, kTinted, 0.32f);
            // The taper tilts the side normals only to about 0.16 in y, far from the caps' 1 and
            // -1, so 14 of the 28 triangles are kept.
            for (std::size_t i = 0; i + 2 < all.size(); i += 3)
                if (std::abs(all[i].normal.y) < 0.9f) m.insert(m.end(), all.begin() + i, all.begin() + i + 3);
            break;
        }
        case MeshId::Rock:
            sphere(m, {0, 0, 0}, glm::vec3(0.5f), 1, kTinted, 0.18f, 11);
            break;
        case MeshId::Bush:
            // Four faceted lumps (80 triangles): the forest has many bushes.
            sphere(m, {-0.2f, -0.1f, 0.02f}, glm::vec3(0.32f, 0.4f, 0.4f), 0, shade(0.9f), 0.1f, 5);
            sphere(m, {0.2f, -0.06f, 0.06f}, glm::vec3(0.3f, 0.44f, 0.36f), 0, shade(1.0f), 0.1f, 9);
            sphere(m, {0.02f, 0.06f, -0.14f}, glm::vec3(0.34f, 0.44f, 0.34f), 0, shade(1.1f), 0.1f, 13);
            sphere(m, {0.f, 0.12f, 0.12f}, glm::vec3(0.28f, 0.36f, 0.3f), 0, shade(1.05f), 0.1f, 17);
            break;
        case MeshId::Deer:
        case MeshId::Beast: {
            // The body box of the creature sits a third of its height above the ground.
            const bool beast = id == MeshId::Beast;
            const glm::vec4 leg{0.7f, 0.7f, 0.7f, 1.f};
            box(m, {0, 0.02f, 0}, {0.92f, 0.9f, 1.f}, kTinted);
            box(m, {0, -0.06f, -0.02f}, {1.f, 0.7f, 0.9f}, shade(0.92f));
            const float lw = beast ? 0.26f : 0.16f;
            // Bit 0 of the counter picks left or right, bit 1 back or front. The feet end at y =
            // -0.84, about a third of the box's height below its bottom at -0.5.
            for (int i = 0; i < 4; ++i)
                box(m, {i & 1 ? 0.3f : -0.3f, -0.66f, i & 2 ? 0.32f : -0.34f}, {lw, 0.36f, lw}, leg);
            box(m, {0, 0.3f, -0.56f}, {0.12f, 0.12f, 0.2f}, leg);  // tail
            // The spines and the pale chest have alpha 0, so they keep their own colours whatever
            // the creature's tint.
            if (beast)
                for (int i = 0; i < 4; ++i)
                    cylinder(m, {0, 0.45f, -0.3f + 0.2f * i}, 0.08f, 0.25f, 4, {0.15f, 0.1f, 0.08f, 0.f},
                             0.f);
            else
                box(m, {0, 0.1f, 0.5f}, {0.5f, 0.5f, 0.06f}, {0.9f, 0.88f, 0.8f, 0.f});  // pale chest
            break;
        }
        case MeshId::Head: {
            const glm::vec4 eye{0.05f, 0.04f, 0.03f, 0.f};
            sphere(m, {0, 0, 0}, glm::vec3(0.5f), 1, kTinted);
            box(m, {0, -0.1f, 0.45f}, {0.42f, 0.34f, 0.4f}, shade(0.9f));  // snout
            box(m, {0, -0.02f, 0.66f}, {0.16f, 0.1f, 0.04f}, eye);         // nose
            box(m, {-0.2f, 0.14f, 0.42f}, {0.1f, 0.1f, 0.04f}, eye);
            box(m, {0.2f, 0.14f, 0.42f}, {0.1f, 0.1f, 0.04f}, eye);
            cylinder(m, {-0.26f, 0.3f, -0.05f}, 0.12f, 0.35f, 4, shade(0.85f), 0.f);  // ears
            cylinder(m, {0.26f, 0.3f, -0.05f}, 0.12f, 0.35f, 4, shade(0.85f), 0.f);
            break;
        }
        case MeshId::BirchTrunk:
            scenery::birchTrunk(m);
            break;
        case MeshId::LeafyCrown:
            scenery::leafyCrown(m);
            break;
        case MeshId::DeadTrunk:
            scenery::deadTrunk(m);
            break;
        case MeshId::Log:
            scenery::log(m);
            break;
        case MeshId::Grass:
            scenery::grassClump(m);
            break;
        case MeshId::Fern:
            scenery::fern(m);
            break;
        case MeshId::Shadow:
            scenery::shadowDisc(m);
            break;
        case MeshId::Torso:
            barrel(m, {{-0.5f, 0.62f}, {-0.36f, 0.94f}, {0.22f, 1.f}, {0.42f, 0.86f}, {0.5f, 0.6f}});
            break;
        // The top is at the origin, so a rotation of the instance swings the limb about its joint.
        case MeshId::Limb:
            cylinder(m, {0, -1.f, 0}, 0.36f, 1.f, 6, kTinted, 0.5f);
            break;
        case MeshId::Shin: {
            const glm::vec4 hoof{0.13f, 0.11f, 0.09f, 0.f};
            cylinder(m, {0, -0.86f, 0}, 0.3f, 0.86f, 6, kTinted, 0.42f);
            // The hoof takes over at y = -0.86, where the leg has a radius of 0.3 and the hoof's
            // top 0.31, and is pushed slightly forward. Its alpha of 0 keeps it dark.
            cylinder(m, {0, -1.f, 0.04f}, 0.36f, 0.14f, 6, hoof, 0.31f);
            break;
        }
        case MeshId::Snout: {
            const glm::vec4 nose{0.08f, 0.06f, 0.05f, 0.f};
            // Rear corners b and front corners f run in the same order round the muzzle. The
            // bridge falls from 0.5 to 0.2 while the chin stays level. No quad closes the rear.
            const glm::vec3 b0{-0.5f, -0.5f, -0.5f}, b1{0.5f, -0.5f, -0.5f}, b2{0.5f, 0.5f, -0.5f},
                b3{-0.5f, 0.5f, -0.5f};
            const glm::vec3 f0{-0.3f, -0.5f, 0.5f}, f1{0.3f, -0.5f, 0.5f}, f2{0.3f, 0.2f, 0.5f},
                f3{-0.3f, 0.2f, 0.5f};
            quad(m, b3, f3, f2, b2, shade(1.05f));  // bridge
            quad(m, b0, b1, f1, f0, shade(0.8f));   // chin
            quad(m, b0, f0, f3, b3, shade(0.95f));
            quad(m, b1, b2, f2, f1, shade(0.95f));
            quad(m, f0, f1, f2, f3, nose);
            break;
        }
        case MeshId::Antlers:
            // Only x is mirrored by the sign. The strut derives its winding from its own axis, so
            // the mirrored side does not turn inside out. Side tines start on the centre line of
            // the beam they leave, which buries their open near end.
            for (float s : {-1.f, 1.f}) {
                const glm::vec4 c = kTinted;
                const glm::vec3 base{0.1f * s, -0.5f, 0.1f}, bend{0.28f * s, -0.05f, -0.12f},
                    top{0.46f * s, 0.5f, -0.2f};
                strut(m, base, bend, 0.05f, 0.04f, c);
                strut(m, bend, top, 0.04f, 0.015f, c);
                strut(m, base + (bend - base) * 0.3f, {0.2f * s, -0.15f, 0.45f}, 0.03f, 0.01f,
                      c);  // brow tine
                strut(m, bend, {0.36f * s, 0.3f, 0.3f}, 0.03f, 0.01f, c);
                strut(m, bend + (top - bend) * 0.55f, {0.24f * s, 0.5f, 0.1f}, 0.025f, 0.01f, c);
            }
            break;
        case MeshId::Horns:
            for (float s : {-1.f, 1.f}) {
                const glm::vec3 p0{0.12f * s, -0.5f, -0.1f}, p1{0.34f * s, -0.35f, -0.15f},
                    p2{0.47f * s, 0.f, 0.05f}, p3{0.42f * s, 0.5f, 0.4f};
                // The radii match where segments meet (0.1, then 0.065), so the horn narrows
                // without steps.
                strut(m, p0, p1, 0.12f, 0.1f, kTinted);
                strut(m, p1, p2, 0.1f, 0.065f, kTinted);
                strut(m, p2, p3, 0.065f, 0.01f, shade(1.1f));
            }
            break;
        case MeshId::Count:
            break;
    }
    return m;
}

}  // namespace fh
