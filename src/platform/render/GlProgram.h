#pragma once

#include <epoxy/gl.h>
#include <string>
#include <unordered_map>

namespace Orvane::Platform {

// A linked vertex and fragment shader pair, with its uniform locations looked up once.
class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log when the sources do not build. `defines`
    // ("#define NAME\n" lines) go in front of both sources, to build one variant of a shader.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
              const char* defines = "");
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id); }
    // -1 when the shader has no such uniform (GL ignores sets of -1).
    GLint Uniform(const char* name);

private:
    GLuint id = 0;
    std::unordered_map<std::string, GLint> uniforms;
};

} // namespace Orvane::Platform
