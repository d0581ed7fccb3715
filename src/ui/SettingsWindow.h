#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Orvane {

// The HUD's settings: sound and vibration switches and the version. The switches are "off"
// switches: one that is on means its feature is off.
class SettingsWindow : public Platform::Component {
public:
    Platform::Ref<Platform::Toggle> vibrationToggle;
    Platform::Ref<Platform::Toggle> audioToggle;
    Platform::Ref<Platform::Text> versionText;

    // Shows the stored settings on the switches (the first read loads them).
    void Init();
    void OnVibrationChanged();
    void OnAudioChanged();
    // The progress as a file to take to another device, and one brought from another (the page's file
    // picker; on the desktop a file dropped on the window, which the window says).
    void OnExport();
    void OnImport();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

void from_json(const Platform::Json& j, SettingsWindow& window);

} // namespace Orvane
