/*
 * Keeps one provider for the whole program and asks it again on every Current call; the spawner
 * itself is not cached here.
 */
#include "economy/ICurrencySpawner.h"

namespace Orvane {

namespace {
std::function<ICurrencySpawner*()>& Provider() {
    // Built on first use, so SetProvider works even during static initialisation.
    static std::function<ICurrencySpawner*()> provider;
    return provider;
}
} // namespace

ICurrencySpawner* ICurrencySpawner::Current() {
    return Provider() ? Provider()() : nullptr;
}

void ICurrencySpawner::SetProvider(std::function<ICurrencySpawner*()> provider) {
    Provider() = std::move(provider);
}

} // namespace Orvane
