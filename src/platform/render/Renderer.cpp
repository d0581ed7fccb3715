#include "platform/render/Renderer.h"

#include "platform/base/Log.h"
#include "platform/desktop/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/FloorField.h"
#include "platform/render/GlProfile.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMeshes.h"
#include "platform/render/GpuTextures.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/Light.h"
#include "platform/render/Overlay.h"
#include "platform/render/QualityTier.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/ShaderSources.h"
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <memory>
#include <stb/stb_image_write.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvane::Platform {

namespace {
// Where distant things have faded halfway and fully into the background, in world units.
constexpr float FogStart = 40.f, FogEnd = 110.f;
// The shadowed area around the camera's focus: at least this radius, at most that.
constexpr float ShadowRadiusMin = 12.f, ShadowRadiusMax = 45.f;

void SetColor(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

// Where a copy of a caster may lie in a `side`-square map seen through `viewProj`, in texels (lower
// and upper corners): its bounding sphere, with texels to spare for the rasteriser. Everywhere when
// the shape's size is unknown.
glm::vec4 TexelBounds(const RenderQueue::Batch& b, const RenderInstance& instance, const glm::mat4& viewProj,
                      int side) {
    const float whole = static_cast<float>(side);
    if (b.sphere.w < 0.f) return {0.f, 0.f, whole, whole};
    const glm::mat4 model = glm::make_mat4(instance.model);
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    // The light's view is orthographic: a world unit is as many texels everywhere.
    const float texelsPerUnit = glm::length(glm::vec3(glm::row(viewProj, 0))) * 0.5f * whole;
    const glm::vec4 clip = viewProj * model * glm::vec4(glm::vec3(b.sphere), 1.f);
    const glm::vec2 at = (glm::vec2(clip) * 0.5f + 0.5f) * whole;
    const float reach = b.sphere.w * scale * texelsPerUnit + 2.f;
    return {at - reach, at + reach};
}

// The texels the casters may have covered, as x, y, width, height (none when empty).
glm::ivec4 CoveredTexels(const std::vector<RenderQueue::Batch*>& casters, const glm::mat4& viewProj,
                         int side) {
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const RenderQueue::Batch* b : casters)
        for (const RenderInstance& instance : b->instances) {
            const glm::vec4 bounds = TexelBounds(*b, instance, viewProj, side);
            low = glm::min(low, glm::vec2(bounds));
            high = glm::max(high, glm::vec2(bounds.z, bounds.w));
        }
    if (low.x > high.x) return glm::ivec4(0);
    const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor(low)), glm::ivec2(0), glm::ivec2(side));
    const glm::ivec2 last = glm::clamp(glm::ivec2(glm::ceil(high)), glm::ivec2(0), glm::ivec2(side));
    return glm::ivec4(first, last - first);
}
} // namespace

struct Renderer::Gl {
    // The lit shader's variants: which one a batch takes depends on its material and the shadows.
    GlProgram unlit{"unlit", ShaderSources::LitVertex, ShaderSources::LitFragment, "#define UNLIT\n"};
    GlProgram litPlain{"lit", ShaderSources::LitVertex, ShaderSources::LitFragment};
    GlProgram litHard{"lit", ShaderSources::LitVertex, ShaderSources::LitFragment, "#define SHADOW_HARD\n"};
    GlProgram litSoft{"lit", ShaderSources::LitVertex, ShaderSources::LitFragment, "#define SHADOW_SOFT\n"};
    GlProgram depth{"depth", ShaderSources::DepthVertex, ShaderSources::DepthFragment};
    GlProgram flat{"outline", ShaderSources::OutlineVertex, ShaderSources::FlatFragment};
    GlProgram stretch{"stretch", ShaderSources::StretchVertex, ShaderSources::StretchFragment};
    // The stretch's triangle has no vertex buffer, but a vertex array must be bound to draw.
    GLuint stretchArray = 0;
    GpuMeshes meshes;
    GpuTextures textures;
    RenderQueue queue;

    // The floor fields: their variants of the lit shader (plain, hard and soft shadows, unlit; with
    // the turns in uniforms or, for a field too large for them, in a texture; for a texture with or
    // without mipmaps), built when first drawn; their rectangles' corners, sent each frame; each field's
    // turns.
    std::unique_ptr<GlProgram> fieldPrograms[32];
    GLuint fieldArray = 0, fieldBuffer = 0;
    std::vector<glm::vec3> fieldCorners;
    std::vector<GlProgram*> framePrograms;
    // The lit shader's uFieldTurnBits: 128 vectors of four words, sixteen cells a word.
    static constexpr size_t TurnWords = 128 * 4, CellsInUniforms = TurnWords * 16;
    struct FieldTurns {
        GLuint id = 0;
        uint64_t version = 0;
        std::vector<uint32_t> bits;
    };
    std::unordered_map<const FloorField*, FieldTurns> fieldTurns;
    std::unique_ptr<Overlay> overlay;

    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;
    std::vector<RenderInstance> staged;
    std::vector<size_t> opaqueAt, transparentAt, shadowAt, partAt;

    // The frame is drawn straight into the window: a software renderer pays for a full-window
    // copy as much as for the HUD. Below full render scale the scene is drawn into its own smaller
    // target first and stretched onto the window, under a sharp HUD. `kept` holds a copy of each
    // shown frame only when it is to be read after the window has shown it.
    ColorTarget scene, kept;
    glm::ivec2 windowSize{0};

    // The light's map. It covers a margin around the area the frame shades on the same texel grid
    // and depth range, and keeps what keeps still: each frame only the texels that moving casters
    // covered the frame before are drawn again from the still casters, before the moving ones go on
    // top. Copying the still part into a map of the frame's own each frame made the driver wait for
    // the frame before to finish with the map.
    struct ShadowMap {
        ShadowTarget target;
        // The box's texel grid and depth range are set.
        bool placed = false;
        // The map holds the still casters (then drawn again only when they or the light change).
        bool holdsStill = false;
        uint64_t signature = 0;
        int side = 0;
        float texel = 0.f, depthCentre = 0.f;
        glm::vec3 direction{0.f};
        // The shadow texel the map is centred on.
        glm::ivec2 cell{0};
        glm::mat4 viewProj{1.f};
        // The texels the moving casters drew into last frame: x, y, width, height.
        glm::ivec4 moved{0};
        // A quarter of the frame's area on each side lets the camera follow the miner a good way
        // before the map is placed again.
        static int MarginOf(int side) { return side / 4; }
        int Margin() const { return MarginOf(side); }
        int MapSide() const { return side + 2 * Margin(); }
    } map;
    std::vector<size_t> stillAt;
    // The still casters drawn again where the moving ones were; the store is kept between frames.
    std::vector<RenderQueue::Batch> restoreStore;
    std::vector<RenderQueue::Batch*> restoring;

    glm::mat4 viewProj{1.f}, lightViewProj{1.f};
    // The size the scene is drawn at.
    glm::ivec2 viewport{0};

    // The fragments a frame's shaders ran for, where the driver counts them: two queries in turn,
    // each read once the driver has its answer, so the count never makes the frame wait.
    struct FragmentCount {
        bool supported = false;
        GLuint queries[2] = {0, 0};
        bool pending[2] = {false, false};
        int next = 0;
        int64_t last = -1;

        FragmentCount() {
#ifdef GL_FRAGMENT_SHADER_INVOCATIONS_ARB
            supported = epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
            if (supported) glGenQueries(2, queries);
#endif
        }
        ~FragmentCount() {
            if (supported) glDeleteQueries(2, queries);
        }
        void Begin() {
#ifdef GL_FRAGMENT_SHADER_INVOCATIONS_ARB
            if (!supported) return;
            if (pending[next]) {
                GLint ready = 0;
                glGetQueryObjectiv(queries[next], GL_QUERY_RESULT_AVAILABLE, &ready);
                // Still counting: this frame goes uncounted rather than waiting.
                if (!ready) return;
                GLuint64 count = 0;
                glGetQueryObjectui64v(queries[next], GL_QUERY_RESULT, &count);
                last = static_cast<int64_t>(count);
            }
            glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, queries[next]);
            pending[next] = true;
            counting = true;
#endif
        }
        void End() {
#ifdef GL_FRAGMENT_SHADER_INVOCATIONS_ARB
            if (!counting) return;
            glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
            counting = false;
            next = 1 - next;
#endif
        }
        bool counting = false;
    } fragments;

    Gl() {
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &stretchArray);
        glGenBuffers(1, &fieldBuffer);
        glGenVertexArrays(1, &fieldArray);
        // Only the corners come from the buffer; the rest of a mesh's inputs are set as constants.
        glBindVertexArray(fieldArray);
        glBindBuffer(GL_ARRAY_BUFFER, fieldBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
        glBindVertexArray(0);
    }

    ~Gl() {
        overlay.reset();
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteVertexArrays(1, &stretchArray);
        glDeleteBuffers(1, &fieldBuffer);
        glDeleteVertexArrays(1, &fieldArray);
        for (auto& [field, turns] : fieldTurns)
            glDeleteTextures(1, &turns.id);
    }

    static bool TurnsInUniforms(const FloorField& field) {
        return field.Cells().size() <= CellsInUniforms;
    }
    static int FieldVariant(int light, const FloorField& field, int index, const Material& material) {
        const bool mipmapped =
            material.mainTexture && material.mainTexture->filterMode == FilterMode::Trilinear;
        return (material.unlit ? 3 : light) + (TurnsInUniforms(field) ? 0 : 4) + (mipmapped ? 8 : 0) +
               (field.Turned(index) ? 0 : 16);
    }

    // 0 to 2: lit without shadows, with hard and with soft ones; 3: unlit; plus 4 with the turns in
    // a texture, plus 8 for a mipmapped texture, plus 16 for a material none of whose cells is turned.
    GlProgram& FieldProgram(int variant) {
        static const char* const lights[4] = {"", "#define SHADOW_HARD\n", "#define SHADOW_SOFT\n",
                                              "#define UNLIT\n"};
        auto& program = fieldPrograms[variant];
        if (!program) {
            const std::string defines =
                std::string("#define FLOOR_FIELD\n") + (variant & 4 ? "#define FIELD_TURN_TEXELS\n" : "") +
                (variant & 8 ? "#define FIELD_MIPMAPPED\n" : "") +
                (variant & 16 ? "#define FIELD_UNTURNED\n" : "") + lights[variant % 4];
            program = std::make_unique<GlProgram>("floor field", ShaderSources::LitVertex,
                                                  ShaderSources::LitFragment, defines.c_str());
        }
        return *program;
    }

    // The field's quarter turns as the program reads them: set in its uniforms, or a texel a cell
    // bound to unit 2.
    void SetTurns(const FloorField& field, GlProgram& program) {
        FieldTurns& turns = fieldTurns[&field];
        if (TurnsInUniforms(field)) {
            if (turns.version != field.Version()) {
                turns.version = field.Version();
                turns.bits.assign(TurnWords, 0u);
                for (size_t i = 0; i < field.Cells().size(); ++i)
                    turns.bits[i / 16] |= static_cast<uint32_t>(field.Cells()[i].turn & 3) << (i % 16 * 2);
            }
            glUniform4uiv(program.Uniform("uFieldTurnBits"), static_cast<GLsizei>(TurnWords / 4),
                          turns.bits.data());
            return;
        }
        glUniform1i(program.Uniform("uFieldTurns"), 2);
        glActiveTexture(GL_TEXTURE2);
        if (!turns.id) glGenTextures(1, &turns.id);
        glBindTexture(GL_TEXTURE_2D, turns.id);
        if (turns.version != field.Version()) UploadTurns(field, turns);
        glActiveTexture(GL_TEXTURE0);
    }

    void UploadTurns(const FloorField& field, FieldTurns& turns) {
        turns.version = field.Version();
        const glm::ivec2 size = glm::max(field.Size(), glm::ivec2(1));
        std::vector<uint8_t> texels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), 0);
        for (size_t i = 0; i < field.Cells().size(); ++i)
            texels[i] = field.Cells()[i].turn;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8UI, size.x, size.y, 0, GL_RED_INTEGER, GL_UNSIGNED_BYTE,
                     texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // The turns of fields that have gone.
    void CollectTurns() {
        const auto& live = FloorField::Enabled();
        for (auto it = fieldTurns.begin(); it != fieldTurns.end();) {
            if (std::find(live.begin(), live.end(), it->first) == live.end()) {
                if (it->second.id) glDeleteTextures(1, &it->second.id);
                it = fieldTurns.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Each field's visible rectangles of one material in one draw, lit as a tile of it would be.
    void DrawFields(int light, Stats& stats) {
        const auto& draws = queue.Fields();
        if (draws.empty()) return;
        fieldCorners.clear();
        for (const auto& draw : draws) {
            const FloorField& f = *draw.field;
            auto at = [&](float x, float z) { return f.Origin() + glm::vec3(x, 0.f, z) * f.CellSize(); };
            for (const FloorField::Rect* r : draw.rects) {
                // Wound as the built-in plane's triangles, so that they face up.
                const glm::vec3 a = at(r->lo.x, r->lo.y), b = at(r->lo.x, r->hi.y), c = at(r->hi.x, r->lo.y),
                                d = at(r->hi.x, r->hi.y);
                fieldCorners.insert(fieldCorners.end(), {a, b, c, c, b, d});
            }
        }
        glBindVertexArray(fieldArray);
        glBindBuffer(GL_ARRAY_BUFFER, fieldBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(fieldCorners.size() * sizeof(glm::vec3)),
                     fieldCorners.data(), GL_STREAM_DRAW);
        // One copy at the world's own place, untinted, facing up.
        glVertexAttrib3f(1, 0.f, 1.f, 0.f);
        glVertexAttrib2f(2, 0.f, 0.f);
        glVertexAttrib3f(3, 0.f, 1.f, 0.f);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttrib4f(4 + column, column == 0, column == 1, column == 2, column == 3);
        glVertexAttrib4f(8, 1.f, 1.f, 1.f, 1.f);
        GLint first = 0;
        for (const auto& draw : draws) {
            const FloorField& f = *draw.field;
            const Material& m = *draw.material;
            const int variant = FieldVariant(light, f, draw.materialIndex, m);
            GlProgram& p = FieldProgram(variant);
            p.Use();
            if (!(variant & 16)) SetTurns(f, p);
            glBindTexture(GL_TEXTURE_2D, textures.Get(m.mainTexture));
            glUniform2f(p.Uniform("uFieldOrigin"), f.Origin().x, f.Origin().z);
            glUniform1f(p.Uniform("uFieldCell"), f.CellSize());
            glUniform2i(p.Uniform("uFieldSize"), f.Size().x, f.Size().y);
            SetColor(p.Uniform("uMaterialColor"), m.color);
            glUniform4f(p.Uniform("uUVTransform"), m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                        m.textureOffset.y);
            const auto count = static_cast<GLsizei>(draw.rects.size() * 6);
            glDrawArrays(GL_TRIANGLES, first, count);
            first += count;
            ++stats.drawCalls;
            stats.triangles += draw.rects.size() * 2;
        }
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }

    // Stages a batch's instances for this frame's upload; returns their byte offset.
    size_t Stage(const std::vector<RenderInstance>& instances) {
        size_t offset = staged.size() * sizeof(RenderInstance);
        staged.insert(staged.end(), instances.begin(), instances.end());
        return offset;
    }

    void Upload() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        size_t bytes = staged.size() * sizeof(RenderInstance);
        if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
        // A fresh store each frame, so the card never waits on last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staged.data());
    }

    GLuint SceneBuffer() const {
        return scene.Ready() ? scene.Buffer() : 0;
    }

    // Depth only, into the bound shadow target, with the depth shader in use.
    void DrawCasters(const std::vector<RenderQueue::Batch*>& casters, const std::vector<size_t>& offsets,
                     Stats& stats) {
        for (size_t i = 0; i < casters.size(); ++i)
            if (const auto* mesh = meshes.Get(casters[i]->mesh)) {
                // The light sees a closed shape's front first, so its back adds nothing to the map.
                if (mesh->closed)
                    glEnable(GL_CULL_FACE);
                else
                    glDisable(GL_CULL_FACE);
                GpuMeshes::BindInstances(*mesh, instanceBuffer, offsets[i]);
                GpuMeshes::Draw(*mesh, static_cast<GLsizei>(casters[i]->instances.size()));
                ++stats.drawCalls;
                stats.shadowTriangles += mesh->indexCount / 3 * casters[i]->instances.size();
            }
    }
};

Renderer::Renderer(Engine& e, Window& w) : engine(e), window(w), gl(std::make_unique<Gl>()) {
    Draw2D::Backend backend;
    backend.texture = [this](const std::shared_ptr<Texture2D>& texture) {
        return Draw2D::Source{reinterpret_cast<void*>(static_cast<uintptr_t>(gl->textures.Get(texture)))};
    };
    gl->overlay = std::make_unique<Overlay>(window, std::move(backend));
    engine.AddSystem(*this);
}

Renderer::~Renderer() {
    engine.RemoveSystem(*this);
}

Overlay& Renderer::GetOverlay() {
    return *gl->overlay;
}

void Renderer::SetTrimmedFlats(bool on) {
    gl->queue.SetTrimmedFlats(on);
}

void Renderer::RequestScreenshot(std::string path) {
    pendingScreenshots.push_back(std::move(path));
}

void Renderer::ShowLastFrame() {
    if (!showPending) return;
    showPending = false;
    window.Swap();
}

void Renderer::OnRenderPhase() {
    glm::ivec2 size = window.DrawableSize();
    if (size.x <= 0 || size.y <= 0) { // minimised
        ShowLastFrame();
        return;
    }
    engine.GetInput().SetScreenSize(size.x, size.y);
    stats = {};
    Gl& g = *gl;
    g.windowSize = size;
    // A dense display (a phone's three pixels a point) draws the 3D picture at fewer pixels first.
    if (const glm::ivec2 points = window.WindowSize(); points.x > 0)
        QualityTier::Run().SetPixelRatio(static_cast<float>(size.x) / static_cast<float>(points.x));
    const float scale = GraphicsSettings::RenderScale();
    g.viewport = glm::max(glm::ivec2(glm::vec2(size) * scale + 0.5f), glm::ivec2(1));
    if (g.viewport == size)
        g.scene.Delete();
    else
        g.scene.Ensure(g.viewport, true);
    if (engine.GetTime().frameCount % 120 == 0) {
        g.textures.Collect();
        g.CollectTurns();
    }

    g.fragments.Begin();
    DrawScene();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    if (g.scene.Ready()) Stretch();
    g.overlay->BeginFrame(engine.GetInput(), size);
    // The HUD over the scene, under the developer windows.
    UiRenderer::Draw(engine);
    engine.RunOverlayHooks();
    const Overlay::Drawn hud = g.overlay->EndFrame();
    g.fragments.End();
    stats.hudDrawCalls = hud.drawCalls;
    stats.hudTriangles = hud.triangles;
    stats.drawCalls += hud.drawCalls;
    stats.triangles += hud.triangles;
    stats.fragments = g.fragments.last;
    // Once every ten seconds of frames, what a frame costs, for a log read after a slow run.
    if (engine.GetTime().frameCount % 600 == 300)
        Log::Info("A frame at {}x{} drew {} calls ({} of the HUD), {} triangles ({} of the HUD), {} into the "
                  "shadow map, {} fragments",
                  size.x, size.y, stats.drawCalls, stats.hudDrawCalls, stats.triangles, stats.hudTriangles,
                  stats.shadowTriangles, stats.fragments);

    FlushScreenshots();
    if (keepFrames) {
        g.kept.Ensure(size, false);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.kept.Buffer());
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        g.kept.Delete();
    }
    // The software renderer on the desktop draws a frame on its own threads once it is sent, and the
    // window waits for that before it takes any of the next frame's drawing. So the frame is sent now
    // and shown once the next frame has done what it can before drawing into the window (the game's
    // update, the shadow map), or before the loop waits for the next frame's time: the two overlap,
    // and the picture shows a moment later, not a frame later. A browser shows the frame itself.
    if (GlProfile::Es) {
        window.Swap();
        return;
    }
    glFlush();
    showPending = true;
}

void Renderer::BeginPicture(const Color& background) {
    ShowLastFrame();
    Gl& g = *gl;
    glBindFramebuffer(GL_FRAMEBUFFER, g.SceneBuffer());
    glViewport(0, 0, g.viewport.x, g.viewport.y);
    glClearColor(background.r, background.g, background.b, 1.f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::Stretch() {
    Gl& g = *gl;
    const bool depthTest = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND),
               cull = glIsEnabled(GL_CULL_FACE), scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    g.stretch.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.scene.Texture());
    glUniform1i(g.stretch.Uniform("uScene"), 0);
    glBindVertexArray(g.stretchArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    if (blend) glEnable(GL_BLEND);
    if (cull) glEnable(GL_CULL_FACE);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

void Renderer::DrawScene() {
    Gl& g = *gl;
    Camera* camera = Camera::Main();
    if (!camera) camera = engine.FindObjectOfType<Camera>();
    const Color background = camera ? camera->backgroundColor : Color{0.09f, 0.08f, 0.1f, 1.f};
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    if (!camera) {
        BeginPicture(background);
        return;
    }

    glm::vec3 eye = camera->GetTransform().Position(), forward = camera->GetTransform().Forward();
    glm::vec4 camPos(eye, 0.f);
    GraphicsSettings::GetGlobalVector("_CamPos", camPos);
    g.viewProj = camera->ProjectionMatrix() * camera->ViewMatrix();

    ShadowQuality quality = GraphicsSettings::Shadows();
    Light* light = Light::Main();
    const int shadowSide = std::max(GraphicsSettings::ShadowResolution(), 1);
    bool shadows = (!light || light->shadows) && quality != ShadowQuality::Disable &&
                   GraphicsSettings::ShadowResolution() > 0;
    // The light and the area its shadow map covers: around where the camera looks at the floor.
    glm::vec3 lightDirection =
        light ? light->GetTransform().Forward() : glm::normalize(glm::vec3(0.35f, -1.f, 0.5f));
    glm::vec3 focus = eye + forward * 20.f;
    if (forward.y < -0.05f) focus = eye + forward * std::min(-eye.y / forward.y, 80.f);
    float radius = std::clamp(glm::distance(eye, focus) * 1.1f, ShadowRadiusMin, ShadowRadiusMax);
    glm::vec3 up = std::abs(lightDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.f), lightDirection, up);
    glm::vec3 centre = glm::vec3(lightView * glm::vec4(focus, 1.f));
    // Snapped to whole shadow texels, so the shadows' edges do not crawl as the camera moves.
    float texel = 2.f * radius / static_cast<float>(shadowSide);
    glm::ivec2 cell(static_cast<int>(std::floor(centre.x / texel)),
                    static_cast<int>(std::floor(centre.y / texel)));
    // The light's view of a square `reach` around (x, y) in its own space, with the depth range
    // the frame's map and the cache share.
    auto lightBox = [&](float x, float y, float reach) {
        return glm::orthoLH_NO(x - reach, x + reach, y - reach, y + reach, centre.z - 60.f, centre.z + 60.f) *
               lightView;
    };
    auto& map = g.map;
    // A level's first frame draws only the casters in the frame's area, without keeping the still
    // ones: drawing the margin's too would keep the level's first picture waiting, and it shows the
    // same.
    const bool firstOfLevel = engine.GetTime().levelLoadTime != drawnLevelLoad;
    drawnLevelLoad = engine.GetTime().levelLoadTime;
    const bool cached = shadows && shadowCache && !firstOfLevel;
    if (shadows) {
        // Placed again when the light turns or the view leaves its margin.
        const int margin = Gl::ShadowMap::MarginOf(shadowSide);
        glm::ivec2 off = glm::abs(cell - map.cell);
        if (!map.placed || map.side != shadowSide || map.texel != texel || map.direction != lightDirection ||
            off.x > margin || off.y > margin || std::abs(centre.z - map.depthCentre) > radius * 0.5f) {
            map.placed = true;
            map.holdsStill = false;
            map.side = shadowSide;
            map.texel = texel;
            map.direction = lightDirection;
            map.cell = cell;
            map.depthCentre = centre.z;
            const float x = static_cast<float>(cell.x) * texel, y = static_cast<float>(cell.y) * texel;
            const float reach = radius + static_cast<float>(margin) * texel;
            map.viewProj = lightBox(x, y, reach);
        }
        centre.z = map.depthCentre;
        map.target.Ensure(map.MapSide());
    } else {
        map.target.Delete();
        map.placed = map.holdsStill = false;
    }
    // Drawn without keeping the still casters, the map holds none of them afterwards.
    if (!cached) map.holdsStill = false;
    centre.x = static_cast<float>(cell.x) * texel;
    centre.y = static_cast<float>(cell.y) * texel;
    g.lightViewProj = lightBox(centre.x, centre.y, radius);
    g.queue.Build(eye, g.viewProj, g.lightViewProj, GraphicsSettings::Outlines(),
                  cached ? &map.viewProj : nullptr, g.viewport.y);
    stats.instances = g.queue.InstanceCount();

    // Every instance of the frame goes up in one buffer; batches point into it.
    g.staged.clear();
    g.opaqueAt.clear();
    g.transparentAt.clear();
    g.shadowAt.clear();
    for (auto* b : g.queue.Opaque())
        g.opaqueAt.push_back(g.Stage(b->instances));
    for (auto* b : g.queue.Transparent())
        g.transparentAt.push_back(g.Stage(b->instances));
    if (shadows)
        for (auto* b : g.queue.ShadowCasters())
            g.shadowAt.push_back(g.Stage(b->instances));
    const bool redrawStill = cached && (!map.holdsStill || map.signature != g.queue.StillSignature());
    // Where last frame's moving casters lie over the still ones: drawn again from the still casters.
    const bool restore = cached && !redrawStill && map.moved.z > 0 && map.moved.w > 0;
    // Only the still casters that reach into those texels.
    g.restoring.clear();
    if (restore) {
        const glm::vec4 moved(glm::vec2(map.moved),
                              glm::vec2(map.moved) + glm::vec2(map.moved.z, map.moved.w));
        // Grown before any part is pointed at.
        if (g.restoreStore.size() < g.queue.StillCasters().size())
            g.restoreStore.resize(g.queue.StillCasters().size());
        size_t used = 0;
        for (const RenderQueue::Batch* b : g.queue.StillCasters()) {
            RenderQueue::Batch& part = g.restoreStore[used];
            part.mesh = b->mesh;
            part.sphere = b->sphere;
            part.instances.clear();
            for (const RenderInstance& instance : b->instances) {
                const glm::vec4 bounds = TexelBounds(*b, instance, map.viewProj, map.MapSide());
                if (bounds.x < moved.z && bounds.z > moved.x && bounds.y < moved.w && bounds.w > moved.y)
                    part.instances.push_back(instance);
            }
            if (part.instances.empty()) continue;
            g.restoring.push_back(&part);
            ++used;
        }
    }
    const auto& stillDrawn = restore ? g.restoring : g.queue.StillCasters();
    g.stillAt.clear();
    if (redrawStill || restore)
        for (auto* b : stillDrawn)
            g.stillAt.push_back(g.Stage(b->instances));
    // The outlined objects' parts too, group after group: a store of their own for each group cost
    // the driver a new buffer per outlined object.
    g.partAt.clear();
    for (const auto& group : g.queue.Outlines())
        for (const auto& part : group.parts)
            g.partAt.push_back(g.Stage(part.instances));
    g.Upload();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes wind clockwise as seen from outside in the left-handed world.
    glFrontFace(GL_CW);
    bool drewShadows = false;
    if (shadows && (!g.queue.ShadowCasters().empty() || !g.queue.StillCasters().empty())) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.f);
        glCullFace(GL_BACK);
        g.depth.Use();
        const int side = map.MapSide();
        glBindFramebuffer(GL_FRAMEBUFFER, map.target.Buffer());
        glViewport(0, 0, side, side);
        glUniformMatrix4fv(g.depth.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(map.viewProj));
        if (restore) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(map.moved.x, map.moved.y, map.moved.z, map.moved.w);
            glClear(GL_DEPTH_BUFFER_BIT);
            g.DrawCasters(g.restoring, g.stillAt, stats);
            glDisable(GL_SCISSOR_TEST);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
            if (redrawStill) {
                g.DrawCasters(g.queue.StillCasters(), g.stillAt, stats);
                map.signature = g.queue.StillSignature();
                map.holdsStill = true;
                stats.stillShadowsDrawn = true;
            }
        }
        g.DrawCasters(g.queue.ShadowCasters(), g.shadowAt, stats);
        map.moved = CoveredTexels(g.queue.ShadowCasters(), map.viewProj, side);
        glDisable(GL_POLYGON_OFFSET_FILL);
        drewShadows = true;
    }
    // The window is drawn into only now, after the last frame has been shown.
    BeginPicture(background);

    // The frame's area of the map, as texture coordinates: outside it nothing is shadowed.
    const glm::vec2 from = glm::vec2(cell - map.cell + map.Margin()) / static_cast<float>(map.MapSide());
    const glm::vec4 shadowArea(from,
                               from + static_cast<float>(shadowSide) / static_cast<float>(map.MapSide()));
    const bool soft = quality == ShadowQuality::All && GraphicsSettings::SoftShadows();
    GlProgram& lit = !drewShadows ? g.litPlain : soft ? g.litSoft : g.litHard;
    // The programs this frame draws with: the lit and unlit ones, then the fields' variants (its
    // light's and the unlit one, each with the turns where its field keeps them).
    const int fieldLight = !drewShadows ? 0 : soft ? 2 : 1;
    std::vector<GlProgram*>& programs = g.framePrograms;
    programs.clear();
    for (const auto& draw : g.queue.Fields()) {
        GlProgram* p =
            &g.FieldProgram(Gl::FieldVariant(fieldLight, *draw.field, draw.materialIndex, *draw.material));
        if (std::find(programs.begin(), programs.end(), p) == programs.end()) programs.push_back(p);
    }
    programs.insert(programs.begin(), {&lit, &g.unlit});
    Color lightColor = light ? light->color : Color{1.f, 0.96f, 0.9f, 1.f};
    float intensity = light ? light->intensity : 1.f;
    Color ambient = light ? light->ambient : Color{0.45f, 0.47f, 0.55f, 1.f};
    // The unlit variant reads only the view and the texture; the rest is ignored where unused.
    for (GlProgram* program : programs) {
        GlProgram& p = *program;
        p.Use();
        glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(g.viewProj));
        glUniformMatrix4fv(p.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(map.viewProj));
        glUniform4fv(p.Uniform("uShadowArea"), 1, glm::value_ptr(shadowArea));
        glUniform3fv(p.Uniform("uLightDirection"), 1, glm::value_ptr(lightDirection));
        glUniform3f(p.Uniform("uLightColor"), lightColor.r * intensity, lightColor.g * intensity,
                    lightColor.b * intensity);
        glUniform3f(p.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
        glUniform1f(p.Uniform("uShadowStrength"), light ? light->shadowStrength : 0.65f);
        glUniform1f(p.Uniform("uShadowTexel"), 1.f / static_cast<float>(map.MapSide()));
        glUniform4fv(p.Uniform("_CamPos"), 1, glm::value_ptr(camPos));
        glUniform3f(p.Uniform("uFogColor"), background.r, background.g, background.b);
        glUniform2f(p.Uniform("uFogRange"), FogStart, FogEnd);
        glUniform1i(p.Uniform("uTexture"), 0);
        glUniform1i(p.Uniform("uShadowMap"), 1);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, drewShadows ? map.target.Texture() : 0);
    glActiveTexture(GL_TEXTURE0);

    // Whichever program set its uniforms last is in use now: the first batch picks its own.
    GlProgram* current = nullptr;
    auto drawBatches = [&](const std::vector<RenderQueue::Batch*>& batches,
                           const std::vector<size_t>& offsets) {
        for (size_t i = 0; i < batches.size(); ++i) {
            const auto* mesh = g.meshes.Get(batches[i]->mesh);
            if (!mesh) continue;
            const Material& m = *batches[i]->material;
            GlProgram& p = m.unlit ? g.unlit : lit;
            if (&p != current) {
                p.Use();
                current = &p;
            }
            glBindTexture(GL_TEXTURE_2D, g.textures.Get(m.mainTexture));
            SetColor(p.Uniform("uMaterialColor"), m.color);
            glUniform4f(p.Uniform("uUVTransform"), m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                        m.textureOffset.y);
            GpuMeshes::BindInstances(*mesh, g.instanceBuffer, offsets[i]);
            GpuMeshes::Draw(*mesh, static_cast<GLsizei>(batches[i]->instances.size()));
            ++stats.drawCalls;
            stats.triangles += mesh->indexCount / 3 * batches[i]->instances.size();
        }
    };
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    drawBatches(g.queue.Opaque(), g.opaqueAt);
    // The floor after what stands on it, as the flat batches are.
    if (!g.queue.Fields().empty()) {
        g.DrawFields(fieldLight, stats);
        current = nullptr;
    }
    // Sent to the driver's threads now, so that they draw the solid picture while the rest is made.
    if (!GlProfile::Es) glFlush();
    if (!g.queue.Transparent().empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawBatches(g.queue.Transparent(), g.transparentAt);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawOutlines();
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void Renderer::DrawOutlines() {
    Gl& g = *gl;
    const auto& groups = g.queue.Outlines();
    if (groups.empty()) return;
    using Mode = MeshOutline::Mode;
    GlProgram& flat = g.flat;
    flat.Use();
    glUniformMatrix4fv(flat.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(g.viewProj));
    glUniform2f(flat.Uniform("uViewport"), static_cast<float>(g.viewport.x),
                static_cast<float>(g.viewport.y));
    glEnable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    int ref = 0;
    // Where this group's parts start among the staged ones.
    size_t first = 0;
    for (const auto& group : groups) {
        if (++ref > 255) {
            glClear(GL_STENCIL_BUFFER_BIT);
            ref = 1;
        }
        auto drawParts = [&](float width) {
            // Widths are screen pixels: a smaller scene keeps them as wide once stretched.
            glUniform1f(flat.Uniform("uWidth"), width * GraphicsSettings::RenderScale());
            for (size_t i = 0; i < group.parts.size(); ++i)
                if (const auto* mesh = g.meshes.Get(group.parts[i].mesh)) {
                    GpuMeshes::BindInstances(*mesh, g.instanceBuffer, g.partAt[first + i]);
                    GpuMeshes::Draw(*mesh, static_cast<GLsizei>(group.parts[i].instances.size()));
                    ++stats.drawCalls;
                }
        };
        const auto& s = group.settings;
        SetColor(flat.Uniform("uColor"), s.color);
        // The object's whole shape, hidden or not, marks where the outline must not go.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, ref, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        drawParts(0.f);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        if (s.mode == Mode::OutlineAndSilhouette || s.mode == Mode::SilhouetteOnly) {
            // The parts behind other things, filled.
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_GREATER);
            glStencilFunc(GL_ALWAYS, ref, 0xFF);
            drawParts(0.f);
        }
        if (s.mode != Mode::SilhouetteOnly && s.width > 0.f) {
            if (s.mode == Mode::OutlineVisible || s.mode == Mode::OutlineHidden) {
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(s.mode == Mode::OutlineVisible ? GL_LEQUAL : GL_GREATER);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
            glDisable(GL_CULL_FACE);
            glStencilFunc(GL_NOTEQUAL, ref, 0xFF);
            drawParts(s.width);
        }
        first += group.parts.size();
    }
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
}

std::vector<uint8_t> Renderer::ReadPixels(int& width, int& height) {
    if (!gl->kept.Ready()) {
        width = height = 0;
        return {};
    }
    return Read(gl->kept.Buffer(), gl->kept.Size(), width, height);
}

std::vector<uint8_t> Renderer::Read(unsigned buffer, glm::ivec2 size, int& width, int& height) {
    width = size.x;
    height = size.y;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    if (pixels.empty()) return {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads from the bottom row up; images run from the top.
    size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<long>(static_cast<size_t>(y) * row),
                         pixels.begin() + static_cast<long>(static_cast<size_t>(y + 1) * row),
                         pixels.begin() + static_cast<long>(static_cast<size_t>(height - 1 - y) * row));
    return pixels;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    int width = 0, height = 0;
    auto pixels = ReadPixels(width, height);
    if (pixels.empty()) {
        Log::Error("No frame has been kept to write to {}", path);
        return false;
    }
    return WritePng(path, pixels, width, height);
}

bool Renderer::WritePng(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height) {
    if (!stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3)) {
        Log::Error("Cannot write the screenshot {}", path);
        return false;
    }
    return true;
}

void Renderer::FlushScreenshots() {
    if (pendingScreenshots.empty()) return;
    // From the window itself, before it shows the frame.
    int width = 0, height = 0;
    const auto pixels = Read(0, gl->windowSize, width, height);
    for (const auto& path : std::exchange(pendingScreenshots, {}))
        if (!pixels.empty() && WritePng(path, pixels, width, height))
            Log::Info("Screenshot written to {}", path);
}

} // namespace Orvane::Platform
