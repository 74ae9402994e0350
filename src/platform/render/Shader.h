// One linked GLSL program and its uniform locations.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace fh {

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
