#include "platform/backend/sdl/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <string>

#ifdef __linux__
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#else
#include <chrono>
#include <thread>
#endif

#include "platform/audio/Audio.h"
#include "platform/backend/common/GlFrameReader.h"
#include "platform/backend/sdl/GlRenderer.h"
#include "platform/backend/sdl/OpenALAudioDevice.h"
#include "platform/backend/sdl/SdlClipboard.h"
#include "platform/backend/sdl/SdlEventTranslator.h"
#include "platform/backend/sdl/SdlGamepads.h"
#include "platform/backend/sdl/SdlHaptics.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/WindowEvents.h"
#include "platform/services/LocalShareSheet.h"
#include "platform/services/Services.h"
#include "platform/ui/UI.h"

namespace pm {
namespace {

constexpr int DEFAULT_FRAME_RATE = 60;
// A GPU that cannot be set up again for this long is not coming back.
constexpr Uint64 GRAPHICS_RETRY_MS = 10000;

// True when SDL fell back to a driver that shows nothing although nobody asked for it.
bool FellBackToNoDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return !wanted || SDL_strcasecmp(wanted, driver) != 0;
}

// Since the kernel started this process, library loading included (SDL's clock starts only
// at SDL_Init); SDL's clock where the system does not say. The kernel counts in its clock
// ticks, a hundredth of a second on Linux.
double MillisecondsSinceProcessStart() {
#ifdef __linux__
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');  // the command name may hold spaces and brackets
    if (close != std::string::npos) {
        std::istringstream fields(text.substr(close + 1));
        std::string field;
        // Field 22 of the file, the start time, is the 20th after the name.
        for (int i = 0; i < 20 && fields >> field; ++i) {
        }
        timespec now{};
        long ticks = sysconf(_SC_CLK_TCK);
        if (fields && ticks > 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
            double started = std::strtod(field.c_str(), nullptr) / static_cast<double>(ticks);
            double seconds =
                static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
            if (seconds >= started) return (seconds - started) * 1000.0;
        }
    }
#endif
    return static_cast<double>(SDL_GetTicks64());
}

// Sleeps `seconds` from now, to within the scheduler's slack (tens of microseconds on
// Linux) rather than SDL_Delay's whole milliseconds, so the cap needs no spinning to be exact.
void SleepPrecisely(double seconds) {
    if (seconds <= 0) return;
#ifdef __linux__
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    const auto nanoseconds = static_cast<long long>(seconds * 1e9) + deadline.tv_nsec;
    deadline.tv_sec += static_cast<time_t>(nanoseconds / 1000000000LL);
    deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000LL);
    // An absolute deadline: a signal that wakes the sleep early does not stretch the frame.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) != 0) {
    }
#else
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
#endif
}

// CPU seconds the calling thread has used, as the kernel accounts them in /proc (a tick's
// resolution); negative where the system does not say.
double ThreadCpuSeconds() {
#ifdef __linux__
    const long tid = syscall(SYS_gettid);
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    long ticks = sysconf(_SC_CLK_TCK);
    if (close == std::string::npos || ticks <= 0) return -1;
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    // Fields 14 and 15 of the file, user and system time, are the 12th and 13th after the name.
    for (int i = 0; i < 11 && fields >> field; ++i) {
    }
    double user = 0, system = 0;
    if (!(fields >> user >> system)) return -1;
    return (user + system) / static_cast<double>(ticks);
#else
    return -1;
#endif
}

// The log line of a start-up milestone: "window: first frame shown 180 ms after ...".
std::string StartLine(const char* what) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "window: %s shown %d ms after the process started (%d ms after SDL's start)",
                  what, static_cast<int>(MillisecondsSinceProcessStart()),
                  static_cast<int>(SDL_GetTicks64()));
    return line;
}

// Draws the scene in the frame's render phase, before that frame's destructions.
struct RenderStage : SceneModule, FrameSystem {
    explicit RenderStage(Scene&) {}
    std::function<void()> draw;
    void RenderPhase() override {
        if (draw) draw();
    }
};

}  // namespace

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    bool sdlStarted = false;
    Scene* scene = nullptr;
    SdlEventTranslator translator;
    double frameRate = 0;
    double workPerFrameMs = 0;
    // The sound device opens beside the window and the scene's set-up (the sound system
    // takes as long to start as the GL context); the scene gets it before its first frame.
    struct OpenedAudio {
        std::unique_ptr<OpenALAudioDevice> device;
        std::string problem;
    };
    std::future<OpenedAudio> audio;
    Audio* audioTarget = nullptr;
    SdlGamepads gamepads;
    bool firstPictureLogged = false;
    // Since when the GPU device was reset without a renderer built again (0: it was not).
    Uint64 graphicsLostAt = 0;

    // Shaders, meshes, textures, batches and glyph atlases all live in the renderer, so a new
    // one rebuilds every GPU resource the game draws with.
    bool MakeRenderer(std::string& error) {
        renderer = std::make_unique<GlRenderer>();
        if (renderer->Init(error)) return true;
        renderer.reset();
        return false;
    }

    void InstallAudio() {
        if (!audio.valid()) return;
        OpenedAudio opened = audio.get();
        if (!opened.device && !opened.problem.empty()) Log::Warning(opened.problem);
        if (audioTarget && opened.device) audioTarget->SetDevice(std::move(opened.device));
        audioTarget = nullptr;
    }
};

SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>()) {}

SdlWindow::~SdlWindow() {
    if (impl_->audio.valid()) impl_->audio.wait();  // its device closes with it
    if (impl_->scene) {
        if (RenderStage* stage = impl_->scene->FindModule<RenderStage>()) stage->draw = nullptr;
        if (WindowEvents* events = impl_->scene->FindModule<WindowEvents>())
            events->resizeWindow = nullptr;
    }
    impl_->renderer.reset();  // its GL objects go before the context
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_->gamepads.Close();
    if (impl_->sdlStarted) SDL_Quit();
}

std::string SdlWindow::PrefPath() {
    char* path = SDL_GetPrefPath("Pebblemoor", "Pebblemoor");
    if (!path) return {};
    std::string out(path);
    SDL_free(path);
    return out;
}

bool SdlWindow::IsKeyName(const std::string& name) {
    // Both lookups are tables inside SDL; no display or SDL_Init is needed.
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    return key != SDLK_UNKNOWN && name == SDL_GetKeyName(key);
}

bool SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
    // The mouse is finger 0 already; a mouse reported as a touch too would be counted twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    impl_->audio = std::async(std::launch::async, [] {
        Impl::OpenedAudio opened;
        opened.device = OpenALAudioDevice::Open(opened.problem);
        return opened;
    });
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display is available (") + SDL_GetError() + ")";
        return false;
    }
    impl_->sdlStarted = true;
    impl_->gamepads.Start();
    if (FellBackToNoDisplay()) {
        error = "no display is available (set SDL_VIDEODRIVER=offscreen to run without one)";
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    impl_->window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        error = std::string("OpenGL ES 3.0 is not available: ") + SDL_GetError();
        return false;
    }
    // Vsync where the driver has it; Run caps the rate either way.
    SDL_GL_SetSwapInterval(1);
    if (!impl_->MakeRenderer(error)) return false;
    UpdateSize();
    return true;
}

void SdlWindow::Attach(Scene& scene) {
    impl_->scene = &scene;
    UpdateSize();
    // A replay that resizes the screen resizes the window with it; SDL sizes it in window
    // coordinates, so a high-DPI screen's drawable pixels are scaled back.
    scene.Module<WindowEvents>().resizeWindow = [this](int width, int height) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(impl_->window, &ww, &wh);
        SDL_GL_GetDrawableSize(impl_->window, &dw, &dh);
        if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return;
        // The window system answers with a size change, which UpdateSize takes.
        SDL_SetWindowSize(impl_->window, width * ww / dw, height * wh / dh);
    };
    scene.Module<RenderStage>().draw = [this, &scene] {
        int w = 0, h = 0;
        drawableSize(w, h);
        if (impl_->renderer) impl_->renderer->Render(scene, w, h);
    };
}

void SdlWindow::InstallServices(Scene& scene) {
    Attach(scene);
    impl_->audioTarget = &scene.Module<Audio>();  // the device follows before the first frame
    Services& services = scene.Module<Services>();
    services.SetHaptics(std::make_unique<SdlHaptics>());
    auto share = std::make_unique<LocalShareSheet>();
    share->SetClipboardHook(SdlClipboard::Hook());
    services.SetShareSheet(std::move(share));
}

void SdlWindow::UpdateSize() {
    if (!impl_->window) return;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    SDL_GL_GetDrawableSize(impl_->window, &dw, &dh);
    impl_->translator.SetWindowSize(ww, wh, dw, dh);
    // A minimised window may report nothing; the screen keeps its last size then.
    if (impl_->scene) impl_->scene->Module<WindowEvents>().Resize(dw, dh);
}

void SdlWindow::drawableSize(int& width, int& height) const {
    width = height = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &width, &height);
}

double SdlWindow::measuredFrameRate() const {
    return impl_->frameRate;
}

double SdlWindow::workPerFrameMs() const {
    return impl_->workPerFrameMs;
}

GlRenderer::FrameStats SdlWindow::lastFrameStats() const {
    return impl_->renderer ? impl_->renderer->lastFrameStats() : GlRenderer::FrameStats{};
}

void SdlWindow::PollEvents(bool& quit) {
    Input& input = impl_->scene->Module<Input>();
    WindowEvents& window = impl_->scene->Module<WindowEvents>();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        impl_->gamepads.Handle(ev);
        switch (impl_->translator.Translate(ev, input, &window)) {
            case SdlEventTranslator::Outcome::QUIT:
                quit = true;
                break;
            case SdlEventTranslator::Outcome::RESIZED:
                UpdateSize();
                break;
            case SdlEventTranslator::Outcome::GRAPHICS_LOST:
                // Its objects may be gone with the device; the next frame builds anew.
                impl_->renderer.reset();
                if (!impl_->graphicsLostAt)
                    impl_->graphicsLostAt = std::max<Uint64>(SDL_GetTicks64(), 1);
                Log::Warning("window: the GPU was reset; rebuilding the graphics");
                break;
            case SdlEventTranslator::Outcome::NONE:
                break;
        }
    }
}

bool SdlWindow::RestoreGraphics() {
    if (!impl_->graphicsLostAt) return true;
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    std::string error;
    if (impl_->MakeRenderer(error)) {
        impl_->graphicsLostAt = 0;
        if (impl_->scene)
            impl_->translator.SetGraphicsLost(false, &impl_->scene->Module<WindowEvents>());
        Log::Message("window: graphics rebuilt after the GPU was reset");
        return true;
    }
    if (SDL_GetTicks64() - impl_->graphicsLostAt < GRAPHICS_RETRY_MS) return true;
    Log::Error("window: the graphics could not be rebuilt after the GPU was reset: " + error);
    return false;
}

void SdlWindow::WaitForFrameEnd(uint64_t frameStart) {
    // Vsync paces the swap where it works, and then little or nothing is left to wait; this
    // holds the cap where it does not (software GL, Xvfb, displays faster than the target).
    // It waits from this frame's start only, so with vsync on it never sleeps through the
    // next vertical blank.
    int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : DEFAULT_FRAME_RATE;
    double budget = 1.0 / fps;
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
    SleepPrecisely(budget - spent);
}

void SdlWindow::DrawNow(bool uiOnly) {
    if (!impl_->window || !impl_->scene || !impl_->renderer) return;
    UpdateSize();
    UI::UpdateLayout(*impl_->scene);  // as the first frame's events would
    int w = 0, h = 0;
    drawableSize(w, h);
    if (uiOnly)
        impl_->renderer->RenderUIOnly(*impl_->scene, w, h);
    else
        impl_->renderer->Render(*impl_->scene, w, h);
    SDL_GL_SwapWindow(impl_->window);
    if (!impl_->firstPictureLogged) {
        impl_->firstPictureLogged = true;
        Log::Message(StartLine("first picture (the loading screen)"));
    }
}

std::optional<int> SdlWindow::Run(FrameLoop& loop, FrameDriver::Options options,
                                  const std::function<bool()>& shouldStop) {
    if (!impl_->window) return 0;
    if (!impl_->scene) Attach(loop.scene());
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    impl_->InstallAudio();
    FrameDriver driver(loop, std::move(options));
    const double cpuAtStart = ThreadCpuSeconds();
    bool quit = false;
    while (!quit && !driver.done()) {
        PollEvents(quit);
        if (!RestoreGraphics()) quit = true;
        if (quit || (shouldStop && shouldStop())) break;
        Uint64 frameStart = SDL_GetPerformanceCounter();
        double now = seconds();
        driver.Tick(now);
        SDL_GL_SwapWindow(impl_->window);
        driver.AddBusy(seconds() - now);
        if (driver.framesRun() == 1) Log::Message(StartLine("first frame"));
        WaitForFrameEnd(frameStart);
    }
    const double end = seconds();
    impl_->frameRate = driver.FrameRate(end);
    impl_->workPerFrameMs = driver.WorkPerFrameMs();
    if (driver.framesRun() > 0) {
        // One line a run, so players and testers can see how the machine copes.
        const GlRenderer::FrameStats stats =
            impl_->renderer ? impl_->renderer->lastFrameStats() : GlRenderer::FrameStats{};
        std::string extra = std::to_string(stats.drawCalls) + " draw calls (" +
                            std::to_string(stats.batches) + " batches) in the last frame";
        // The main thread's CPU time beside its work shows whether the pacing wastes any.
        const double cpuAtEnd = ThreadCpuSeconds();
        if (cpuAtStart >= 0 && cpuAtEnd >= 0) {
            char busy[80];
            std::snprintf(busy, sizeof busy, ", main thread busy %.2f ms a frame",
                          1000.0 * (cpuAtEnd - cpuAtStart) / driver.framesRun());
            extra += busy;
        }
        Log::Message("window: " + driver.Summary(end, extra));
    }
    return driver.framesRun();
}

bool SdlWindow::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    width = height = 0;
    rgba.clear();
    if (!impl_->window || !impl_->context) return false;
    drawableSize(width, height);
    if (!GlFrameReader::Read(width, height, rgba)) {
        width = height = 0;
        return false;
    }
    return true;
}

}  // namespace pm
