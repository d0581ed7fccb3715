#pragma once

#include "platform/base/SmallBlocks.h"

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace Orvane::Platform {

// Shared between an object and every reference to it, so references can tell that the object
// has gone without keeping it alive.
struct ObjectToken {
    bool alive = true;
};

// The base of everything that lives in a scene (objects and their components).
class Object {
public:
    Object() = default;
    virtual ~Object() {
        if (token) token->alive = false;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the object was destroyed (even while its memory is still held until the frame ends).
    bool Alive() const { return alive; }
    // Made on first request: most objects of a mine are never referred to, and a token each would
    // cost an allocation per object and component.
    const std::shared_ptr<ObjectToken>& Token() const {
        if (!token) {
            // From small blocks: a token is often first asked for in the middle of play (the
            // miner brushing against a block for the first time).
            token = std::allocate_shared<ObjectToken>(SmallBlockAllocator<ObjectToken>{});
            token->alive = alive;
        }
        return token;
    }

protected:
    void MarkDestroyed() {
        alive = false;
        if (token) token->alive = false;
    }

private:
    mutable std::shared_ptr<ObjectToken> token;
    bool alive = true;
};

class DestroyedObjectError : public std::logic_error {
public:
    DestroyedObjectError() : std::logic_error("The object of this reference has been destroyed") {}
};

// A weak reference to an object or to an interface of one. It never keeps its target alive and
// reads as empty once the target was destroyed, for the many rules that say "if it still exists".
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target(other.target), token(other.token) {}

    void Reset(T* value = nullptr) {
        target = value;
        token.reset();
        if (!value) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            token = value->Token();
        } else {
            auto* object = dynamic_cast<const Object*>(value);
            if (object) token = object->Token();
        }
    }

    bool Alive() const { return target && token && token->alive; }
    explicit operator bool() const { return Alive(); }
    // The target, or null when there is none or it was destroyed.
    T* Get() const { return Alive() ? target : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.Alive(); }

private:
    template <class U> friend class Ref;
    T& Checked() const {
        if (!Alive()) throw DestroyedObjectError();
        return *target;
    }
    T* target = nullptr;
    std::shared_ptr<const ObjectToken> token;
};

} // namespace Orvane::Platform
