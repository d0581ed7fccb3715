/*
 * Draws developer controls through ImGui at fixed pixel rectangles. Button and Label each open and
 * close a borderless window of their own, so they can stand anywhere on the screen. BeginWindow
 * opens a titled window that WindowButton and WindowLabel draw into until EndWindow; a file-wide
 * flag links these calls and turns them into no-ops when no window was begun.
 */
#include "platform/ui/DevGui.h"

#include <imgui.h>
#include <string>

namespace Orvane::Platform {

namespace {
bool inWindow = false;

// Per-window font scale that makes the current font `fontSize` pixels tall.
float FontScale(float fontSize) {
    // A 13 pixel font asked to be 26 pixels tall gets a scale of 2.
    float native = ImGui::GetFont()->FontSize;
    return native > 0.f ? fontSize / native : 1.f;
}
} // namespace

bool DevGui::Available() {
    // A context alone is not enough: the frame count leaves zero with ImGui's first NewFrame, and
    // no window may be begun before that.
    return ImGui::GetCurrentContext() != nullptr && ImGui::GetFrameCount() > 0;
}

bool DevGui::Button(std::string_view label, const Rect& rect, float fontSize) {
    if (!Available()) return false;
    // ImGui hides what follows ## but uses it for identity. Two standing buttons with the same
    // label therefore share one window.
    std::string id = "##devbutton" + std::string(label);
    ImGui::SetNextWindowPos({rect.x, rect.y});
    ImGui::SetNextWindowSize({rect.width, rect.height});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.f, 0.f});
    bool pressed = false;
    if (ImGui::Begin(id.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::SetWindowFontScale(FontScale(fontSize));
        pressed = ImGui::Button(std::string(label).c_str(), {rect.width, rect.height});
    }
    // ImGui wants End after every Begin, even one that returned false, so this stays outside the
    // branch.
    ImGui::End();
    ImGui::PopStyleVar();
    return pressed;
}

void DevGui::Label(std::string_view text, const Rect& rect, float fontSize) {
    if (!Available()) return;
    // Named by position rather than text, so a label whose text changes every frame keeps its
    // window.
    std::string id = "##devlabel" + std::to_string(static_cast<int>(rect.x)) + "_" +
                     std::to_string(static_cast<int>(rect.y));
    ImGui::SetNextWindowPos({rect.x, rect.y});
    ImGui::SetNextWindowSize({rect.width, rect.height});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.f, 0.f});
    if (ImGui::Begin(id.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs)) {
        ImGui::SetWindowFontScale(FontScale(fontSize));
        std::string s(text);
        ImVec2 size = ImGui::CalcTextSize(s.c_str());
        // Text 80 pixels wide in a 200 pixel rectangle starts at 60.
        ImGui::SetCursorPos({(rect.width - size.x) / 2.f, (rect.height - size.y) / 2.f});
        ImGui::TextUnformatted(s.c_str());
    }
    ImGui::End();
    ImGui::PopStyleVar();
}

bool DevGui::BeginWindow(std::string_view title, const Rect& rect, float fontSize) {
    if (!Available()) return false;
    ImGui::SetNextWindowPos({rect.x, rect.y});
    ImGui::SetNextWindowSize({rect.width, rect.height});
    // Set whatever Begin returns, because a collapsed window still needs its End.
    inWindow = true;
    bool open = ImGui::Begin(std::string(title).c_str(), nullptr,
                             ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    if (open) ImGui::SetWindowFontScale(FontScale(fontSize));
    return open;
}

void DevGui::EndWindow() {
    // Without an overlay BeginWindow never called Begin, so an End here would be unmatched.
    if (!inWindow) return;
    inWindow = false;
    ImGui::End();
}

bool DevGui::WindowButton(std::string_view label, const Rect& rect) {
    if (!inWindow) return false;
    ImGui::SetCursorPos({rect.x, rect.y});
    return ImGui::Button(std::string(label).c_str(), {rect.width, rect.height});
}

void DevGui::WindowLabel(std::string_view text, const Rect& rect, bool centred) {
    if (!inWindow) return;
    std::string s(text);
    float x = rect.x;
    if (centred) x += (rect.width - ImGui::CalcTextSize(s.c_str()).x) / 2.f;
    float y = rect.y + (rect.height - ImGui::GetTextLineHeight()) / 2.f;
    ImGui::SetCursorPos({x, y});
    ImGui::TextUnformatted(s.c_str());
}

} // namespace Orvane::Platform
