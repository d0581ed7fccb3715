#pragma once

#include "TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>

namespace Orvane::Platform::Testing {

// The test world (engine only) with a screen, one canvas and the pointer routing, for UI tests.
struct UiTestWorld : Orvane::Testing::TestWorld {
    EventSystem events{engine};
    SceneObject* canvasObject = nullptr;

    // With `game`, the game's templates are registered too.
    explicit UiTestWorld(int width = 1920, int height = 1080, bool game = false)
        : TestWorld({.game = game, .screenWidth = width, .screenHeight = height}) {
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
        Frames(1);
    }
};

inline void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.width, expected.width, 1e-2f);
    EXPECT_NEAR(actual.height, expected.height, 1e-2f);
}

} // namespace Orvane::Platform::Testing
