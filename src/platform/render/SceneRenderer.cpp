// The 3D world renderer: gathering the frame's instances and drawing them. Which mesh a shape is and
// how a creature stands are in SceneRendererPose.cpp; where the world is seen from, in
// SceneRendererCamera.cpp.
//
// The game's axes are left-handed (x right, y up, z forward); OpenGL looks down -z. The view matrix
// flips z after the inverse camera placement, so meshes and transforms stay in game axes.
#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/App.h"
#include "platform/render/Frustum.h"
#include "platform/visual/ArtSettings.h"
#include "platform/visual/BlobShadow.h"
#include "platform/visual/Camera.h"
#include "platform/visual/GroundCover.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/Shape.h"
#include "platform/visual/WorldLight.h"

namespace fh {

namespace {

// Draws one frame of the world from what the App holds at that moment. drawWorld picks the camera,
// sorts visible things into instance lists by mesh, condenses the light, then draws solids,
// figures, terrain, shadows, sky and sun, translucent things and, for night vision, grain; later
// steps lean on the depth and colours left by earlier ones. prepareWorld has to succeed first, or
// a frame is only cleared. The lists outlive the frame, and captureFloor and drawnInstances read
// them afterwards. Passes that change blending or depth state put it back for the next.
const char* kWorldVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * w;
    // The cofactor matrix carries normals through non-uniform scale without a per-vertex inverse.
    mat3 m = mat3(iModel);
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = normalize(cof * aNormal);
    vec3 base = mix(aColor.rgb, iColor.rgb * aColor.rgb, aColor.a);
    vec3 lit = base * worldLight(n);
    // Fog per vertex keeps the fragment work to one colour: the software renderer's dearest stage.
    vec3 fog;
    float keep = worldFog(w.xyz, fog);
    vColor = vec4(mix(fog, lit, keep), iColor.a);
}
)";

// Light and fog are already mixed in by the vertex stage. The alpha is the instance's and counts
// only while blending is on.
const char* kWorldFs = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

// The sky from just under the horizon to the top of the screen: a grid whose vertices work out the
// direction they look in and carry its colour (a software renderer pays per pixel, so the fragment
// stage only passes colour on). The gradient runs from the fog's colour at the horizon to the zenith,
// with the sun's glow round it. Drawn after the solids at the far plane, so only the pixels they left
// are filled.
const char* kSkyVs = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform float uBottom;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform vec3 uSunHaze;
uniform vec3 uToSun;
out vec3 vColor;
const int kColumns = 12;
const int kRows = 10;
void main() {
    int cell = gl_VertexID / 6, corner = gl_VertexID - cell * 6;
    int cx = cell - (cell / kColumns) * kColumns, cy = cell / kColumns;
    int ox[6] = int[6](0, 1, 1, 0, 1, 0);
    int oy[6] = int[6](0, 0, 1, 0, 1, 1);
    float u = float(cx + ox[corner]) / float(kColumns);
    float v = float(cy + oy[corner]) / float(kRows);
    // Rows bunched towards the horizon, where the colours change fastest.
    vec2 ndc = vec2(u * 2.0 - 1.0, mix(uBottom, 1.0, v * v));
    vec4 p = uInvViewProj * vec4(ndc, 0.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uEye);
    float up = max(dir.y, 0.0);
    // Steepness against the tangent of 30 degrees: level with the eye the screen's top is the zenith.
    float t = clamp(up / max(length(dir.xz), 0.001) * 1.443, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, sqrt(t));
    sky = mix(uFogColor, sky, smoothstep(0.0, 0.06, up));
    float towardSun = max(dot(dir, uToSun), 0.0);
    sky += uSunHaze * pow(towardSun, 6.0) * (1.0 - 0.6 * sqrt(t));
    vColor = sky;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";
const char* kSkyFs = R"(#version 330 core
in vec3 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor, 1.0); }
)";

// The sun: a square round its place on the screen, added onto the sky where nothing stands in front.
// A bright disc with a soft edge and a glow that falls off round it.
const char* kSunVs = R"(#version 330 core
uniform vec2 uCentre;
uniform vec2 uHalf;
out vec2 vAt;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vAt = c;
    gl_Position = vec4(uCentre + c * uHalf, 1.0, 1.0);
}
)";
// With the disc at 0.11 of the square, it is full out to 0.088 and gone at 0.11. The middle adds
// 1.6 + 0.55 = 2.15 times the sun colour. The glow reaches zero at radius 1, so the square's
// outline does not show.
const char* kSunFs = R"(#version 330 core
in vec2 vAt;
uniform vec3 uSunColor;
uniform float uDisc;  // the disc's radius, as a part of the square's half side
out vec4 outColor;
void main() {
    float r = length(vAt);
    float disc = 1.0 - smoothstep(uDisc * 0.8, uDisc, r);
    float glow = max(1.0 - r, 0.0);
    glow = glow * glow * glow;
    outColor = vec4(uSunColor * (disc * 1.6 + glow * 0.55), 1.0);
}
)";

// Blob shadows: each disc multiplies what lies under it, darkest in its middle, fading with the fog.
const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
out float vLight;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * w;
    vLight = 1.0 - aColor.r * iColor.a * fogKeep(length(w.xyz - uEye));
}
)";
// Written as a factor for multiplicative blending: 1 leaves the ground as it is and 0 would
// blacken it.
const char* kShadowFs = R"(#version 330 core
in float vLight;
out vec4 outColor;
void main() { outColor = vec4(vec3(vLight), 1.0); }
)";

// A trail camera's picture: the world multiplied by a green cast that darkens towards the corners,
// with a grain that changes every frame. One full-screen triangle; the fragment stage does a hash.
const char* kGrainVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float(gl_VertexID & 1) * 4.0 - 1.0, float(gl_VertexID >> 1) * 4.0 - 1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
// The factor falls from 1 in the middle to 0.55 in the corners, where dot(c, c) is 0.5, and the
// grain scales it by 0.8 to 1. No channel exceeds 0.95, so this pass only darkens.
const char* kGrainFs = R"(#version 330 core
in vec2 vUv;
uniform int uSeed;
out vec4 outColor;
void main() {
    // An integer hash: a software renderer pays far more for a sine per pixel.
    uint h = uint(gl_FragCoord.x) * 1973u + uint(gl_FragCoord.y) * 9277u + uint(uSeed) * 26699u;
    h = (h ^ (h >> 13u)) * 1274126177u;
    float n = float(h >> 24u) / 255.0;
    vec2 c = vUv - 0.5;
    float vignette = 1.0 - 0.9 * dot(c, c);
    outColor = vec4(vec3(0.62, 0.95, 0.6) * vignette * (0.8 + 0.2 * n), 1.0);
}
)";

// The floor benchmark's shader: placed triangles, one colour.
const char* kFlatVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * vec4(aPos, 1.0); }
)";
const char* kFlatFs = R"(#version 330 core
out vec4 outColor;
void main() { outColor = vec4(0.35, 0.45, 0.3, 1.0); }
)";

// Must equal kColumns * kRows * 6 in the sky's vertex shader, 720 here. A smaller count leaves
// cells of the sky unfilled; a larger one adds rows beyond the top of the screen.
constexpr int kSkyVertices = 12 * 10 * 6;  // the sky shader's grid
// How much of the ambient light the ground throws back up onto undersides: a warm, dark bounce.
const glm::vec3 kGroundBounce{0.58f, 0.45f, 0.28f};
// The sun's glow square spans this angle either side of its middle; the disc is this part of it.
constexpr float kSunGlowDegrees = 9.f, kSunDiscPart = 0.11f;
// Blob shadows are small beyond this distance: not worth their pixels.
constexpr float kShadowReach = 50.f;

}  // namespace

SceneRenderer::SceneRenderer() = default;

// Needs the GL context that made these objects to be current still. A zero name means the object
// was never created, so its delete is skipped.
SceneRenderer::~SceneRenderer() {
    for (auto& m : meshes_) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
    }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (shadowVbo_) glDeleteBuffers(1, &shadowVbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (grainVao_) glDeleteVertexArrays(1, &grainVao_);
    if (scaledFbo_) glDeleteFramebuffers(1, &scaledFbo_);
    if (scaledColor_) glDeleteRenderbuffers(1, &scaledColor_);
    if (scaledDepth_) glDeleteRenderbuffers(1, &scaledDepth_);
    if (floorVbo_) glDeleteBuffers(1, &floorVbo_);
    if (floorVao_) glDeleteVertexArrays(1, &floorVao_);
}

// Flattens the lists of the last collected frame into one buffer of world-space triangles and
// keeps that frame's camera matrix. Call it after a frame has been drawn; calling again replaces
// the earlier capture.
bool SceneRenderer::captureFloor(std::string& error) {
    // Made on first use. If the shader fails to build, floorVao_ is still zero, so a later call
    // tries again.
    if (!floorVao_) {
        if (!flat_.build(kFlatVs, kFlatFs, error)) return false;
        glGenVertexArrays(1, &floorVao_);
        glGenBuffers(1, &floorVbo_);
        glBindVertexArray(floorVao_);
        glBindBuffer(GL_ARRAY_BUFFER, floorVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
        glBindVertexArray(0);
    }
    // In the frame's order: the solids with the ground last, then the translucent ones.
    std::vector<glm::vec3> placed;
    // The same mesh order as drawBatches: ascending ids with the ground moved to the end.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < batches_.size(); ++i)
        if (i != static_cast<std::size_t>(MeshId::Ground)) order.push_back(i);
    order.push_back(static_cast<std::size_t>(MeshId::Ground));
    for (const auto* batches : {&batches_, &figureBatches_, &translucent_})
        for (std::size_t i : order) {
            // The mesh is built anew on the CPU, because each instance's matrix is applied here
            // and not in a shader.
            const std::vector<MeshVertex> mesh = MeshFactory::build(static_cast<MeshId>(i));
            for (const Instance& inst : (*batches)[i])
                for (const MeshVertex& v : mesh)
                    placed.push_back(glm::vec3(inst.model * glm::vec4(v.position, 1.f)));
        }
    const std::vector<MeshVertex> disc = MeshFactory::build(MeshId::Shadow);
    for (const Instance& inst : shadows_)
        for (const MeshVertex& v : disc)
            placed.push_back(glm::vec3(inst.model * glm::vec4(v.position, 1.f)));
    terrain_.appendTriangles(placed);
    floorVertices_ = static_cast<int>(placed.size());
    // Stored with the geometry, so drawFloor keeps showing the captured view when the camera has
    // moved on.
    floorViewProj_ = camera_.projection * camera_.view;
    glBindBuffer(GL_ARRAY_BUFFER, floorVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(placed.size() * sizeof(glm::vec3)), placed.data(),
                 GL_STATIC_DRAW);
    return true;
}

// Draws the capture in a single call with no instancing, light or blending. captureFloor must have
// succeeded before. The depth mask is switched on ahead of the clear because clearing the depth
// buffer obeys it.
void SceneRenderer::drawFloor(glm::ivec2 viewport) {
    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(0.6f, 0.7f, 0.8f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    flat_.use();
    flat_.set(flat_.uniform("uViewProj"), floorViewProj_);
    glBindVertexArray(floorVao_);
    glDrawArrays(GL_TRIANGLES, 0, floorVertices_);
    glBindVertexArray(0);
}

// Replaces the contents of `out` with the instances of the last collected frame; the shadows come
// at the end.
void SceneRenderer::drawnInstances(std::vector<DrawnInstance>& out) const {
    out.clear();
    // The index below is remapped to put the ground last. The ground is id 6 of 27, so i = 0..5
    // stay as they are, 6..25 become 7..26, and 26 becomes 6.
    for (const auto* batches : {&batches_, &figureBatches_, &translucent_})
        for (std::size_t i = 0; i < batches->size(); ++i) {
            // The ground's batch is drawn after every other solid.
            const std::size_t m = i + 1 == batches->size() ? static_cast<std::size_t>(MeshId::Ground)
                                  : i >= static_cast<std::size_t>(MeshId::Ground) ? i + 1
                                                                                  : i;
            for (const Instance& inst : (*batches)[m])
                out.push_back({static_cast<MeshId>(m), inst.model, inst.color});
        }
    for (const Instance& inst : shadows_)
        out.push_back({MeshId::Shadow, inst.model, inst.color});
}

// Needs a current GL context. Once it has succeeded, further calls return at once. On failure
// `prepared_` stays false and drawing goes no further than clearing the screen.
bool SceneRenderer::prepareWorld(std::string& error) {
    if (prepared_) return true;
    // The world and shadow shaders use names such as worldLight, worldFog and fogKeep without
    // declaring them, so their source has to pass through withWorldLight. The chain stops at the
    // first failure, leaving its message in `error`.
    if (!world_.build(withWorldLight(kWorldVs).c_str(), kWorldFs, error) ||
        !sky_.build(kSkyVs, kSkyFs, error) || !grain_.build(kGrainVs, kGrainFs, error) ||
        !sun_.build(kSunVs, kSunFs, error) ||
        !shadow_.build(withWorldLight(kShadowVs).c_str(), kShadowFs, error) || !terrain_.init(error))
        return false;
    uViewProj_ = world_.uniform("uViewProj");
    worldLight_.find(world_);
    uSkyInvViewProj_ = sky_.uniform("uInvViewProj");
    uSkyEye_ = sky_.uniform("uEye");
    uHorizon_ = sky_.uniform("uHorizon");
    uZenith_ = sky_.uniform("uZenith");
    uSkyFogColor_ = sky_.uniform("uFogColor");
    uSkySunHaze_ = sky_.uniform("uSunHaze");
    uSkyToSun_ = sky_.uniform("uToSun");
    uBottom_ = sky_.uniform("uBottom");
    uSeed_ = grain_.uniform("uSeed");
    uSunCentre_ = sun_.uniform("uCentre");
    uSunHalf_ = sun_.uniform("uHalf");
    uSunDiscColor_ = sun_.uniform("uSunColor");
    uSunDisc_ = sun_.uniform("uDisc");
    uShadowViewProj_ = shadow_.uniform("uViewProj");
    uShadowEye_ = shadow_.uniform("uEye");
    uShadowFog_ = shadow_.uniform("uFog");
    // A uniform keeps its value in its program, so the constant disc size is set once here and not
    // per frame.
    sun_.use();
    sun_.set(uSunDisc_, kSunDiscPart);
    glUseProgram(0);
    glGenBuffers(1, &shadowVbo_);
    glGenBuffers(1, &instanceVbo_);
    // These hold no attributes: the sky, sun and grain shaders work their corners out from
    // gl_VertexID. The core profile still wants a vertex array bound for a draw.
    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &grainVao_);
    // The slot number is the mesh id, which is how the draw methods find a mesh. Ids whose lists
    // are empty in a frame cost only their static buffer.
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        std::vector<MeshVertex> v = MeshFactory::build(static_cast<MeshId>(i));
        GpuMesh& m = meshes_[i];
        m.vertices = static_cast<int>(v.size());
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // Slots 3 to 6 are the four columns of the instance matrix and slot 7 its colour. A
        // divisor of 1 advances them once per instance. Their pointers are left to the draw
        // methods, since the offset depends on where a mesh's instances land in the frame's
        // upload.
        for (int c = 0; c < 5; ++c) {
            glEnableVertexAttribArray(3 + c);
            glVertexAttribDivisor(3 + c, 1);
        }
    }
    glBindVertexArray(0);
    prepared_ = true;
    return true;
}

// Fills the instance lists for this frame. camera_ and viewDistance_ must be set already, as the
// culling reads them. Creature motion records not touched for more than 120 frames are dropped at
// the end, so the map does not grow with creatures long gone.
void SceneRenderer::collect(const App& app, double now, const glm::mat4& viewProj) {
    // A shape wholly outside one of the frustum's planes is not sent to the GPU, which on a software
    // renderer saves most of the vertex work behind the player.
    const std::array<glm::vec4, 6> planes = frustumPlanes(viewProj);
    for (auto* set : {&batches_, &figureBatches_, &translucent_})
        for (auto& b : *set)
            b.clear();
    // Shape posing gets unscaled time, while the figures get the scaled step and so follow the
    // game's time scale.
    const double dt = app.time().unscaledDeltaTime();
    collectFigures(app, app.time().deltaTime(), planes);
    app.findAll(shapes_);
    for (Shape* s : shapes_) {
        if (!s->enabled()) continue;
        // A sky shape is not drawn; its colour is kept for takeLight, which must run afterwards.
        // With several enabled, the last one found wins, and with none the colour of an earlier
        // frame stays.
        if (s->mesh == ShapeMesh::Sky) {
            skyColor_ = glm::vec3(s->color);
            continue;
        }
        MeshId mesh = meshFor(*s);
        glm::vec4 color = s->color;
        glm::mat4 model = modelMatrix(*s, mesh);
        poseCreaturePart(*s, now, dt, model, color);
        // Ground and planes skip both the distance and the frustum test and go straight into the
        // lists.
        if (mesh != MeshId::Ground && mesh != MeshId::Plane) {
            const glm::vec3 centre(model[3]);
            // Half the diagonal of the scaled unit box, with room for legs and ears beyond it.
            const float r = 0.65f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                              glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                                              glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
            // The radius comes from the lengths of the matrix columns, so rotation does not alter
            // it. An unscaled unit box gets 0.65 * 1.73 = 1.13, against a true half diagonal of
            // 0.87.
            const glm::vec3 toCentre = centre - camera_.position;
            // The radius is added to the view distance, so a shape is dropped only when its whole
            // bounding sphere lies beyond. Squares are compared to save the root.
            bool outside = glm::dot(toCentre, toCentre) > (viewDistance_ + r) * (viewDistance_ + r);
            for (const auto& p : planes)
                if (glm::dot(glm::vec3(p), centre) + p.w < -r) {
                    outside = true;
                    break;
                }
            if (outside) continue;
        }
        // Anything under 0.99 alpha goes to the blended pass; from there up it counts as solid and
        // is drawn without blending.
        auto& target = color.a < 0.99f ? translucent_ : batches_;
        target[static_cast<std::size_t>(mesh)].push_back({model, color});
    }
    // The gun's pieces are taken as they come, with no culling here.
    for (const GunModel::Piece& p : gunModel_.collect(app, camera_.fromPlayer))
        (p.color.a < 0.99f ? translucent_ : batches_)[static_cast<std::size_t>(p.mesh)].push_back(
            {p.model, p.color});
    collectParticles(app, now);
    // Without settings the grass is at full density and shadows are on. A grassPercent of 40
    // becomes a density of 0.4.
    const ArtSettings* art = ArtSettings::find(app);
    collectCover(app, planes, art ? static_cast<float>(art->grassPercent) / 100.f : 1.f);
    // Cleared even when shadows are switched off, or the last set collected would go on being
    // drawn.
    shadows_.clear();
    if (!art || art->shadows) collectShadows(app, planes);
    // Front to back, so the depth test turns away the pixels of what stands behind.
    const glm::vec3 eye = camera_.position;
    // Sorting is within one mesh's list, because each list is a single instanced draw. The
    // translucent lists are left in the order they were gathered.
    for (auto* set : {&batches_, &figureBatches_})
        for (auto& b : *set)
            if (b.size() > 1)
                std::sort(b.begin(), b.end(), [&eye](const Instance& x, const Instance& y) {
                    glm::vec3 dx = glm::vec3(x.model[3]) - eye, dy = glm::vec3(y.model[3]) - eye;
                    return glm::dot(dx, dx) < glm::dot(dy, dy);
                });
    // Forget creatures that are gone.
    std::erase_if(motion_, [this](const auto& kv) { return kv.second.frame + 120 < frame_; });
}

// Each emitter's particles circle its object at ground level, bobbing a little out of step.
void SceneRenderer::collectParticles(const App& app, double now) {
    // These join the solid spheres before collect sorts them, so particles are ordered by distance
    // with the rest. They are not culled.
    auto& spheres = batches_[static_cast<std::size_t>(MeshId::Sphere)];
    app.findAll(particles_);
    for (const ParticleSystem* p : particles_) {
        // An empty emitter is skipped, which also keeps the division by count below from meeting
        // zero.
        if (!p->enabled() || p->count <= 0) continue;
        const glm::vec3 centre = p->transform().position();
        // Positions follow from the clock alone, so particles need no stored state. Four particles
        // sit a quarter turn apart and go round together.
        const float spin = static_cast<float>(now) * p->turnsPerSecond * 6.2831853f;
        for (int i = 0; i < p->count; ++i) {
            const float a = spin + 6.2831853f * static_cast<float>(i) / static_cast<float>(p->count);
            // The index shifts the sine by one radian per particle. Together with the 0.05 lift,
            // heights range from 0.01 to 0.09 above the object.
            const float bob = 0.04f * std::sin(static_cast<float>(now) * 3.f + static_cast<float>(i));
            const glm::vec3 at =
                centre + glm::vec3(std::sin(a) * p->radius, 0.05f + bob, std::cos(a) * p->radius);
            // The sphere mesh is one unit across, so particleSize is a diameter.
            glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.f), at), glm::vec3(p->particleSize));
            spheres.push_back({m, glm::vec4(glm::vec3(p->startColor), 1.f)});
        }
    }
}

namespace {

// True only when the sphere lies wholly behind one plane. One that straddles a plane is kept, as
// may be one just past a corner of the view. The planes must point inwards and have unit normals,
// or the radius would be compared in the wrong scale.
bool outsideFrustum(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
    return false;
}

}  // namespace

// Adds the grass and ferns near the camera to the solid lists. The same clumps pass a given
// density each frame, since the choice rests on the clump's own rank: 0.4 keeps those ranked below
// 0.4.
void SceneRenderer::collectCover(const App& app, const std::array<glm::vec4, 6>& planes, float density) {
    if (density <= 0.f) return;
    app.findAll(covers_);
    const glm::vec3 eye = camera_.position;
    auto& grass = batches_[static_cast<std::size_t>(MeshId::Grass)];
    auto& ferns = batches_[static_cast<std::size_t>(MeshId::Fern)];
    for (const GroundCover* cover : covers_) {
        if (!cover->enabled()) continue;
        const float reach = std::min(cover->fadeEnd, viewDistance_);
        // The floor keeps the fade division finite when both distances are equal.
        const float fade = std::max(cover->fadeEnd - cover->fadeStart, 0.01f);
        // The search takes only x and z, so the callback measures again with height included; a
        // camera high up then rejects clumps that lie close on the map.
        cover->near(eye.x, eye.z, reach, [&](const CoverClump& c) {
            if (c.rank >= density) return;
            const glm::vec3 d = c.position - eye;
            const float dist2 = glm::dot(d, d);
            if (dist2 > reach * reach) return;
            if (outsideFrustum(planes, c.position + glm::vec3(0.f, 0.5f * c.scale, 0.f), c.scale)) return;
            // Shrinking into the ground as it goes out of reach: no blending, no popping.
            const float k = std::clamp((cover->fadeEnd - std::sqrt(dist2)) / fade, 0.f, 1.f);
            // A smoothstep of the fade. With a fade from 20 to 30, a clump at 25 has k = 0.5 and
            // half its size; at 27.5, k = 0.25 and about 0.16 of it.
            const float size = c.scale * k * k * (3.f - 2.f * k);
            const float cs = std::cos(c.yaw) * size, sn = std::sin(c.yaw) * size;
            glm::mat4 m(1.f);
            // A turn about y and an even scale, written straight into the columns instead of
            // multiplying matrices for each of many clumps.
            m[0] = {cs, 0.f, -sn, 0.f};
            m[1] = {0.f, size, 0.f, 0.f};
            m[2] = {sn, 0.f, cs, 0.f};
            m[3] = glm::vec4(c.position, 1.f);
            (c.kind == CoverKind::Fern ? ferns : grass).push_back({m, glm::vec4(c.color, 1.f)});
        });
    }
}

void SceneRenderer::collectShadows(const App& app, const std::array<glm::vec4, 6>& planes) {
    app.findAll(blobShadows_);
    const glm::vec3 eye = camera_.position;
    const float reach = std::min(kShadowReach, viewDistance_);
    for (const BlobShadow* b : blobShadows_) {
        // A radius of zero or less draws nothing and would make a flat or mirrored matrix.
        if (!b->enabled() || b->radius <= 0.f) continue;
        // Lifted a little above the object's position so that the disc does not share a plane with
        // flat ground.
        const glm::vec3 at = b->transform().position() + glm::vec3(0.f, 0.02f, 0.f);
        const glm::vec3 d = at - eye;
        if (glm::dot(d, d) > (reach + b->radius) * (reach + b->radius)) continue;
        if (outsideFrustum(planes, at, b->radius)) continue;
        glm::mat4 m(1.f);
        // The disc spans one unit, so it is scaled by the diameter. Height keeps its scale of 1.
        m[0].x = m[2].z = 2.f * b->radius;
        m[3] = glm::vec4(at, 1.f);
        // The shadow shader reads only the alpha of this colour, as the darkness. Clamping it to
        // 0..1 bounds what the shader subtracts from 1.
        shadows_.push_back({m, glm::vec4(0.f, 0.f, 0.f, std::clamp(b->darkness, 0.f, 1.f))});
    }
}

// Reduces the place's light to the values the shaders need this frame. The first enabled
// WorldLight wins. Run it after collect, because the fallback is mixed from the sky colour
// gathered there.
void SceneRenderer::takeLight(const App& app, float viewDistance) {
    app.findAll(lights_);
    const WorldLight* place = nullptr;
    for (const WorldLight* l : lights_)
        if (l->enabled()) {
            place = l;
            break;
        }
    // Declared outside the branch because `place` may point at it until the end of the function.
    WorldLight daylight;  // without a place's light: the one the sky's colour gives, as it always has
    if (!place) {
        daylight.zenith = skyColor_ * 0.85f;
        daylight.horizon = daylight.fogColor = glm::mix(skyColor_, glm::vec3(0.86f, 0.9f, 0.9f), 0.55f);
        daylight.ambient = glm::mix(skyColor_, glm::vec3(1.f), 0.3f) * 0.55f;
        place = &daylight;
    }
    const WorldLight& l = *place;
    FrameLight& f = light_;
    // Flipped, so it points from the world to the sun. A direction of almost no length cannot be
    // normalised and is read as a sun straight overhead.
    f.toSun = glm::length(l.sunDirection) > 1e-6f ? -glm::normalize(l.sunDirection) : glm::vec3(0, 1, 0);
    f.sunColor = l.sunColor * l.sunStrength;
    f.sky = l.ambient;
    f.ground = l.ambient * kGroundBounce;
    f.zenith = l.zenith;
    f.horizon = l.horizon;
    f.fog = l.fogColor;
    // The glow round the sun spreads wider and warmer as it sinks.
    const float low = 1.f - std::clamp(f.toSun.y, 0.f, 1.f);
    // With the sun overhead `low` is 0 and the factor 0.08; on the horizon it is 1 and the factor
    // 0.58. The strength counts up to 2 at most.
    f.sunHaze = l.sunColor * std::clamp(l.sunStrength, 0.f, 2.f) * (0.08f + 0.5f * low * low);
    // Fog ends no farther than the view distance, so shapes are culled where the fog is at its
    // thickest. The floor of 1 keeps the range usable with tiny settings.
    const float end = std::max(std::min(l.fogEnd, viewDistance), 1.f);
    // Holding the start to nine tenths of the end leaves a span of at least 0.1, so the division
    // below cannot meet zero. A start of 20 and an end of 80 give a rate of 2.42 / 60, about 0.04.
    const float start = std::clamp(l.fogStart, 0.f, end * 0.9f);
    f.fog2 = {start, 2.42f / (end - start)};
    // Fog on creatures never starts nearer than the world's, but both end at the same distance.
    // The bounds are in order because `start` was itself limited to nine tenths of `end`.
    const float creatureStart = std::clamp(l.creatureFogStart, start, end * 0.9f);
    f.creatureFog2 = {creatureStart, 2.42f / (end - creatureStart)};
}

// Runs after the solids and the terrain: the discs multiply colours already on the screen and are
// tested against their depth.
void SceneRenderer::drawShadows() {
    if (shadows_.empty()) return;
    const GpuMesh& disc = meshes_[static_cast<std::size_t>(MeshId::Shadow)];
    shadow_.use();
    shadow_.set(uShadowViewProj_, camera_.projection * camera_.view);
    shadow_.set(uShadowEye_, camera_.position);
    shadow_.set(uShadowFog_, light_.fog2);
    // Shadows have a buffer of their own, so uploading them does not touch the one the solids were
    // just drawn from.
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows_.size() * sizeof(Instance)),
                 shadows_.data(), GL_STREAM_DRAW);
    glBindVertexArray(disc.vao);
    // Column offsets start at zero, which requires the matrix to be the first member of Instance.
    for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(sizeof(glm::vec4) * c));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);  // multiplies what lies under the disc
    // Discs do not write depth, so overlapping ones all take effect: two that each halve the light
    // leave a quarter.
    glDepthMask(GL_FALSE);
    // Pulls the discs towards the eye in depth, so that on sloping or level ground they win
    // against the surface they lie on.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -2.f);
    glDrawArraysInstanced(GL_TRIANGLES, 0, disc.vertices, static_cast<GLsizei>(shadows_.size()));
    ++drawCalls_;
    instances_ += static_cast<int>(shadows_.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // The instance attributes of the disc's VAO read this buffer from now on; the frame's own
    // upload rebinds them before every draw.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
}

void SceneRenderer::drawSun(const glm::mat4& viewProj, float aspect) {
    // A point far along the sun's direction stands in for a sun at infinity. It is placed from the
    // eye, so the sun does not shift as the player walks.
    const glm::vec4 at = viewProj * glm::vec4(camera_.position + light_.toSun * 1000.f, 1.f);
    if (at.w <= 1e-4f) return;  // behind the eye
    const glm::vec2 centre(at.x / at.w, at.y / at.w);
    // The glow square's half side on the screen, from the angle it spans and the vertical field of view.
    const float half = std::tan(glm::radians(kSunGlowDegrees)) / std::tan(glm::radians(camera_.fovY) * 0.5f);
    // Half the glow's height over half the view's: with a 60 degree field, 0.158 / 0.577 gives
    // 0.27 of the half screen. Dividing x by the aspect keeps the disc round on a wide screen.
    const glm::vec2 halfSize(half / std::max(aspect, 0.01f), half);
    // Skipped only when the whole square is off the screen; a glow reaching in from the edge is
    // still drawn.
    if (std::abs(centre.x) > 1.f + halfSize.x || std::abs(centre.y) > 1.f + halfSize.y) return;
    sun_.use();
    sun_.set(uSunCentre_, centre);
    sun_.set(uSunHalf_, halfSize);
    sun_.set(uSunDiscColor_, light_.sunColor);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    // The square lies exactly at the far plane, the value the depth buffer was cleared to, so an
    // equal depth has to pass. Solids in front hold smaller depths and hide it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++drawCalls_;
    glBindVertexArray(0);
    // The translucent pass expects the usual depth comparison, so it is restored here.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
}

// Has to be the last pass, as it tints what is already in the picture, sky and translucent things
// included.
void SceneRenderer::drawGrain(double now) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);  // multiplies what the world left
    // The overlay covers the whole screen, near and far alike, so depth must not reject it.
    glDisable(GL_DEPTH_TEST);
    grain_.use();
    // The seed steps 60 times a second and starts over after 65536 steps, about 18 minutes, which
    // keeps it small enough for an int. Frames drawn within the same sixtieth share a grain.
    grain_.set(uSeed_, static_cast<int>(std::fmod(now * 60.0, 65536.0)));
    glBindVertexArray(grainVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

// One upload, then one instanced draw per mesh that has instances. The caller must have the world
// program in use with its light and blend state set.
void SceneRenderer::drawBatches(
    std::array<std::vector<Instance>, static_cast<std::size_t>(MeshId::Count)>& batches) {
    // Near solids first and the ground last, so the depth test spares the ground's hidden pixels.
    std::array<std::size_t, static_cast<std::size_t>(MeshId::Count)> order;
    std::size_t k = 0;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (i != static_cast<std::size_t>(MeshId::Ground)) order[k++] = i;
    order[k] = static_cast<std::size_t>(MeshId::Ground);
    // Every instance in one upload, in drawing order, before the first draw: writing into a buffer
    // that queued draws still read makes a software driver finish them first.
    upload_.clear();
    // The draw loop below walks the same order; its running offset is right only while the two
    // agree.
    for (std::size_t i : order)
        upload_.insert(upload_.end(), batches[i].begin(), batches[i].end());
    if (upload_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    instanceCapacity_ = std::max(instanceCapacity_, upload_.size());
    // Called up to three times a frame. Giving the buffer new storage each time lets the driver
    // leave the old data to draws still queued.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data(),
                 GL_STREAM_DRAW);
    std::size_t offset = 0;
    for (std::size_t i : order) {
        auto& b = batches[i];
        if (b.empty()) continue;
        glBindVertexArray(meshes_[i].vao);
        // Where this mesh's instances begin in the upload: after 3 boxes, the spheres start at 3 *
        // sizeof(Instance). The instanced draw used here takes no starting instance, so the
        // pointers are moved instead.
        const std::size_t base = offset * sizeof(Instance);
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + sizeof(glm::vec4) * c));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, color)));
        glDrawArraysInstanced(GL_TRIANGLES, 0, meshes_[i].vertices, static_cast<GLsizei>(b.size()));
        ++drawCalls_;
        instances_ += static_cast<int>(b.size());
        offset += b.size();
    }
    glBindVertexArray(0);
}

// A viewport without height gets an aspect of 1 to avoid dividing by zero.
void SceneRenderer::draw(const App& app, glm::ivec2 viewport) {
    drawWorld(app, viewport, viewport.y > 0 ? float(viewport.x) / float(viewport.y) : 1.f);
}

// Draws the world at a fraction of the screen's size and stretches it over the default
// framebuffer. It falls back to a plain draw at full scale, when hidden or unprepared, for an
// empty viewport, or once the target has proved unusable.
void SceneRenderer::drawScaled(const App& app, glm::ivec2 viewport, float scale) {
    if (scale >= 1.f || hidden_ || !prepared_ || scaledUnavailable_ || viewport.x <= 0 || viewport.y <= 0) {
        draw(app, viewport);
        return;
    }
    // Rounded to whole pixels and at least 1 by 1: 1280 by 720 at 0.75 becomes 960 by 540.
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(viewport) * scale)), glm::ivec2(1));
    if (!scaledFbo_) {
        glGenFramebuffers(1, &scaledFbo_);
        glGenRenderbuffers(1, &scaledColor_);
        glGenRenderbuffers(1, &scaledDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo_);
    // Storage is allocated again only when the size changes, so a steady scale costs no allocation
    // per frame.
    if (size != scaledSize_) {
        glBindRenderbuffer(GL_RENDERBUFFER, scaledColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scaledColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaledDepth_);
        scaledSize_ = size;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Remembered for good, so later frames go straight to the plain draw and do not try
            // this again. The default framebuffer is bound first, or that draw would land in the
            // incomplete one.
            scaledUnavailable_ = true;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            draw(app, viewport);
            return;
        }
    }
    // The full screen's aspect, not the rounded target's: the picture is stretched back to it.
    drawWorld(app, size, float(viewport.x) / float(viewport.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied; depth stays behind in the small target. Linear filtering smooths the
    // enlargement.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, viewport.x, viewport.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::drawWorld(const App& app, glm::ivec2 viewport, float aspect) {
    ++frame_;
    drawCalls_ = instances_ = 0;
    app.findAll(cameras_);
    camera_ = findCamera(app, aspect, Camera::drawing(cameras_));
    const ArtSettings* art = ArtSettings::find(app);
    viewDistance_ = art ? static_cast<float>(art->viewDistance) : 1e9f;
    // Gathering comes before the light, which may need the sky colour found here. It also comes
    // before the hidden check below, so a hidden frame still refreshes the lists and creature
    // motion.
    collect(app, app.time().unscaledTime(), camera_.projection * camera_.view);
    takeLight(app, viewDistance_);
    const FrameLight& l = light_;

    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_BLEND);
    // Faces are drawn from both sides, so open meshes such as the snout or the trunk show no holes
    // where a front face is missing.
    glDisable(GL_CULL_FACE);
    // The clear below obeys the depth mask, so it must be on, whatever earlier drawing left.
    glDepthMask(GL_TRUE);
    // Clearing to the fog colour lets any pixel that neither the world nor the sky fills blend in
    // with the distance.
    glClearColor(l.fog.r, l.fog.g, l.fog.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (hidden_ || !prepared_) return;

    const glm::mat4 viewProj = camera_.projection * camera_.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The light is stored as the way to the sun and is turned back here into the direction it
    // travels.
    const WorldLighting lighting{-l.toSun,         l.sunColor, l.sky,     l.ground,
                                 camera_.position, l.fog,      l.sunHaze, l.fog2};
    world_.use();
    world_.set(uViewProj_, viewProj);
    worldLight_.set(world_, lighting);
    drawBatches(batches_);
    WorldLighting creatureLighting = lighting;
    // Creatures differ from the world only in their fog, which may start later and so keep them
    // visible farther off.
    creatureLighting.fog = l.creatureFog2;
    worldLight_.set(world_, creatureLighting);
    drawBatches(figureBatches_);
    // Set back because the translucent pass uses this program again later and does not set the
    // light itself.
    worldLight_.set(world_, lighting);
    drawCalls_ += terrain_.draw(app, viewProj, lighting);
    drawShadows();

    // Sky: from where the horizon crosses the screen's middle column.
    glm::vec3 fwd = glm::vec3(glm::inverse(camera_.view) * glm::vec4(0, 0, -1, 0));
    // Looking straight up or down leaves no heading, so z is taken in its place to avoid
    // normalising a zero vector.
    glm::vec3 flat = glm::length(glm::vec2(fwd.x, fwd.z)) > 1e-4f ? glm::normalize(glm::vec3(fwd.x, 0, fwd.z))
                                                                  : glm::vec3(0, 0, 1);
    glm::vec4 h = viewProj * glm::vec4(camera_.position + flat * 1000.f, 1.f);
    // A level point far ahead projects onto the horizon. If it falls behind the eye, the camera is
    // pitched steeply: looking up gives -1, so sky fills the screen, and looking down gives 1, so
    // there is none.
    float horizonY = h.w > 1e-4f ? h.y / h.w : (fwd.y > 0 ? -1.f : 1.f);
    // Starts slightly below the horizon so that no gap opens between sky and land.
    const float bottom = std::clamp(horizonY - 0.02f, -1.f, 1.f);
    // At 1 the horizon is at or above the top edge, and the sky and the sun are both left out.
    if (bottom < 1.f) {
        sky_.use();
        sky_.set(uSkyInvViewProj_, glm::inverse(viewProj));
        sky_.set(uSkyEye_, camera_.position);
        sky_.set(uZenith_, l.zenith);
        sky_.set(uHorizon_, l.horizon);
        sky_.set(uSkyFogColor_, l.fog);
        sky_.set(uSkySunHaze_, l.sunHaze);
        sky_.set(uSkyToSun_, l.toSun);
        sky_.set(uBottom_, bottom);
        // The sky's vertices have depth 1, the same as the cleared buffer, so the strict
        // comparison used for solids would reject all of it.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, kSkyVertices);
        ++drawCalls_;
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        drawSun(viewProj, aspect);
    }

    // The shadow, sky and sun passes switch programs, so the world's is chosen again; its matrix
    // and light are still in it.
    world_.use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent things are hidden by solids in front of them but write no depth themselves, so
    // one drawn early does not cut away another behind it.
    glDepthMask(GL_FALSE);
    drawBatches(translucent_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (camera_.nightVision) drawGrain(app.time().unscaledTime());
}

}  // namespace fh
