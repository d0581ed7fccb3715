#include "ui/MessageWindow.h"

#include "platform/scene/SceneReferences.h"
#include "ui/GameUI.h"
#include "ui/TextFit.h"

namespace Orvane {

using namespace Platform;

void from_json(const Json& j, MessageWindow& window) {
    Read(j, "holder", window.holder);
    Read(j, "messageText", window.messageText);
    Read(j, "yesButtonText", window.yesButtonText);
    Read(j, "noButton", window.noButton);
    Read(j, "noButtonText", window.noButtonText);
    Read(j, "buttons", window.buttons);
}

void MessageWindow::ShowMessage(const MessageRequest& request) {
    if (GameUI) GameUI->Pop();
    if (holder) holder->SetActive(true);
    action = request.Action;
    if (messageText) messageText->text = request.MessageText;
    if (yesButtonText) yesButtonText->text = request.YesText;
    bool no = !request.NoText.empty();
    if (noButton) noButton->SetActive(no);
    if (no && noButtonText) noButtonText->text = request.NoText;
    // The row's own arranging starts only on the next frame when the box first shows (and misses
    // this one when the message comes after the frame's updates), so the box would be drawn once
    // with the buttons where they were made: on top of each other and out of the box.
    if (buttons) buttons->Arrange();
    // The box takes the room's width first, the text its lines at that width, then the box their
    // height.
    if (ScrollView* view = box.Get()) {
        view->Arrange();
        if (messageText)
            if (auto* fit = messageText->GetComponent<TextFit>()) fit->Fit();
        view->Arrange();
    }
}

void MessageWindow::OnClick(bool yes) {
    // Closing comes before the action, so a message that the action itself shows stays open.
    if (holder) holder->SetActive(false);
    if (GameUI) GameUI->Click();
    if (yes && action) {
        // The action may show the next message, which replaces the pending one.
        auto run = action;
        run();
    }
}

bool MessageWindow::Showing() const {
    return holder && holder->ActiveSelf();
}

} // namespace Orvane
