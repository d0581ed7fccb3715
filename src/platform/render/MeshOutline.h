#pragma once

#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Orvane::Platform {

// An outline around every mesh renderer of its object and the object's children, `width` pixels
// wide in `color`. The modes say where it shows: around the visible parts, around the parts
// hidden behind other things, or both; the silhouette modes also fill the hidden parts.
class MeshOutline : public Component {
public:
    enum class Mode {
        OutlineAll = 0,
        OutlineVisible = 1,
        OutlineHidden = 2,
        OutlineAndSilhouette = 3,
        SilhouetteOnly = 4
    };

    // The triple the game stores and re-applies to switch looks.
    struct Settings {
        Mode mode = Mode::OutlineAll;
        Color color = Color::White();
        float width = 2.f;
        bool operator==(const Settings&) const = default;
    };

    Mode mode = Mode::OutlineAll;
    Color color = Color::White();
    float width = 2.f;

    Settings GetSettings() const { return {mode, color, width}; }
    void Apply(const Settings& settings);

    static const std::vector<MeshOutline*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

void from_json(const Json& j, MeshOutline::Settings& settings);
void from_json(const Json& j, MeshOutline& outline);

} // namespace Orvane::Platform
