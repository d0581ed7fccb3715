/*
 * Reads a button's interactable flag; an onClick entry is not read.
 */
#include "platform/ui/Button.h"

namespace Orvane::Platform {

void from_json(const Json& j, Button& button) {
    Read(j, "interactable", button.interactable);
}

} // namespace Orvane::Platform
