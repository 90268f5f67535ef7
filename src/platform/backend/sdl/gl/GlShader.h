// A linked GLSL program and its uniform locations, looked up once by name.
#pragma once

#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace pm {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; false with the compiler's words in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, const std::string& name,
               std::string& error);
    void Use() const;

    // -1 for a uniform the program does not have (the setters then do nothing). Look
    // locations up once; the setters take them, so drawing never hashes a name.
    int Location(const std::string& uniform);
    static void Set(int location, int value);
    static void Set(int location, float value);
    static void Set(int location, const glm::vec3& value);
    static void Set(int location, const glm::vec4& value);
    static void Set(int location, const glm::mat3& value);
    static void Set(int location, const glm::mat4& value);
    static void SetArray(int location, const glm::vec3* values, int count);
    static void SetArray(int location, const float* values, int count);

private:
    unsigned int program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace pm
