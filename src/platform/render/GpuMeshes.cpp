/*
 * Keeps one vertex array with its buffers for each mesh name and draws it instanced. Get finds the
 * mesh by name, uploads it when the card's copy came from another mesh object, and returns the
 * entry. The caller then passes that entry to BindInstances and Draw, in that order, since Draw
 * uses whichever vertex array is bound. The destructor deletes GL objects, so the context must
 * still be current then.
 */
#include "platform/render/GpuMeshes.h"

#include "platform/base/Log.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <tuple>
#include <vector>

namespace Orvane::Platform {

namespace {
// The vertex layout on the card: the mesh's vertex plus a normal averaged over every vertex at
// the same place, so that outlines pushed out along it stay closed at hard edges.
struct GpuVertex {
    glm::vec3 position, normal;
    glm::vec2 uv;
    glm::vec3 smoothNormal;
};

std::vector<GpuVertex> WithSmoothNormals(const Mesh& mesh) {
    // Rounds to a grid of 1/10000 unit so that tiny float differences share a key: x = 0.50001 and
    // x = 0.5 both give 5000.
    auto key = [](const glm::vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    std::map<std::tuple<long, long, long>, glm::vec3> sums;
    for (const auto& v : mesh.vertices)
        sums[key(v.position)] += v.normal;
    std::vector<GpuVertex> out;
    out.reserve(mesh.vertices.size());
    for (const auto& v : mesh.vertices) {
        glm::vec3 s = sums[key(v.position)];
        // Opposite normals at one place, as on a two-sided sheet, cancel to about zero, which
        // cannot be normalized; the vertex's own normal serves instead.
        out.push_back({v.position, v.normal, v.uv, glm::dot(s, s) > 1e-8f ? glm::normalize(s) : v.normal});
    }
    return out;
}

// Edges by the places of their ends (so that faces meeting at split vertices count as joined),
// each counted once a way; a closed surface has every edge once in each direction.
bool Closed(const Mesh& mesh) {
    using Place = std::tuple<long, long, long>;
    auto place = [&](uint32_t i) {
        const glm::vec3& p = mesh.vertices[i].position;
        return Place(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    std::map<std::pair<Place, Place>, int> edges;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            Place a = place(mesh.indices[t + static_cast<size_t>(k)]),
                  b = place(mesh.indices[t + static_cast<size_t>((k + 1) % 3)]);
            // An edge whose ends round to the same place has no direction to match, so it is left
            // out.
            if (a == b) continue;
            ++edges[{a, b}];
        }
    if (edges.empty()) return false;
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        // Neighbours with the same winding walk their shared edge in opposite directions. A lone
        // quad's rim edge A to B has no B to A, so the quad counts as open.
        if (back == edges.end() || back->second != count) return false;
    }
    return true;
}
} // namespace

GpuMeshes::~GpuMeshes() {
    for (auto& [name, e] : entries) {
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vertexBuffer);
        glDeleteBuffers(1, &e.indexBuffer);
    }
}

const GpuMeshes::Entry* GpuMeshes::Get(const std::string& name) {
    auto mesh = Mesh::Find(name);
    if (!mesh) {
        if (!reportedMissing[name]) Log::Error("No mesh named \"{}\" to draw", name);
        reportedMissing[name] = true;
        return nullptr;
    }
    // A new entry has an empty source, which never equals the mesh found above, so first use
    // uploads as well. References into an unordered_map survive rehashing, so the returned pointer
    // stays good as more names are added.
    Entry& entry = entries[name];
    // Registering a name again replaces its mesh: upload the new one.
    if (entry.source.lock() != mesh) {
        entry.source = mesh;
        Upload(entry, *mesh);
    }
    return &entry;
}

void GpuMeshes::Upload(Entry& e, const Mesh& mesh) {
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vertexBuffer);
        glGenBuffers(1, &e.indexBuffer);
    }
    auto vertices = WithSmoothNormals(mesh);
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is recorded in the bound vertex array, so this must come after
    // binding it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    auto attribute = [](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(GpuVertex, position));
    attribute(1, 3, offsetof(GpuVertex, normal));
    attribute(2, 2, offsetof(GpuVertex, uv));
    attribute(3, 3, offsetof(GpuVertex, smoothNormal));
    // Locations 4 to 8 advance once per instance instead of once per vertex. Their pointers are
    // left to BindInstances, because the instance buffer and offset can differ from draw to draw.
    for (GLuint location = 4; location <= 8; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    e.indexCount = static_cast<GLsizei>(mesh.indices.size());
    e.closed = Closed(mesh);
}

// Reads the first 64 bytes of each RenderInstance as four vec4 columns for locations 4 to 7,
// column 2 starting 32 bytes in, then its color for location 8. The pointers are stored in the
// mesh's vertex array and last until the next call for that mesh. The vertex array is left bound
// for Draw.
void GpuMeshes::BindInstances(const Entry& e, GLuint buffer, size_t offset) {
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(RenderInstance),
                              reinterpret_cast<const void*>(offset + column * 4 * sizeof(float)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(RenderInstance),
                          reinterpret_cast<const void*>(offset + offsetof(RenderInstance, color)));
}

void GpuMeshes::Draw(const Entry& e, GLsizei instances) {
    glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr, instances);
}

} // namespace Orvane::Platform
