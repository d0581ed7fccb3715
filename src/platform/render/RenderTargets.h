#pragma once

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

namespace Orvane::Platform {

// A colour texture with a depth and stencil buffer to draw into, made again when its size changes.
class ColorTarget {
public:
    ColorTarget() = default;
    ~ColorTarget() { Delete(); }
    ColorTarget(const ColorTarget&) = delete;
    ColorTarget& operator=(const ColorTarget&) = delete;

    // `linear` filters the colour when it is stretched onto a larger target.
    void Ensure(glm::ivec2 size, bool linear);
    void Delete();
    bool Ready() const { return buffer != 0; }
    GLuint Buffer() const { return buffer; }
    GLuint Texture() const { return color; }
    glm::ivec2 Size() const { return size; }

private:
    GLuint buffer = 0, color = 0, depth = 0;
    glm::ivec2 size{0};
};

// The depth texture the light's view is drawn into, compared against when shading.
class ShadowTarget {
public:
    ShadowTarget() = default;
    ~ShadowTarget() { Delete(); }
    ShadowTarget(const ShadowTarget&) = delete;
    ShadowTarget& operator=(const ShadowTarget&) = delete;

    void Ensure(int side);
    void Delete();
    GLuint Buffer() const { return buffer; }
    GLuint Texture() const { return map; }
    int Side() const { return side; }

private:
    GLuint buffer = 0, map = 0;
    int side = 0;
};

} // namespace Orvane::Platform
