#include "platform/render/Overlay.h"

#include "platform/render/GlProfile.h"

#include "platform/base/Log.h"
#include "platform/desktop/Window.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace Orvane::Platform {

Overlay::Overlay(Window& window, Draw2D::Backend b) : backend(std::move(b)) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(atlas.Fonts());
    ImGuiIO& io = ImGui::GetIO();
    // Nothing written next to the player's working folder.
    io.IniFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!atlas.Regular())
        Log::Info("DejaVu Sans is not installed (fonts-dejavu-core); using ImGui's own font");
    io.FontGlobalScale = 18.f / HudAtlas::FontPixels;
    backend.regularFont = atlas.Regular();
    backend.boldFont = atlas.Bold();
    // Pictures small enough share the glyphs' texture, so that the HUD's quads batch; the rest are
    // drawn from their own textures as the renderer keeps them.
    backend.texture = [this, own = std::move(backend.texture)](const std::shared_ptr<Texture2D>& texture) {
        ImTextureID id = ImGui::GetIO().Fonts->TexID;
        if (!texture) {
            const glm::vec2 white = atlas.WhiteUv();
            return Draw2D::Source{id, white, white};
        }
        if (auto area = atlas.Place(texture, static_cast<GLuint>(reinterpret_cast<intptr_t>(id))))
            return Draw2D::Source{id, area->uvMin, area->uvMax};
        return own ? own(texture) : Draw2D::Source{};
    };
    // Labels are measured as they are drawn, also outside a frame (a layout that places an icon
    // after a figure); the atlas was packed with its glyphs before the context was made.
    if (ImFont* labels = atlas.Bold())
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

// The SDL backend fills in its own display size, so the engine's values are written after it and
// before ImGui::NewFrame reads them.
void Overlay::BeginFrame(const InputState& input, glm::ivec2 size) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // One unit is one drawn pixel, the same pixels as the engine's pointer and Draw2D.
    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
    glm::vec2 pointer = input.PointerPosition();
    // The engine counts y from the bottom and ImGui from the top: at height 720, y 700 becomes 20.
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
    if (++frames % 120 == 0) atlas.Collect();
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
    // ImGui refreshes this flag in NewFrame, so it tells of the latest BeginFrame.
    return ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse;
}

} // namespace Orvane::Platform
