#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Orvane {

// The HUD's settings: sound and vibration switches, the language, the text size, where the
// stick sits, a floating stick, less motion, and the version. The sound and vibration switches
// are "off" switches: one that is on means its feature is off; the other two switch their
// feature on. The language, the text size and the stick's place are choosers: a tap takes the
// next choice, at once.
class SettingsWindow : public Platform::Component {
public:
    Platform::Ref<Platform::Toggle> vibrationToggle;
    Platform::Ref<Platform::Toggle> audioToggle;
    Platform::Ref<Platform::Toggle> floatingStickToggle;
    Platform::Ref<Platform::Toggle> lessMotionToggle;
    Platform::Ref<Platform::Text> versionText;
    // The choosers' current values.
    Platform::Ref<Platform::Text> languageText;
    Platform::Ref<Platform::Text> textSizeText;
    Platform::Ref<Platform::Text> stickText;

    // Shows the stored settings on the switches and choosers (the first read loads them).
    void Init();
    void OnVibrationChanged();
    void OnAudioChanged();
    // The progress as a file to take to another device, and one brought from another (the page's file
    // picker; on the desktop a file dropped on the window, which the window says).
    void OnExport();
    void OnImport();
    void OnFloatingStickChanged();
    void OnLessMotionChanged();
    // The next shipped language; every text on screen follows at once.
    void NextLanguage();
    void NextTextSize();
    void NextStickSide();

protected:
    void OnCreate() override;
    // While enabled the choosers show the current values (a language change rewrites them).
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowChoices();
};

void from_json(const Platform::Json& j, SettingsWindow& window);

} // namespace Orvane
