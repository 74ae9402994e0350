// One linked GLSL program and its uniform locations.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace fh {

// A shader source as this build's GL takes it. Sources are written for OpenGL 3.3 core and start
// with its version line; a GLES 3 / WebGL 2 build gets "#version 300 es" and a float precision in its
// place. Nothing else in a source differs between the two.
std::string withGlslPreamble(const char* source);

// The place's light and fog as every lit world shader takes them: the sun, the ambient from above
// and below, and the fog that fades into the sky's horizon.
struct WorldLighting {
    glm::vec3 sun{0.f, -1.f, 0.f};  // the way the light travels
    glm::vec3 sunColor{1.f};        // its colour times its strength on a surface facing it
    glm::vec3 skyLight{0.5f};       // ambient from above
    glm::vec3 groundLight{0.2f};    // ambient from below
    glm::vec3 eye{0.f};
    glm::vec3 fogColor{0.7f};
    glm::vec3 sunHaze{0.f};  // the fog's brightening towards the sun
    // Where the fog starts, and how fast it thickens beyond: a colour keeps exp(-f²) of itself,
    // f = (distance - x) × y.
    glm::vec2 fog{0.f, 0.02f};
};

// A vertex shader source with the world's light and fog put in after its version line: the uniforms
// of WorldLighting and the GLSL functions that work with them,
//   vec3 worldLight(vec3 normal)  the light falling on a surface facing `normal`;
//   float fogKeep(float distance)  how much of a colour that far off the fog leaves;
//   float worldFog(vec3 at, out vec3 color)  fogKeep for a world point, and the fog's colour seen
//                                           looking at it (brighter towards the sun).
// Every lit world shader works its light out the same way, so the ground and what stands on it agree.
std::string withWorldLight(const char* vertexSource);

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // False with `error` holding the compiler's or linker's log.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const;
    // A uniform's location, looked up once after build (-1 when the program has no such uniform):
    // the frame sets uniforms by location, never by name.
    int uniform(const char* name) const;
    void set(int location, const glm::mat4& m) const;
    void set(int location, const glm::vec3& v) const;
    void set(int location, const glm::vec2& v) const;
    void set(int location, float f) const;
    void set(int location, int i) const;

private:
    unsigned program_ = 0;
};

// The locations of WorldLighting's uniforms in a program built withWorldLight.
class WorldLightUniforms {
public:
    void find(const Shader& shader);
    // Sets them in `shader`, which must be in use.
    void set(const Shader& shader, const WorldLighting& light) const;

private:
    int sun_ = -1, sunColor_ = -1, skyLight_ = -1, groundLight_ = -1, eye_ = -1, fogColor_ = -1,
        sunHaze_ = -1, fog_ = -1;
};

}  // namespace fh
