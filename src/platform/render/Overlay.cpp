#include "platform/render/Overlay.h"

#include "platform/render/GlProfile.h"

#include "platform/base/Log.h"
#include "platform/desktop/Window.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <filesystem>
#include <imgui.h>

namespace Orvane::Platform {

namespace {
constexpr const char* FontDir = "/usr/share/fonts/truetype/dejavu/";
// Large enough that HUD numbers stay crisp when scaled up; ImGui scales glyphs from here.
constexpr float FontPixels = 28.f;

// Every letter the shipped languages write: Latin with its accents (French, German, Spanish,
// Portuguese), Cyrillic (Russian), and the punctuation between them (no-break spaces, dashes,
// quotes, the ellipsis); ImGui packs only Basic Latin and Latin-1 unless told.
constexpr ImWchar GlyphRanges[] = {
    0x0020, 0x00FF, // Basic Latin, Latin-1
    0x0100, 0x017F, // Latin Extended-A
    0x0400, 0x04FF, // Cyrillic
    0x2000, 0x206F, // General Punctuation
    0x20AC, 0x20AC, // the euro sign
    0x2190, 0x2193, // arrows
    0x2212, 0x2212, // minus
    0,
};

ImFont* LoadFont(const char* file) {
    std::string path = std::string(FontDir) + file;
    if (!std::filesystem::exists(path)) return nullptr;
    ImFontConfig config;
    config.OversampleH = 2;
    return ImGui::GetIO().Fonts->AddFontFromFileTTF(path.c_str(), FontPixels, &config, GlyphRanges);
}
} // namespace

Overlay::Overlay(Window& window, Draw2D::Backend b) : backend(std::move(b)) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing written next to the player's working folder.
    io.IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImFont* regular = LoadFont("DejaVuSans.ttf");
    ImFont* bold = LoadFont("DejaVuSans-Bold.ttf");
    if (!regular) {
        Log::Info("DejaVu Sans is not installed (fonts-dejavu-core); using ImGui's own font");
        io.Fonts->AddFontDefault();
    }
    io.FontGlobalScale = 18.f / FontPixels;
    backend.regularFont = regular;
    backend.boldFont = bold ? bold : regular;
    // Labels are measured as they are drawn, also outside a frame (a layout that places an icon
    // after a figure).
    io.Fonts->Build();
    ImFont* labels = static_cast<ImFont*>(backend.boldFont);
    if (labels)
        Text::SetMeasure([labels](std::string_view s, float size) {
            return labels->CalcTextSizeA(size, 1e9f, 0.f, s.data(), s.data() + s.size()).x;
        });
    ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
    ImGui_ImplOpenGL3_Init(GlProfile::OverlayVersion);
}

Overlay::~Overlay() {
    Draw2D::Bind(nullptr);
    Text::SetMeasure({});
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void Overlay::ProcessEvent(const SDL_Event& event) {
    // Pointer events reach ImGui through the engine's input instead.
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEWHEEL:
        ImGui_ImplSDL2_ProcessEvent(&event);
        break;
    default:
        break;
    }
}

void Overlay::BeginFrame(const InputState& input, glm::ivec2 size) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // One unit is one drawn pixel, the same pixels as the engine's pointer and Draw2D.
    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
    glm::vec2 pointer = input.PointerPosition();
    io.MousePos = ImVec2(pointer.x, static_cast<float>(size.y) - pointer.y);
    io.MouseDown[0] = input.PointerHeld();
    ImGui::NewFrame();
    backend.screenHeight = static_cast<float>(size.y);
    Draw2D::Bind(&backend);
    inFrame = true;
}

Overlay::Drawn Overlay::EndFrame() {
    Drawn drawn;
    if (!inFrame) return drawn;
    inFrame = false;
    ImGui::Render();
    Draw2D::Bind(nullptr);
    ImDrawData* data = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(data);
    if (!data) return drawn;
    for (int i = 0; i < data->CmdListsCount; ++i)
        for (const ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer)
            if (!cmd.UserCallback && cmd.ElemCount > 0) ++drawn.drawCalls;
    drawn.triangles = static_cast<size_t>(data->TotalIdxCount) / 3;
    return drawn;
}

bool Overlay::WantsPointer() const {
    return ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse;
}

} // namespace Orvane::Platform
