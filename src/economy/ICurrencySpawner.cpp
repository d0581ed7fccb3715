/*
 * Holds the one provider that Current asks for a spawner.
 */
#include "economy/ICurrencySpawner.h"

#include "platform/base/ClassState.h"

namespace Orvane {

namespace {
// A function-local static is built on first use, so static initialisers elsewhere may call this in
// any order.
std::function<ICurrencySpawner*()>& Provider() {
    static std::function<ICurrencySpawner*()> provider;
    return provider;
}
Platform::ClassState providerReset{[] { Provider() = nullptr; }};
} // namespace

ICurrencySpawner* ICurrencySpawner::Current() {
    return Provider() ? Provider()() : nullptr;
}

void ICurrencySpawner::SetProvider(std::function<ICurrencySpawner*()> provider) {
    Provider() = std::move(provider);
}

} // namespace Orvane
