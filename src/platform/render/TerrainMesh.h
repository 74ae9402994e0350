// The ground drawn from its relief: the Terrain component's grid as one indexed mesh, textured with
// the game's own detail texture at two scales (so no tile repeats where the eye can see it), tinted
// by the place's grass, dirt and litter, with winding dirt paths and drifts of leaves laid by noise.
// Lit and fogged with the same inputs as the rest of the world, so the two agree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Shader.h"

namespace fh {

class App;
class Terrain;

struct TerrainVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 cover;  // how much of a dirt path (x) and of leaf litter (y) lies here; z the shade
};

// A square of cells whose triangles lie together in the index list, and the box around them: the
// ground is drawn a chunk at a time, and those outside the view are skipped.
struct TerrainChunk {
    std::uint32_t first = 0, count = 0;  // indices
    glm::vec3 low{0.f}, high{0.f};
};

// The mesh of a terrain: a vertex per grid point (a flat grid over the floor when it has no
// heights), two triangles per cell, laid chunk by chunk. The same terrain always gives the same mesh.
void buildTerrainMesh(const Terrain& terrain, std::vector<TerrainVertex>& vertices,
                      std::vector<std::uint32_t>& indices, std::vector<TerrainChunk>* chunks = nullptr);

// The chunks whose boxes reach into the view of `viewProj` (most of the ground lies behind the player
// or off to the side, and each vertex costs), neighbours in the index list joined into one run.
void chunksInView(const std::vector<TerrainChunk>& chunks, const glm::mat4& viewProj,
                  std::vector<TerrainChunk>& runs);

class TerrainMesh {
public:
    TerrainMesh() = default;
    ~TerrainMesh();
    TerrainMesh(const TerrainMesh&) = delete;
    TerrainMesh& operator=(const TerrainMesh&) = delete;

    bool init(std::string& error);
    // Draws the app's first active terrain, if it has one (remade when it is another or was changed),
    // but only its chunks that the view can see. Returns the draw calls it made: one a run of
    // neighbouring chunks in view.
    int draw(const App& app, const glm::mat4& viewProj, const WorldLighting& light);
    // The last drawn terrain's triangles in view, placed in the world, for the floor benchmark.
    void appendTriangles(std::vector<glm::vec3>& out) const;

private:
    const Terrain* find(const App& app);
    void upload(const Terrain& terrain);

    Shader shader_;
    WorldLightUniforms light_;
    int uViewProj_ = -1, uGrass_ = -1, uDirt_ = -1, uLitter_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0;
    int indexCount_ = 0;
    std::uint64_t drawnId_ = 0;
    unsigned drawnRevision_ = 0;
    bool drawn_ = false;
    std::vector<TerrainVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<TerrainChunk> chunks_;
    std::vector<TerrainChunk> runs_;  // the last draw's, neighbouring chunks in view joined
    std::vector<Terrain*> terrains_;  // this frame's, keeping its storage
};

}  // namespace fh
