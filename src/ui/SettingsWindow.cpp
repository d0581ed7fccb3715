/*
 * Connects the settings controls to the values kept by Settings and Preferences. Those values
 * reach the controls through Init and ShowChoices; a player's change goes back through the switch
 * handlers, which read their toggle, or through the Next methods, which step to the following
 * choice and redraw. The switch listeners last from OnCreate to OnDestroy, the language listener
 * only while the window is enabled. Export and import leave the file work to SaveTransfer and
 * FileExchange and show their messages through GameUI.
 */
#include "ui/SettingsWindow.h"

#include "core/MessageRequest.h"
#include "core/Strings.h"
#include "persistence/Preferences.h"
#include "persistence/SaveTransfer.h"
#include "persistence/Settings.h"
#include "platform/engine/Application.h"
#include "platform/scene/SceneReferences.h"
#include "platform/storage/FileExchange.h"
#include "ui/GameUI.h"

#include <algorithm>
#include <functional>
#include <string>

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, SettingsWindow& window) {
    Read(j, "vibrationToggle", window.vibrationToggle);
    Read(j, "audioToggle", window.audioToggle);
    Read(j, "versionText", window.versionText);
    Read(j, "floatingStickToggle", window.floatingStickToggle);
    Read(j, "lessMotionToggle", window.lessMotionToggle);
    Read(j, "languageText", window.languageText);
    Read(j, "textSizeText", window.textSizeText);
    Read(j, "stickText", window.stickText);
}

// Each listener is added under `this`, the key OnDestroy removes it by. The bool it receives is
// dropped, because the handlers read the toggle themselves.
void SettingsWindow::OnCreate() {
    // The switches are bound once they exist; the level file sets the references before this.
    if (Toggle* t = vibrationToggle.Get())
        t->onValueChanged.Add(this, std::function<void(bool)>([this](bool) { OnVibrationChanged(); }));
    if (Toggle* t = audioToggle.Get())
        t->onValueChanged.Add(this, std::function<void(bool)>([this](bool) { OnAudioChanged(); }));
    if (Toggle* t = floatingStickToggle.Get())
        t->onValueChanged.Add(this, std::function<void(bool)>([this](bool) { OnFloatingStickChanged(); }));
    if (Toggle* t = lessMotionToggle.Get())
        t->onValueChanged.Add(this, std::function<void(bool)>([this](bool) { OnLessMotionChanged(); }));
}

void SettingsWindow::OnEnable() {
    // Redrawn on every enable, since a language change made while the window was disabled did not
    // reach it.
    ShowChoices();
    Strings::onLanguageChanged.Add(this, &SettingsWindow::ShowChoices);
}

void SettingsWindow::OnDisable() {
    Strings::onLanguageChanged.Remove(this, &SettingsWindow::ShowChoices);
}

void SettingsWindow::OnDestroy() {
    // The listeners capture `this`, so a toggle that outlives the window must not keep them.
    if (Toggle* t = vibrationToggle.Get()) t->onValueChanged.Remove(this);
    if (Toggle* t = audioToggle.Get()) t->onValueChanged.Remove(this);
    if (Toggle* t = floatingStickToggle.Get()) t->onValueChanged.Remove(this);
    if (Toggle* t = lessMotionToggle.Get()) t->onValueChanged.Remove(this);
}

// The vibration and sound values are inverted here and inverted back in their handlers; changing
// one side alone would make the switch store the opposite of what it shows.
void SettingsWindow::Init() {
    // Without notifying: showing the stored value is not a change by the player.
    if (Toggle* t = vibrationToggle.Get()) t->SetIsOnWithoutNotify(!Settings::Vibration());
    if (Toggle* t = audioToggle.Get()) t->SetIsOnWithoutNotify(!Settings::Sounds());
    if (Toggle* t = floatingStickToggle.Get()) t->SetIsOnWithoutNotify(Preferences::FloatingStick());
    if (Toggle* t = lessMotionToggle.Get()) t->SetIsOnWithoutNotify(Preferences::LessMotion());
    ShowChoices();
}

void SettingsWindow::ShowChoices() {
    if (Text* t = languageText.Get()) t->text = Strings::NameOf(Strings::Language());
    if (Text* t = textSizeText.Get()) t->text = Strings::Format("settings.percent", Preferences::TextSize());
    if (Text* t = stickText.Get()) {
        // Indexed by the number behind StickSide, so the order must follow that enum. A fourth
        // side would need a key here and a larger modulus in NextStickSide.
        static constexpr const char* keys[] = {"settings.stick.centre", "settings.stick.left",
                                               "settings.stick.right"};
        t->text = Strings::Get(keys[static_cast<int>(Preferences::Stick())]);
    }
}

void SettingsWindow::NextLanguage() {
    const auto& languages = Strings::Languages();
    auto it = std::find(languages.begin(), languages.end(), Strings::Language());
    // Wraps from the last language to the first: with three, index 2 gives (2 + 1) % 3 = 0. A
    // current language that is not listed also leads to index 0, so the list must hold at least
    // one entry.
    size_t next =
        it == languages.end() ? 0 : (static_cast<size_t>(it - languages.begin()) + 1) % languages.size();
    Settings::SetLangCode(languages[next]);
    ShowChoices();
    if (GameUI* ui = GameUI::Instance()) ui->Click();
}

void SettingsWindow::NextTextSize() {
    const auto& sizes = Preferences::TextSizes;
    auto it = std::find(sizes.begin(), sizes.end(), Preferences::TextSize());
    // Same stepping as for languages: a stored size that is not among the choices restarts at the
    // first.
    size_t next = it == sizes.end() ? 0 : (static_cast<size_t>(it - sizes.begin()) + 1) % sizes.size();
    Preferences::SetTextSize(sizes[next]);
    ShowChoices();
    if (GameUI* ui = GameUI::Instance()) ui->Click();
}

void SettingsWindow::NextStickSide() {
    // The sides run 0, 1, 2 and back to 0, which relies on the enum being numbered without gaps.
    Preferences::SetStick(
        static_cast<Preferences::StickSide>((static_cast<int>(Preferences::Stick()) + 1) % 3));
    ShowChoices();
    if (GameUI* ui = GameUI::Instance()) ui->Click();
}

void SettingsWindow::OnFloatingStickChanged() {
    if (Toggle* t = floatingStickToggle.Get()) Preferences::SetFloatingStick(t->IsOn());
    if (GameUI* ui = GameUI::Instance()) ui->Click();
}

void SettingsWindow::OnLessMotionChanged() {
    if (Toggle* t = lessMotionToggle.Get()) Preferences::SetLessMotion(t->IsOn());
    if (GameUI* ui = GameUI::Instance()) ui->Click();
}

void SettingsWindow::OnStart() {
    if (Platform::Text* t = versionText.Get())
        t->text = Strings::Format("settings.version", Application::Version());
}

void SettingsWindow::OnVibrationChanged() {
    // With vibration stored as true the toggle shows off; the player turning it on makes IsOn
    // true, and false is stored.
    if (Toggle* t = vibrationToggle.Get()) Settings::SetVibration(!t->IsOn());
    if (GameUI* ui = GameUI::Instance()) ui->Click();
}

void SettingsWindow::OnExport() {
    // The window gives way to the message, which lies beneath it.
    GameUI* ui = GameUI::Instance();
    if (ui) ui->Settings();
    // Runs even without a GameUI; only the message it returns then goes unshown.
    const std::string message = SaveTransfer::Offer();
    if (ui) ui->ShowMessage(MessageRequest(message, Strings::Get("common.ok"), ""));
}

void SettingsWindow::OnImport() {
    GameUI* ui = GameUI::Instance();
    // When Pick returns true the window stays open and only the click is given. Otherwise the
    // player gets a hint naming the file to supply.
    if (Platform::FileExchange::Pick()) {
        if (ui) ui->Click();
    } else if (ui) {
        // The window gives way to the message, which lies beneath it.
        ui->Settings();
        ui->ShowMessage(
            MessageRequest(Strings::Format("settings.importHint", std::string(SaveTransfer::FileName)),
                           Strings::Get("common.ok"), ""));
    }
}

void SettingsWindow::OnAudioChanged() {
    if (Toggle* t = audioToggle.Get()) Settings::SetSounds(!t->IsOn());
    if (GameUI* ui = GameUI::Instance()) ui->Click();
}

} // namespace Orvane
