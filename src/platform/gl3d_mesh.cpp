/*
 * Copies a decoded model into GL objects and takes them down again. gl3d_upload fills a vertex and
 * an index buffer, records their layout in a vertex array, then makes one texture per slot through
 * upload_texture. The caller owns the returned GpuModel until it hands it to gl3d_release.
 */
#include "platform/gl3d_mesh.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/gl_textures.h"
#include "platform/image_decode.h"
#include "platform/kit_state.h"

namespace kit {

namespace {

uint32_t upload_texture(const TextureSource& source) {
    DecodedImage image;
    // An empty or undecodable image gives 0, which texture_of later takes as a cue to use plain
    // white.
    if (source.encoded.empty() || !decode_image(source.encoded, &image)) return 0;
    uint32_t texture = gl_texture_from_rgba(image.rgba.data(), image.width, image.height);
    // Painted textures are seen small and slanted; palettes are sampled at swatch centres.
    if (!source.nearest) glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

}  // namespace

GpuModel* gl3d_upload(const ModelData& data) {
    if (data.vertices.empty() || data.indices.empty()) return nullptr;
    auto* gpu = new GpuModel;
    glGenVertexArrays(1, &gpu->vao);
    glGenBuffers(1, &gpu->vbo);
    glGenBuffers(1, &gpu->ibo);
    // Bound before the buffers, because the vertex array records the index buffer binding and the
    // attribute pointers set while it is bound.
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, joints)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, weights)));
    glBindVertexArray(0);
    for (const TextureSource& t : data.textures) {
        // A failed image still takes its place, so slot numbers index textures and nearest alike.
        gpu->textures.push_back(upload_texture(t));
        gpu->nearest.push_back(t.nearest ? 1 : 0);
    }
    return gpu;
}

void gl3d_release(GpuModel* gpu) {
    if (!gpu) return;
    // The window may already be gone at exit; then the context took the objects with it.
    if (video_on()) {
        glDeleteVertexArrays(1, &gpu->vao);
        glDeleteBuffers(1, &gpu->vbo);
        glDeleteBuffers(1, &gpu->ibo);
        for (uint32_t& t : gpu->textures) gl_delete_texture(&t);
    }
    delete gpu;
}

}  // namespace kit
