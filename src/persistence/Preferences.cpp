// GCC 12 reports a false -Warray-bounds inside the JSON library's object map when this file builds its
// object; the same as in the engine's JSON reader.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

#include "persistence/Preferences.h"

#include "persistence/SaveLoad.h"
#include "platform/base/ClassState.h"
#include "platform/base/Log.h"
#include "platform/base/Motion.h"
#include "platform/resources/Json.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

namespace Orvane {

using namespace Platform;

Preferences::Values Preferences::values;
bool Preferences::loaded = false;
Event<> Preferences::onChanged;
// Unload also puts the engine's text scale and motion setting back to the defaults, and clearing
// the event drops its listeners.
static ClassState preferencesReset{[] {
    Preferences::Unload();
    Preferences::onChanged.Clear();
}};

namespace {

// Indexed by StickSide, so the order must follow the enum: Left is 1 and gives "left". The names
// are also what the file stores, so a renamed one is no longer recognised in existing files.
constexpr std::string_view SideNames[] = {"centre", "left", "right"};

// Writes of this small file are rare (a tap in the settings) and made at once.
BackgroundWriter& Writer() {
    static BackgroundWriter writer;
    return writer;
}

// Compares distances: 113 is 13 from 100 but 12 from 125, so it gives 125. Values beyond either
// end take the end size.
int NearestSize(int percent) {
    int best = Preferences::TextSizes[0];
    for (int size : Preferences::TextSizes)
        if (std::abs(size - percent) < std::abs(best - percent)) best = size;
    return best;
}

} // namespace

std::string Preferences::Path() {
    return SaveLoad::DirPath() + "/" + FileName;
}

void Preferences::Load() {
    if (loaded) return;
    // Set before the file is read, so a file that fails is not read and reported again by every
    // getter.
    loaded = true;
    values = {};
    const std::string path = Path();
    std::error_code ec;
    // With the error code passed in, a failed check does not throw but counts as a missing file.
    if (std::filesystem::exists(path, ec)) {
        try {
            const Json j = ParseJsonFile(path);
            if (!j.is_object()) throw std::runtime_error("not a JSON object");
            int size = values.textSize;
            Read(j, "textSize", size);
            // A number edited by hand is brought to an offered size here: 140 becomes 150.
            values.textSize = NearestSize(size);
            std::string side(SideNames[0]);
            Read(j, "stick", side);
            auto it = std::find(std::begin(SideNames), std::end(SideNames), side);
            // An unknown name costs only this choice: the stick stays at the centre and the
            // remaining fields are still read.
            if (it == std::end(SideNames))
                Log::Error("{}: stick \"{}\" is none of centre, left, right", path, side);
            else
                values.stick = static_cast<StickSide>(it - std::begin(SideNames));
            Read(j, "floatingStick", values.floatingStick);
            Read(j, "lessMotion", values.lessMotion);
        } catch (const std::exception& e) {
            // The failure may come after some fields were taken over, so all are reset rather than
            // left half from the file.
            values = {};
            Log::Error("{} cannot be read ({}); the defaults apply until a choice is changed", path,
                       e.what());
        }
    }
    Apply();
}

// The file is left alone, so the next getter or setter reads it again. Listeners of onChanged are
// not told.
void Preferences::Unload() {
    loaded = false;
    values = {};
    Apply();
}

void Preferences::Apply() {
    Text::SetScale(static_cast<float>(values.textSize) / 100.f);
    Motion::SetReduced(values.lessMotion);
}

// The setters call this after storing their value, even when it equals the old one. The engine is
// updated before the event is raised, so listeners already find the new text scale and motion
// setting in place.
void Preferences::Changed() {
    // Written by hand: the file is four fixed fields, and a JSON literal trips the compiler's bounds warning.
    const std::string text = fmt::format(
        "{{\n  \"version\": 1,\n  \"textSize\": {},\n  \"stick\": \"{}\",\n  \"floatingStick\": {},\n"
        "  \"lessMotion\": {}\n}}\n",
        values.textSize, SideNames[static_cast<int>(values.stick)], values.floatingStick, values.lessMotion);
    try {
        std::error_code ec;
        std::filesystem::create_directories(SaveLoad::DirPath(), ec);
        Writer().WriteNow(Path(), std::vector<uint8_t>(text.begin(), text.end()));
    } catch (const std::exception& e) {
        // The choice holds for this run all the same.
        Log::Error("Saving the preferences failed: {}", e.what());
    }
    Apply();
    onChanged.Invoke();
}

int Preferences::TextSize() {
    Load();
    return values.textSize;
}

void Preferences::SetTextSize(int percent) {
    // Loading first matters in each setter: a later first load would overwrite the new value, and
    // writing the whole file would replace the other saved choices with defaults.
    Load();
    values.textSize = NearestSize(percent);
    Changed();
}

Preferences::StickSide Preferences::Stick() {
    Load();
    return values.stick;
}

void Preferences::SetStick(StickSide side) {
    Load();
    values.stick = side;
    Changed();
}

bool Preferences::FloatingStick() {
    Load();
    return values.floatingStick;
}

void Preferences::SetFloatingStick(bool value) {
    Load();
    values.floatingStick = value;
    Changed();
}

bool Preferences::LessMotion() {
    Load();
    return values.lessMotion;
}

void Preferences::SetLessMotion(bool value) {
    Load();
    values.lessMotion = value;
    Changed();
}

} // namespace Orvane
