/*
 * Keeps materials in a registry by name and sets their colour and texture through shader property
 * names. An unknown property changes nothing and returns false.
 */
#include "platform/render/Material.h"

#include <map>

namespace Orvane::Platform {

namespace {
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Named() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    return materials;
}
} // namespace

bool Material::SetColor(std::string_view property, const Color& value) {
    if (property != "_Color") return false;
    color = value;
    return true;
}

bool Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
    if (property != "_MainTex") return false;
    mainTexture = std::move(texture);
    return true;
}

std::shared_ptr<Material> Material::Find(std::string_view name) {
    auto it = Named().find(name);
    return it == Named().end() ? nullptr : it->second;
}

std::shared_ptr<Material> Material::Create(std::string name, Color color) {
    auto made = std::make_shared<Material>(name, color);
    // The material took a copy of the name, so the key can be moved. Holders of a replaced
    // material keep the old object.
    Named()[std::move(name)] = made;
    return made;
}

} // namespace Orvane::Platform
