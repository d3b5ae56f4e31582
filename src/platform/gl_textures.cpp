#include "platform/gl_textures.h"

#include <epoxy/gl.h>

namespace kit {

// Null pixels allocate the storage with undefined content; gl_create_target relies on this and
// clears it afterwards. The new texture stays bound to the active unit.
uint32_t gl_texture_from_rgba(const uint8_t* pixels, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Sampler objects choose the filtering per draw; these only matter to code without one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void gl_delete_texture(uint32_t* texture) {
    if (*texture) glDeleteTextures(1, texture);
    *texture = 0;
}

bool gl_create_target(int width, int height, GlTarget* out) {
    *out = GlTarget{};
    out->texture = gl_texture_from_rgba(nullptr, width, height);
    glGenRenderbuffers(1, &out->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, out->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &out->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, out->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, out->texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, out->depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenFramebuffers(1, &out->colour_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, out->colour_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, out->texture, 0);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, out->framebuffer);
    if (!complete) {
        gl_delete_target(out);
        return false;
    }
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

void gl_delete_target(GlTarget* target) {
    if (target->framebuffer) glDeleteFramebuffers(1, &target->framebuffer);
    if (target->colour_framebuffer) glDeleteFramebuffers(1, &target->colour_framebuffer);
    if (target->depth) glDeleteRenderbuffers(1, &target->depth);
    gl_delete_texture(&target->texture);
    *target = GlTarget{};
}

}  // namespace kit
