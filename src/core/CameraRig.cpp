/*
 * Reads a camera rig from JSON, field by field, straight into the struct.
 */
#include "core/CameraRig.h"

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, CameraRig& rig) {
    Read(j, "offset", rig.offset);
    Read(j, "rot", rig.rot);
    Read(j, "overrideX", rig.overrideX);
    Read(j, "xValue", rig.xValue);
    Read(j, "fov", rig.fov);
}

} // namespace Orvane
