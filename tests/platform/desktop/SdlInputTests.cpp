/*
 * Pushes made-up events into SDL's queue and checks what the input backend makes of them in the
 * engine's input state. The helpers each fill in one kind of event, and nothing is read until Poll
 * ends the previous input frame and runs the backend's input phase. Several events pushed before
 * one Poll therefore count as the same frame. The tests cover keys, the pointer shared by mouse
 * and touch, window events, the controller stick and quitting.
 */
#include "TestWorld.h"
#include "platform/desktop/SdlInput.h"
#include "platform/engine/Engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace Orvane::Platform;

// Synthetic events through SDL's own queue, with no window: positions are in an 800 × 600 screen.
class SdlInputMapping : public Orvane::Testing::EngineTest {
protected:
    void SetUp() override {
        engine.GetInput().SetScreenSize(800, 600);
        backend = std::make_unique<SdlInput>(engine);
        // SDL's queue belongs to the whole process, so events left by an earlier test or by
        // setting up the backend would otherwise be read by the first Poll.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative
        // number on an error. The assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Only the scancode is filled in and the key code stays 0, so a mapping that went by the
    // layout's character would not find the key.
    void Press(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        Push(e);
    }
    // Takes window coordinates, with y counted from the top.
    void Button(int x, int y, bool down, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x, e.button.y = y;
        Push(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, also from the top.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        Push(e);
    }
    void Axis(Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 7;
        e.caxis.axis = axis;
        e.caxis.value = value;
        Push(e);
    }
    void WindowEvent(Uint8 what, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.data1 = a, e.window.data2 = b;
        Push(e);
    }
    // EndFrame comes first because it clears the presses and releases of the previous frame;
    // without it a key would still read as just pressed. The same state object is returned each
    // time, so a reference kept from an earlier call shows the new values.
    InputState& Poll() {
        engine.GetInput().EndFrame();
        backend->OnInputPhase();
        return engine.GetInput();
    }

    std::unique_ptr<SdlInput> backend;
};

TEST_F(SdlInputMapping, KeysMapByPositionAndIgnoreRepeats) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    for (Case c :
         {Case{SDL_SCANCODE_W, Key::W}, Case{SDL_SCANCODE_1, Key::Alpha1}, Case{SDL_SCANCODE_0, Key::Alpha0},
          Case{SDL_SCANCODE_TAB, Key::Tab}, Case{SDL_SCANCODE_ESCAPE, Key::Escape},
          Case{SDL_SCANCODE_LEFT, Key::Left}, Case{SDL_SCANCODE_F11, Key::F11}}) {
        Press(c.code, true);
        EXPECT_TRUE(Poll().GetKeyDown(c.key)) << KeyName(c.key);
        Press(c.code, true, true);
        EXPECT_FALSE(Poll().GetKeyDown(c.key)) << "a held key's repeats are not new presses";
        EXPECT_TRUE(engine.GetInput().GetKey(c.key));
        // Released within the same round, so each key starts its case from up.
        Press(c.code, false);
        EXPECT_TRUE(Poll().GetKeyUp(c.key)) << KeyName(c.key);
    }
    // A key with no counterpart gives an empty result.
    EXPECT_FALSE(SdlInput::KeyFromScancode(SDL_SCANCODE_KP_5));
}

TEST_F(SdlInputMapping, MouseAndFirstFingerAreThePointerFromTheBottomLeft) {
    Button(100, 50, true);
    InputState& input = Poll();
    EXPECT_TRUE(input.PointerDown());
    // The y axis is turned over: 600 - 50 = 550.
    EXPECT_EQ(input.PointerPosition(), glm::vec2(100.f, 550.f));
    // The release happens elsewhere than the press, and the pointer has to move there as well.
    Button(300, 300, false);
    EXPECT_TRUE(Poll().PointerUp());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(300.f, 300.f));

    Button(10, 10, true, SDL_TOUCH_MOUSEID);
    EXPECT_FALSE(Poll().PointerHeld()) << "SDL's mouse copies of touches are left out";

    Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
    Poll();
    EXPECT_TRUE(input.PointerHeld());
    // 0.25 × 800 = 200 across, and 600 - 0.25 × 600 = 450 from the bottom.
    EXPECT_EQ(input.PointerPosition(), glm::vec2(200.f, 450.f))
        << "the second finger does not move the pointer";
    Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    // Lifting the second finger must not let go of the pointer while the first is still down.
    Finger(SDL_FINGERUP, 2, 0.9f, 0.9f);
    Poll();
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(400.f, 300.f));
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    EXPECT_TRUE(Poll().PointerUp());
}

TEST_F(SdlInputMapping, WindowEventsQuitAndTheControllerStick) {
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(Poll().Focused());
    // Focus changes are also kept as a list to be taken, apart from the current state that Focused
    // gives.
    EXPECT_EQ(engine.GetInput().TakeFocusChanges(), std::vector<bool>{false});
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768);
    EXPECT_TRUE(Poll().Focused());
    EXPECT_EQ(engine.GetInput().ScreenWidth(), 1024);
    EXPECT_EQ(engine.GetInput().ScreenHeight(), 768);

    Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
    glm::vec2 stick = Poll().GamepadStick();
    // Both axes at full would make a stick of length 1.41. It is brought back to length 1, which
    // leaves 0.7071 on each axis.
    EXPECT_NEAR(stick.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(stick.y, 0.7071f, 1e-3f) << "pushed up is +y";
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -2000);
    // 3000 and -2000 of 32767 are about 0.09 and 0.06. The result has to be exactly 0, not merely
    // small.
    EXPECT_EQ(Poll().GamepadStick(), glm::vec2(0.f)) << "resting noise is inside the dead zone";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Poll();
    // The event only sets a request that the engine can be asked for.
    EXPECT_TRUE(engine.QuitRequested());
}

} // namespace
