#pragma once

#include "platform/Component.h"
#include "platform/Json.h"

#include <string>

namespace Orvane::Platform {

// What an object looks like: a procedural mesh and a material, both by name. The renderer reads
// these each frame; headless runs only keep the record.
class MeshRenderer : public Component {
public:
    std::string mesh;
    std::string material;
    bool castShadows = true;
};

void from_json(const Json& j, MeshRenderer& renderer);

} // namespace Orvane::Platform
