#pragma once

#include "core/TutorialSteps.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Orvane::Platform {
class SceneObject;
}

namespace Orvane {

class IHud;
class ShopButton;

// The base of the four shop windows: a full-screen panel that stops the miner while it is open
// and redraws its cards after every purchase or selection. The keyboard works it too: Escape
// closes, the arrow keys move between the cards, Enter buys or selects.
class ShopWindow : public Platform::Component {
public:
    // The panel shown and hidden.
    Platform::Ref<Platform::SceneObject> window;
    // The box inside it that pops in when the window opens; may be absent.
    Platform::Ref<Platform::SceneObject> panel;

    // The box swells by this much and settles over this many seconds as the window opens.
    static constexpr float PopScale = 0.08f;
    static constexpr float PopTime = 0.3f;
    // What a scrolling window shows round the card the keys moved to (its focus frame and a little).
    static constexpr float FocusMargin = 24.f;

    // Some shop window is open; the shop zones wait while it is.
    static bool Opened() { return opened; }
    // The first level, where the tutorial walks the player through the shops.
    static constexpr int32_t TutorialLevel = TutorialSteps::TutorialLevel;

    IHud* Hud() const;
    void SetHud(IHud* hud);

    void Show();
    void Close();
    // Redraws the cards.
    virtual void Init() {}
    virtual void SelectItem(int32_t index);
    // The cards in keyboard order.
    virtual std::vector<ShopButton*> Buttons() const { return {}; }
    // The card the keyboard points at, -1 before a key was pressed.
    int Focus() const { return focus; }

    // The click feedback of the window's controls.
    void Click();

    // Back to a fresh start: no window open, no tutorial to tell (a new game, tests).
    static void ResetClassData();

    // Shared by the windows' tutorial hooks.
    static int32_t TutorialStep();
    static bool OnTutorialLevel();
    static void NextTutorialStep();

protected:
    // Every frame: the keyboard, and the tutorial arrows while the window is open.
    void OnUpdate() override;
    // Gone with the level while open: the next level's shops must not wait for it.
    void OnDisable() override;
    // The window's tutorial arrows, each frame while it is open.
    virtual void UpdateTutorialArrows() {}
    // The purchase feedback.
    void Purchased();

private:
    void MoveFocus(int step);
    void Activate();

    Platform::Ref<IHud> hud;
    int focus = -1;
    static bool opened;
};

void from_json(const Platform::Json& j, ShopWindow& window);

} // namespace Orvane
