/*
 * Builds simple shapes as indexed triangles and keeps meshes by name in one library shared by the
 * process. Find looks in the library first and, for a built-in name not yet there, makes the
 * shape, stores it and returns it; Register puts a caller's mesh under a name. The shape makers
 * lay down vertices first and then join them through AddTriangle, which settles the winding from
 * the normals, so they need not care about corner order. Detailed picks the name of a coarser
 * round shape for small sizes on screen, which Find can then build.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <mutex>
#include <string>

namespace Orvane::Platform {

namespace {
// The mutex guards the map alone. The meshes are const once stored, so holders of a pointer can
// read them without it.
struct Library {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes;
};
Library& Meshes() {
    static Library library;
    return library;
}

// The coarser round shapes, by segments round; half as many rings over the half turn from pole to
// pole keep the same steps both ways.
constexpr int Coarser[] = {8, 12, 16};
constexpr int RingsFor(int segments) {
    return segments / 2;
}

// Sets `known` to false and returns an empty mesh for a name it cannot build. The count after '#'
// must match a listed one exactly: "Sphere#12" gives 12 segments and 6 rings, while "Sphere#10"
// and "Cube#8" fall through to the plain names, match none and end up unknown.
Mesh Builtin(std::string_view name, bool& known) {
    known = true;
    if (const size_t hash = name.find('#'); hash != std::string_view::npos) {
        const std::string_view shape = name.substr(0, hash), count = name.substr(hash + 1);
        for (int segments : Coarser) {
            if (count != std::to_string(segments)) continue;
            if (shape == "Sphere") return Mesh::Sphere(segments, RingsFor(segments));
            if (shape == "Capsule") return Mesh::Capsule(segments, RingsFor(segments));
            if (shape == "Cylinder") return Mesh::Cylinder(segments);
        }
    }
    if (name == "Cube") return Mesh::Cube();
    if (name == "BevelledCube") return Mesh::BevelledCube();
    if (name == "Sphere") return Mesh::Sphere();
    if (name == "Capsule") return Mesh::Capsule();
    if (name == "Cylinder") return Mesh::Cylinder();
    if (name == "Plane") return Mesh::Plane();
    if (name == "Quad") return Mesh::Quad();
    known = false;
    return {};
}

// The axes of a face: its normal and two directions across it.
struct Face {
    glm::vec3 n, u, v;
};
// In each row u × v points against n, so AddTriangle reverses the triangles of these quads.
// BevelledCube relies on the order of the rows, because face f owns vertices 4f to 4f + 3.
constexpr Face Faces[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};
} // namespace

// The middle and the half size along each axis: a cube from -0.5 to 0.5 gives 0 and 0.5. A mesh
// without vertices gives a default Bounds, as there is no first vertex to start from.
Bounds Mesh::GetBounds() const {
    if (vertices.empty()) return {};
    glm::vec3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Returns the new vertex's index for use in AddTriangle. The normal may have any length but zero,
// which cannot be normalised.
uint32_t Mesh::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    vertices.push_back({position, glm::normalize(normal), uv});
    return static_cast<uint32_t>(vertices.size() - 1);
}

// The three indices must already exist, and their normals must be set, since they decide which
// side is the front.
void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 &pa = vertices[a].position, &pb = vertices[b].position, &pc = vertices[c].position;
    // As long as twice the triangle's area, and pointing to the side from which a, b, c run
    // counterclockwise.
    glm::vec3 area = glm::cross(pb - pa, pc - pa);
    // Rows that meet at a pole give triangles without area: nothing to draw.
    if (glm::dot(area, area) < 1e-12f) return;
    glm::vec3 normal = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    // Swapping two corners turns the triangle round so that its front agrees with the summed
    // vertex normals.
    if (glm::dot(area, normal) < 0.f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// The corners must go round the outline, since the quad is split along the diagonal from corner 0
// to corner 2. It gets four vertices of its own, so neighbouring quads keep separate normals and a
// hard edge.
void Mesh::AddQuad(const glm::vec3 (&corners)[4], const glm::vec3& normal) {
    static constexpr glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    uint32_t first = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i)
        AddVertex(corners[i], normal, uvs[i]);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

// `rows` and `columns` count the gaps, not the vertices: the grid from `first` must hold (rows +
// 1) × (columns + 1) vertices, row by row. With 8 columns the stride is 9, so the cell at row 1,
// column 2 joins first + 11, 12, 20 and 21.
void Mesh::StitchRows(uint32_t first, int rows, int columns) {
    uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
            AddTriangle(i, i + stride, i + 1);
            AddTriangle(i + 1, i + stride, i + stride + 1);
        }
}

Mesh Mesh::Cube() {
    Mesh mesh;
    for (const Face& f : Faces) {
        glm::vec3 c = f.n * 0.5f;
        mesh.AddQuad({c - 0.5f * f.u - 0.5f * f.v, c + 0.5f * f.u - 0.5f * f.v, c + 0.5f * f.u + 0.5f * f.v,
                      c - 0.5f * f.u + 0.5f * f.v},
                     f.n);
    }
    return mesh;
}

Mesh Mesh::BevelledCube(float bevel) {
    Mesh mesh;
    // Half the side of a shrunken face: a bevel of 0.1 gives 0.4. The upper limit keeps h at 0.01
    // or more, because the corner searches below tell corners apart by the sign of their
    // coordinates. With a bevel of 0 the chamfers have no area and AddTriangle drops them.
    float h = 0.5f - std::clamp(bevel, 0.f, 0.49f);
    // The six faces, shrunk by the bevel. Their 24 corners are all the vertices there are: the
    // chamfers between them reuse them, so a block costs no more vertices than a plain cube and
    // its edges shade smoothly from one face's normal to the other's, like worn stone.
    for (const Face& f : Faces) {
        glm::vec3 c = f.n * 0.5f;
        mesh.AddQuad(
            {c - h * f.u - h * f.v, c + h * f.u - h * f.v, c + h * f.u + h * f.v, c - h * f.u + h * f.v},
            f.n);
    }
    // Finds the two corners of a face that lie nearest the neighbour facing `towards`. With h =
    // 0.4 the corners of a face measure 0.4 or -0.4 in that direction, and the small margin
    // absorbs rounding.
    auto cornersOf = [&](int face, const glm::vec3& towards) {
        std::vector<uint32_t> found;
        for (uint32_t i = 0; i < 4; ++i) {
            uint32_t v = static_cast<uint32_t>(face) * 4 + i;
            if (glm::dot(mesh.vertices[v].position, towards) > h - 1e-4f) found.push_back(v);
        }
        return found;
    };
    // A chamfer along each edge where two faces meet, corners ordered along the edge.
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) {
            // Opposite faces share no edge. Of the 15 pairs this drops 3 and leaves the cube's 12
            // edges.
            if (std::abs(glm::dot(Faces[a].n, Faces[b].n)) > 0.5f) continue;
            auto onA = cornersOf(a, Faces[b].n), onB = cornersOf(b, Faces[a].n);
            glm::vec3 along = glm::cross(Faces[a].n, Faces[b].n);
            auto byAlong = [&](uint32_t x, uint32_t y) {
                return glm::dot(mesh.vertices[x].position, along) <
                       glm::dot(mesh.vertices[y].position, along);
            };
            // Sorting both pairs along the same direction puts onA[0] beside onB[0], so the two
            // triangles form a strip that does not cross itself.
            std::sort(onA.begin(), onA.end(), byAlong);
            std::sort(onB.begin(), onB.end(), byAlong);
            mesh.AddTriangle(onA[0], onA[1], onB[1]);
            mesh.AddTriangle(onA[0], onB[1], onB[0]);
        }
    // A triangle at each corner, between the three faces that meet there.
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) {
                glm::vec3 corner(sx, sy, sz);
                // Filled exactly: three faces look towards a corner, and each has one vertex whose
                // signs all match it.
                uint32_t picked[3];
                int n = 0;
                for (int f = 0; f < 6; ++f)
                    if (glm::dot(Faces[f].n, corner) > 0.5f)
                        for (uint32_t i = 0; i < 4; ++i) {
                            uint32_t v = static_cast<uint32_t>(f) * 4 + i;
                            glm::vec3 p = mesh.vertices[v].position;
                            if (p.x * sx > 0.f && p.y * sy > 0.f && p.z * sz > 0.f) picked[n++] = v;
                        }
                mesh.AddTriangle(picked[0], picked[1], picked[2]);
            }
    return mesh;
}

// Rows run from the top pole to the bottom one. The last column repeats the first one's place with
// u = 1 instead of 0, so the texture does not run backwards across the seam; each pole is likewise
// a whole row of vertices.
Mesh Mesh::Sphere(int segments, int rings) {
    Mesh mesh;
    for (int r = 0; r <= rings; ++r) {
        float polar = Mathf::Pi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            float azimuth = 2.f * Mathf::Pi * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                        std::sin(polar) * std::sin(azimuth));
            mesh.AddVertex(n * 0.5f, n,
                           {static_cast<float>(s) / static_cast<float>(segments),
                            1.f - static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    mesh.StitchRows(0, rings, segments);
    return mesh;
}

Mesh Mesh::Capsule(int segments, int rings) {
    Mesh mesh;
    // An odd ring count is rounded down to an even one, so that a row falls on the equator.
    int half = std::max(1, rings / 2);
    // Two hemispheres; the equator row appears in both, so the band between them is the body.
    for (int r = 0; r <= 2 * half + 1; ++r) {
        bool top = r <= half;
        // With half = 2 the rows use k = 0, 1, 2, 2, 3, 4. The two equator rows differ only in
        // lift, which leaves a body 1 high and a capsule reaching from y = -1 to 1.
        int k = top ? r : r - 1;
        float polar = Mathf::Pi * static_cast<float>(k) / static_cast<float>(2 * half);
        float lift = top ? 0.5f : -0.5f;
        for (int s = 0; s <= segments; ++s) {
            float azimuth = 2.f * Mathf::Pi * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                        std::sin(polar) * std::sin(azimuth));
            glm::vec3 p = n * 0.5f + glm::vec3(0.f, lift, 0.f);
            mesh.AddVertex(p, n, {static_cast<float>(s) / static_cast<float>(segments), (p.y + 1.f) * 0.5f});
        }
    }
    mesh.StitchRows(0, 2 * half + 1, segments);
    return mesh;
}

Mesh Mesh::Cylinder(int segments) {
    Mesh mesh;
    auto ring = [&](int s) {
        float a = 2.f * Mathf::Pi * static_cast<float>(s) / static_cast<float>(segments);
        return glm::vec3(std::cos(a), 0.f, std::sin(a));
    };
    for (float y : {1.f, -1.f})
        for (int s = 0; s <= segments; ++s)
            mesh.AddVertex(ring(s) * 0.5f + glm::vec3(0.f, y, 0.f), ring(s),
                           {static_cast<float>(s) / static_cast<float>(segments), (y + 1.f) * 0.5f});
    // Must count from vertex 0, where the two side rows were laid; the caps below add their own
    // rim vertices, so the rim shades as a hard edge.
    mesh.StitchRows(0, 1, segments);
    for (float y : {1.f, -1.f}) {
        glm::vec3 n(0.f, y, 0.f);
        uint32_t centre = mesh.AddVertex(n, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            glm::vec3 d = ring(s);
            mesh.AddVertex(d * 0.5f + n, n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
        }
        for (int s = 0; s < segments; ++s)
            mesh.AddTriangle(centre, centre + 1 + static_cast<uint32_t>(s),
                             centre + 2 + static_cast<uint32_t>(s));
    }
    return mesh;
}

// A square 10 units a side around the origin, facing up, with the texture spread once across it.
Mesh Mesh::Plane(int segments) {
    Mesh mesh;
    for (int z = 0; z <= segments; ++z)
        for (int x = 0; x <= segments; ++x) {
            glm::vec2 t(static_cast<float>(x) / static_cast<float>(segments),
                        static_cast<float>(z) / static_cast<float>(segments));
            mesh.AddVertex({(t.x - 0.5f) * 10.f, 0.f, (t.y - 0.5f) * 10.f}, {0.f, 1.f, 0.f}, t);
        }
    mesh.StitchRows(0, segments, segments);
    return mesh;
}

// Faces -Z: the corners as listed run counterclockwise seen from +Z, so AddTriangle reverses both
// triangles.
Mesh Mesh::Quad() {
    Mesh mesh;
    mesh.AddQuad({{-0.5f, -0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {-0.5f, 0.5f, 0.f}},
                 {0.f, 0.f, -1.f});
    return mesh;
}

// May return a reference to `name` itself, so the argument must outlive the use of the result.
const std::string& Mesh::Detailed(const std::string& name, float pixels) {
    static const std::string names[3][3] = {{"Sphere#8", "Sphere#12", "Sphere#16"},
                                            {"Capsule#8", "Capsule#12", "Capsule#16"},
                                            {"Cylinder#8", "Cylinder#12", "Cylinder#16"}};
    const int shape = name == "Sphere" ? 0 : name == "Capsule" ? 1 : name == "Cylinder" ? 2 : -1;
    // Written as a negation so that NaN, like zero and negative sizes, also keeps the full shape.
    if (shape < 0 || !(pixels > 0.f)) return name;
    // The middle of a patch between two rings and two meridians sinks below the round surface by
    // r (1 − cos(half a meridian step) cos(half a ring step)); the full shapes sink a little too.
    auto sag = [](int segments, int rings) {
        return 1.f - std::cos(Mathf::Pi / static_cast<float>(segments)) *
                         std::cos(Mathf::Pi / static_cast<float>(2 * rings));
    };
    // The coarsest shape that sinks at most half a pixel further than the full one wins. That
    // extra sag is about 0.133, 0.054 and 0.025 of `pixels`, so 8 segments serve up to about 3.7,
    // 12 up to 9.3 and 16 up to 20.2; beyond that the full name is returned.
    const float full = sag(24, 16);
    for (int i = 0; i < 3; ++i)
        if (pixels * (sag(Coarser[i], RingsFor(Coarser[i])) - full) <= 0.5f) return names[shape][i];
    return name;
}

std::shared_ptr<const Mesh> Mesh::Find(std::string_view name) {
    Library& library = Meshes();
    // Held while the shape is built, so two threads asking for the same new name get one mesh.
    // Nothing called under it may come back to Find or Register, as the mutex is not recursive.
    std::lock_guard lock(library.mutex);
    if (auto it = library.meshes.find(name); it != library.meshes.end()) return it->second;
    bool known = false;
    Mesh mesh = Builtin(name, known);
    // A miss is not remembered, so a name registered later will be found.
    if (!known) return nullptr;
    auto made = std::make_shared<const Mesh>(std::move(mesh));
    library.meshes.emplace(std::string(name), made);
    return made;
}

// Replaces what the name held, a built-in shape included. A new object is made each time, so those
// still holding the old pointer keep the old mesh unchanged.
void Mesh::Register(std::string name, Mesh mesh) {
    Library& library = Meshes();
    std::lock_guard lock(library.mutex);
    library.meshes[std::move(name)] = std::make_shared<const Mesh>(std::move(mesh));
}

} // namespace Orvane::Platform
