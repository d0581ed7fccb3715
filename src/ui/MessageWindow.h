#pragma once

#include "core/MessageRequest.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"

#include <functional>

namespace Orvane {

class GameUI;

// The modal box: a text, a yes button and, when the request names one, a no button. Yes runs the
// request's action; no only closes.
class MessageWindow : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> holder;
    Platform::Ref<Platform::Text> messageText;
    Platform::Ref<Platform::Text> yesButtonText;
    Platform::Ref<Platform::SceneObject> noButton;
    Platform::Ref<Platform::Text> noButtonText;
    // The row of buttons, closed up over a hidden no button.
    Platform::Ref<Platform::HorizontalLayout> buttons;
    // The box, laid out afresh as a message shows, so that its first frame already fits the text.
    Platform::Ref<Platform::ScrollView> box;
    // Set by the HUD on its first frame.
    Platform::Ref<Orvane::GameUI> GameUI;

    void ShowMessage(const MessageRequest& request);
    // Bound to the buttons: true for yes, false for no.
    void OnClick(bool yes);
    bool Showing() const;

private:
    // Kept until the next message replaces it.
    std::function<void()> action;
};

void from_json(const Platform::Json& j, MessageWindow& window);

} // namespace Orvane
