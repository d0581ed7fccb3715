/*
 * Mirrors Texture2D objects as GL textures, keyed by the object's address. Get uploads when the
 * version differs from the one last sent and otherwise returns the stored id. Entries hold weak
 * references, so they don't keep a texture alive; Collect drops those whose texture has gone.
 */
#include "platform/render/GpuTextures.h"

namespace Orvane::Platform {

GpuTextures::GpuTextures() {
    const uint8_t texel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    // GL's default minifying filter wants mipmaps, and without them this one-level texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextures::~GpuTextures() {
    for (auto& [key, e] : entries)
        glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white);
}

GLuint GpuTextures::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return white;
    Entry& e = entries[texture.get()];
    if (e.id && e.source.lock() != texture) {
        // Another texture now lives at the address of one that has gone.
        glDeleteTextures(1, &e.id);
        e = {};
    }
    // The id is kept when only the version differs, so the new pixels go into the same GL texture.
    if (e.id && e.version == texture->Version()) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    e.source = texture;
    e.version = texture->Version();
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->Pixels().data());
    bool mipmaps = texture->filterMode == FilterMode::Trilinear;
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    GLint mag = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Magnifying has no mipmap modes, so Trilinear pairs GL_LINEAR with GL_LINEAR_MIPMAP_LINEAR,
    // while Point uses GL_NEAREST for both.
    GLint min = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLint wrap = texture->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return e.id;
}

void GpuTextures::Collect() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            // erase returns the following entry, so the loop advances here without touching the
            // removed one.
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Orvane::Platform
