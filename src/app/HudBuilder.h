#pragma once

#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"
#include "ui/ScrollHint.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace Orvane {

// What the HUD's templates build their screens from.
namespace Hud {
// Layout in canvas units: the safe area's shorter side measures 1080 of them on every screen, so
// whatever fits a 1080 × 1080 square, anchored to the edges and corners, fits upright and sideways
// screens alike. Elements keep `Margin` from the safe area's edges and from each other.
constexpr float Margin = 24.f;
// A finger wants about 48 px to tap; a 390-px-wide phone, less its insets, gives that to 144 units.
constexpr float TouchTarget = 144.f;
constexpr Platform::Color PanelColor{0.08f, 0.07f, 0.1f, 0.72f};
constexpr Platform::Color BadgeColor{0.16f, 0.13f, 0.2f, 0.85f};
constexpr Platform::Color ButtonColor{0.95f, 0.7f, 0.15f, 1.f};
// The words on a gold button: dark, for a contrast of well over 4.5:1 in every colour vision.
constexpr Platform::Color ButtonTextColor{0.12f, 0.08f, 0.04f, 1.f};
constexpr Platform::Color DimColor{0.f, 0.f, 0.f, 0.55f};
// Corner radii: panels, buttons and badges round off like touch targets.
constexpr float PanelRounding = 22.f, ButtonRounding = 18.f;

struct Builder {
    Platform::Engine& engine;

    Platform::SceneObject& Element(const std::string& name, Platform::Transform& parent, glm::vec2 anchor,
                                   glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
        Platform::SceneObject& o = engine.CreateObject(name, &parent);
        auto& rect = o.AddComponent<Platform::RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.pivot = pivot;
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return o;
    }
    // Stretched over the whole parent.
    Platform::SceneObject& Fill(const std::string& name, Platform::Transform& parent) {
        Platform::SceneObject& o = engine.CreateObject(name, &parent);
        auto& rect = o.AddComponent<Platform::RectTransform>();
        rect.anchorMin = {0.f, 0.f};
        rect.anchorMax = {1.f, 1.f};
        rect.sizeDelta = {0.f, 0.f};
        return o;
    }
    Platform::Image& Picture(Platform::SceneObject& o, const std::string& sprite,
                             Platform::Color color = Platform::Color::White(), bool hit = false) {
        auto& image = o.AddComponent<Platform::Image>();
        image.sprite = sprite;
        image.color = color;
        image.raycastTarget = hit;
        return image;
    }
    Platform::Text& Label(Platform::SceneObject& o, const std::string& text, float size,
                          Platform::Text::Alignment align = Platform::Text::Alignment::Center) {
        auto& label = o.AddComponent<Platform::Text>();
        label.text = text;
        label.fontSize = size;
        label.alignment = align;
        label.raycastTarget = false;
        return label;
    }
    // A label showing the string-table text of `key` in the player's language, following changes.
    Platform::Text& Caption(Platform::SceneObject& o, const std::string& key, float size,
                            Platform::Text::Alignment align = Platform::Text::Alignment::Center) {
        Platform::Text& label = Label(o, "", size, align);
        o.AddComponent<LocalizedText>().SetKey(key);
        return label;
    }
    Platform::Image& Panel(Platform::SceneObject& o, Platform::Color color, float rounding = PanelRounding,
                           bool hit = false) {
        Platform::Image& image = Picture(o, "", color, hit);
        image.cornerRadius = rounding;
        return image;
    }
    Platform::Button& MakeButton(Platform::SceneObject& o, Platform::Color color,
                                 std::function<void()> onClick) {
        Panel(o, color, ButtonRounding, true);
        auto& button = o.AddComponent<Platform::Button>();
        button.onClick.Add(&o, std::move(onClick));
        return button;
    }
};

// A panel over a block, on a canvas of its own that lies in the world (a canvas unit is `unit`
// world units), raised `height` above the block.
inline Platform::SceneObject& WorldPanel(Platform::SceneObject& root, Builder& b, glm::vec2 size,
                                         float height = 2.2f, float unit = 0.01f) {
    Platform::SceneObject& window = b.engine.CreateObject("Window", &root.GetTransform());
    window.GetTransform().SetLocalPosition({0.f, height, 0.f});
    window.GetTransform().SetLocalScale(glm::vec3(1.f));
    Platform::SceneObject& panel = b.engine.CreateObject("Panel", &window.GetTransform());
    panel.GetTransform().SetLocalScale(glm::vec3(unit));
    panel.AddComponent<Platform::Canvas>().renderMode = Platform::Canvas::RenderMode::WorldSpace;
    auto& rect = panel.AddComponent<Platform::RectTransform>();
    rect.sizeDelta = size;
    b.Panel(panel, PanelColor);
    return window;
}

// A modal window's box, centred in the safe area over a backdrop that dims the whole screen and
// takes the pointer. `backdrop` covers the screen (its parent does). The box grows with the text;
// where the screen has no room for all of it, its frame shows what fits and the rest scrolls into
// view. The returned box holds the window's parts; `ModalFrame` gives the frame, for what stays put
// while the box scrolls (a close control) or stands outside it (an arrow pointing at it).
inline Platform::SceneObject& ModalBox(Builder& b, Platform::SceneObject& backdrop, glm::vec2 size) {
    b.Picture(backdrop, "", DimColor, true);
    Platform::SceneObject& safe = b.Fill("SafeArea", backdrop.GetTransform());
    safe.AddComponent<Platform::SafeArea>().growWithText = true;
    Platform::SceneObject& view =
        b.Element("View", safe.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, size);
    b.Panel(view, BadgeColor, PanelRounding, true);
    auto& scroll = view.AddComponent<Platform::ScrollView>();
    scroll.margin = Margin;
    Platform::SceneObject& clip = b.Fill("Clip", view.GetTransform());
    clip.AddComponent<Platform::RectMask>();
    Platform::SceneObject& box =
        b.Element("Box", clip.GetTransform(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, size);
    scroll.content = box.GetComponent<Platform::RectTransform>();
    scroll.Arrange();
    // A box that scrolls says so at the edge where more of it waits: without the sign a player
    // sees a window that looks whole and never finds what lies below.
    auto& hint = view.AddComponent<ScrollHint>();
    hint.view = &scroll;
    constexpr float SignSize = 96.f, SignInset = 8.f;
    Platform::SceneObject& below = b.Element("MoreBelow", view.GetTransform(), {0.5f, 0.f}, {0.5f, 0.f},
                                             {0.f, SignInset}, glm::vec2(SignSize));
    b.Picture(below, "Icons/MoreBelow");
    Platform::SceneObject& above = b.Element("MoreAbove", view.GetTransform(), {0.5f, 1.f}, {0.5f, 1.f},
                                             {0.f, -SignInset}, glm::vec2(SignSize));
    b.Picture(above, "Icons/MoreAbove");
    hint.below = &below;
    hint.above = &above;
    hint.Refresh();
    return box;
}

inline Platform::Transform& ModalFrame(Platform::SceneObject& box) {
    return *box.GetTransform().Parent()->Parent();
}

inline Platform::ScrollView& ModalScroll(Platform::SceneObject& box) {
    return *ModalFrame(box).Owner().GetComponent<Platform::ScrollView>();
}

} // namespace Hud

} // namespace Orvane
