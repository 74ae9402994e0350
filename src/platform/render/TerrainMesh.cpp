// The terrain's mesh, its generated texture and the shader that mixes grass, dirt and litter.
#include "platform/render/TerrainMesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/App.h"
#include "platform/core/ValueNoise.h"
#include "platform/render/GroundTexture.h"
#include "platform/visual/Terrain.h"

namespace fh {

namespace {

constexpr int kTextureSize = 256;
constexpr float kFlatCell = 2;  // metres between the points of a floor without heights

// Light and fog per vertex as the world's shader works them out; the pixel only mixes the texture's
// layers.
const char* kGroundVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aCover;
uniform mat4 uViewProj;
out vec3 vLight;  // the light the fog leaves
out vec3 vFog;    // the fog's colour, as much of it as shows
out vec4 vPlace;  // where on the ground (xy), how much path (z) and litter (w)
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vec3 fog;
    float keep = worldFog(aPos, fog);
    vLight = worldLight(normalize(aNormal)) * aCover.z * keep;
    vFog = fog * (1.0 - keep);
    vPlace = vec4(aPos.xz * 0.293, aCover.xy);
}
)";

// One sample of the detail texture a pixel (about 3.4 m a tile); the larger scale that hides its
// repeat is the vertices' own: the noise shade, the paths and the litter, which never repeat.
const char* kGroundFs = R"(#version 330 core
in vec3 vLight;
in vec3 vFog;
in vec4 vPlace;
uniform sampler2D uDetail;
uniform vec3 uGrass;
uniform vec3 uDirt;
uniform vec3 uLitter;
out vec4 outColor;
void main() {
    vec3 d = texture(uDetail, vPlace.xy).rgb;
    vec3 grass = uGrass * (0.45 + 1.1 * d.r);
    vec3 dirt = uDirt * (0.6 + 0.8 * d.g);
    vec3 litter = uLitter * (0.3 + 1.2 * d.b);
    float path = clamp((vPlace.z + (d.g - 0.5) * 0.7 - 0.35) * 3.3, 0.0, 1.0);
    float leaves = clamp((vPlace.w + (d.b - 0.35) * 0.9 - 0.45) * 5.0, 0.0, 1.0);
    vec3 base = mix(mix(grass, litter, leaves), dirt, path);
    outColor = vec4(base * vLight + vFog, 1.0);
}
)";

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void buildTerrainMesh(const Terrain& t, std::vector<TerrainVertex>& vertices,
                      std::vector<std::uint32_t>& indices) {
    vertices.clear();
    indices.clear();
    const bool grid =
        t.columns >= 2 && t.rows >= 2 && t.cell > 0 &&
        t.heights.size() == static_cast<std::size_t>(t.columns) * static_cast<std::size_t>(t.rows);
    const float cell = grid ? t.cell : kFlatCell;
    const int side = static_cast<int>(std::ceil(2 * t.halfSize / kFlatCell)) + 1;
    const int columns = grid ? t.columns : side, rows = grid ? t.rows : side;
    const glm::vec2 origin = grid ? t.origin : glm::vec2(-t.halfSize);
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
            const glm::vec3 normal = glm::normalize(glm::vec3(height(c - 1, r) - height(c + 1, r), 2 * cell,
                                                              height(c, r - 1) - height(c, r + 1)));
            // Paths wind where a slow noise crosses its middle; leaves drift where another is high.
            const float paths = fractalNoise(x / 38, z / 38, t.seed + 7, 2);
            const float path = 1 - smoothstep(0.008f, 0.03f, std::abs(paths - 0.5f));
            const float litter = smoothstep(0.52f, 0.72f, fractalNoise(x / 13, z / 13, t.seed + 13, 2));
            const float shade = 0.86f + 0.24f * fractalNoise(x / 9, z / 9, t.seed + 17, 2);
            vertices.push_back({{x, height(c, r), z}, normal, {path, litter, shade}});
        }
    indices.reserve(static_cast<std::size_t>(columns - 1) * static_cast<std::size_t>(rows - 1) * 6);
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            const auto a = static_cast<std::uint32_t>(r * columns + c), b = a + 1,
                       d = static_cast<std::uint32_t>((r + 1) * columns + c), e = d + 1;
            indices.insert(indices.end(), {a, d, e, a, e, b});
        }
}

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
    shader_.use();
    shader_.set(shader_.uniform("uDetail"), 0);
    glUseProgram(0);

    const std::vector<std::uint8_t> pixels = groundDetailTexture(kTextureSize);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSize, kTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // One texel of one mip level a pixel: a software renderer pays for every texel it blends, and the
    // ground's pixels are most of the screen (bilinear cost a tenth of the whole frame). Off in the
    // distance the mips look the same as bilinear; near the feet the detail is a little crisper.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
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

void TerrainMesh::upload(const Terrain& terrain) {
    buildTerrainMesh(terrain, vertices_, indices_);
    indexCount_ = static_cast<int>(indices_.size());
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

bool TerrainMesh::draw(const App& app, const glm::mat4& viewProj, const WorldLighting& light) {
    const Terrain* terrain = find(app);
    drawn_ = terrain != nullptr;
    if (!terrain) return false;
    if (terrain->id() != drawnId_ || terrain->revision != drawnRevision_ || indexCount_ == 0)
        upload(*terrain);
    if (indexCount_ == 0) return false;
    shader_.use();
    shader_.set(uViewProj_, viewProj);
    light_.set(shader_, light);
    shader_.set(uGrass_, terrain->grass);
    shader_.set(uDirt_, terrain->dirt);
    shader_.set(uLitter_, terrain->litter);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void TerrainMesh::appendTriangles(std::vector<glm::vec3>& out) const {
    if (!drawn_) return;
    for (std::uint32_t i : indices_)
        out.push_back(vertices_[i].position);
}

}  // namespace fh
