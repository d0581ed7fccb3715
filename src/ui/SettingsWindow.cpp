#include "ui/SettingsWindow.h"

#include "core/Strings.h"
#include "persistence/Settings.h"
#include "platform/engine/Application.h"
#include "platform/scene/SceneReferences.h"
#include "ui/GameUI.h"

#include <functional>
#include <string>

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, SettingsWindow& window) {
    Read(j, "vibrationToggle", window.vibrationToggle);
    Read(j, "audioToggle", window.audioToggle);
    Read(j, "versionText", window.versionText);
}

void SettingsWindow::OnCreate() {
    // The switches are bound once they exist; the level file sets the references before this.
    if (Toggle* t = vibrationToggle.Get())
        t->onValueChanged.Add(this, std::function<void(bool)>([this](bool) { OnVibrationChanged(); }));
    if (Toggle* t = audioToggle.Get())
        t->onValueChanged.Add(this, std::function<void(bool)>([this](bool) { OnAudioChanged(); }));
}

void SettingsWindow::OnDestroy() {
    if (Toggle* t = vibrationToggle.Get()) t->onValueChanged.Remove(this);
    if (Toggle* t = audioToggle.Get()) t->onValueChanged.Remove(this);
}

void SettingsWindow::Init() {
    // Without notifying: showing the stored value is not a change by the player.
    if (Toggle* t = vibrationToggle.Get()) t->SetIsOnWithoutNotify(!Settings::Vibration());
    if (Toggle* t = audioToggle.Get()) t->SetIsOnWithoutNotify(!Settings::Sounds());
}

void SettingsWindow::OnStart() {
    if (Platform::Text* t = versionText.Get())
        t->text = Strings::Format("settings.version", Application::Version());
}

void SettingsWindow::OnVibrationChanged() {
    if (Toggle* t = vibrationToggle.Get()) Settings::SetVibration(!t->IsOn());
    if (GameUI* ui = GameUI::Instance()) ui->Click();
}

void SettingsWindow::OnAudioChanged() {
    if (Toggle* t = audioToggle.Get()) Settings::SetSounds(!t->IsOn());
    if (GameUI* ui = GameUI::Instance()) ui->Click();
}

} // namespace Orvane
