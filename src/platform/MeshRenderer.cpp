/*
 * Fills a renderer from JSON, handing Read each key with its matching field.
 */
#include "platform/MeshRenderer.h"

namespace Orvane::Platform {

void from_json(const Json& j, MeshRenderer& renderer) {
    Read(j, "mesh", renderer.mesh);
    Read(j, "material", renderer.material);
    Read(j, "castShadows", renderer.castShadows);
}

} // namespace Orvane::Platform
