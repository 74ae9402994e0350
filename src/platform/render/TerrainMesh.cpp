// The terrain's mesh, its generated texture and the shader that mixes grass, dirt and litter.
#include "platform/render/TerrainMesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/core/App.h"
#include "platform/core/ValueNoise.h"
#include "platform/render/Frustum.h"
#include "platform/render/GroundTexture.h"
#include "platform/visual/Terrain.h"

namespace fh {

namespace {

// Builds one indexed mesh from a terrain's height grid, cuts it into square chunks and draws the
// chunks that the view reaches. Building works on plain vectors; upload then sends them to GL and
// notes the terrain's id and revision, so that draw rebuilds when either differs. Each draw culls
// the chunks, joins neighbours in the index list into runs and issues one call a run. The runs and
// the drawn flag outlive the draw, because appendTriangles reads them afterwards. init must have
// succeeded, with the GL context current, before the first draw.
constexpr int kTextureSize = 256;
constexpr float kFlatCell = 2;   // metres between the points of a floor without heights
constexpr int kChunkCells = 10;  // a chunk's side: 200 triangles, 36 chunks for a 61 x 61 grid

// Everything smooth across a cell is worked out per vertex: the light, the fog, and how much of the
// grass, the dirt and the litter lies here, each already tinted, lit and fogged. The detail texture's
// three layers are brightnesses, so the pixel's colour is linear in them: one read and three
// multiply-adds a pixel, which is what a software renderer pays for most of the screen.
const char* kGroundVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aCover;
uniform mat4 uViewProj;
uniform vec3 uGrass;
uniform vec3 uDirt;
uniform vec3 uLitter;
out vec3 vGrass;   // the colour a unit of the texture's red adds
out vec3 vDirt;    // of its green
out vec3 vLitter;  // of its blue
out vec3 vBase;    // what every pixel here has: the layers' darkest, and the fog
out vec2 vUv;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vec3 fog;
    float keep = worldFog(aPos, fog);
    vec3 light = worldLight(normalize(aNormal)) * aCover.z * keep;
    // The paths' and the drifts' edges, at the texture's mean grain.
    float path = clamp((aCover.x - 0.35) * 3.3, 0.0, 1.0);
    float leaves = clamp((aCover.y - 0.315) * 5.0, 0.0, 1.0);
    vec3 grass = light * uGrass * ((1.0 - leaves) * (1.0 - path));
    vec3 litter = light * uLitter * (leaves * (1.0 - path));
    vec3 dirt = light * uDirt * path;
    vGrass = grass * 1.1;
    vDirt = dirt * 0.8;
    vLitter = litter * 1.2;
    vBase = grass * 0.45 + dirt * 0.6 + litter * 0.3 + fog * (1.0 - keep);
    vUv = aPos.xz * 0.293;
}
)";

// The detail texture about 3.4 m a tile; the larger scale that hides its repeat is the vertices' own:
// the noise shade, the paths and the litter, which never repeat.
const char* kGroundFs = R"(#version 330 core
in vec3 vGrass;
in vec3 vDirt;
in vec3 vLitter;
in vec3 vBase;
in vec2 vUv;
uniform sampler2D uDetail;
out vec4 outColor;
void main() {
    vec3 d = texture(uDetail, vUv).rgb;
    outColor = vec4(vBase + vGrass * d.r + vDirt * d.g + vLitter * d.b, 1.0);
}
)";

// Needs a < b, since the width divides. Eases from 0 at a to 1 at b, flat at both ends: between
// 0.52 and 0.72 an x of 0.62 gives t = 0.5 and a result of 0.5.
float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void buildTerrainMesh(const Terrain& t, std::vector<TerrainVertex>& vertices,
                      std::vector<std::uint32_t>& indices, std::vector<TerrainChunk>* chunks) {
    vertices.clear();
    indices.clear();
    if (chunks) chunks->clear();
    // A grid counts only when its heights match its size exactly. Anything else falls back to the
    // flat floor, so the lookup below can't read past the array.
    const bool grid =
        t.columns >= 2 && t.rows >= 2 && t.cell > 0 &&
        t.heights.size() == static_cast<std::size_t>(t.columns) * static_cast<std::size_t>(t.rows);
    const float cell = grid ? t.cell : kFlatCell;
    // Points, not cells: a half size of 15 gives 30 / 2 + 1 = 16 points. The rounding up lets the
    // floor reach past its half size rather than stop short: 15.5 gives 17 points, from -15.5 to
    // 16.5.
    const int side = static_cast<int>(std::ceil(2 * t.halfSize / kFlatCell)) + 1;
    const int columns = grid ? t.columns : side, rows = grid ? t.rows : side;
    const glm::vec2 origin = grid ? t.origin : glm::vec2(-t.halfSize);
    // The normals ask for neighbours one step outside the grid; clamping answers with the border
    // point itself.
    auto height = [&](int c, int r) {
        if (!grid) return 0.f;
        c = std::clamp(c, 0, columns - 1);
        r = std::clamp(r, 0, rows - 1);
        return t.heights[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                         static_cast<std::size_t>(c)];
    };
    vertices.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const float x = origin.x + static_cast<float>(c) * cell,
                        z = origin.y + static_cast<float>(r) * cell;
            // The normal comes from the height differences across both neighbours, with 2 * cell
            // as its upward part. With 2 m cells, a left neighbour at 1 and a right one at 3 give
            // (-2, 4, 0) before normalising, leaning away from the rise. A positive cell keeps the
            // vector from being zero.
            const glm::vec3 normal = glm::normalize(glm::vec3(height(c - 1, r) - height(c + 1, r), 2 * cell,
                                                              height(c, r - 1) - height(c, r + 1)));
            // Paths wind where a slow noise crosses its middle; leaves drift where another is high.
            const float paths = fractalNoise(x / 38, z / 38, t.seed + 7, 2);
            // Full path where the noise is within 0.008 of 0.5, none from 0.03 away. A noise of
            // 0.519 is 0.019 off, halfway between the two, and gives 0.5. The shader sharpens this
            // edge further.
            const float path = 1 - smoothstep(0.008f, 0.03f, std::abs(paths - 0.5f));
            const float litter = smoothstep(0.52f, 0.72f, fractalNoise(x / 13, z / 13, t.seed + 13, 2));
            // A multiplier on the light rather than a colour: a noise of 0.5 gives 0.98. The
            // vertex shader applies it to the three layers alike.
            const float shade = 0.86f + 0.24f * fractalNoise(x / 9, z / 9, t.seed + 17, 2);
            vertices.push_back({{x, height(c, r), z}, normal, {path, litter, shade}});
        }
    indices.reserve(static_cast<std::size_t>(columns - 1) * static_cast<std::size_t>(rows - 1) * 6);
    // Stops before the last row and column of points, which start no cell: 61 points give chunks
    // starting at 0, 10 and so on to 50.
    for (int r0 = 0; r0 + 1 < rows; r0 += kChunkCells)
        for (int c0 = 0; c0 + 1 < columns; c0 += kChunkCells) {
            TerrainChunk chunk;
            chunk.first = static_cast<std::uint32_t>(indices.size());
            // Starts the box inside out, so that the first point replaces both corners.
            chunk.low = glm::vec3(std::numeric_limits<float>::max());
            chunk.high = glm::vec3(std::numeric_limits<float>::lowest());
            // r1 and c1 are the last points of the chunk, cut short at the grid's edge: with 25
            // columns the chunk starting at 20 ends at 24 and is 4 cells wide.
            const int r1 = std::min(r0 + kChunkCells, rows - 1), c1 = std::min(c0 + kChunkCells, columns - 1);
            for (int r = r0; r < r1; ++r)
                for (int c = c0; c < c1; ++c) {
                    // The cell's corners: b is one column on from a, d one row on, e across from
                    // a. In a 61-column grid the first cell has a = 0, b = 1, d = 61 and e = 62.
                    const auto a = static_cast<std::uint32_t>(r * columns + c), b = a + 1,
                               d = static_cast<std::uint32_t>((r + 1) * columns + c), e = d + 1;
                    // Both triangles run counter-clockwise seen from above, so the ground's front
                    // faces up. Swapping two indices would hide it wherever back faces are culled.
                    indices.insert(indices.end(), {a, d, e, a, e, b});
                }
            // Inclusive bounds, unlike the cell loop: the last row and column of points belong to
            // this chunk's triangles too. Leaving them out would make the box too small, and
            // ground still in sight could be culled.
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) {
                    const glm::vec3& p =
                        vertices[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                                 static_cast<std::size_t>(c)]
                            .position;
                    chunk.low = glm::min(chunk.low, p);
                    chunk.high = glm::max(chunk.high, p);
                }
            chunk.count = static_cast<std::uint32_t>(indices.size()) - chunk.first;
            if (chunks) chunks->push_back(chunk);
        }
}

// Drops a chunk only when its whole box lies on the negative side of one frustum plane. That errs
// towards keeping: a box beyond a corner of the view may pass all six tests and be drawn for
// nothing. `runs` is emptied first and keeps its storage.
void chunksInView(const std::vector<TerrainChunk>& chunks, const glm::mat4& viewProj,
                  std::vector<TerrainChunk>& runs) {
    runs.clear();
    const std::array<glm::vec4, 6> planes = frustumPlanes(viewProj);
    for (const TerrainChunk& chunk : chunks) {
        bool outside = false;
        for (const glm::vec4& p : planes) {
            // The box's corner furthest along the plane's normal.
            const glm::vec3 far(p.x >= 0 ? chunk.high.x : chunk.low.x, p.y >= 0 ? chunk.high.y : chunk.low.y,
                                p.z >= 0 ? chunk.high.z : chunk.low.z);
            // When even this corner is behind the plane, so is the rest of the box. For a plane
            // with normal (1, 0, 0) and w = -5, a box ending at x = 4 gives 4 - 5 = -1 and is
            // outside.
            if (glm::dot(glm::vec3(p), far) + p.w < 0) {
                outside = true;
                break;
            }
        }
        if (outside) continue;
        // Works because chunks come in index order. Full chunks hold 600 indices, so those
        // starting at 0 and 600 join into one run of 1200; if the next is culled, the one at 1800
        // opens a new run. A joined run keeps its first chunk's box, so only its first and count
        // may be relied on.
        if (!runs.empty() && runs.back().first + runs.back().count == chunk.first)
            runs.back().count += chunk.count;
        else
            runs.push_back(chunk);
    }
}

// The GL context must still be current here. Names stay 0 until init makes them, so a mesh that
// never got that far deletes nothing.
TerrainMesh::~TerrainMesh() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool TerrainMesh::init(std::string& error) {
    if (!shader_.build(withWorldLight(kGroundVs).c_str(), kGroundFs, error)) return false;
    uViewProj_ = shader_.uniform("uViewProj");
    light_.find(shader_);
    uGrass_ = shader_.uniform("uGrass");
    uDirt_ = shader_.uniform("uDirt");
    uLitter_ = shader_.uniform("uLitter");
    // A uniform is set on the program in use, so use comes first. The sampler stays on unit 0, the
    // unit draw binds the texture to.
    shader_.use();
    shader_.set(shader_.uniform("uDetail"), 0);
    glUseProgram(0);

    const std::vector<std::uint8_t> pixels = groundDetailTexture(kTextureSize);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSize, kTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // The minifying filter below reads mip levels; without them the texture would be incomplete
    // and sample as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    // One texel of one mip level a pixel: a software renderer pays for every texel it blends, and the
    // ground's pixels are most of the screen (bilinear cost a tenth of the whole frame). Off in the
    // distance the mips look the same as bilinear; near the feet the detail is a little crisper.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The coordinates are world metres times 0.293 and run far outside 0..1: x = 10 gives 2.93,
    // almost three tiles in. Without repeating, the border texels would smear over the ground.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this index buffer, so upload and draw get it back by binding the
    // vertex array alone. The attribute pointers below likewise capture the vertex buffer bound
    // now.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex),
                          reinterpret_cast<void*>(offsetof(TerrainVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex),
                          reinterpret_cast<void*>(offsetof(TerrainVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex),
                          reinterpret_cast<void*>(offsetof(TerrainVertex, cover)));
    glBindVertexArray(0);
    return true;
}

const Terrain* TerrainMesh::find(const App& app) {
    app.findAll(terrains_);
    for (const Terrain* t : terrains_)
        if (t->isActiveAndEnabled()) return t;
    return nullptr;
}

// Replaces the whole mesh. The vectors stay in memory afterwards, since culling needs the chunks
// and appendTriangles the vertices and indices.
void TerrainMesh::upload(const Terrain& terrain) {
    buildTerrainMesh(terrain, vertices_, indices_, &chunks_);
    indexCount_ = static_cast<int>(indices_.size());
    // Must come before the index upload: this binding is what makes ibo_ the current element
    // buffer.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(TerrainVertex)),
                 vertices_.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    drawnId_ = terrain.id();
    drawnRevision_ = terrain.revision;
}

int TerrainMesh::draw(const App& app, const glm::mat4& viewProj, const WorldLighting& light) {
    const Terrain* terrain = find(app);
    // Set before any early return, along with the emptied runs, so that appendTriangles never
    // hands out triangles of an earlier draw.
    drawn_ = terrain != nullptr;
    runs_.clear();
    if (!terrain) return 0;
    // The index count covers the first draw, when nothing is uploaded yet. A terrain that yields
    // no triangles is built again on each call.
    if (terrain->id() != drawnId_ || terrain->revision != drawnRevision_ || indexCount_ == 0)
        upload(*terrain);
    if (indexCount_ == 0) return 0;
    chunksInView(chunks_, viewProj, runs_);
    if (runs_.empty()) return 0;
    shader_.use();
    shader_.set(uViewProj_, viewProj);
    light_.set(shader_, light);
    // The three tints are read from the terrain on each draw, so changing them alone needs no new
    // mesh.
    shader_.set(uGrass_, terrain->grass);
    shader_.set(uDirt_, terrain->dirt);
    shader_.set(uLitter_, terrain->litter);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    // GL wants the start as a byte offset into the index buffer: a run starting at index 600
    // begins at byte 2400.
    for (const TerrainChunk& run : runs_)
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(run.first) * sizeof(std::uint32_t)));
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return static_cast<int>(runs_.size());
}

// Adds three positions a triangle to whatever `out` already holds. It follows the runs of the last
// draw, so its triangles are the ones that draw sent.
void TerrainMesh::appendTriangles(std::vector<glm::vec3>& out) const {
    if (!drawn_) return;
    for (const TerrainChunk& run : runs_)
        for (std::uint32_t k = run.first; k < run.first + run.count; ++k)
            out.push_back(vertices_[indices_[k]].position);
}

}  // namespace fh
