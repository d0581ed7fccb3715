/*
 * Opens and closes a shop window and lets the keyboard work its cards. Show and Close switch the
 * miner's movement, the window object and the opened flag together; that flag is shared by all
 * shop windows, and Shop holds its countdown while it is set. Derived windows fill their cards in
 * Init and list them in Buttons, which MoveFocus and Activate ask for afresh on each key press.
 */
#include "shop/ShopWindow.h"

#include "core/IHud.h"
#include "core/Utils.h"
#include "persistence/SaveHooks.h"
#include "persistence/SaveLoad.h"
#include "platform/animation/Tween.h"
#include "platform/base/ClassState.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "player/Player.h"
#include "shop/ShopButton.h"

#include <algorithm>

namespace Orvane {

using namespace Platform;

bool ShopWindow::opened = false;
static Platform::ClassState openedReset{[] { ShopWindow::ResetClassData(); }};

void ShopWindow::ResetClassData() {
    opened = false;
}

IHud* ShopWindow::Hud() const {
    return hud.Get();
}

void ShopWindow::SetHud(IHud* value) {
    hud = value;
}

void ShopWindow::Show() {
    if (Player* miner = Player::Instance()) miner->SetCanMove(false);
    opened = true;
    if (SceneObject* w = window.Get()) w->SetActive(true);
    if (SceneObject* box = panel.Get()) {
        Transform* t = &box->GetTransform();
        // The callback holds a bare Transform pointer, so it checks this reference first and
        // leaves the pointer alone once the panel is gone.
        Ref<SceneObject> alive = box;
        // Reopening during an earlier pop would otherwise start the new one from a half-changed
        // size.
        t->SetLocalScale(glm::vec3(1.f));
        Tween::PunchScale(*t, glm::vec3(PopScale), PopTime, 1, 0.f, [t, alive] {
            if (alive) t->SetLocalScale(glm::vec3(1.f));
        });
    }
    focus = -1;
    Init();
}

void ShopWindow::Close() {
    if (Player* miner = Player::Instance()) miner->SetCanMove(true);
    opened = false;
    Click();
    if (SceneObject* w = window.Get()) w->SetActive(false);
}

// The flag is shared, so a window that is already hidden must not clear it while another one is
// showing.
void ShopWindow::OnDisable() {
    if (SceneObject* w = window.Get(); w && w->ActiveSelf()) opened = false;
}

void ShopWindow::SelectItem(int32_t) {
    Init();
}

void ShopWindow::Click() {
    if (IHud* ui = hud.Get()) ui->Click();
}

void ShopWindow::Purchased() {
    if (IHud* ui = hud.Get()) ui->UpgradeSound();
}

// A step supplied through the hook takes precedence over the one in the saved progress.
int32_t ShopWindow::TutorialStep() {
    return SaveHooks::tutorialStep ? SaveHooks::tutorialStep() : SaveLoad::ProgressData()->TutorialStep;
}

bool ShopWindow::OnTutorialLevel() {
    return Utils::SceneManagement::GetActiveSceneIndex() == TutorialLevel;
}

void ShopWindow::NextTutorialStep() {
    TutorialSteps::Complete(TutorialStep());
}

void ShopWindow::OnUpdate() {
    SceneObject* w = window.Get();
    if (!w || !w->ActiveInHierarchy()) return;
    UpdateTutorialArrows();
    // Returning here keeps a key pressed in the same frame from moving the focus or buying in a
    // window that has just closed.
    if (Input::GetKeyDown(Key::Escape)) {
        Close();
        return;
    }
    if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::Down)) MoveFocus(1);
    if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Up)) MoveFocus(-1);
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space)) Activate();
}

void ShopWindow::MoveFocus(int step) {
    std::vector<ShopButton*> buttons = Buttons();
    if (buttons.empty()) return;
    // The focus stops at the ends and does not wrap: with three cards, a step of 1 from card 2
    // stays on card 2.
    int count = static_cast<int>(buttons.size());
    // The first key press lands on the first card, whichever way it points.
    focus = focus < 0 ? 0 : std::clamp(focus + step, 0, count - 1);
    for (int i = 0; i < count; ++i)
        buttons[static_cast<size_t>(i)]->SetFocused(i == focus);
    // A window that scrolls brings the card the keys moved to into view.
    ShopButton* card = buttons[static_cast<size_t>(focus)];
    // The search climbs from the card's parent and stops at the nearest scroll view; without one
    // nothing scrolls.
    if (auto* rect = card->GetComponent<RectTransform>())
        for (Transform* t = card->GetTransform().Parent(); t; t = t->Parent())
            if (auto* scroll = t->Owner().GetComponent<ScrollView>()) {
                scroll->Reveal(*rect, FocusMargin);
                break;
            }
}

void ShopWindow::Activate() {
    std::vector<ShopButton*> buttons = Buttons();
    if (buttons.empty()) return;
    // With no card focused yet, a step of 0 picks the first one, and the same key press then acts
    // on it.
    if (focus < 0) MoveFocus(0);
    ShopButton* card = buttons[static_cast<size_t>(focus)];
    // As the mouse: a buy control that cannot be used does nothing, not even click.
    if (!card->Offered()) {
        card->SelectClick();
    } else if (card->CanBuy()) {
        Click();
        card->BuyClick();
    }
}

void from_json(const Json& j, ShopWindow& w) {
    Read(j, "window", w.window);
    Read(j, "panel", w.panel);
}

} // namespace Orvane
