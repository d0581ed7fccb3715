/*
 * Changes scales, positions and alphas over time. Each starting function reads the present value,
 * wraps the change in a closure and adds an entry to the current engine's TweenSystem, which
 * replaces an entry of the same target and kind. OnAnimationPhase then advances the entries, calls
 * each closure with the fraction done, and drops those that are finished or whose target has died.
 * Completion callbacks run after that walk.
 */
#include "platform/animation/Tween.h"

#include "platform/base/Math.h"
#include "platform/base/Motion.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Platform {

namespace {

// Runs the tweens of one engine.
class TweenSystem final : public EngineSystem {
public:
    explicit TweenSystem(Engine&) {}

    // The starting functions fill this with braced lists, so the order of the fields matters.
    struct Entry {
        const Object* target;
        // Shared with the target, so it can still be asked whether the target is alive when the
        // pointer above no longer may be used.
        std::shared_ptr<ObjectToken> token;
        Tween::Kind kind;
        float duration;
        float elapsed = 0.f;
        bool loop = false;
        // Called with the entry and the fraction done (0..1); the target is alive.
        std::function<void(const Entry&, float)> apply;
        std::function<void()> onComplete;
        // A punch's values, kept here rather than in `apply`: a closure that big would cost an
        // allocation on every blow at a block.
        glm::vec3 start{0.f};
        glm::vec3 punch{0.f};
        int vibrato = 0;
        float elasticity = 0.f;
    };

    void Add(Entry entry);
    void Kill(const Object* target);
    bool Running(const Object* target) const;
    int Count() const { return static_cast<int>(entries.size()); }
    void OnAnimationPhase(float dt) override;

private:
    std::vector<Entry> entries;
};

TweenSystem& System() {
    return Engine::Current().OwnedSystem<TweenSystem>();
}
} // namespace

// A sine of `vibrato` full swings that fades linearly to nothing, with its negative halves scaled
// by the elasticity. With vibrato 2 and elasticity 0.5, t = 0.125 gives 1 * 0.875 = 0.875 and t =
// 0.375 gives -0.5 * 0.625 = -0.3125. Both ends give exactly 0, so a punch lands on its starting
// value without rounding error.
float Tween::PunchCurve(float t, int vibrato, float elasticity) {
    if (t <= 0.f || t >= 1.f) return 0.f;
    float swing = std::sin(t * static_cast<float>(std::max(vibrato, 1)) * 2.f * Mathf::Pi);
    if (swing < 0.f) swing *= std::clamp(elasticity, 0.f, 1.f);
    return swing * (1.f - t);
}

void Tween::PunchScale(Transform& target, const glm::vec3& punch, float duration, int vibrato,
                       float elasticity, std::function<void()> onComplete) {
    SceneObject& owner = target.Owner();
    glm::vec3 start = target.LocalScale();
    Transform* t = &target;
    // Filed under the owning object, not the transform, as MoveYoyoForever does too. Kill and
    // Running must be given that object to find these tweens, but the RectTransform or Graphic
    // itself for the other two kinds.
    TweenSystem::Entry entry{&owner,
                             owner.Token(),
                             Kind::Scale,
                             duration,
                             0.f,
                             false,
                             [t](const TweenSystem::Entry& e, float f) {
                                 t->SetLocalScale(e.start + e.punch * PunchCurve(f, e.vibrato, e.elasticity));
                             },
                             std::move(onComplete)};
    entry.start = start;
    // With less motion the punch keeps its time, and what waits for its end, but stands still.
    entry.punch = Motion::Reduced() ? glm::vec3(0.f) : punch;
    entry.vibrato = vibrato;
    entry.elasticity = elasticity;
    System().Add(std::move(entry));
}

void Tween::AnchorPosX(RectTransform& target, float to, float duration) {
    RectTransform* r = &target;
    float from = target.AnchoredPosition().x;
    System().Add({&target,
                  target.Token(),
                  Kind::AnchorX,
                  duration,
                  0.f,
                  false,
                  [r, from, to](const TweenSystem::Entry&, float f) {
                      // The position is read afresh on each call so that changes made to y
                      // meanwhile are kept.
                      glm::vec2 p = r->AnchoredPosition();
                      p.x = from + (to - from) * OutQuad(f);
                      r->SetAnchoredPosition(p);
                  },
                  {}});
}

void Tween::Fade(Graphic& target, float to, float duration) {
    Graphic* g = &target;
    float from = target.color.a;
    System().Add(
        {&target,
         target.Token(),
         Kind::Alpha,
         duration,
         0.f,
         false,
         [g, from, to](const TweenSystem::Entry&, float f) { g->color.a = from + (to - from) * OutQuad(f); },
         {}});
}

void Tween::MoveYoyoForever(Transform& target, const glm::vec3& to, float duration) {
    SceneObject& owner = target.Owner();
    Transform* t = &target;
    glm::vec3 from = target.LocalPosition();
    // One entry covers there and back: the first half eases out, the second returns the same way.
    System().Add({&owner,
                  owner.Token(),
                  Kind::Position,
                  2.f * duration,
                  0.f,
                  true,
                  [t, from, to](const TweenSystem::Entry&, float f) {
                      // The fraction covers both legs: 0.25 is halfway out in time and gives
                      // OutQuad(0.5) = 0.75 of the way, while 0.75 is halfway back and gives 1 -
                      // 0.75 = 0.25.
                      float leg = f < 0.5f ? OutQuad(f * 2.f) : 1.f - OutQuad(f * 2.f - 1.f);
                      t->SetLocalPosition(from + (to - from) * leg);
                  },
                  {}});
}

void Tween::Kill(const Object& target) {
    // Without a current engine there is no system to ask, so the call does nothing.
    if (Engine::HasCurrent()) System().Kill(&target);
}

bool Tween::Running(const Object& target) {
    return Engine::HasCurrent() && System().Running(&target);
}

void TweenSystem::Add(Entry entry) {
    // The replaced tween's completion callback is dropped, not called. This comes before the
    // zero-duration case, so that an older tween cannot overwrite the value set there.
    std::erase_if(entries, [&](const Entry& e) { return e.target == entry.target && e.kind == entry.kind; });
    // Such a tween jumps to its end and completes inside this call, even a looping one. It is
    // never stored, which keeps the divisions by duration in OnAnimationPhase away from zero.
    if (entry.duration <= 0.f) {
        if (entry.token->alive) entry.apply(entry, 1.f);
        if (entry.onComplete) entry.onComplete();
        return;
    }
    entries.push_back(std::move(entry));
}

// Removes the target's tweens of every kind where they stand: no end value is applied and no
// completion callback runs.
void TweenSystem::Kill(const Object* target) {
    std::erase_if(entries, [&](const Entry& e) { return e.target == target; });
}

bool TweenSystem::Running(const Object* target) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.target == target; });
}

void TweenSystem::OnAnimationPhase(float dt) {
    // Completion callbacks may start tweens, so the finished ones are taken out first.
    std::vector<std::function<void()>> completed;
    std::erase_if(entries, [&](Entry& e) {
        // A tween whose target has died goes without its completion callback.
        if (!e.token->alive) return true;
        e.elapsed += dt;
        if (e.loop) {
            // Keeps the remainder so the rhythm does not drift: with a duration of 4, 3.9 plus a
            // 0.3 frame goes on at 0.2.
            e.elapsed = std::fmod(e.elapsed, e.duration);
            e.apply(e, e.elapsed / e.duration);
            return false;
        }
        bool done = e.elapsed >= e.duration;
        // The last call gets exactly 1 however far the frame overshot, so the tween ends on its
        // target value.
        e.apply(e, done ? 1.f : e.elapsed / e.duration);
        if (done && e.onComplete) completed.push_back(std::move(e.onComplete));
        return done;
    });
    // A tween started by one of these callbacks gets its first step in the next phase.
    for (auto& call : completed)
        call();
}

} // namespace Orvane::Platform
