/*
 * Builds a GL program from two sources and feeds its uniforms. Build replaces the held program
 * only once the new one has linked, so a failed rebuild leaves the old one usable. Location
 * remembers its answers until the next successful Build. The setters are static and act on
 * whichever program is in use, so Use has to come first.
 */
#include "platform/backend/sdl/gl/GlShader.h"

#include <vector>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

namespace pm {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so the string below ends properly even when the log is empty.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 with the log in `error` on failure; otherwise the caller owns the shader and must
// delete it.
GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const char* vertexSource, const char* fragmentSource, const std::string& name,
                     std::string& error) {
    std::string problem;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, problem);
    if (!vs) {
        error = name + " vertex shader: " + problem;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, problem);
    if (!fs) {
        glDeleteShader(vs);
        error = name + " fragment shader: " + problem;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A deleted shader that is still attached lives until its program goes, so the link result is
    // unaffected and no later cleanup is needed.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = name + " program: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one linked program. Callers who stored any must look them up again after
    // a rebuild.
    locations_.clear();
    return true;
}

void GlShader::Use() const {
    glUseProgram(program_);
}

int GlShader::Location(const std::string& uniform) {
    // A missing uniform is remembered as -1 as well, so GL is asked just once per name.
    auto [it, added] = locations_.try_emplace(uniform, -1);
    if (added) it->second = glGetUniformLocation(program_, uniform.c_str());
    return it->second;
}

void GlShader::Set(int location, int value) {
    glUniform1i(location, value);
}
void GlShader::Set(int location, float value) {
    glUniform1f(location, value);
}
void GlShader::Set(int location, const glm::vec3& value) {
    glUniform3fv(location, 1, glm::value_ptr(value));
}
void GlShader::Set(int location, const glm::vec4& value) {
    glUniform4fv(location, 1, glm::value_ptr(value));
}
// No transpose: glm stores matrices by column, as GL expects.
void GlShader::Set(int location, const glm::mat3& value) {
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlShader::Set(int location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
// The check also keeps values[0] from being read when there are no elements.
void GlShader::SetArray(int location, const glm::vec3* values, int count) {
    if (count > 0) glUniform3fv(location, count, glm::value_ptr(values[0]));
}
void GlShader::SetArray(int location, const float* values, int count) {
    if (count > 0) glUniform1fv(location, count, values);
}

}  // namespace pm
