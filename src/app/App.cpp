#include "app/App.h"

#include "app/ConfigAssets.h"
#include "app/GameRegistry.h"
#include "app/autopilot/Autopilot.h"
#include "core/Developer.h"
#include "core/Strings.h"
#include "persistence/Preferences.h"
#include "persistence/SaveLoad.h"
#include "persistence/SaveTransfer.h"
#include "platform/audio/AudioClips.h"
#include "platform/base/BuildIdentity.h"
#include "platform/base/Log.h"
#include "platform/desktop/Desktop.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/SystemLocale.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/render/QualityTier.h"
#include "platform/resources/Json.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/FileExchange.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprites.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace Orvane {

using namespace Platform;

namespace {
volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) {
    interrupted = 1;
}

// The packaged assets: $ORVANE_ASSETS, else the installed data beside the program (found through the
// program's own path, so a package unpacked anywhere still finds its data), else the data folder of the
// source tree this was built from.
std::filesystem::path AssetsDir() {
    if (const char* dir = std::getenv("ORVANE_ASSETS"); dir && *dir) return dir;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto installed = (self.parent_path() / ORVANE_INSTALLED_DATA_DIR).lexically_normal();
        if (std::filesystem::is_regular_file(installed / "build.json", ec)) return installed;
    }
    return ORVANE_SOURCE_DATA_DIR;
}

// One run's engine and the systems around it. It lives on the heap, owned by the frame loop's
// callbacks: in a browser those outlive RunApp's stack, which is gone once the page's loop takes over.
struct Session {
    explicit Session(const CommandLine& commandLine) : cl(commandLine) {}
    CommandLine cl;
    Engine engine;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<ScriptPlayer> script;
    std::unique_ptr<Autoplay::Autopilot> autopilot;
    std::unique_ptr<EventSystem> uiEvents;
    long frame = 0;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    bool levelShown = false;
};
// The player's language is the code the settings keep. The first start takes the system's (a
// headless run keeps English, so that its saves do not depend on the machine); --language sets it.
void ChooseLanguage(const CommandLine& cl, bool firstStart) {
    std::shared_ptr<SettingsFile> settings = SaveLoad::SettingsData();
    std::string code = settings ? settings->LangCode : std::string(Strings::Fallback);
    std::string chosen = code;
    if (!cl.language.empty())
        chosen = cl.language;
    else if (firstStart && !cl.headless)
        chosen = Strings::Match(SystemLocale::Languages());
    if (chosen != code && settings)
        SaveLoad::SaveSettings(std::make_shared<SettingsFile>(settings->Sounds, settings->Vibration, chosen));
    if (!Strings::SetLanguage(chosen))
        Log::Info("The saved language \"{}\" is not one this build has; playing in {}", chosen,
                  Strings::Language());
}
} // namespace

int RunApp(const CommandLine& commandLine) {
    Application::SetHeadless(commandLine.headless);
    if (commandLine.developer) Developer::Enabled = true;
    auto run = std::make_shared<Session>(commandLine);
    const CommandLine& cl = run->cl;
    Engine& engine = run->engine;
    RegisterGame();
    // Broken data stops the start before anything is written.
    auto assets = AssetsDir();
    Resources::SetRoot(assets / "resources");
    engine.Scenes().LoadBuildList(assets);
    // The first scene starts the game and opens a level: without one after it there is nothing to play.
    if (engine.Scenes().SceneCount() < 2)
        throw DataError(fmt::format("{}: the build lists no level after the start-up scene",
                                    (assets / "build.json").string()));
    CheckConfigAssets();

    Storage::SetDataDir(cl.dataDir.empty() ? Storage::DefaultDataDir() : cl.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(Storage::DataDir(), ec);
    if (ec)
        throw std::runtime_error(
            fmt::format("cannot use the data folder {}: {}", Storage::DataDir(), ec.message()));
    // Before the files are read: a settings file that is not there yet means the game's first start.
    const bool firstStart = !std::filesystem::exists(SaveLoad::SettingsPath(), ec);
    SaveLoad::Init();
    if (!cl.importSave.empty()) {
        const SaveTransfer::Outcome outcome = SaveTransfer::Import(FileExchange::Read(cl.importSave));
        if (!outcome.imported) throw std::runtime_error(outcome.message);
        std::printf("orvane: %s\n", outcome.message.c_str());
    }
    ChooseLanguage(cl, firstStart);
    Preferences::Load();

    // The window, its input, the renderer and the sound, ahead of the scripted input.
    InputState::Insets insets{cl.safeArea[0], cl.safeArea[1], cl.safeArea[2], cl.safeArea[3]};
    if (!cl.headless) {
        // The HUD's pictures as an earlier run of this build painted them, read while the window is made.
        Sprites::KeepIn(std::filesystem::path(Storage::DataDir()) / "cache" / "sprites.bin",
                        BuildIdentity::Get());
        run->desktop =
            std::make_unique<Desktop>(engine, Desktop::Options{cl.windowWidth, cl.windowHeight, cl.fullscreen,
                                                               insets, !cl.screenshot.empty()});
        // The sound device is opened and the sounds are made on a thread of their own once the
        // first level is on screen: before, they would take the processor from the first frames,
        // and sounds asked for sooner wait.
        AudioClips::WillMakeInBackground();
        // A headless run keeps the one tier it starts with, as it draws nothing.
        if (cl.quality >= 0)
            QualityTier::Run().Pin(cl.quality);
        else
            QualityTier::Run().SetAutomatic(true);
    } else {
        // A headless screen has the window's size, so that layouts can be checked without one.
        engine.GetInput().SetScreenSize(cl.windowWidth, cl.windowHeight);
        engine.GetInput().SetSafeInsets(insets);
    }
    if (!cl.script.empty())
        run->script = std::make_unique<ScriptPlayer>(engine, ScriptPlayer::ParseFile(cl.script));
    if (ScriptPlayer* script = run->script.get()) {
        script->clickHandler = [](const std::string& name) { return Selectable::ClickNamed(name); };
        if (Desktop* desktop = run->desktop.get()) {
            script->screenshotHandler = [desktop](const std::string& file) { desktop->Screenshot(file); };
            script->resizeHandler = [desktop](int w, int h) { desktop->Resize(w, h); };
        }
    }
    if (cl.autoplay) {
        Autoplay::Autopilot::Options options;
        options.stopAtLevel = cl.autoplayUntilLevel;
        options.levels = cl.autoplayLevels;
        options.minutes = static_cast<double>(cl.autoplayMinutes);
        options.reportFile = cl.autoplayReport;
        run->autopilot = std::make_unique<Autoplay::Autopilot>(engine, options);
    }
    // After the input backends: it routes the pointer they injected.
    run->uiEvents = std::make_unique<EventSystem>(engine);

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    engine.Scenes().LoadSceneNow(0);
    // Headless frames advance a fixed 1/60 s as fast as they can, so runs repeat exactly.
    MainLoop::Options loop;
    if (cl.headless) loop.fixedDelta = 1.f / 60.f;
    loop.targetFrameRate = [run = run.get()] { return run->engine.GetTime().targetFrameRate; };
    loop.beforeWait = [run = run.get()] {
        if (run->desktop) run->desktop->ShowFrame();
    };
    auto step = [run](float delta) {
        // A level loads at the end of a frame: the frame after it is the first to show it.
        const int scene = run->engine.Scenes().ActiveSceneIndex();
        run->engine.Frame(delta);
        ++run->frame;
        if (run->desktop && !run->levelShown && scene > 0) {
            run->levelShown = true;
            run->desktop->ShowFrame();
            const auto since = std::chrono::steady_clock::now() - run->started;
            Log::Info("The first frame of scene {} was shown {} ms after the start", scene,
                      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
            run->desktop->StartSound();
            AudioClips::MakeInBackground();
        }
        const long frames = run->cl.frames;
        return !(run->engine.QuitRequested() || interrupted || (frames != 0 && run->frame >= frames));
    };
    auto finish = [run] {
        run->engine.DispatchQuit();
        // The saves made at quit are on the disk before the process ends; progress that could not
        // be saved (told when it happened) ends the run with a failure.
        const bool saved = SaveLoad::Flush();
        Sprites::SaveKept();
        const std::string& screenshot = run->cl.screenshot;
        if (run->desktop && !screenshot.empty() && !run->desktop->SaveScreenshot(screenshot)) return 1;
        if (!saved) return 1;
        // An autopilot that was sent to a level and did not get there ends the run with a failure.
        if (const auto* pilot = run->autopilot.get())
            if (pilot->Done() && !pilot->Succeeded() &&
                (run->cl.autoplayUntilLevel > 0 || run->cl.autoplayLevels > 0))
                return 3;
        return 0;
    };
    run.reset();
    return MainLoop::Run(loop, step, finish);
}

} // namespace Orvane
