/*
 * Drains SDL's event queue once a frame and turns what it finds into changes of the engine's
 * InputState. Handle updates that state first and then passes the same event to the listeners.
 * Positions are converted on the way in to pixels counted from the bottom left, so users of
 * InputState meet neither SDL's top-down window points nor its 0..1 touch coordinates. The finger
 * acting as pointer, both stick axes and the stick's owner are kept between events, since one
 * event carries only part of what is injected.
 */
#include "platform/desktop/SdlInput.h"

#include "platform/storage/FileExchange.h"

#include "platform/base/Log.h"
#include "platform/desktop/Gamepad.h"
#include "platform/desktop/Window.h"
#include "platform/engine/Application.h"

#include <SDL.h>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace Orvane::Platform {

SdlInput::SdlInput(Engine& e, Window* w) : engine(e), window(w) {
    // Controllers are optional, events are not: if the joint request fails, events alone are
    // tried, and only a second failure throws. The field ends up holding just what was obtained,
    // which the destructor gives back.
    subsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
    if (SDL_InitSubSystem(subsystems) != 0) {
        Log::Info("No game controllers: {}", SDL_GetError());
        subsystems = SDL_INIT_EVENTS;
        if (SDL_InitSubSystem(subsystems) != 0) {
            subsystems = 0;
            throw std::runtime_error(std::string("cannot read input events: ") + SDL_GetError());
        }
    }
    if (window) {
        glm::ivec2 size = window->DrawableSize();
        engine.GetInput().SetScreenSize(size.x, size.y);
    }
    // Registered last: if the constructor throws earlier, the destructor does not run, and the
    // engine would keep a pointer to a dead object.
    engine.AddSystem(*this);
}

SdlInput::~SdlInput() {
    engine.RemoveSystem(*this);
    // The controller is closed while SDL's controller subsystem is still up.
    if (Gamepad::Connected()) Gamepad::Close(Gamepad::InstanceId());
    if (subsystems) SDL_QuitSubSystem(subsystems);
}

void SdlInput::AddListener(std::function<void(const SDL_Event&)> listener) {
    // A listener must not add another while it is being called, as the vector walked by Handle
    // could reallocate. What a listener captures must stay valid for as long as events are
    // handled.
    listeners.push_back(std::move(listener));
}

void SdlInput::OnInputPhase() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
}

std::optional<Key> SdlInput::KeyFromScancode(int code) {
    // The ranges need both enums to number these keys in the same unbroken order: SDL_SCANCODE_C
    // is A + 2 and so gives Key::A + 2. SDL places 0 after 9, which is why 0 has a case of its
    // own.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + code - SDL_SCANCODE_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + code - SDL_SCANCODE_F1);
    switch (code) {
    case SDL_SCANCODE_0:
        return Key::Alpha0;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
        return Key::Return;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    default:
        return std::nullopt;
    }
}

glm::vec2 SdlInput::StickValue(int16_t x, int16_t y) {
    glm::vec2 v(static_cast<float>(x) / 32767.f, -static_cast<float>(y) / 32767.f);
    float length = glm::length(v);
    // Measured on the length of both axes together, not on each axis. It also keeps a zero length
    // from reaching the division below.
    if (length < StickDeadZone) return {0.f, 0.f};
    // Rescaled past the dead zone, so the stick starts from zero instead of jumping to 0.15.
    float scaled = std::min(1.f, (length - StickDeadZone) / (1.f - StickDeadZone));
    // Direction times rescaled length. Half right, x = 16384, has length 0.5 and gives (0.5 -
    // 0.15) / 0.85 = 0.41. A corner of length 1.41 is clamped to 1, so diagonals are no faster
    // than straight pushes.
    return v / length * scaled;
}

glm::vec2 SdlInput::FromWindow(float x, float y) const {
    const InputState& input = engine.GetInput();
    glm::vec2 scale(1.f);
    if (window) {
        glm::ivec2 pixels = window->DrawableSize(), points = window->WindowSize();
        // SDL reports the mouse in window points while the game works in pixels: 2560 pixels over
        // 1280 points scales x = 100 to 200. A window without area keeps the scale of 1 instead of
        // dividing by zero.
        if (points.x > 0 && points.y > 0) scale = glm::vec2(pixels) / glm::vec2(points);
    }
    return {x * scale.x, static_cast<float>(input.ScreenHeight()) - y * scale.y};
}

glm::vec2 SdlInput::FromTouch(float x, float y) const {
    const InputState& input = engine.GetInput();
    // SDL gives fingers as fractions of the window, so no density scale is needed: y = 0.25 on a
    // screen 720 high becomes 540 from the bottom.
    return {x * static_cast<float>(input.ScreenWidth()),
            (1.f - y) * static_cast<float>(input.ScreenHeight())};
}

void SdlInput::Handle(const SDL_Event& e) {
    InputState& input = engine.GetInput();
    switch (e.type) {
    case SDL_QUIT:
        Application::Quit();
        break;
    // A file dropped on the window is read whole and waits for the game (a progress file to import).
    case SDL_DROPFILE:
        if (e.drop.file) {
            FileExchange::Give(FileExchange::Read(e.drop.file));
            SDL_free(e.drop.file);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Leaves only the switch: listeners still receive repeats and must filter them themselves.
        if (e.key.repeat) break;
        if (auto key = KeyFromScancode(e.key.keysym.scancode)) input.InjectKey(*key, e.type == SDL_KEYDOWN);
        break;
    // Touches also arrive as mouse events from SDL; those are left out, the fingers count.
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            input.InjectPointerPosition(
                FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input.InjectPointer(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
            // SDL reverses the values when the system scrolls the other way; the sign undoes that,
            // so the game sees one convention.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            input.InjectWheel(glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
        }
        break;
    case SDL_FINGERDOWN:
        // Later fingers are ignored while one holds the pointer. When that one lifts, a finger
        // still resting does not take over; the next touch does.
        if (!finger) {
            finger = e.tfinger.fingerId;
            input.InjectPointer(FromTouch(e.tfinger.x, e.tfinger.y), true);
        }
        break;
    case SDL_FINGERMOTION:
        if (finger == e.tfinger.fingerId) input.InjectPointerPosition(FromTouch(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (finger == e.tfinger.fingerId) {
            input.InjectPointer(FromTouch(e.tfinger.x, e.tfinger.y), false);
            finger.reset();
        }
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            input.InjectFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.InjectFocus(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The event carries the size in points, so with a window the pixel size is asked for
            // instead.
            if (window) {
                glm::ivec2 size = window->DrawableSize();
                input.SetScreenSize(size.x, size.y);
            } else {
                input.SetScreenSize(e.window.data1, e.window.data2);
            }
            break;
        default:
            break;
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For this event SDL's `which` is a device index; in the removal and axis events it is an
        // instance id.
        Gamepad::Open(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // The second test covers a stick that was followed without being opened. The stick is
        // zeroed because no further axis event will come to let it go.
        if (Gamepad::Close(e.cdevice.which) || e.cdevice.which == stickOwner) {
            stickOwner = -1;
            axisX = axisY = 0;
            input.InjectGamepadStick({0.f, 0.f});
        }
        break;
    case SDL_CONTROLLERAXISMOTION: {
        // The open controller's stick; before one is open, the first that moves.
        int owner = Gamepad::Connected() ? Gamepad::InstanceId() : stickOwner;
        if (owner == -1) owner = stickOwner = e.caxis.which;
        if (e.caxis.which != owner) break;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            axisX = e.caxis.value;
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            axisY = e.caxis.value;
        else
            break;
        // The dead zone needs both axes, so the one not in this event takes part with its last
        // value.
        input.InjectGamepadStick(StickValue(axisX, axisY));
        break;
    }
    default:
        break;
    }
    for (auto& listener : listeners)
        listener(e);
}

} // namespace Orvane::Platform
