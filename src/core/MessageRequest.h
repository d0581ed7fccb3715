#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Orvane {

// A modal question: its text, the yes and no labels (an empty no label shows only yes) and
// what yes does.
struct MessageRequest {
    std::string MessageText;
    std::string YesText;
    std::string NoText;
    std::function<void()> Action;

    MessageRequest(std::string messageText, std::string yesText, std::string noText,
                   std::function<void()> action = {})
        : MessageText(std::move(messageText)), YesText(std::move(yesText)), NoText(std::move(noText)),
          Action(std::move(action)) {}
};

} // namespace Orvane
