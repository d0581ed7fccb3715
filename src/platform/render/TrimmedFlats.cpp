/*
 * Cuts a flat textured mesh into tiles that hold only the texel cells where the texture can show.
 * For() keeps one entry per mesh and material and calls Make() when the mesh, the texture, its
 * version or the texture transform differs from last time. Make() first checks that the texture
 * fits the mesh squarely, then works out which cells show and registers a new mesh for each tile
 * whose cells changed. The cells remembered in the entry are what lets a small texture change
 * leave the other tiles alone.
 */
#include "platform/render/TrimmedFlats.h"

#include "platform/render/FlatMesh.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace Orvane::Platform {

namespace {
int NextId() {
    static int id = 0;
    return ++id;
}
} // namespace

const TrimmedFlats::Tiles* TrimmedFlats::For(const std::string& meshName, const Material& material) {
    const std::shared_ptr<Texture2D>& texture = material.mainTexture;
    // Mipmaps mix texels from far around, and a repeating texture its far edge into this one.
    if (!texture || texture->filterMode == FilterMode::Trilinear ||
        texture->wrapMode != TextureWrapMode::Clamp)
        return nullptr;
    // The member string is reused to spare an allocation per call. The line break keeps the pairs
    // "ab" + "c" and "a" + "bc" apart.
    key.assign(meshName);
    key.push_back('\n');
    key.append(material.name);
    Entry& e = entries[key];
    auto mesh = Mesh::Find(meshName);
    if (!mesh) return nullptr;
    if (e.id == 0) e.id = NextId();
    const glm::vec4 uvTransform(material.textureScale, material.textureOffset);
    // The weak pointers keep neither object alive. One that has been freed locks to null and
    // counts as changed, even if a new object were to get its old address.
    if (e.source.lock() != mesh || e.texture.lock() != texture || e.version != texture->Version() ||
        e.uvTransform != uvTransform) {
        // A new version alone keeps the tiles, so Make() can compare cells. With another mesh,
        // texture or transform the same cells could lie elsewhere, so everything is forgotten.
        if (e.source.lock() != mesh || e.texture.lock() != texture || e.uvTransform != uvTransform) {
            e.tiles.clear();
            e.shown.clear();
        }
        // Stored before Make(), so that a mesh found unusable is not examined again until
        // something changes.
        e.source = mesh;
        e.texture = texture;
        e.version = texture->Version();
        e.uvTransform = uvTransform;
        Make(e, *mesh, *texture, material.textureScale, material.textureOffset);
    }
    // The pointer stays good when other entries are added, since an unordered_map does not move
    // its elements; a later call for the same pair may change the tiles behind it.
    return e.usable ? &e.tiles : nullptr;
}

void TrimmedFlats::Make(Entry& e, const Mesh& mesh, const Texture2D& texture, glm::vec2 uvScale,
                        glm::vec2 uvOffset) {
    e.usable = false;
    const FlatMesh f = FlatMesh::Of(mesh);
    if (!f.usable || uvScale.x == 0.f || uvScale.y == 0.f) return;
    // The texture must lie square on the plane and cover the mesh exactly, so that its cells are
    // rectangles of the mesh and nothing of the mesh lies outside them.
    constexpr float Near = 1e-4f;
    // Each plane axis may move only its own texture coordinate. A texture turned by a quarter
    // fails here too.
    if (std::abs(f.toUv[0][1]) > Near * std::abs(f.toUv[0][0]) ||
        std::abs(f.toUv[1][0]) > Near * std::abs(f.toUv[1][1]))
        return;
    // Taking the minimum and maximum lets a mirrored texture pass: corners at (1, 0) and (0, 1)
    // still span 0..1.
    const glm::vec2 a = f.UvAt(f.lo) * uvScale + uvOffset, b = f.UvAt(f.hi) * uvScale + uvOffset;
    if (glm::distance(glm::min(a, b), glm::vec2(0.f)) > Near ||
        glm::distance(glm::max(a, b), glm::vec2(1.f)) > Near)
        return;
    const int width = texture.Width(), height = texture.Height();
    if (width <= 0 || height <= 0) return;
    e.usable = true;
    // Rounded up: 40 texels make (40 + 15) / 16 = 3 tiles, the last 8 wide.
    const int across = (width + TileTexels - 1) / TileTexels, down = (height + TileTexels - 1) / TileTexels;
    const size_t count = static_cast<size_t>(across) * static_cast<size_t>(down);
    if (e.tiles.size() != count) {
        e.tiles.assign(count, {});
        e.shown.assign(count, {});
    }

    // A cell paints something when a texel its filtering reads is not clear: bilinear filtering
    // reads the neighbours up to one texel away (the edges repeat), point filtering its own.
    const auto& pixels = texture.Pixels();
    auto clear = [&](int x, int y) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                      3] == 0;
    };
    // With bilinear filtering a single visible texel at (15, 15) makes cells 14 to 16 show both
    // ways, so it touches four tiles.
    const int reach = texture.filterMode == FilterMode::Point ? 0 : 1;
    auto shows = [&](int x, int y) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (!clear(x + dx, y + dy)) return true;
        return false;
    };

    // A corner of the texel grid on the mesh, computed the same way for every tile that shares it,
    // so that neighbouring tiles meet without a gap.
    const glm::mat2 toPlane = glm::inverse(f.toUv);
    const glm::vec3 normal = mesh.vertices.empty() ? glm::vec3(0.f, 1.f, 0.f) : mesh.vertices[0].normal;
    auto corner = [&](int x, int y, glm::vec2& uv) {
        const glm::vec2 texel(static_cast<float>(x) / static_cast<float>(width),
                              static_cast<float>(y) / static_cast<float>(height));
        // Undoes the material's scale and offset, because drawing applies them again to the stored
        // coordinate. With scale -1 and offset 1, texel edge 0 comes from mesh coordinate 1.
        uv = (texel - uvOffset) / uvScale;
        const glm::vec2 onPlane = f.origin + toPlane * (uv - f.uvOrigin);
        glm::vec3 p(0.f);
        p[f.axis] = f.level;
        p[f.u] = onPlane.x;
        p[f.v] = onPlane.y;
        return p;
    };
    // The winding of the mesh's own triangles, kept so that the same side faces the camera.
    auto turn = [&](const glm::vec3& p, const glm::vec3& q, const glm::vec3& r) {
        const glm::vec2 e1(q[f.u] - p[f.u], q[f.v] - p[f.v]), e2(r[f.u] - p[f.u], r[f.v] - p[f.v]);
        return e1.x * e2.y - e1.y * e2.x;
    };
    // The first triangle speaks for the whole mesh, which is taken to be wound one way.
    const float meshTurn =
        turn(mesh.vertices[mesh.indices[0]].position, mesh.vertices[mesh.indices[1]].position,
             mesh.vertices[mesh.indices[2]].position);
    glm::vec2 uv0, uv1, uv2;
    // The signs differ when the texture is mirrored on the plane or the mesh faces the other way.
    const bool flip =
        (turn(corner(0, 0, uv0), corner(1, 0, uv1), corner(1, 1, uv2)) > 0.f) != (meshTurn > 0.f);

    for (int ty = 0; ty < down; ++ty)
        for (int tx = 0; tx < across; ++tx) {
            const size_t t = static_cast<size_t>(ty) * static_cast<size_t>(across) + static_cast<size_t>(tx);
            const int x0 = tx * TileTexels, y0 = ty * TileTexels;
            const int x1 = std::min(width, x0 + TileTexels), y1 = std::min(height, y0 + TileTexels);
            std::vector<bool> drawn;
            drawn.reserve(static_cast<size_t>((x1 - x0) * (y1 - y0)));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    drawn.push_back(shows(x, y));
            Tile& tile = e.tiles[t];
            glm::vec2 uv;
            const glm::vec3 lo = corner(x0, y0, uv), hi = corner(x1, y1, uv);
            // Set before the unchanged tiles are skipped. The abs is for mirrored textures, where
            // hi lies below lo.
            tile.box = {(lo + hi) * 0.5f, glm::abs(hi - lo) * 0.5f};
            // After a reset the remembered list is empty and so differs from the new one, which
            // makes each tile get built once.
            if (drawn == e.shown[t]) continue;
            e.shown[t] = drawn;
            Mesh made;
            // Each used grid corner once.
            const int side = x1 - x0 + 1;
            // UINT32_MAX marks a corner not used yet. A full tile needs at most 17 * 17 = 289
            // vertices, instead of 1024 with four per cell.
            std::vector<uint32_t> at(static_cast<size_t>(side * (y1 - y0 + 1)), UINT32_MAX);
            auto vertex = [&](int x, int y) {
                uint32_t& i = at[static_cast<size_t>((y - y0) * side + (x - x0))];
                if (i == UINT32_MAX) {
                    glm::vec2 cornerUv;
                    const glm::vec3 p = corner(x, y, cornerUv);
                    i = static_cast<uint32_t>(made.vertices.size());
                    made.vertices.push_back({p, normal, cornerUv});
                }
                return i;
            };
            // Counts in the same row order in which drawn was filled.
            size_t cell = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x, ++cell) {
                    if (!drawn[cell]) continue;
                    const uint32_t q[4] = {vertex(x, y), vertex(x + 1, y), vertex(x + 1, y + 1),
                                           vertex(x, y + 1)};
                    // Flipping turns the order 0, 1, 2, 0, 2, 3 into 0, 3, 2, 0, 2, 1, which
                    // reverses both triangles.
                    for (int k : {0, 1, 2, 0, 2, 3})
                        made.indices.push_back(q[flip ? (4 - k) % 4 : k]);
                }
            if (made.indices.empty()) {
                tile.mesh.clear();
                continue;
            }
            // The name depends only on entry and tile, so a rebuilt tile keeps it.
            tile.mesh = "~trimmed" + std::to_string(e.id) + "." + std::to_string(t);
            Mesh::Register(tile.mesh, std::move(made));
        }
}

} // namespace Orvane::Platform
