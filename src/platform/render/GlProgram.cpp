/*
 * Builds a GL program from two shader sources and hands out its uniform locations by name. The
 * constructor compiles both stages through one helper, links them, and frees the stage objects,
 * leaving just the program id to own. A failure at either step throws with the driver's log.
 */
#include "platform/render/GlProgram.h"

#include "platform/render/GlProfile.h"

#include <fmt/format.h>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

namespace {
GLuint Compile(const char* name, GLenum stage, const char* source, const char* defines) {
    GLuint shader = glCreateShader(stage);
    // The sources are written against the desktop's version line; this GL's own header takes its place.
    std::string_view body = source;
    constexpr std::string_view Desktop = "#version 330 core\n";
    if (body.starts_with(Desktop)) body.remove_prefix(Desktop.size());
    // The version directive must precede the defines, so the header goes first. Cutting only the
    // front of the body leaves its terminating zero in place, which the null lengths below rely
    // on.
    const char* parts[] = {GlProfile::ShaderHeader, defines, body.data()};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("shader {} ({}) does not compile: {}", name,
                                             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data()));
    }
    return shader;
}
} // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                     const char* defines) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, defines);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines);
    } catch (...) {
        // Nothing owns the vertex shader yet, and a constructor that throws never gets its
        // destructor run.
        glDeleteShader(vs);
        throw;
    }
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // GL keeps an attached shader until its program goes, so this is no early release.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        glGetProgramInfoLog(id, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteProgram(id);
        throw std::runtime_error(fmt::format("shader {} does not link: {}", name, log.data()));
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(id);
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    GLint location = glGetUniformLocation(id, name);
    // A -1 is stored too, so a missing name is also asked for once.
    uniforms.emplace(name, location);
    return location;
}

} // namespace Orvane::Platform
