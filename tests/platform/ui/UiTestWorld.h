#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <string>

namespace Orvane::Platform::Testing {

// A headless engine with a screen, one canvas and the pointer routing, for UI tests.
struct UiTestWorld {
    Engine engine;
    EventSystem events{engine};
    SceneObject* canvasObject = nullptr;

    explicit UiTestWorld(int width = 1920, int height = 1080) {
        engine.GetInput().SetScreenSize(width, height);
        canvasObject = &engine.CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
    }

    // An element with an image; its rectangle has the given size, its pivot at `position` from
    // the parent's bottom left corner.
    SceneObject& Element(const std::string& name, glm::vec2 position, glm::vec2 size,
                         SceneObject* parent = nullptr) {
        SceneObject& o = engine.CreateObject(name, &(parent ? *parent : *canvasObject).GetTransform());
        auto& rect = o.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.f, 0.f};
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        o.AddComponent<Image>();
        return o;
    }

    void Pointer(glm::vec2 position, bool down) {
        engine.GetInput().InjectPointer(position, down);
        engine.Frame(1.f / 60.f);
    }
};

} // namespace Orvane::Platform::Testing
