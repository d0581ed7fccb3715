/*
 * Keeps at most one SDL controller open in a single shared pointer, which Open sets, Close clears
 * and the other calls consult.
 */
#include "platform/desktop/Gamepad.h"

#include <SDL.h>
#include <algorithm>

namespace Orvane::Platform {

namespace {
SDL_GameController* controller = nullptr;
}

bool Gamepad::Connected() {
    return controller != nullptr;
}

bool Gamepad::CanRumble() {
    return controller && SDL_GameControllerHasRumble(controller);
}

bool Gamepad::Rumble(float strength, int milliseconds) {
    if (!CanRumble() || milliseconds <= 0) return false;
    // Clamping first keeps the product within 16 bits: 0.5 becomes 32767.
    auto level = static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 0xFFFF);
    return SDL_GameControllerRumble(controller, level, level, static_cast<Uint32>(milliseconds)) == 0;
}

bool Gamepad::Open(int deviceIndex) {
    // Further controllers are refused until the open one is closed.
    if (controller || !SDL_IsGameController(deviceIndex)) return false;
    controller = SDL_GameControllerOpen(deviceIndex);
    return controller != nullptr;
}

bool Gamepad::Close(int instanceId) {
    // SDL's instance id stays with a connected device, unlike the device index Open takes, so the
    // two are not interchangeable.
    if (!controller || InstanceId() != instanceId) return false;
    SDL_GameControllerClose(controller);
    controller = nullptr;
    return true;
}

int Gamepad::InstanceId() {
    if (!controller) return -1;
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

} // namespace Orvane::Platform
