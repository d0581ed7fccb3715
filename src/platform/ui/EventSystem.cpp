/*
 * Turns one engine's pointer state into calls on UI components. Each input phase first lays out
 * the canvases, because hit tests read their rectangles, then carries a single press through
 * Press, Move and Release. Those three share the event record and the targets, which are chosen
 * once at press and kept until release. A target is found by taking the topmost graphic under the
 * point and climbing from its object to the nearest one with an enabled handler.
 */
#include "platform/ui/EventSystem.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Orvane::Platform {

namespace {
// The nearest object from `start` upwards with an active handler of kind I.
template <class I> SceneObject* Handling(SceneObject* start) {
    // A null start returns null, so an empty hit can be passed straight in. Pressing a label
    // inside a button climbs to the button.
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent())
        for (I* handler : t->Owner().GetComponents<I>())
            if (auto* c = dynamic_cast<Component*>(handler); c && c->IsActiveAndEnabled()) return &t->Owner();
    return nullptr;
}

template <class I, class Call>
void Send(Engine& engine, const Ref<SceneObject>& target, const char* hook, Call call) {
    // An empty target is a quiet no-op, so callers need no check of their own. Each handler's
    // state is tested just before its call, because an earlier handler may have disabled it.
    if (!target) return;
    for (I* handler : target->GetComponents<I>()) {
        auto* c = dynamic_cast<Component*>(handler);
        if (c && c->IsActiveAndEnabled()) engine.Guard(*c, hook, [&] { call(*handler); });
    }
}

// What a mask hides away from `point` (a list scrolled out of its window) cannot be hit there.
void CollectGraphics(Transform& t, glm::vec2 point, std::vector<Graphic*>& drawOrder) {
    if (!t.Owner().ActiveInHierarchy()) return;
    for (Graphic* g : t.Owner().GetComponents<Graphic>())
        drawOrder.push_back(g);
    // The object's own graphics are already listed, so the mask prunes only its children. A mask
    // without a RectTransform prunes nothing.
    if (const RectMask* mask = t.Owner().GetComponent<RectMask>(); mask && mask->Enabled())
        if (const auto* rect = t.Owner().GetComponent<RectTransform>();
            rect && !rect->ContainsScreenPoint(point))
            return;
    for (Transform* child : t.Children())
        CollectGraphics(*child, point, drawOrder);
}
} // namespace

EventSystem::EventSystem(Engine& e) : engine(e) {
    engine.AddSystem(*this);
}

EventSystem::~EventSystem() {
    // The engine is held by reference and used here, so it must outlive this object.
    engine.RemoveSystem(*this);
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 point) const {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::Active())
        if (&c->Owner().GetEngine() == &engine && c->OnScreen()) canvases.push_back(c);
    // Stable, so canvases of equal order keep the order of Active(), and the later one ends up on
    // top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Later in drawing order is on top.
    std::vector<Graphic*> drawOrder;
    for (Canvas* c : canvases)
        CollectGraphics(c->GetTransform(), point, drawOrder);
    std::vector<Graphic*> hits;
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it)
        if ((*it)->HitBy(point)) hits.push_back(*it);
    return hits;
}

SceneObject* EventSystem::TopmostAt(glm::vec2 position) const {
    auto hits = RaycastAll(position);
    return hits.empty() ? nullptr : &hits.front()->Owner();
}

bool EventSystem::PointerOverUI() const {
    return TopmostAt(engine.GetInput().PointerPosition()) != nullptr;
}

void EventSystem::OnInputPhase() {
    // A copy: a layout may enable or disable canvases.
    laidOut.assign(Canvas::Active().begin(), Canvas::Active().end());
    for (Canvas* c : laidOut)
        if (&c->Owner().GetEngine() == &engine) c->UpdateLayout();

    const InputState& input = engine.GetInput();
    glm::vec2 position = input.PointerPosition();
    // A release and a new press can fall in one frame; the old press ends first.
    if (pressActive && (input.PointerUp() || !input.PointerHeld())) Release(position);
    // A quick tap can report down without held: Press, Move and Release then all run in this
    // frame, and it can still click.
    if (!pressActive && (input.PointerDown() || input.PointerHeld())) Press(position);
    if (pressActive) {
        Move(position);
        if (!input.PointerHeld()) Release(position);
    }
    if (const glm::vec2 notches = input.Wheel(); notches != glm::vec2(0.f)) {
        Ref<SceneObject> target = Handling<IScrollHandler>(TopmostAt(position));
        Send<IScrollHandler>(engine, target, "OnScroll", [&](auto& h) { h.OnScroll(notches); });
    }
}

void EventSystem::Press(glm::vec2 position) {
    pressActive = true;
    eligibleForClick = true;
    event = {position, position, glm::vec2(0.f), false};
    lastPosition = position;
    SceneObject* top = TopmostAt(position);
    clickTarget = Handling<IPointerClickHandler>(top);
    // Targets stay fixed for the whole press. An element that handles clicks but not presses still
    // becomes the press target, so that its OnPointerUp is called.
    pressTarget = Handling<IPointerDownHandler>(top);
    if (!pressTarget) pressTarget = clickTarget;
    dragTarget = Handling<IDragHandler>(top);
    Send<IPointerDownHandler>(engine, pressTarget, "OnPointerDown", [&](auto& h) { h.OnPointerDown(event); });
}

void EventSystem::Move(glm::vec2 position) {
    event.position = position;
    event.delta = position - lastPosition;
    lastPosition = position;
    // With no drag target the press never becomes a drag, so it stays eligible for a click however
    // far it wanders.
    if (!dragTarget) return;
    bool began = false;
    if (!event.dragging && glm::length(position - event.pressPosition) >= dragThreshold) {
        event.dragging = true;
        began = true;
        // A press that turned into a drag is no click.
        eligibleForClick = false;
        Send<IBeginDragHandler>(engine, dragTarget, "OnBeginDrag", [&](auto& h) { h.OnBeginDrag(event); });
    }
    // The first OnDrag follows OnBeginDrag in the same frame, and its delta covers that frame
    // only: moving 6 and then 6 pixels passes a threshold of 10 with a delta of 6, not 12.
    if (event.dragging && (began || event.delta != glm::vec2(0.f)))
        Send<IDragHandler>(engine, dragTarget, "OnDrag", [&](auto& h) { h.OnDrag(event); });
}

void EventSystem::Release(glm::vec2 position) {
    // Cleared before the calls, so Dragging() is already false inside the handlers, while
    // event.dragging still tells them how the press ended.
    pressActive = false;
    event.position = position;
    event.delta = position - lastPosition;
    Send<IPointerUpHandler>(engine, pressTarget, "OnPointerUp", [&](auto& h) { h.OnPointerUp(event); });
    // The hit test is repeated after OnPointerUp, which may have changed the UI. Handler objects
    // are compared, so releasing over another child of the same button still clicks.
    if (eligibleForClick && clickTarget &&
        Handling<IPointerClickHandler>(TopmostAt(position)) == clickTarget.Get())
        Send<IPointerClickHandler>(engine, clickTarget, "OnPointerClick",
                                   [&](auto& h) { h.OnPointerClick(event); });
    if (event.dragging)
        Send<IEndDragHandler>(engine, dragTarget, "OnEndDrag", [&](auto& h) { h.OnEndDrag(event); });
    event.dragging = false;
    pressTarget = clickTarget = dragTarget = nullptr;
}

} // namespace Orvane::Platform
