#pragma once

#include "platform/render/Texture2D.h"

#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

namespace Orvane::Platform {

// Textures on the graphics card, uploaded when first drawn and again after each Apply.
class GpuTextures {
public:
    GpuTextures();
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // The card's texture for this one, uploaded if it changed; a white texel for none.
    GLuint Get(const std::shared_ptr<Texture2D>& texture);
    // Frees the textures whose owners have gone.
    void Collect();

private:
    struct Entry {
        GLuint id = 0;
        uint64_t version = 0;
        std::weak_ptr<Texture2D> source;
    };
    std::unordered_map<const Texture2D*, Entry> entries;
    GLuint white = 0;
};

} // namespace Orvane::Platform
