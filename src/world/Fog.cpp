/*
 * Paints a square texture that starts in the fog colour and turns transparent where the mine is
 * open. The first start builds the texture, hands it to the renderer's material, clears the preset
 * zones, then subscribes to the grid's change event and replays the free cells already there.
 * After that each change event clears the free cells again and uploads the texture. Disabling
 * drops the subscription; enabling restores it and replays the list.
 */
#include "world/Fog.h"

#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "world/Grid.h"

#include <cmath>

namespace Orvane {

using namespace Platform;

namespace {
// Halves go to the even neighbour, as the default rounding mode does.
int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
} // namespace

glm::ivec2 Fog::WorldToGrid(const glm::vec3& worldPos) {
    return Grid::GridPosFromWorld(worldPos);
}

void Fog::OnStart() {
    clearColor = color;
    // Only alpha differs from the fog colour, so filtering between a fogged and a cleared texel
    // fades without shifting the hue.
    clearColor.a = 0.f;
    fogTexture = std::make_shared<Texture2D>(TextureSize, TextureSize, color);
    fogTexture->filterMode = filterMode;
    fogTexture->Apply();
    if (fogRenderer) {
        std::shared_ptr<Material> material = Material::Find(fogRenderer->material);
        if (!material) {
            material = Material::Create(fogRenderer->material.empty() ? "Fog" : fogRenderer->material);
            material->transparent = true;
            material->unlit = true;
            fogRenderer->material = material->name;
        }
        material->SetTexture("_MainTex", fogTexture);
    }
    for (const Ref<Collider>& zone : clearZones)
        if (zone) ClearTextureCollider(*zone);
    Listen(true);
    if (!grid) grid = Grid::Instance();
    if (grid) OnGridChanged(*grid);
}

// A fog switched back on catches up with what opened while it was off.
void Fog::OnEnable() {
    // Enabled before OnStart there is no texture yet; OnStart then does both steps itself.
    if (!fogTexture) return;
    Listen(true);
    if (grid) OnGridChanged(*grid);
}

void Fog::OnDisable() {
    Listen(false);
}

void Fog::Listen(bool on) {
    // Start and enable both ask to listen; the flag keeps the handler from being added twice.
    if (on == listening) return;
    listening = on;
    if (on)
        Grid::onGridChanged.Add(this, &Fog::OnGridChanged);
    else
        Grid::onGridChanged.Remove(this, &Fog::OnGridChanged);
}

void Fog::ClearPixel(glm::ivec2 pixel) {
    if (!fogTexture) return;
    fogTexture->SetPixel(pixel.x, pixel.y, clearColor);
    if (!outline) return;
    fogTexture->SetPixel(pixel.x, pixel.y - 1, clearColor);
    fogTexture->SetPixel(pixel.x, pixel.y + 1, clearColor);
    fogTexture->SetPixel(pixel.x - 1, pixel.y, clearColor);
    fogTexture->SetPixel(pixel.x + 1, pixel.y, clearColor);
}

void Fog::ClearTextureCollider(Collider& collider) {
    Bounds bounds = collider.GetBounds();
    // The size sets the number of samples and the minimum corner the first one: a centre of 5 with
    // extents of 1.5 gives three, at 3.5, 4.5 and 5.5. A side under half a unit rounds to none.
    int w = RoundToInt(bounds.Size().x);
    int h = RoundToInt(bounds.Size().z);
    float minX = bounds.center.x - bounds.extents.x;
    float minZ = bounds.center.z - bounds.extents.z;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
            ClearPixel(GridToPixel(
                Grid::GridPosFromWorld({minX + static_cast<float>(j), 0.f, minZ + static_cast<float>(i)})));
    collider.Owner().SetActive(false);
}

void Fog::OnGridChanged(Grid& sender) {
    if (!fogTexture) return;
    // Goes over the whole list each time; clearing a clear pixel again changes nothing, so cells
    // opened while the fog was off need no record of their own.
    for (int i = 0; i < sender.FreeCellsCount(); ++i)
        ClearPixel(GridToPixel(sender.FreeCell(i)));
    fogTexture->Apply();
}

void from_json(const Json& j, Fog& fog) {
    Read(j, "fogRenderer", fog.fogRenderer);
    Read(j, "grid", fog.grid);
    if (auto it = j.find("filterMode"); it != j.end()) {
        std::string mode = it->get<std::string>();
        if (mode == "Point")
            fog.filterMode = FilterMode::Point;
        else if (mode == "Bilinear")
            fog.filterMode = FilterMode::Bilinear;
        else if (mode == "Trilinear")
            fog.filterMode = FilterMode::Trilinear;
        else
            throw DataError("Fog.filterMode must be Point, Bilinear or Trilinear, not \"" + mode + "\"");
    }
    Read(j, "outline", fog.outline);
    Read(j, "color", fog.color);
    Read(j, "clearZones", fog.clearZones);
}

} // namespace Orvane
