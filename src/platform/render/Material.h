#pragma once

#include "platform/base/Math.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <string>
#include <string_view>

namespace Orvane::Platform {

// How a surface looks: a colour times an optional texture, lit by the scene's light unless unlit.
// Materials are shared by name; mesh renderers refer to them by that name.
class Material {
public:
    explicit Material(std::string name, Color color = Color::White()) : name(std::move(name)), color(color) {}

    std::string name;
    Color color = Color::White();
    std::shared_ptr<Texture2D> mainTexture;
    glm::vec2 textureScale{1.f};
    glm::vec2 textureOffset{0.f};
    // Blended over what is behind it, drawn after everything solid, casting no shadow.
    bool transparent = false;
    bool unlit = false;

    // The shader property names the game uses: "_Color" and "_MainTex".
    bool SetColor(std::string_view property, const Color& value);
    bool SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);

    // Null when no material has that name.
    static std::shared_ptr<Material> Find(std::string_view name);
    // Makes (or replaces) the material of that name.
    static std::shared_ptr<Material> Create(std::string name, Color color = Color::White());
};

} // namespace Orvane::Platform
