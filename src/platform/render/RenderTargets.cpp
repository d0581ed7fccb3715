/*
 * Makes and frees the framebuffers drawn into besides the window: one with colour, depth and
 * stencil, one with depth alone for shadows. Ensure can be called every frame, as it returns early
 * while the size is unchanged and otherwise deletes and builds anew. A non-zero `buffer` marks a
 * target as existing. Making or freeing one needs the GL context to be current.
 */
#include "platform/render/RenderTargets.h"

#include "platform/base/Log.h"

namespace Orvane::Platform {

void ColorTarget::Ensure(glm::ivec2 wanted, bool linear) {
    // `linear` takes effect only when the texture is made, not on a call with the same size.
    if (buffer && wanted == size) return;
    Delete();
    size = wanted;
    glGenFramebuffers(1, &buffer);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    // The default minifying filter expects mipmaps, which this texture lacks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, buffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("The frame target of {}x{} is incomplete", size.x, size.y);
}

void ColorTarget::Delete() {
    // The destructor also comes here for targets never made, which then make no GL calls.
    if (!buffer) return;
    glDeleteFramebuffers(1, &buffer);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
    buffer = color = depth = 0;
    size = glm::ivec2(0);
}

void ShadowTarget::Ensure(int wanted) {
    if (buffer && wanted == side) return;
    Delete();
    side = wanted;
    glGenFramebuffers(1, &buffer);
    glGenTextures(1, &map);
    glBindTexture(GL_TEXTURE_2D, map);
    // Copying depth between framebuffers needs equal formats, so the cached and the frame's shadow
    // maps must share this one.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, side, side, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling compares instead of returning depth: it passes where the reference is no deeper
    // than the stored value.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, buffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map, 0);
    // There is no colour attachment, so drawing and reading colour are both switched off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowTarget::Delete() {
    if (!buffer) return;
    glDeleteFramebuffers(1, &buffer);
    glDeleteTextures(1, &map);
    buffer = map = 0;
    side = 0;
}

} // namespace Orvane::Platform
