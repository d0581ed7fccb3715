#pragma once

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/GameUI.h"
#include "ui/Popup.h"
#include "ui/WorldGain.h"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Orvane::Testing {

// A screen the HUD is laid out on.
struct ScreenCase {
    int width, height;
    Platform::InputState::Insets insets;
    // A phone's display draws several pixels to a point, and a finger's size is in points.
    float pixelsPerPoint = 1.f;
};

// What the HUD must keep on every screen: its pieces on the safe area, apart, whole, with
// controls a finger can tap and text as readable as on a desktop.
struct HudLayoutChecks {
    using ScreenCase = Testing::ScreenCase;
    // Phones upright and on their side (with the insets of a notch and a home bar), a tablet and
    // desktops from 16:9 to 21:9; upright first, the screen that once broke the HUD.
    static constexpr ScreenCase Screens[] = {
        {720, 1280, {}},
        {390, 844, {0, 47, 0, 34}},
        {844, 390, {47, 0, 47, 21}},
        {1280, 720, {}},
        {1920, 1080, {}},
        {2560, 1080, {}},
        {1024, 768, {}},
        {1170, 2532, {0, 141, 0, 102}, 3.f},
    };
    // A finger's tap, about 9 mm, in points.
    static constexpr float TouchPixels = 48.f;
    // Rounding of the pixel grid.
    static constexpr float Slack = 0.5f;

    static bool Inside(const Platform::Rect& r, const Platform::Rect& area) {
        return r.XMin() >= area.XMin() - Slack && r.YMin() >= area.YMin() - Slack &&
               r.XMax() <= area.XMax() + Slack && r.YMax() <= area.YMax() + Slack;
    }
    static bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
        return a.XMin() < b.XMax() - Slack && b.XMin() < a.XMax() - Slack && a.YMin() < b.YMax() - Slack &&
               b.YMin() < a.YMax() - Slack;
    }
    static std::string Describe(const Platform::Rect& r) {
        return fmt::format("({:.1f}, {:.1f}) {:.1f}×{:.1f}", r.x, r.y, r.width, r.height);
    }

    template <class T> static void Collect(Platform::Transform& t, std::vector<T*>& out) {
        for (Platform::Transform* child : t.Children()) {
            if (!child->Owner().ActiveInHierarchy()) continue;
            if (auto* c = child->Owner().GetComponent<T>()) out.push_back(c);
            Collect(*child, out);
        }
    }

    // The pieces a player tells apart: elements anchored to a point of their parent, reached
    // through the stretched elements that only group them. Pop-ups float with the world and are
    // checked on their own.
    static void CollectPieces(Platform::Transform& t, std::vector<Platform::RectTransform*>& out) {
        for (Platform::Transform* child : t.Children()) {
            // Offers and rising figures follow the world, not the layout.
            if (!child->Owner().ActiveInHierarchy() || child->Owner().GetComponent<Popup>() ||
                child->Owner().GetComponent<WorldGain>())
                continue;
            // Faded out of the way (the mining pieces during a battle): not shown, unless it still
            // takes the pointer (a floating stick hidden while idle).
            if (auto* group = child->Owner().GetComponent<Platform::CanvasGroup>();
                group && group->Alpha() <= 0.f) {
                auto* graphic = child->Owner().GetComponent<Platform::Graphic>();
                if (!graphic || !graphic->raycastTarget) continue;
            }
            auto* rect = child->Owner().GetComponent<Platform::RectTransform>();
            if (!rect) continue;
            if (rect->anchorMin == rect->anchorMax)
                out.push_back(rect);
            else
                CollectPieces(*child, out);
        }
    }

    // Everything drawn inside a piece stays inside it, apart from what a mask clips to it.
    static void ExpectDrawnWithin(Platform::Transform& t, const Platform::Rect& piece,
                                  const std::string& name) {
        if (t.Owner().GetComponent<Platform::RectMask>()) return;
        for (Platform::Transform* child : t.Children()) {
            if (!child->Owner().ActiveInHierarchy()) continue;
            auto* rect = child->Owner().GetComponent<Platform::RectTransform>();
            if (rect && child->Owner().GetComponent<Platform::Graphic>()) {
                EXPECT_TRUE(Inside(rect->ScreenRect(), piece))
                    << child->Owner().Name() << " of " << name << " at " << Describe(rect->ScreenRect())
                    << " leaves " << Describe(piece);
            }
            ExpectDrawnWithin(*child, piece, name);
        }
    }

    // The safe area that holds the HUD's pieces (the stick has one of its own).
    static Platform::Transform& SafeRoot(GameUI& ui) {
        for (Platform::Transform* child : ui.Owner().GetTransform().Children())
            if (auto* safe = child->Owner().GetComponent<Platform::SafeArea>(); safe && safe->growWithText)
                return *child;
        ADD_FAILURE() << "the HUD has no safe area";
        return ui.Owner().GetTransform();
    }

    // The HUD's pieces, the stick's among them, lie in the safe area, apart from each other, whole.
    static void ExpectPiecesApart(GameUI& ui, const std::vector<std::string>& expected) {
        Platform::Rect safe = Platform::Screen::SafeArea();
        std::vector<Platform::RectTransform*> pieces;
        for (Platform::Transform* child : ui.Owner().GetTransform().Children())
            if (child->Owner().GetComponent<Platform::SafeArea>()) CollectPieces(*child, pieces);
        std::vector<std::string> names;
        for (Platform::RectTransform* p : pieces)
            names.push_back(p->Owner().Name());
        for (const std::string& name : expected)
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is shown";
        for (size_t i = 0; i < pieces.size(); ++i) {
            Platform::Rect a = pieces[i]->ScreenRect();
            EXPECT_TRUE(Inside(a, safe))
                << names[i] << " at " << Describe(a) << " leaves the safe area " << Describe(safe);
            ExpectDrawnWithin(pieces[i]->GetTransform(), a, names[i]);
            for (size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(Overlap(a, pieces[j]->ScreenRect()))
                    << names[i] << " " << Describe(a) << " overlaps " << names[j] << " "
                    << Describe(pieces[j]->ScreenRect());
        }
    }

    static bool Within(const Platform::Transform& t, const Platform::Transform& ancestor) {
        for (const Platform::Transform* p = t.Parent(); p; p = p->Parent())
            if (p == &ancestor) return true;
        return false;
    }

    // Every control under `root` (and `root` itself) is a tap's size and apart from the others,
    // but for one on another (a card's buy control), which takes the taps that land on it.
    static void ExpectControlsTappable(Platform::Transform& root, float pixelsPerPoint = 1.f) {
        std::vector<Platform::Selectable*> controls;
        if (auto* own = root.Owner().GetComponent<Platform::Selectable>()) controls.push_back(own);
        Collect(root, controls);
        for (size_t i = 0; i < controls.size(); ++i) {
            Platform::Rect r = controls[i]->GetComponent<Platform::RectTransform>()->ScreenRect();
            EXPECT_GE(std::min(r.width, r.height) / pixelsPerPoint, TouchPixels - Slack)
                << controls[i]->Owner().Name() << " is " << Describe(r);
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Platform::Transform &a = controls[i]->GetTransform(), &b = controls[j]->GetTransform();
                if (Within(a, b) || Within(b, a)) continue;
                EXPECT_FALSE(Overlap(r, controls[j]->GetComponent<Platform::RectTransform>()->ScreenRect()))
                    << controls[i]->Owner().Name() << " and " << controls[j]->Owner().Name();
            }
        }
    }

    // A window's box lies in the safe area, whole, with controls a finger can tap (unless only its
    // place is checked).
    static void ExpectWindowFits(Platform::SceneObject& window, const std::string& what,
                                 bool placeOnly = false, float pixelsPerPoint = 1.f) {
        SCOPED_TRACE(what);
        std::vector<Platform::RectTransform*> boxes;
        CollectPieces(window.GetTransform(), boxes);
        ASSERT_FALSE(boxes.empty());
        for (Platform::RectTransform* box : boxes) {
            EXPECT_TRUE(Inside(box->ScreenRect(), Platform::Screen::SafeArea()))
                << Describe(box->ScreenRect()) << " leaves " << Describe(Platform::Screen::SafeArea());
            ExpectDrawnWithin(box->GetTransform(), box->ScreenRect(), what);
        }
        if (!placeOnly) ExpectControlsTappable(window.GetTransform(), pixelsPerPoint);
    }

    // Text is as large a share of the usable screen's shorter side as on a 1280×720 desktop, and
    // larger by the player's text size.
    static void ExpectTextReadable(GameUI& ui) {
        std::vector<Platform::Text*> texts;
        Collect(ui.Owner().GetTransform(), texts);
        Platform::Rect safe = Platform::Screen::SafeArea();
        float side = std::min(safe.width, safe.height);
        for (Platform::Text* text : texts) {
            float pixels = text->fontSize * text->GetTransform().LossyScale().y;
            float atDesktop = text->fontSize * Platform::Text::Scale() * (720.f / 1080.f) / 720.f;
            EXPECT_GE(pixels / side, atDesktop * 0.999f)
                << text->Owner().Name() << " \"" << text->text << "\"";
        }
    }
};

} // namespace Orvane::Testing
