#include "app/Application.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "app/GameScene.h"
#include "app/Recording.h"
#include "app/StateDump.h"
#include "config/Config.h"
#include "config/ConfigChecker.h"
#include "game/Engine.h"
#include "game/GameTexts.h"
#include "platform/audio/Audio.h"
#include "platform/backend/Window.h"
#include "platform/backend/common/PngWriter.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/core/DataFolder.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/StateProbe.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/input/WindowEvents.h"
#include "platform/services/RewardedVideo.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"

namespace pm {
namespace {

constexpr const char* LOG_FILE = "pebblemoor.log";

std::filesystem::path ChooseDataDir(const CommandLine& cl) {
    if (cl.dataDir) return *cl.dataDir;
    std::string pref = Window::PrefPath();
    if (!pref.empty()) return pref;
    return std::filesystem::current_path() / "pebblemoor-data";
}

// Prints every problem of a configuration file; 0 when clean, 1 otherwise.
int CheckConfig(const std::string& path) {
    std::string text;
    if (std::error_code ec = FileSystem::ReadUserFile(path, text)) {
        std::fprintf(stderr, "pebblemoor: cannot read the configuration file %s: %s\n",
                     path.c_str(),
                     FileSystem::ReadFailure(ec, FileSystem::DEFAULT_READ_LIMIT).c_str());
        return 1;
    }
    auto problems = ConfigChecker::Check(text);
    if (problems.empty()) {
        std::printf("%s: no problems found\n", path.c_str());
        return 0;
    }
    std::string report = ConfigChecker::Format(problems);
    std::printf("%s: %zu problem%s\n%s", path.c_str(), problems.size(),
                problems.size() == 1 ? "" : "s", report.c_str());
    if (!report.empty() && report.back() != '\n') std::printf("\n");
    return 1;
}

// The game refuses to start only on what would break play; what it can run past is a
// warning in the log, each naming its JSON pointer. The check takes what the configuration
// loaded, so the text is parsed once.
bool CheckPackagedConfig() {
    Config* config = Config::Instance();
    std::optional<ConfigReadResult> read = config->LastRead();
    if (!read) {
        // Loading has logged "Cannot load game data!".
        std::fprintf(stderr, "pebblemoor: the configuration is missing under %s\n",
                     Resources::root().string().c_str());
        return false;
    }
    std::vector<ConfigProblem> problems = ConfigChecker::Check(std::move(*read));
    size_t errors = 0;
    for (const ConfigProblem& p : problems) errors += p.IsError() ? 1 : 0;
    // Loading logs what the reader met; the rest of the findings are logged here.
    const std::vector<ConfigProblem>& logged = config->loggedProblems();
    for (const ConfigProblem& p : problems)
        if (std::find(logged.begin(), logged.end(), p) == logged.end())
            Log::Write(p.IsError() ? LogLevel::ERROR : LogLevel::WARNING,
                       "config " + (p.pointer.empty() ? std::string("(root)") : p.pointer) + ": " +
                           p.message);
    if (errors == 0) return config->IsLoaded();
    std::fprintf(stderr, "pebblemoor: the configuration has %zu problem%s; not starting\n", errors,
                 errors == 1 ? "" : "s");
    return false;
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Everything a run owns, from the scene to the window.
struct Session {
    explicit Session(const CommandLine& cl) : commandLine(cl) {}
    CommandLine commandLine;
    InputRecorder recorder;  // before the scene, so it outlives the hooks the scene keeps
    Scene scene;
    FrameLoop loop{scene};
    std::unique_ptr<Window> window;  // declared after the scene: it goes first
    ScriptPlayer* script = nullptr;
    int framesRun = 0;
    std::unique_ptr<DataFolderLock> lock;  // the data folder stays ours while the run lasts
};

// What the start-up steps hand on to the run.
struct Start {
    CommandLine cl;
    Recording::Recorded recorded;
    std::string configHash;
    std::string dataFolderProblem;
    SettingsStore::Outcome settingsOutcome;
    std::unique_ptr<DataFolderLock> lock = std::make_unique<DataFolderLock>();
};

// Each step returns an exit code when the process is to stop there, nothing to go on.
using Stop = std::optional<int>;

void SetAssetRoot(const CommandLine& cl, const std::string& executablePath) {
    Resources::SetRoot(cl.assets ? std::filesystem::path(*cl.assets)
                                 : Resources::DefaultRoot(executablePath));
}

// A recorded script brings the seed, clock, screen and frames it was recorded with.
Stop ApplyRecording(Start& start, const std::string& executablePath) {
    CommandLine& cl = start.cl;
    // Only a recording, made or replayed, reads the configuration twice for its hash.
    if (cl.record || cl.verify) {
        SetAssetRoot(cl, executablePath);
        start.configHash = Recording::ConfigHash(Resources::LoadText("config").value_or(""));
    }
    if (cl.script) {
        std::string problem = Recording::ApplyScriptHeader(cl, start.recorded, start.configHash);
        if (!problem.empty()) {
            std::fprintf(stderr, "pebblemoor: %s\n", problem.c_str());
            return 1;
        }
    }
    if (cl.verify) cl.headless = true;
    if (cl.record) Recording::FixRandomness(cl);
    return std::nullopt;
}

void SetUpProcess(const CommandLine& cl, const std::string& executablePath) {
    Time::Reset();
    Time::SetClockStart(cl.clockTicks);
    Random::SetFixedSeed(cl.seed);
    Random::InitState(static_cast<uint32_t>(Time::LocalNowTicks()));
    SetAssetRoot(cl, executablePath);
}

Stop OpenDataFolder(Start& start) {
    const CommandLine& cl = start.cl;
    DataFolder::SetDefault(ChooseDataDir(cl));
    DataFolder data = DataFolder::Default();
    // Without a data folder nothing would be saved: headless that is a failed run; in a
    // window the player is told on screen before playing on.
    start.dataFolderProblem = data.EnsureReason();
    if (!start.dataFolderProblem.empty()) {
        Log::Error("data folder " + data.root().string() +
                   " cannot be created: " + start.dataFolderProblem);
        if (cl.headless) {
            std::fprintf(stderr, "pebblemoor: the data folder %s cannot be created: %s\n",
                         data.root().string().c_str(), start.dataFolderProblem.c_str());
            return 1;
        }
    } else {
        std::string problem;
        DataFolderLock::Result locked = start.lock->Acquire(data, problem);
        if (locked == DataFolderLock::Result::TAKEN) {
            std::fprintf(stderr, "pebblemoor: %s (%s)\n", DataFolderLock::ALREADY_RUNNING,
                         data.root().string().c_str());
            return 1;
        }
        if (locked == DataFolderLock::Result::FAILED) Log::Warning(problem);
        if (data.ClearForAppend(LOG_FILE)) Log::OpenFile(data.PathOf(LOG_FILE).string());
        // Only the holder of the lock may take what a cut-short write left behind.
        if (start.lock->held()) data.RemoveStaleTemporaries();
    }
    // Read before the scene exists, so whichever part reads the settings next finds them
    // sound and the player is told of a damaged file once.
    start.settingsOutcome = SettingsStore(data).outcome();
    return std::nullopt;
}

// The configuration must be sound, and a --level must name a level and a difficulty it has.
Stop CheckStartLevel(const CommandLine& cl) {
    if (!CheckPackagedConfig()) return 1;
    int levelCount = static_cast<int>(Config::Instance()->GetLevelConfigModels().size());
    if (cl.level && cl.level->index >= levelCount) {
        std::fprintf(stderr, "pebblemoor: --level %d: the configuration has %d levels (0 to %d)\n",
                     cl.level->index, levelCount, levelCount - 1);
        return 2;
    }
    // The difficulties are those the selector offers, one button per name.
    constexpr int highestDifficulty = static_cast<int>(std::size(GameTexts::DIFFICULTY_NAMES)) - 1;
    static_assert(highestDifficulty <= ConfigChecker::HIGHEST_DIFFICULTY,
                  "the configuration check must cover every difficulty the selector offers");
    if (cl.level && cl.level->difficulty > highestDifficulty) {
        std::fprintf(stderr, "pebblemoor: --level %d:%d: the game has difficulties 0 to %d\n",
                     cl.level->index, cl.level->difficulty, highestDifficulty);
        return 2;
    }
    return std::nullopt;
}

Stop LoadScript(Session& session) {
    Scene& scene = session.scene;
    session.script = &scene.Module<ScriptPlayer>();
    session.script->keyNameCheck = Window::IsKeyName;
    std::string problems = session.script->Load(*session.commandLine.script);
    if (!problems.empty()) {
        std::fprintf(stderr, "pebblemoor: %s\n", problems.c_str());
        return 1;
    }
    session.script->onAdvert = [&scene](const std::string& result) {
        auto parsed = ParseAdResult(result);
        if (!parsed || !scene.Module<Services>().rewardedVideo().Answer(*parsed))
            Log::Warning("script advert \"" + result + "\": no rewarded video is showing");
    };
    return std::nullopt;
}

Stop OpenWindow(Session& session) {
    const CommandLine& cl = session.commandLine;
    session.window = std::make_unique<Window>();
    std::string error;
    if (!session.window->Open("Pebblemoor", cl.width, cl.height, error)) {
        std::fprintf(stderr, "pebblemoor: %s\n", error.c_str());
        return 1;
    }
    session.window->InstallServices(session.scene);
    return std::nullopt;
}

Stop StartRecording(Session& session, const std::string& configHash) {
    const CommandLine& cl = session.commandLine;
    Scene& scene = session.scene;
    // Written from the start, so a run that crashes leaves its input behind.
    const Screen& screen = scene.Module<Screen>();
    std::string error;
    if (!session.recorder.Open(*cl.record,
                               Recording::Header(cl, screen.width(), screen.height(), configHash),
                               error)) {
        std::fprintf(stderr, "pebblemoor: %s\n", error.c_str());
        return 1;
    }
    session.recorder.Attach(scene.Module<Input>(), scene.Module<WindowEvents>(), session.script);
    return std::nullopt;
}

// The scene's input, the window and the recording, then the game itself.
Stop BuildSession(Session& session, const Start& start) {
    const CommandLine& cl = session.commandLine;
    Scene& scene = session.scene;
    scene.Module<Screen>().SetSize(cl.width, cl.height);
    // Input first, then the UI events, then the script: each frame's phase runs in that order.
    scene.Module<Input>();
    scene.Module<EventSystem>();
    if (cl.script)
        if (Stop stop = LoadScript(session)) return stop;
    // The window comes first so the scene is laid out for its real drawable size.
    if (!cl.headless)
        if (Stop stop = OpenWindow(session)) return stop;
    if (cl.record)
        if (Stop stop = StartRecording(session, start.configHash)) return stop;
    Engine* engine = BuildGameScene(scene);
    if (cl.level) engine->SetStartLevel(cl.level->index, cl.level->difficulty);
    engine->NoteSettingsOutcome(start.settingsOutcome);
    if (!start.dataFolderProblem.empty())
        engine->SetDataFolderProblem(DataFolder::Default().root().string(),
                                     start.dataFolderProblem);
    // The first frame builds the first level; until it is shown the title card says so. Its
    // opaque backdrop hides the world, which is left out so that a machine that has never
    // compiled the game's render states shows the card after compiling only the UI's.
    if (session.window) session.window->DrawNow(true);
    Session* s = &session;
    scene.Module<StateProbe>().dump = [s] { return DumpState(s->scene, s->framesRun); };
    return std::nullopt;
}

// Runs the frames; false when the page drives them from now on (the browser build).
bool RunFrames(Session& session) {
    const CommandLine& cl = session.commandLine;
    Session* s = &session;
    if (!session.window) {
        session.framesRun = HeadlessDriver::Run(session.loop, cl.frames, cl.dt, {},
                                                [s](int frame) { s->framesRun = frame + 1; });
        return true;
    }
    FrameDriver::Options options;
    options.frames = cl.frames;
    if (session.script || cl.record) options.fixedStep = cl.dt;
    options.afterFrame = [s](int frame) {
        s->framesRun = frame + 1;
        for (const Screenshot& shot : s->commandLine.screenshots)
            if (shot.frame == frame) {
                std::vector<uint8_t> rgba;
                int w = 0, h = 0;
                if (s->window->ReadPixels(rgba, w, h)) WritePng(shot.path, rgba, w, h);
            }
    };
    std::optional<int> ran = session.window->Run(session.loop, std::move(options));
    if (!ran) return false;
    session.framesRun = *ran;
    return true;
}

// The state dump, the recording's end and its check; the process's exit code.
int FinishRun(Session& session, const Start& start) {
    const CommandLine& cl = session.commandLine;
    const int framesRun = session.framesRun;
    const std::string stateText = DumpState(session.scene, framesRun);
    const bool dumped = !cl.dumpState || WriteWholeFile(*cl.dumpState, stateText);
    int verified = 0;
    if (cl.record || cl.verify) {
        const nlohmann::json state = nlohmann::json::parse(stateText);
        if (cl.record && !session.recorder.Finish(Recording::Final(framesRun, state))) {
            std::fprintf(stderr, "pebblemoor: cannot write the recording to %s\n",
                         cl.record->c_str());
            verified = 1;
        }
        if (cl.verify && Recording::Verify(start.recorded, state) != 0) verified = 1;
    }
    // Quitting from here on: whatever tears down with the scene finds no configuration.
    Config::OnApplicationQuit();
    if (!dumped) {
        Log::Error("cannot write the state dump to " + *cl.dumpState);
        return 1;
    }
    if (session.script && !session.script->errors().empty()) return 1;
    return verified;
}

}  // namespace

int Application::Run(const CommandLine& given, const std::string& executablePath) {
    Start start{given};
    if (Stop stop = ApplyRecording(start, executablePath)) return *stop;
    const CommandLine& cl = start.cl;
    SetUpProcess(cl, executablePath);
    if (cl.checkConfig) return CheckConfig(*cl.checkConfig);
    if (Stop stop = OpenDataFolder(start)) return *stop;
    if (!cl.screenshots.empty() && cl.headless)
        Log::Warning("--screenshot needs a window; ignored with --headless");
    if (Stop stop = CheckStartLevel(cl)) return *stop;

    // On the heap: in a browser the frames go on after Run returns, and the session with them.
    auto session = std::make_unique<Session>(cl);
    session->lock = std::move(start.lock);
    if (Stop stop = BuildSession(*session, start)) return *stop;
    if (!RunFrames(*session)) {
        // The page drives the frames from now on and lives as long as the session.
        session.release();
        return 0;
    }
    return FinishRun(*session, start);
}

}  // namespace pm
