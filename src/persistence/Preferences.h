#pragma once

#include "platform/base/Event.h"

#include <array>
#include <string>

namespace Orvane {

// The player's choices beyond the settings file's three: the text size, where the stick sits,
// a stick that appears under the thumb, and less motion. They live in a file of their own beside
// the settings file ("save/preferences.json"), so that the settings file keeps its format and an
// older one still loads; without the file every choice is at its default. Values are read from
// the file on first use and every change writes the whole file at once.
class Preferences {
public:
    // Where the stick sits: the bottom centre, or a corner for the thumb of one hand.
    enum class StickSide { Centre, Left, Right };

    static constexpr std::array<int, 3> TextSizes{100, 125, 150};
    static constexpr const char* FileName = "preferences.json";

    // Per cent of the normal text size, one of TextSizes.
    static int TextSize();
    // Anything between the sizes takes the nearest one.
    static void SetTextSize(int percent);
    static float TextScale() { return static_cast<float>(TextSize()) / 100.f; }
    static StickSide Stick();
    static void SetStick(StickSide side);
    static bool FloatingStick();
    static void SetFloatingStick(bool value);
    // No camera shakes, no punch effects, half the particles.
    static bool LessMotion();
    static void SetLessMotion(bool value);

    static std::string Path();
    // Once per run: reads the file (a missing one gives the defaults; a broken one gives the
    // defaults and one error line, and is replaced only by the player's next change) and applies
    // the choices to the engine.
    static void Load();
    // Forgets the loaded values (a fresh program).
    static void Unload();
    // Raised after a choice changed, for what follows them (the HUD's stick, the text size).
    static Platform::Event<> onChanged;

private:
    struct Values {
        int textSize = 100;
        StickSide stick = StickSide::Centre;
        bool floatingStick = false;
        bool lessMotion = false;
    };
    static void Changed();
    static void Apply();
    static Values values;
    static bool loaded;
};

} // namespace Orvane
