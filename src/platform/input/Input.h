#pragma once

#include "platform/base/Math.h"

#include <array>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

enum class Key {
    None,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Tab,
    Escape,
    Space,
    Return,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "1", "Tab", "Escape", "F11", "A", "Left" ... as scripts and key maps name them.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// What the player is doing with the devices this frame. Backends (SDL, scripted play) inject;
// the game reads through Input. Edges ("went down this frame") last one frame.
class InputState {
public:
    // Edges last through the frame after they were injected, then clear.
    void EndFrame();

    void InjectKey(Key key, bool down);
    // Position in screen pixels, origin at the bottom left.
    void InjectPointer(glm::vec2 position, bool down);
    void InjectPointerPosition(glm::vec2 position);
    // A mouse wheel's turn, in notches: up and to the right positive. Adds up within a frame.
    void InjectWheel(glm::vec2 notches) { wheel += notches; }
    // The scripted or gamepad stick value, each axis in [-1, 1]; none when released.
    void InjectStick(std::optional<glm::vec2> value) { stick = value; }
    void InjectGamepadStick(glm::vec2 value) { gamepadStick = value; }
    void InjectFocus(bool focused);
    void SetScreenSize(int width, int height);
    // Pixels along each edge of the screen that notches and rounded corners take; the platform
    // layer reports them (none on a desktop window).
    struct Insets {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };
    void SetSafeInsets(Insets insets) { safeInsets = insets; }
    Insets SafeInsets() const { return safeInsets; }

    bool GetKey(Key key) const { return keys[Index(key)].held; }
    bool GetKeyDown(Key key) const { return keys[Index(key)].down; }
    bool GetKeyUp(Key key) const { return keys[Index(key)].up; }

    glm::vec2 PointerPosition() const { return pointer; }
    bool PointerHeld() const { return pointerHeld; }
    bool PointerDown() const { return pointerDown; }
    bool PointerUp() const { return pointerUp; }
    // The wheel's turn this frame.
    glm::vec2 Wheel() const { return wheel; }

    // The stick as scripts set it, if they hold it.
    std::optional<glm::vec2> ScriptedStick() const { return stick; }
    glm::vec2 GamepadStick() const { return gamepadStick; }

    bool Focused() const { return focused; }
    // Focus changes of this frame, in order, for the engine to pass to the components.
    std::vector<bool> TakeFocusChanges();

    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    std::array<KeyState, static_cast<size_t>(Key::Count)> keys{};
    glm::vec2 pointer{0.f};
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    glm::vec2 wheel{0.f};
    std::optional<glm::vec2> stick;
    glm::vec2 gamepadStick{0.f};
    bool focused = true;
    std::vector<bool> focusChanges;
    int screenWidth = 1280, screenHeight = 720;
    Insets safeInsets;
};

// The current engine's input, for game code.
class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static glm::vec2 PointerPosition();
    static bool PointerHeld();
    static bool PointerDown();
    static bool PointerUp();
    static bool Focused();
    static InputState& State();
};

// The drawable area's size in pixels.
class Screen {
public:
    static int Width();
    static int Height();
    // The part of the screen clear of notches and rounded corners, in pixels from the bottom
    // left. Insets that would leave nothing are cut back so that at least a pixel remains.
    static Rect SafeArea();
    static Rect SafeArea(int width, int height, InputState::Insets insets);
};

} // namespace Orvane::Platform
