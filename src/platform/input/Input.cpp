/*
 * Turns what input sources inject into per-frame state and serves it to game code. An injected
 * change sets a held flag and a one-frame edge; EndFrame drops the edges and keeps what is held.
 * The static accessors read the current engine's state, so they need a running engine. The screen
 * functions derive the usable area from the size and insets in that same state.
 */
#include "platform/input/Input.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace Orvane::Platform {

namespace {
// Indexed by the Key value, so the order must match the enum exactly.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> keyNames = {
    "None",   "0",         "1",          "2",           "3",
    "4",      "5",         "6",          "7",           "8",
    "9",      "A",         "B",          "C",           "D",
    "E",      "F",         "G",          "H",           "I",
    "J",      "K",         "L",          "M",           "N",
    "O",      "P",         "Q",          "R",           "S",
    "T",      "U",         "V",          "W",           "X",
    "Y",      "Z",         "Tab",        "Escape",      "Space",
    "Return", "Backspace", "Left",       "Right",       "Up",
    "Down",   "LeftShift", "RightShift", "LeftControl", "RightControl",
    "F1",     "F2",        "F3",         "F4",          "F5",
    "F6",     "F7",        "F8",         "F9",          "F10",
    "F11",    "F12"};
} // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    // Starts past None, so the text "None" gives no key, just like an unknown name. The match is
    // case-sensitive.
    for (size_t i = 1; i < keyNames.size(); ++i)
        if (keyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    return keyNames[static_cast<size_t>(key)];
}

void InputState::EndFrame() {
    // Held flags stay, so a key kept down still reads as held next frame. The wheel must be zeroed
    // because its turns add up.
    for (auto& k : keys)
        k.down = k.up = false;
    pointerDown = pointerUp = false;
    wheel = glm::vec2(0.f);
}

void InputState::InjectKey(Key key, bool down) {
    auto& k = keys[Index(key)];
    // A repeated report of the same state makes no new edge. A press and release within one frame
    // leave both edges set and held false.
    if (k.held == down) return;
    k.held = down;
    (down ? k.down : k.up) = true;
}

void InputState::InjectPointer(glm::vec2 position, bool down) {
    // Stored before the early return, so a drag moves the pointer without making an edge.
    pointer = position;
    if (pointerHeld == down) return;
    pointerHeld = down;
    (down ? pointerDown : pointerUp) = true;
}

void InputState::InjectPointerPosition(glm::vec2 position) {
    pointer = position;
}

void InputState::InjectFocus(bool value) {
    if (focused == value) return;
    focused = value;
    // Queued as well as stored: losing and regaining focus within one frame leaves the flag
    // unchanged but still yields two entries.
    focusChanges.push_back(value);
}

std::vector<bool> InputState::TakeFocusChanges() {
    // Leaves the list empty, so each change is handed out once.
    return std::exchange(focusChanges, {});
}

void InputState::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

InputState& Input::State() {
    return Engine::Current().GetInput();
}
bool Input::GetKey(Key key) {
    return State().GetKey(key);
}
bool Input::GetKeyDown(Key key) {
    return State().GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    return State().GetKeyUp(key);
}
glm::vec2 Input::PointerPosition() {
    return State().PointerPosition();
}
bool Input::PointerHeld() {
    return State().PointerHeld();
}
bool Input::PointerDown() {
    return State().PointerDown();
}
bool Input::PointerUp() {
    return State().PointerUp();
}
bool Input::Focused() {
    return State().Focused();
}

int Screen::Width() {
    return Input::State().ScreenWidth();
}
int Screen::Height() {
    return Input::State().ScreenHeight();
}

Rect Screen::SafeArea() {
    const InputState& input = Input::State();
    return SafeArea(input.ScreenWidth(), input.ScreenHeight(), input.SafeInsets());
}

Rect Screen::SafeArea(int width, int height, InputState::Insets insets) {
    // Each pair shrinks in proportion until it leaves a pixel, so a window dragged smaller than
    // its insets still has a safe area to lay the HUD into.
    auto span = [](int size, int lo, int hi, float& start) {
        // Negative insets count as zero.
        float a = static_cast<float>(std::max(lo, 0)), b = static_cast<float>(std::max(hi, 0));
        float room = static_cast<float>(size) - 1.f;
        // The second test avoids a division by zero when the size is 0 and there are no insets.
        if (a + b > room && a + b > 0.f) {
            // For size 100 with insets 150 and 50, room is 99 and k is 0.495: the insets become
            // 74.25 and 24.75, leaving one pixel.
            float k = std::max(room, 0.f) / (a + b);
            a *= k;
            b *= k;
        }
        start = a;
        return std::max(static_cast<float>(size) - a - b, 0.f);
    };
    Rect r;
    r.width = span(width, insets.left, insets.right, r.x);
    // Bottom goes first because y is measured from the bottom edge.
    r.height = span(height, insets.bottom, insets.top, r.y);
    return r;
}

} // namespace Orvane::Platform
