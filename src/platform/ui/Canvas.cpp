/*
 * Keeps enabled canvases in one shared list and fits those on the screen to its current size.
 * Enabling a canvas lists it and lays it out at once; later calls to UpdateLayout follow a resize.
 * Each layout sets the canvas's own transform first, then walks down its children, whose
 * rectangles depend on it.
 */
#include "platform/ui/Canvas.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

#include <algorithm>
#include <string>

namespace Orvane::Platform {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Goes parent before child, since a child is placed against a rectangle that must already be up to
// date.
void LayoutTree(Transform& t) {
    // The safe area takes its new rectangle first; its children then follow their anchors into it.
    if (auto* safe = t.Owner().GetComponent<SafeArea>()) safe->Fit();
    if (auto* rect = t.Owner().GetComponent<RectTransform>()) rect->Layout();
    for (Transform* child : t.Children())
        LayoutTree(*child);
}
} // namespace

const std::vector<Canvas*>& Canvas::Active() {
    return Registry();
}

float Canvas::ScaleFor(Rect safeArea, float referenceShortSide) {
    float side = std::min(safeArea.width, safeArea.height);
    // A safe area of 540 by 960 with a reference of 1080 gives 0.5, and Size then reports a 540 by
    // 960 screen as 1080 by 1920. The fallback of 1 keeps Size from dividing by zero.
    return referenceShortSide > 0.f && side > 0.f ? side / referenceShortSide : 1.f;
}

float Canvas::ScaleFactor() const {
    return ScaleFor(Screen::SafeArea(), referenceShortSide);
}

glm::vec2 Canvas::Size() const {
    float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

bool Canvas::IsRoot() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->Owner().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::UpdateLayout() {
    if (OnScreen()) {
        Transform& t = GetTransform();
        float s = ScaleFactor();
        glm::vec3 centre(static_cast<float>(Screen::Width()) / 2.f,
                         static_cast<float>(Screen::Height()) / 2.f, 0.f);
        if (t.Position() != centre) t.SetPosition(centre);
        if (t.LocalScale() != glm::vec3(s, s, 1.f)) t.SetLocalScale({s, s, 1.f});
        // The position set above is the screen's centre, so the pivot has to be the middle of the
        // rectangle for the two to coincide.
        if (auto* rect = GetComponent<RectTransform>()) rect->pivot = {0.5f, 0.5f};
    }
    // Runs for world and nested canvases too; only the placement above is limited to screen
    // canvases.
    for (Transform* child : GetTransform().Children())
        LayoutTree(*child);
}

// Its elements are anchored to its rectangle, so it always has one.
void Canvas::OnCreate() {
    if (!GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

void from_json(const Json& j, Canvas& canvas) {
    Read(j, "referenceShortSide", canvas.referenceShortSide);
    Read(j, "sortingOrder", canvas.sortingOrder);
    if (auto it = j.find("renderMode"); it != j.end()) {
        std::string mode = it->get<std::string>();
        if (mode == "ScreenSpace")
            canvas.renderMode = Canvas::RenderMode::ScreenSpace;
        else if (mode == "WorldSpace")
            canvas.renderMode = Canvas::RenderMode::WorldSpace;
        else
            throw Json::type_error::create(302, "unknown renderMode \"" + mode + "\"", &*it);
    }
}

} // namespace Orvane::Platform
