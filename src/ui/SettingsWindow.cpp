#include "ui/SettingsWindow.h"

#include "core/MessageRequest.h"
#include "persistence/SaveTransfer.h"
#include "persistence/Settings.h"
#include "platform/engine/Application.h"
#include "platform/scene/SceneReferences.h"
#include "platform/storage/FileExchange.h"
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
    if (Platform::Text* t = versionText.Get()) t->text = "v" + std::string(Application::Version());
}

void SettingsWindow::OnVibrationChanged() {
    if (Toggle* t = vibrationToggle.Get()) Settings::SetVibration(!t->IsOn());
    if (GameUI* ui = GameUI::Instance()) ui->Click();
}

void SettingsWindow::OnExport() {
    // The window gives way to the message, which lies beneath it.
    GameUI* ui = GameUI::Instance();
    if (ui) ui->Settings();
    const std::string message = SaveTransfer::Offer();
    if (ui) ui->ShowMessage(MessageRequest(message, "OK", ""));
}

void SettingsWindow::OnImport() {
    GameUI* ui = GameUI::Instance();
    if (Platform::FileExchange::Pick()) {
        if (ui) ui->Click();
    } else if (ui) {
        // The window gives way to the message, which lies beneath it.
        ui->Settings();
        ui->ShowMessage(MessageRequest("To import progress, drop its file (" +
                                           std::string(SaveTransfer::FileName) +
                                           ", made by EXPORT on another device) on this window. The progress "
                                           "it replaces is kept as a backup copy.",
                                       "OK", ""));
    }
}

void SettingsWindow::OnAudioChanged() {
    if (Toggle* t = audioToggle.Get()) Settings::SetSounds(!t->IsOn());
    if (GameUI* ui = GameUI::Instance()) ui->Click();
}

} // namespace Orvane
