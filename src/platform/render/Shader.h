// One linked GLSL program and its uniform locations.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace fh {

// A shader source as this build's GL takes it. Sources are written for OpenGL 3.3 core and start
// with its version line; a GLES 3 / WebGL 2 build gets "#version 300 es" and a float precision in its
// place. Nothing else in a source differs between the two.
std::string withGlslPreamble(const char* source);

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

}  // namespace fh
