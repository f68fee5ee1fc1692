#include "app/App.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL.h>

#include "app/RunReport.hpp"
#include "app/RunTrace.hpp"
#include "app/StopSignals.hpp"
#include "app/Version.hpp"
#include "core/AttractDemo.hpp"
#include "core/Constants.hpp"
#include "core/DesktopSettings.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/GameSettings.hpp"
#include "engine/backend/Backend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/backend/EventHub.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/SimulatedStore.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SvgRasterCache.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/ScriptPlayer.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "player/CombatWeight.hpp"
#include "scenes/MapScene.hpp"
#include "scenes/SceneRegistry.hpp"
#include "services/Analytics.hpp"
#include "ui/Popup.hpp"
#include "ui/SimulatedPurchasePopup.hpp"
#include "world/EntityRegistry.hpp"

namespace {
// Priorities of the engine systems in the frame (lower runs first at each phase).
constexpr int kScriptPriority = 0;
constexpr int kInputPriority = 10;
constexpr int kDemoPriority = 15;  // sees this frame's input before the UI does
constexpr int kUiPriority = 20;
constexpr int kPhysicsPriority = 100;
constexpr int kTweenPriority = 200;
constexpr int kCameraPriority = 300;
constexpr int kAudioPriority = 400;
constexpr int kRenderPriority = 1000;

// Buffers at least this large (rasters, rendered sounds) come straight from the system and go
// back to it when freed. Left to itself glibc raises the bound after the first such buffer is
// freed, and what loading made and let go then stays in its pools through the level.
constexpr int kOwnMappingBytes = 512 * 1024;

void KeepLargeBuffersApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

// The desktop's stand-ins for the phone's store and services.
void InstallPlatformServices(const Options& options) {
    if (options.store == "simulated") {
        auto store = std::make_unique<SimulatedStore>(SimulatedStore::DefaultLedgerPath(options.dataDir));
        store->askPlayer = SimulatedPurchasePopup::Ask;
        Store::Install(std::move(store));
    } else {
        Store::Install(std::make_unique<UnavailableStore>());
    }
    Analytics::SetLogFile(options.analyticsLog);
}

// Earlier builds kept the rendered sounds beside the save; they are a cache and live in the
// cache folder now. Only what that cache wrote is removed.
void DropOldSoundCache(const std::string& prefsPath) {
    const std::filesystem::path old = std::filesystem::path(prefsPath).parent_path() / "soundcache";
    std::error_code ec;
    if (!std::filesystem::is_directory(old, ec) || std::filesystem::is_symlink(old, ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(old, ec)) {
        const std::string name = entry.path().filename().string();
        const bool ours = name.ends_with(".pcm") || name.ends_with(".pcm.tmp");
        if (ours && entry.is_regular_file(ec)) std::filesystem::remove(entry.path(), ec);
    }
    std::filesystem::remove(old, ec);  // only when empty
}

constexpr const char* kResponsiveSetting = "responsive-controls";  // its name in recordings
constexpr const char* kCombatWeightSetting = "combat-weight";

int Fail(const std::string& message) {
    std::fprintf(stderr, "zorvan: %s\n", SanitizeForLog(message).c_str());
    return 2;
}
}  // namespace

void App::InstallSystems(Engine& engine, const Options& options, Backend& backend) {
    engine.AddSystem<PhysicsWorld>(kPhysicsPriority);
    // Game timers run in real time unless a caller asks for game time: a paused game still
    // animates its popups.
    engine.AddSystem<TweenSystem>(kTweenPriority).SetDefaultUnscaled(true);
    engine.AddSystem<RenderSystem>(kRenderPriority, backend.renderer(), GameData::Root());
    engine.AddSystem<InputSystem>(kInputPriority, !backend.headless());
    // The frame the keyboard and gamepad focus wears.
    FocusNavigator& focus = engine.AddSystem<UiSystem>(kUiPriority).focus();
    focus.frameSprite = "art/ui/select_frame.svg";
    // In a level the keys steer the hero until a popup opens.
    focus.allowed = [] { return !GameManager::IsActive() || Popup::currentStep > 0; };
    AudioConfig audio{options.mute || backend.headless(), GameData::Path("sounds"), GameData::CacheFolder()};
    audio.driverMessages = options.verbose;
    engine.AddSystem<AudioSystem>(kAudioPriority, audio);
}

int App::Run(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    // A player sees what needs them; engineers ask for the rest.
    const LogLevel logLevel = Log::minimumLevel();
    Log::SetMinimumLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
    struct RestoreLog {
        LogLevel level;
        ~RestoreLog() { Log::SetMinimumLevel(level); }
    } restoreLog{logLevel};
    std::string error;
    if (!GameData::Locate(error)) return Fail(error);
    Setting::isIran = options.lang == "fa";
    Application::SetHeadless(options.headless);
    Random::InitState(options.seed);

    InputScript script;
    if (!options.inputFile.empty() && !InputScript::Load(options.inputFile, script, error)) return Fail(error);
    if (!options.map.empty() && !MapScene::Check(options.map, error)) return Fail(error);
    // A recording replays with the settings it was made with; the command line wins over both.
    // A setting a script does not name was off when it was made.
    auto fromScript = [&](const char* setting, std::optional<bool>& out) {
        out = false;
        for (const auto& [name, value] : script.settings) {
            if (name != setting) continue;
            if (value != "on" && value != "off") {
                error = options.inputFile + ": setting " + name + ": '" + value + "' is not on or off";
                return false;
            }
            out = value == "on";
        }
        return true;
    };
    std::optional<bool> responsive = options.responsiveControls;
    if (!responsive && script.version >= 2 && !options.inputFile.empty() && !fromScript(kResponsiveSetting, responsive))
        return Fail(error);
    // Combat weight came after the first recordings: they replay without it, everyone else plays with it.
    std::optional<bool> weight = options.combatWeight;
    if (!weight && !options.inputFile.empty() && !fromScript(kCombatWeightSetting, weight)) return Fail(error);
    CombatWeight::enabled = weight.value_or(true);
    RunTrace trace;
    if (!options.traceFile.empty() && !trace.Open(options.traceFile, error)) return Fail(error);

    std::unique_ptr<Backend> backend = options.headless ? CreateHeadlessBackend() : CreateWindowBackend();
    if (!backend) return Fail("this build has no window yet; run with --headless");
    BackendConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    // A recording replays at the size it was made at: its positions are that picture's pixels.
    if (!options.windowGiven && script.windowWidth > 0 && script.windowHeight > 0) {
        config.width = script.windowWidth;
        config.height = script.windowHeight;
    }
    config.fullscreen = options.fullscreen;
    config.mute = options.mute || options.headless;
    if (!backend->Init(config, error)) return Fail(error);
    Application::SetDisplay({[&backend](bool on) { backend->SetFullscreen(on); },
                             [&backend](bool on) { backend->SetVsync(on); },
                             [&backend] { return backend->fullscreen(); }, [&backend] { return backend->vsync(); }});

    PlayerPrefs::Open(Prefs::DefaultPath(options.dataDir));
    // The player's settings: the command line's --lang and --fullscreen win for this run.
    DesktopSettings::LoadBindings();
    if (!options.langGiven && DesktopSettings::HasLanguage()) Setting::isIran = DesktopSettings::Persian();
    if (!options.fullscreen && !backend->headless() && DesktopSettings::Fullscreen()) backend->SetFullscreen(true);
    if (!backend->headless() && !DesktopSettings::Vsync()) backend->SetVsync(false);
    DropOldSoundCache(Prefs::DefaultPath(options.dataDir));
    // Art drawn once is read back on the next start instead of rasterised again.
    if (const std::string cache = GameData::CacheFolder(); !cache.empty()) SvgRasterCache::SetFolder(cache + "/svg");
    GameSettings::OverrideResponsiveControls(responsive);
    const bool responsiveAtStart = GameSettings::ResponsiveControls();
    InstallPlatformServices(options);
    // A phone may kill a backgrounded app without warning: save while we still can.
    bool quitSent = false;
    const int saveOnBackground = EventHub::Subscribe([&quitSent](const SDL_Event& e) {
        if (e.type == SDL_APP_TERMINATING || e.type == SDL_QUIT) quitSent = true;
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_TERMINATING || e.type == SDL_QUIT)
            PlayerPrefs::Save();
    });

    int exitCode = 0;
    {
        Engine engine;
        InstallSystems(engine, options, *backend);
        // A broken sound recipe is an asset error like any other: it was said once; stop.
        if (const AudioSystem* audio = engine.GetSystem<AudioSystem>(); audio && !audio->loadError().empty()) {
            EventHub::Unsubscribe(saveOnBackground);
            PlayerPrefs::Close();
            return 2;
        }
        InputSystem* input = engine.GetSystem<InputSystem>();
        ScriptPlayer* player = nullptr;
        if (!script.events.empty() || !options.inputFile.empty())
            player = &engine.AddSystem<ScriptPlayer>(kScriptPriority, std::move(script), input);
        // A scripted run plays what it says: the title's attract demo is for players.
        if (!player) engine.AddSystem<AttractDemo>(kDemoPriority);

        InputRecorder* recorder = nullptr;
        if (!options.recordFile.empty() && input) {
            recorder = &engine.AddSystem<InputRecorder>(kScriptPriority, *input);
            const Renderer* r = backend->renderer();
            const SDL_Point size = r ? r->outputSize() : SDL_Point{config.width, config.height};
            recorder->SetWindow(size.x, size.y);
        }

        SceneManager& scenes = engine.scenes();
        RegisterScenes(scenes);
        if (!options.map.empty()) MapScene::Register(scenes, options.map);
        const std::string first = !options.map.empty() ? std::string(MapScene::kSceneName)
                                  : !options.scene.empty() ? options.scene : scenes.NameOf(0);
        if (!scenes.HasScene(first)) {
            VirtualButtons::Clear();
            EventHub::Unsubscribe(saveOnBackground);
            PlayerPrefs::Close();
            std::string known;
            for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i)
                known += (i ? ", " : "") + scenes.NameOf(i);
            return Fail("no scene named '" + options.scene + "' (scenes: " + known + ")");
        }
        scenes.LoadScene(first);
        // A scene that cannot be built (a broken map or asset) has said why: stop before it runs.
        if (engine.loadFailed()) {
            VirtualButtons::Clear();
            EventHub::Unsubscribe(saveOnBackground);
            Store::Install(nullptr);
            PlayerPrefs::Close();
            return 2;
        }
        // The window's event pump turns these signals into a quit event itself.
        if (backend->headless()) StopSignals::Install();

        // Headless runs stop after --frames, or after the input script, or after one frame.
        int64_t frames = options.frames;
        if (frames < 0 && backend->headless()) frames = player ? player->lastFrame() + 1 : 1;

        while (frames < 0 || Time::frameCount() < frames) {
            VirtualButtons::ClearFrame();
            if (frameHook_) frameHook_(Time::frameCount());
            if (StopSignals::requested() || !backend->PumpEvents()) break;
            double delta = backend->NextFrameDelta();
            // A recording's frames last what they lasted then, in a window or headless.
            if (player) delta = player->DeltaFor(Time::frameCount(), delta);
            if (recorder) recorder->BeginFrame(delta);
            engine.Frame(delta);
            // Nothing is lost if the player never comes back to a window left in the background.
            if (Input::focusLost()) PlayerPrefs::Save();
            backend->Render();
            if (Time::frameCount() == 1) {
                const SvgRasterCache::Stats art = SvgRasterCache::stats();
                Log::Info("First frame shown %.0f ms after start (art: %d pictures from the cache, %d rasterised)",
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(),
                          art.hits, art.misses);
            }
            trace.Frame(engine);
            if (engine.quitRequested()) break;
        }

        if (!options.screenshotFile.empty() && !backend->SaveScreenshot(options.screenshotFile, error)) {
            Log::Error("%s", error.c_str());
            exitCode = 1;
        }
        if (!trace.Close(error)) {
            Log::Error("%s", error.c_str());
            exitCode = 1;
        }
        // However the run ended, the game sees it quit once, as when the window closes, so that
        // nothing it stores on quitting is lost; the report then tells what the run leaves behind.
        if (!quitSent) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            EventHub::Dispatch(quit);
        }
        // The report reads the save back from disk: let it hold what the run leaves behind.
        if (!options.reportFile.empty() && !PlayerPrefs::Save()) exitCode = 1;
        if (!options.reportFile.empty() && !RunReport::Write(options.reportFile, RunReport::Build(engine), error)) {
            Log::Error("%s", error.c_str());
            exitCode = 1;
        }
        if (recorder) {
            std::ofstream out(options.recordFile, std::ios::binary | std::ios::trunc);
            InputScript recorded = recorder->Finish(Time::frameCount());
            recorded.settings.emplace_back(kResponsiveSetting, responsiveAtStart ? "on" : "off");
            recorded.settings.emplace_back(kCombatWeightSetting, CombatWeight::enabled ? "on" : "off");
            out << recorded.Serialize();
            if (!out) {
                Log::Error("%s: cannot write the recording", options.recordFile.c_str());
                exitCode = 1;
            }
        }
        // A later scene that could not be built ended the run.
        if (engine.loadFailed()) exitCode = 2;
        VirtualButtons::Clear();
    }
    EventHub::Unsubscribe(saveOnBackground);
    Store::Install(nullptr);
    if (backend->headless()) StopSignals::Uninstall();
    if (!PlayerPrefs::Save()) exitCode = 1;
    PlayerPrefs::Close();
    return exitCode;
}

int RunZorvan(int argc, const char* const* argv) {
    KeepLargeBuffersApart();
    Options options;
    std::string error;
    if (!Options::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "zorvan: %s\n", SanitizeForLog(error).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Options::HelpText(), stdout);
        return 0;
    }
    if (options.version) {
        const std::string commit = Version::Commit();
        std::printf("zorvan %s%s\n", Version::Number(), commit.empty() ? "" : (" (commit " + commit + ")").c_str());
        return 0;
    }
    // Level-making references from the entity registry.
    for (const auto& [file, text] : {std::pair{options.exportTiledProject, &EntityRegistry::TiledProject},
                                     std::pair{options.exportLevelKinds, &EntityRegistry::Markdown}}) {
        if (file.empty()) continue;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text();
        out.close();
        if (!out) {
            std::fprintf(stderr, "zorvan: %s: cannot write the file\n", file.c_str());
            return 2;
        }
    }
    if (!options.exportTiledProject.empty() || !options.exportLevelKinds.empty()) return 0;
    App app;
    return app.Run(options);
}
