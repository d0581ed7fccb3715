/*
 * Copies the bound toggle's state onto its mark each frame, by polling.
 */
#include "ui/ToggleMark.h"

namespace Orvane {

void ToggleMark::Bind(Platform::Toggle& t, Platform::SceneObject& m) {
    toggle = &t;
    mark = &m;
}

void ToggleMark::OnUpdate() {
    if (toggle && mark) mark->SetActive(toggle->IsOn());
}

} // namespace Orvane
