#pragma once

#include "platform/base/Math.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Orvane {

namespace Platform {
class Collider;
class MeshRenderer;
} // namespace Platform

class Grid;

// Hides the unexplored mine under a texture with one pixel per cell. Free cells, and with the
// outline their four side neighbours, turn transparent, so the tunnels and the walls around
// them show while the rest stays dark. Pixels only ever go from fog to clear.
class Fog : public Platform::Component {
public:
    // After the grid's generation, so that a restored game's free cells clear on the first frame.
    static constexpr int ExecutionOrder = 110;
    // Pixels a side; the texture covers the cells from -64 to 63 along both axes.
    static constexpr int TextureSize = 128;

    // Scene fields.
    Platform::Ref<Platform::MeshRenderer> fogRenderer;
    Platform::Ref<Grid> grid;
    Platform::FilterMode filterMode = Platform::FilterMode::Bilinear;
    bool outline = true;
    Platform::Color color = Platform::Color::Black();
    std::vector<Platform::Ref<Platform::Collider>> clearZones;

    const Platform::Color& ClearColor() const { return clearColor; }
    // Null before the first frame.
    const std::shared_ptr<Platform::Texture2D>& FogTexture() const { return fogTexture; }

    static glm::ivec2 WorldToGrid(const glm::vec3& worldPos);
    static glm::ivec2 GridToPixel(glm::ivec2 cell) { return cell + glm::ivec2(TextureSize / 2); }

    // Not uploaded here: a grid change clears many pixels and uploads once.
    void ClearPixel(glm::ivec2 pixel);
    // Clears what lies under the collider, sampled a world unit apart, and switches it off.
    void ClearTextureCollider(Platform::Collider& collider);
    void OnGridChanged(Grid& sender);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Listen(bool on);

    Platform::Color clearColor = Platform::Color::Clear();
    std::shared_ptr<Platform::Texture2D> fogTexture;
    bool listening = false;
};

void from_json(const Platform::Json& j, Fog& fog);

} // namespace Orvane
