// Draws the 3D world: every active Shape as an instance of a procedural mesh, lit by the place's light
// (the first active WorldLight: a sun, an ambient hemisphere, fog that fades into the sky's horizon)
// under a sky gradient with the sun in it; the ground cover near the eye, blob shadows, and every
// particle emitter as a ring of particles, seen from the camera that draws (the player's, or a trail
// camera's with its green cast and grain). How much of the scenery it draws follows the art settings.
// Reads the engine's state only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/CreatureModel.h"
#include "platform/render/GunModel.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/Shader.h"
#include "platform/render/TerrainMesh.h"

namespace fh {

class App;
class BlobShadow;
class Camera;
class GroundCover;
class WorldLight;
class CreatureFigure;
class GameObject;
class ParticleSystem;
class Shape;

struct CameraView {
    glm::vec3 position{0.f, 1.7f, -12.f};
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    float fovY = 60;  // degrees
    bool fromPlayer = false;
    bool nightVision = false;  // a trail camera's picture
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds what the world is drawn with: its shaders, meshes and the ground. On a software GL that
    // is most of the start, so the window waits with it until a frame shows the world; until then
    // every frame only clears. True once built (later calls do nothing).
    bool prepareWorld(std::string& error);
    bool worldPrepared() const { return prepared_; }
    // Draws sky and shapes into the bound framebuffer of `viewport` pixels.
    void draw(const App& app, glm::ivec2 viewport);
    // The same at `scale` (below 1) of the viewport's resolution: drawn into a target of its own,
    // then scaled up onto the default framebuffer. At 1 it is draw().
    void drawScaled(const App& app, glm::ivec2 viewport, float scale);
    // While the UI hides the whole window, the world is worked out as in any frame (creatures' motion
    // goes on from frame to frame) but only cleared, not drawn: nobody could see it, and a start-up
    // splash then needs none of the world's shaders made for the first frame.
    void setHidden(bool hidden) { hidden_ = hidden; }
    // Draw calls of the last frame, and the instances they drew.
    int drawCalls() const { return drawCalls_; }
    int instances() const { return instances_; }
    const CameraView& camera() const { return camera_; }

    // The least the last frame's world can cost: its visible triangles (after culling, each placed
    // where it was drawn) in one buffer, drawn in one call with a flat colour, depth test on.
    // captureFloor copies them once (and builds the flat shader on first use); drawFloor clears and
    // draws them, as often as asked. For benchmarks: nothing else calls them.
    bool captureFloor(std::string& error);
    void drawFloor(glm::ivec2 viewport);
    int floorTriangles() const { return floorVertices_ / 3; }

    // The last frame's world as it was drawn, for a benchmark that redraws it elsewhere: each
    // instance's mesh, placement and colour in drawing order (solids with the ground last, the
    // translucent ones, then the blob shadows' discs, whose alpha is their darkness), and its light.
    struct DrawnInstance {
        MeshId mesh;
        glm::mat4 model;
        glm::vec4 color;
    };
    void drawnInstances(std::vector<DrawnInstance>& out) const;
    // The light a frame is drawn in, worked out from the place's.
    struct FrameLight {
        glm::vec3 toSun{0.f, 1.f, 0.f}, sunColor{1.f}, sky{0.4f}, ground{0.2f};
        glm::vec3 zenith{0.5f}, horizon{0.7f}, fog{0.7f}, sunHaze{0.f};
        glm::vec2 fog2{0.f, 0.02f};  // the shaders' uFog
        // The world shader's uFog for the creatures drawn as their kinds' animals.
        glm::vec2 creatureFog2{0.f, 0.02f};
    };
    const FrameLight& light() const { return light_; }

    // The camera the world is seen from: the camera component that draws, else the player's eye, else
    // a default view over the scene. The drawing camera's aspect, when set, overrides `aspect` (the
    // viewport's).
    static CameraView findCamera(const App& app, float aspect);
    // The same with the drawing camera already found (null: none draws).
    static CameraView findCamera(const App& app, float aspect, const Camera* drawing);
    // Which mesh stands for a shape (its `mesh`, else its kind).
    static MeshId meshFor(const Shape& shape);
    // The shape's placement in the world, the unit mesh scaled to its size.
    static glm::mat4 modelMatrix(const Shape& shape, MeshId mesh);

private:
    bool hidden_ = false;
    bool prepared_ = false;
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    struct GpuMesh {
        unsigned vao = 0, vbo = 0;
        int vertices = 0;
    };
    // Render-side memory of a creature between frames: where it was (to see it walk) and when it
    // was first seen dead (to show it falling over).
    struct Motion {
        glm::vec3 last{0.f};
        float speed = 0;
        double deadSince = -1;
        double stepPhase = 0;
        std::uint64_t frame = 0;
        glm::mat4 pose{1.f};
        glm::vec4 tint{1.f};
        float lift = 0;      // metres up in the world, for a body lying on its side
        float headDown = 0;  // 0 head up to 1 lowered, for a creature shying away
        RigMotion rig;       // a creature drawn as its kind's animal
    };
    void drawWorld(const App& app, glm::ivec2 viewport, float aspect);
    void collect(const App& app, double now, const glm::mat4& viewProj);
    // The whole creature's pose this frame (worked out once per frame, whichever part asks first)
    // and the tint that goes with it.
    glm::mat4 creaturePose(const GameObject& creature, double now, double dt, glm::vec4& tint);
    // A shape that is part of a creature moved and tinted with the creature's pose; any other shape
    // is left as it is.
    void poseCreaturePart(const Shape& shape, double now, double dt, glm::mat4& model, glm::vec4& color);
    // Every creature drawn as its kind's animal: its rig posed and its parts added to the batches
    // (those inside the view).
    void collectFigures(const App& app, double dt, const std::array<glm::vec4, 6>& planes);
    void drawBatches(std::array<std::vector<Instance>, static_cast<std::size_t>(MeshId::Count)>& batches);

    void collectParticles(const App& app, double now);
    // The clumps of ground cover near the eye, shrinking as they near the end of their reach.
    void collectCover(const App& app, const std::array<glm::vec4, 6>& planes, float density);
    void collectShadows(const App& app, const std::array<glm::vec4, 6>& planes);
    // The frame's light: the first active WorldLight's, else the daylight the sky's colour gives.
    void takeLight(const App& app, float viewDistance);
    void drawShadows();
    void drawSun(const glm::mat4& viewProj, float aspect);
    void drawGrain(double now);

    Shader world_, sky_, grain_, flat_, sun_, shadow_;
    TerrainMesh terrain_;  // the ground, drawn after the solids with the world's light and fog
    WorldLightUniforms worldLight_;
    int uViewProj_ = -1;
    int uSkyInvViewProj_ = -1, uSkyEye_ = -1, uSkyFogColor_ = -1, uSkySunHaze_ = -1, uSkyToSun_ = -1;
    int uHorizon_ = -1, uZenith_ = -1, uBottom_ = -1, uSeed_ = -1;
    int uSunCentre_ = -1, uSunHalf_ = -1, uSunDiscColor_ = -1, uSunDisc_ = -1;
    int uShadowViewProj_ = -1, uShadowEye_ = -1, uShadowFog_ = -1;
    FrameLight light_;
    float viewDistance_ = 1e9f;
    unsigned shadowVbo_ = 0;
    std::vector<WorldLight*> lights_;
    std::vector<BlobShadow*> blobShadows_;
    std::vector<GroundCover*> covers_;
    std::vector<Instance> shadows_;
    unsigned floorVao_ = 0, floorVbo_ = 0;
    unsigned scaledFbo_ = 0, scaledColor_ = 0, scaledDepth_ = 0;
    glm::ivec2 scaledSize_{0};
    bool scaledUnavailable_ = false;  // the driver refused the target: draw at full size
    int floorVertices_ = 0;
    glm::mat4 floorViewProj_{1.f};
    std::array<GpuMesh, static_cast<std::size_t>(MeshId::Count)> meshes_{};
    unsigned instanceVbo_ = 0, skyVao_ = 0, grainVao_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<Instance> upload_;  // a pass's instances in drawing order
    // This frame's shapes and emitters; these lists keep their storage from frame to frame.
    std::vector<Shape*> shapes_;
    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particles_;
    std::vector<CreatureFigure*> figures_;
    std::vector<FigurePart> parts_;
    std::array<std::vector<Instance>, static_cast<std::size_t>(MeshId::Count)> batches_;
    std::array<std::vector<Instance>, static_cast<std::size_t>(MeshId::Count)> figureBatches_;
    std::array<std::vector<Instance>, static_cast<std::size_t>(MeshId::Count)> translucent_;
    std::unordered_map<std::uint64_t, Motion> motion_;
    GunModel gunModel_;
    std::uint64_t frame_ = 0;
    glm::vec3 skyColor_{0.55f, 0.72f, 0.86f};
    CameraView camera_;
    int drawCalls_ = 0, instances_ = 0;
};

}  // namespace fh
