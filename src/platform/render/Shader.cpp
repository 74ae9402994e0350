// GLSL program building.
#include "platform/render/Shader.h"

#include <epoxy/gl.h>

#include <string_view>

#include <glm/gtc/type_ptr.hpp>

namespace fh {

// Turns GLSL source text into a linked program and sets its uniforms. build() sends both stages
// through compile(), which swaps the source's version line for this build's preamble, then links
// them and keeps only the program's handle. When a stage fails to compile or the link fails, GL's
// log goes into `error`. The set() overloads write to whichever program is current, so use() must
// come before them.
std::string withGlslPreamble(const char* source) {
#ifdef FH_GLES
    const char* preamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    const char* preamble = "#version 330 core\n";
#endif
    std::string_view body(source);
    if (body.starts_with("#version")) {
        const auto eol = body.find('\n');
        // A source that is nothing but a version line with no newline leaves an empty body.
        body = eol == std::string_view::npos ? std::string_view() : body.substr(eol + 1);
    }
    return preamble + std::string(body);
}

namespace {
GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    const std::string text = withGlslPreamble(source);
    const char* src = text.c_str();
    // The null length array makes GL read up to the terminating zero; it copies the text, so
    // `text` need only live through this call.
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

Shader::~Shader() {
    if (program_) glDeleteProgram(program_);
}

bool Shader::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // No program holds the vertex shader yet, so it has to be freed here.
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion, and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(program_);
        // Zero keeps the destructor from deleting the program a second time.
        program_ = 0;
        return false;
    }
    return true;
}

void Shader::use() const {
    glUseProgram(program_);
}
int Shader::uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}
void Shader::set(int location, const glm::mat4& m) const {
    // No transpose: glm stores matrices by column, as GL reads them.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}
void Shader::set(int location, const glm::vec3& v) const {
    glUniform3fv(location, 1, glm::value_ptr(v));
}
void Shader::set(int location, const glm::vec2& v) const {
    glUniform2fv(location, 1, glm::value_ptr(v));
}
void Shader::set(int location, float f) const {
    glUniform1f(location, f);
}
void Shader::set(int location, int i) const {
    glUniform1i(location, i);
}

}  // namespace fh
