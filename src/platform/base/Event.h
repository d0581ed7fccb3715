#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Orvane::Platform {

// A multicast callback raised synchronously. A listener is identified by its object and member
// function, so adding the same pair twice calls it twice and removal takes exactly that pair
// (the most recently added occurrence). Raising works on the list as it was when the raise
// began, so listeners may add or remove listeners while being called.
template <class... Args> class Event {
public:
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Add(T* object, Method method) {
        Listener l{object, Key(method), [object, method](Args... args) { (object->*method)(args...); }};
        Modify([&](auto& list) { list.push_back(std::move(l)); });
    }

    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Remove(T* object, Method method) { RemoveKey(object, Key(method)); }

    // For listeners that are not member functions: `owner` identifies them for removal.
    void Add(const void* owner, std::function<void(Args...)> call) {
        Modify([&](auto& list) { list.push_back({owner, {}, std::move(call)}); });
    }
    void Remove(const void* owner) { RemoveKey(owner, {}); }

    // Removes every listener of the given object.
    void RemoveAll(const void* object) {
        Modify(
            [&](auto& list) { std::erase_if(list, [&](const Listener& l) { return l.object == object; }); });
    }

    void Clear() { listeners.reset(); }
    bool HasListeners() const { return listeners && !listeners->empty(); }
    explicit operator bool() const { return HasListeners(); }
    int Count() const { return listeners ? static_cast<int>(listeners->size()) : 0; }

    void Invoke(Args... args) const {
        auto snapshot = listeners;
        if (!snapshot) return;
        for (const auto& l : *snapshot)
            l.call(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Listener {
        const void* object;
        MethodKey method;
        std::function<void(Args...)> call;
    };

    template <class Method> static MethodKey Key(Method method) {
        static_assert(sizeof(Method) <= sizeof(MethodKey), "member function pointer too large");
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }

    void RemoveKey(const void* object, const MethodKey& method) {
        if (!listeners) return;
        for (auto i = listeners->size(); i-- > 0;) {
            const auto& l = (*listeners)[i];
            if (l.object == object && l.method == method) {
                Modify([&](auto& list) { list.erase(list.begin() + static_cast<std::ptrdiff_t>(i)); });
                return;
            }
        }
    }

    // Lists are immutable once published, so a raise in progress keeps its own.
    template <class F> void Modify(F&& change) {
        auto next = listeners ? std::make_shared<std::vector<Listener>>(*listeners)
                              : std::make_shared<std::vector<Listener>>();
        change(*next);
        listeners = std::move(next);
    }

    std::shared_ptr<const std::vector<Listener>> listeners;
};

} // namespace Orvane::Platform
