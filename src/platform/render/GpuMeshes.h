#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"

#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <unordered_map>

namespace Orvane::Platform {

// The meshes on the graphics card, uploaded on first use and again when a name is registered anew.
class GpuMeshes {
public:
    struct Entry {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
        // Every edge joins two triangles: no face can be seen from behind, so back faces may be culled.
        bool closed = false;
        std::weak_ptr<const Mesh> source;
    };

    GpuMeshes() = default;
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    // Null (with one error line per name) when no mesh has that name.
    const Entry* Get(const std::string& name);
    // Points the mesh's instance inputs at `offset` bytes into `buffer`, which holds RenderInstances.
    static void BindInstances(const Entry& entry, GLuint buffer, size_t offset);
    static void Draw(const Entry& entry, GLsizei instances);

private:
    void Upload(Entry& entry, const Mesh& mesh);
    std::unordered_map<std::string, Entry> entries;
    std::unordered_map<std::string, bool> reportedMissing;
};

} // namespace Orvane::Platform
