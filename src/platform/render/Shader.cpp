// GLSL program building.
#include "platform/render/Shader.h"

#include <epoxy/gl.h>

#include <string_view>

#include <glm/gtc/type_ptr.hpp>

namespace fh {

// GLSL allows one #version directive and wants it first, so a source's own is cut off and the
// build's put in its place. It is recognised only at the very first character: a source must not
// have a blank line or a comment before it.
std::string withGlslPreamble(const char* source) {
#ifdef FH_GLES
    // GLSL ES gives fragment shaders no default float precision, so it is declared here for both
    // stages.
    const char* preamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    const char* preamble = "#version 330 core\n";
#endif
    std::string_view body(source);
    if (body.starts_with("#version")) {
        const auto eol = body.find('\n');
        // A source that is nothing but a version line with no line end leaves an empty body.
        body = eol == std::string_view::npos ? std::string_view() : body.substr(eol + 1);
    }
    return preamble + std::string(body);
}

namespace {

// Worked out per vertex by every shader that uses it: a software renderer pays per pixel.
const char* kWorldLightGlsl = R"(
uniform vec3 uSun;        // the way the sunlight travels
uniform vec3 uSunColor;   // its colour times its strength
uniform vec3 uSkyLight;   // the ambient from above
uniform vec3 uGroundLight;  // and the bounce from below
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uSunHaze;    // the fog's brightening towards the sun, as the sky's at the horizon
uniform vec2 uFog;        // where the fog starts, and 2.42 over its depth (1/e^5.9 left at its end)
vec3 worldLight(vec3 n) {
    float sun = max(dot(n, -uSun), 0.0);
    vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
    return ambient + uSunColor * sun;
}
float fogKeep(float dist) {
    float f = max(dist - uFog.x, 0.0) * uFog.y;
    return exp(-f * f);
}
float worldFog(vec3 at, out vec3 color) {
    vec3 toV = at - uEye;
    float dist = length(toV);
    float towardSun = max(dot(toV / max(dist, 0.001), -uSun), 0.0);
    color = uFogColor + uSunHaze * pow(towardSun, 6.0);
    return fogKeep(dist);
}
)";

// Returns a shader the caller must delete, or 0 with the stage's name and the driver's log in
// `error`.
GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    // Held in a local because `src` points into it; GL copies the text during glShaderSource.
    const std::string text = withGlslPreamble(source);
    const char* src = text.c_str();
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

// The version line stays in front of the lighting functions, so that withGlslPreamble still finds
// it at the first character and swaps it. "#version 330 core\nin vec3 p;" comes out as the version
// line, the functions, then "in vec3 p;".
std::string withWorldLight(const char* vertexSource) {
    std::string_view body(vertexSource);
    std::string version;
    if (body.starts_with("#version")) {
        const auto eol = body.find('\n');
        version = std::string(body.substr(0, eol == std::string_view::npos ? body.size() : eol)) + "\n";
        body = eol == std::string_view::npos ? std::string_view() : body.substr(eol + 1);
    }
    return version + kWorldLightGlsl + std::string(body);
}

// An unbuilt shader makes no GL call here; a built one needs its context current.
Shader::~Shader() {
    if (program_) glDeleteProgram(program_);
}

// On false, `error` says which step failed, and no shader object made on the way is left behind.
bool Shader::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion and go when the program does, so this can come
    // before the link check.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(program_);
        // Back to 0, so the destructor won't delete the same name again.
        program_ = 0;
        return false;
    }
    return true;
}

void Shader::use() const {
    glUseProgram(program_);
}
// Gives -1 for a name the linked program doesn't use; the setters may be passed it, as GL ignores
// writes to location -1.
int Shader::uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}
// The setters write to whichever program is current, so use() comes first. glm stores columns
// first as GL does, hence no transpose.
void Shader::set(int location, const glm::mat4& m) const {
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
// Samplers go through this one too, with the texture unit's number.
void Shader::set(int location, int i) const {
    glUniform1i(location, i);
}

// Locations belong to one linked program: call this after build() has succeeded. The names must
// match those declared in kWorldLightGlsl.
void WorldLightUniforms::find(const Shader& shader) {
    sun_ = shader.uniform("uSun");
    sunColor_ = shader.uniform("uSunColor");
    skyLight_ = shader.uniform("uSkyLight");
    groundLight_ = shader.uniform("uGroundLight");
    eye_ = shader.uniform("uEye");
    fogColor_ = shader.uniform("uFogColor");
    sunHaze_ = shader.uniform("uSunHaze");
    fog_ = shader.uniform("uFog");
}

// Needs the shader that find() was given, already in use.
void WorldLightUniforms::set(const Shader& shader, const WorldLighting& light) const {
    shader.set(sun_, light.sun);
    shader.set(sunColor_, light.sunColor);
    shader.set(skyLight_, light.skyLight);
    shader.set(groundLight_, light.groundLight);
    shader.set(eye_, light.eye);
    shader.set(fogColor_, light.fogColor);
    shader.set(sunHaze_, light.sunHaze);
    shader.set(fog_, light.fog);
}

}  // namespace fh
