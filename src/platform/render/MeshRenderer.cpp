#include "platform/render/MeshRenderer.h"

namespace Orvane::Platform {

namespace {
std::vector<MeshRenderer*>& List() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
} // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return List();
}

void MeshRenderer::OnEnable() {
    slot = static_cast<int>(List().size());
    List().push_back(this);
}

// Swap-remove: a level holds thousands of blocks, and mining disables them one by one.
void MeshRenderer::OnDisable() {
    auto& list = List();
    if (slot < 0 || static_cast<size_t>(slot) >= list.size() || list[static_cast<size_t>(slot)] != this)
        return;
    list[static_cast<size_t>(slot)] = list.back();
    list[static_cast<size_t>(slot)]->slot = slot;
    list.pop_back();
    slot = -1;
}

// {"mesh": "BevelledCube", "material": "Rock", "color": [1, 1, 1, 1], "castShadows": true, "visible": true,
// "occluder": false}
void from_json(const Json& j, MeshRenderer& r) {
    Read(j, "mesh", r.mesh);
    Read(j, "material", r.material);
    Read(j, "color", r.color);
    Read(j, "castShadows", r.castShadows);
    Read(j, "visible", r.visible);
    Read(j, "occluder", r.occluder);
}

} // namespace Orvane::Platform
