#include "platform/backend/web/WebWindow.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/audio/Audio.h"
#include "platform/backend/common/GlFrameReader.h"
#include "platform/backend/common/RenderScale.h"
#include "platform/backend/sdl/GlRenderer.h"
#include "platform/backend/sdl/OpenALAudioDevice.h"
#include "platform/backend/web/WebGamepads.h"
#include "platform/backend/web/WebHaptics.h"
#include "platform/backend/web/WebPage.h"
#include "platform/backend/web/WebProbe.h"
#include "platform/backend/web/WebShareSheet.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/WindowEvents.h"
#include "platform/services/Services.h"

namespace pm {
namespace {

constexpr const char* CANVAS = "#canvas";
// Some phones report a pixel ratio of 3 or 4; past 2 the extra pixels cost fill rate for
// little visible gain.
constexpr double MAX_PIXEL_RATIO = 2.0;
// The world is never drawn coarser than one device pixel per CSS pixel.
constexpr double MIN_WORLD_RATIO = 1.0;
constexpr int DEFAULT_FRAME_RATE = 60;
// Animation frames come at the display's rate; a 120 Hz screen skips every other one. The
// margin keeps a 60 Hz display, whose frames jitter around 16.7 ms, from skipping any.
constexpr double FRAME_MARGIN = 0.004;
// Fingers are numbered from 0 in the order they go down, as on a phone, where the game
// reads its first two touches as fingers 0 and 1. A mouse (desktop browsers) is finger 0 too;
// on a screen that has both, whichever comes first takes 0 and the other the next free id.
constexpr int MOUSE_FINGER = 0;
// A wheel notch: about 100 pixels or 3 lines in browsers, 1 step in the game's input.
constexpr double WHEEL_PIXELS_PER_STEP = 100.0;
constexpr double WHEEL_LINES_PER_STEP = 3.0;

// Draws the scene in the frame's render phase, before that frame's destructions.
struct WebRenderStage : SceneModule, FrameSystem {
    explicit WebRenderStage(Scene&) {}
    std::function<void()> draw;
    void RenderPhase() override {
        if (draw) draw();
    }
};

// DOM key names to the SDL names the game and the scripts use.
const std::map<std::string, std::string>& KeyNames() {
    static const std::map<std::string, std::string> names = {
        {"ArrowLeft", "Left"}, {"ArrowRight", "Right"},    {"ArrowUp", "Up"},
        {"ArrowDown", "Down"}, {"Escape", "Escape"},       {" ", "Space"},
        {"Enter", "Return"},   {"Backspace", "Backspace"}, {"Tab", "Tab"},
    };
    return names;
}

std::string SdlKeyName(const char* key) {
    const auto& names = KeyNames();
    std::string k(key);
    if (auto it = names.find(k); it != names.end()) return it->second;
    if (k.size() == 1) {
        char c = k[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return std::string(1, c);
    }
    return {};
}

}  // namespace

struct WebWindow::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<GlRenderer> renderer;
    Scene* scene = nullptr;
    std::unique_ptr<FrameDriver> driver;
    std::function<bool()> shouldStop;
    int width = 0, height = 0;  // drawing buffer, device pixels
    double scale = 1;           // device pixels per CSS pixel
    RenderScale worldScale{MIN_WORLD_RATIO, MAX_PIXEL_RATIO, 1.0 / DEFAULT_FRAME_RATE};
    double lastTick = -1;
    bool mouseDown = false;
    float mouseX = 0, mouseY = 0;
    struct HeldFinger {
        int id;
        float x, y;  // top-left device pixels
    };
    std::map<long, HeldFinger> fingers;  // by the browser's touch identifier
    std::set<std::string> heldKeys;
    WebGamepads gamepads;
    bool hidden = false, blurred = false;
    bool graphicsLost = false;  // the browser took the WebGL context away
    // The first frame draws the UI alone (the loading card hides the world); the world is
    // then drawn once behind the card while the page waits for the player's tap.
    bool firstFrameUiOnly = false, worldPending = false;

    Input* input() { return scene ? &scene->Module<Input>() : nullptr; }

    void Draw() {
        if (!renderer || !scene) return;
        if (firstFrameUiOnly) {
            firstFrameUiOnly = false;
            worldPending = true;
            renderer->RenderUIOnly(*scene, width, height);
            return;
        }
        worldPending = false;
        renderer->Render(*scene, width, height);
    }

    // The same picture as the first frame's, the world's render states and pictures now
    // made: the tap that starts play then does not wait for them.
    void DrawPendingWorld() {
        if (!worldPending || hidden || graphicsLost) return;
        Draw();
    }

    // Web Audio's context takes a good part of a slow phone's start, and nothing is heard
    // before the player's tap anyway: it is made once the first frame is on screen.
    void OpenAudio() {
        if (!scene) return;
        if (auto device = OpenALAudioDevice::Open())
            scene->Module<Audio>().SetDevice(std::move(device));
    }

    void UpdateSize() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(CANVAS, &cssW, &cssH);
        scale = std::min(std::max(emscripten_get_device_pixel_ratio(), 1.0), MAX_PIXEL_RATIO);
        int w = static_cast<int>(std::lround(cssW * scale));
        int h = static_cast<int>(std::lround(cssH * scale));
        if (w <= 0 || h <= 0) return;  // a page being laid out; keep the last size
        if (w != width || h != height) emscripten_set_canvas_element_size(CANVAS, w, h);
        width = w;
        height = h;
        WebProbe::SetScale(scale);
        worldScale.SetBounds(MIN_WORLD_RATIO, scale);
        ApplyWorldScale();
        if (!scene) return;
        scene->Module<WindowEvents>().Resize(w, h);
        Screen& screen = scene->Module<Screen>();
        WebPage::Insets in = WebPage::SafeAreaInsets();
        float left = static_cast<float>(in.left * scale),
              right = static_cast<float>(in.right * scale);
        float top = static_cast<float>(in.top * scale),
              bottom = static_cast<float>(in.bottom * scale);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        if (left + right < fw && top + bottom < fh)
            screen.SetSafeArea({left, bottom, fw - left - right, fh - top - bottom});
        else
            screen.SetSafeArea({0, 0, fw, fh});
    }

    bool FingerHeld(int id) const {
        for (const auto& [key, finger] : fingers)
            if (finger.id == id) return true;
        return false;
    }

    int FreeFingerId() const {
        std::set<int> used;
        for (const auto& [key, finger] : fingers) used.insert(finger.id);
        if (mouseDown) used.insert(MOUSE_FINGER);
        int id = 0;
        while (used.count(id)) ++id;
        return id;
    }

    // Cancelled, not ended: a finger taken away by the page going away did not finish.
    void ReleaseAll() {
        Input* in = input();
        if (!in) return;
        if (mouseDown) in->QueueTouchTopLeft(MOUSE_FINGER, TouchAction::CANCEL, mouseX, mouseY);
        mouseDown = false;
        for (const auto& [key, f] : fingers)
            in->QueueTouchTopLeft(f.id, TouchAction::CANCEL, f.x, f.y);
        fingers.clear();
        for (const std::string& name : heldKeys) in->QueueKey(name, false);
        heldKeys.clear();
    }

    // A hidden or unfocused page holds its sound and both clocks, as a native window does;
    // so does a page whose graphics are gone, since nobody could see the game go on.
    void UpdatePause() {
        const bool away = hidden || blurred || graphicsLost;
        if (scene)
            scene->Module<WindowEvents>().SetAway(away);
        else
            Time::SetSuspended(away);
    }

    // The world at the ratio the frame times allow, the HUD at the drawing buffer's own.
    void ApplyWorldScale() {
        double world = worldScale.ratio();
        if (renderer) {
            renderer->SetWorldScale(static_cast<float>(world / scale));
            if (!renderer->canScaleWorld()) world = scale;
        }
        WebPage::RenderScaleChanged(world, scale);
    }

    void FrameTook(double seconds) {
        if (!worldScale.AddFrame(seconds)) return;
        ApplyWorldScale();
        char line[128];
        std::snprintf(line, sizeof line,
                      "window: the world is drawn at %.2f of %.2f device pixels per CSS pixel "
                      "(frames took %.1f ms)",
                      worldScale.ratio(), scale, worldScale.meanOfLastSecond() * 1000.0);
        Log::Message(line);
    }

    // Shaders, meshes, textures, batches and glyph atlases all live in the renderer, so a
    // new one on the same context rebuilds every GPU resource the game draws with.
    bool MakeRenderer(std::string& error) {
        renderer = std::make_unique<GlRenderer>();
        if (renderer->Init(error)) return true;
        renderer.reset();
        return false;
    }

    void LoseGraphics() {
        if (graphicsLost) return;
        graphicsLost = true;
        // Its objects went with the context; deleting them now is a harmless no-op.
        renderer.reset();
        ReleaseAll();
        UpdatePause();
        Log::Warning("window: the browser took the graphics away; waiting for them to come back");
        WebPage::GraphicsChanged("lost");
    }

    void RestoreGraphics() {
        if (!graphicsLost) return;
        emscripten_webgl_make_context_current(context);
        WebPage::ContextRestored();
        std::string error;
        if (!MakeRenderer(error)) {
            WebPage::GraphicsChanged("failed", error);
            return;
        }
        graphicsLost = false;
        ApplyWorldScale();
        UpdatePause();
        Log::Message("window: graphics restored");
        WebPage::GraphicsChanged("restored");
    }
};

namespace {

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto* impl = static_cast<WebWindow::Impl*>(data);
    Input* in = impl->input();
    if (!in) return EM_TRUE;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        float x = static_cast<float>(t.clientX * impl->scale);
        float y = static_cast<float>(t.clientY * impl->scale);
        auto it = impl->fingers.find(t.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (it != impl->fingers.end()) continue;
            int id = impl->FreeFingerId();
            impl->fingers[t.identifier] = {id, x, y};
            in->QueueTouchTopLeft(id, TouchAction::DOWN, x, y);
        } else if (it == impl->fingers.end()) {
            continue;  // went down before the game listened
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            it->second.x = x;
            it->second.y = y;
            in->QueueTouchTopLeft(it->second.id, TouchAction::MOVE, x, y);
        } else {
            bool cancel = type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
            in->QueueTouchTopLeft(it->second.id, cancel ? TouchAction::CANCEL : TouchAction::UP, x,
                                  y);
            impl->fingers.erase(it);
        }
    }
    // Handled: no scrolling, no zooming of the page, no mouse events made up from touches.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* impl = static_cast<WebWindow::Impl*>(data);
    Input* in = impl->input();
    if (!in) return EM_FALSE;
    float x = static_cast<float>(e->clientX * impl->scale);
    float y = static_cast<float>(e->clientY * impl->scale);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (!impl->mouseDown) return EM_FALSE;
        impl->mouseX = x;
        impl->mouseY = y;
        in->QueueTouchTopLeft(MOUSE_FINGER, TouchAction::MOVE, x, y);
        return EM_TRUE;
    }
    if (e->button != 0) return EM_FALSE;
    bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (down && !impl->mouseDown && impl->FingerHeld(MOUSE_FINGER)) return EM_FALSE;
    if (!down && !impl->mouseDown) return EM_FALSE;
    impl->mouseX = x;
    impl->mouseY = y;
    TouchAction action =
        !down ? TouchAction::UP : (impl->mouseDown ? TouchAction::MOVE : TouchAction::DOWN);
    impl->mouseDown = down;
    in->QueueTouchTopLeft(MOUSE_FINGER, action, x, y);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto* impl = static_cast<WebWindow::Impl*>(data);
    Input* in = impl->input();
    std::string name = SdlKeyName(e->key);
    if (!in || name.empty() || e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        if (e->repeat) return EM_TRUE;  // a held key is one press, however long
        impl->heldKeys.insert(name);
        in->QueueKey(name, true);
    } else if (impl->heldKeys.erase(name)) {
        in->QueueKey(name, false);
    }
    // Arrows and space would scroll the page.
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* data) {
    auto* impl = static_cast<WebWindow::Impl*>(data);
    Input* in = impl->input();
    if (!in) return EM_FALSE;
    double perStep = e->deltaMode == DOM_DELTA_PIXEL  ? WHEEL_PIXELS_PER_STEP
                     : e->deltaMode == DOM_DELTA_LINE ? WHEEL_LINES_PER_STEP
                                                      : 1.0;
    // The page's wheel grows downwards; the game's, like SDL's, away from the player.
    in->QueueScroll(
        {static_cast<float>(-e->deltaX / perStep), static_cast<float>(-e->deltaY / perStep)});
    return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
    static_cast<WebWindow::Impl*>(data)->UpdateSize();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    auto* impl = static_cast<WebWindow::Impl*>(data);
    impl->hidden = e->hidden;
    if (impl->hidden) impl->ReleaseAll();
    impl->UpdatePause();
    return EM_FALSE;
}

// Handled (the default prevented): only then does the browser give the context back.
EM_BOOL OnContextLost(int, const void*, void* data) {
    static_cast<WebWindow::Impl*>(data)->LoseGraphics();
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void* data) {
    static_cast<WebWindow::Impl*>(data)->RestoreGraphics();
    return EM_TRUE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
    auto* impl = static_cast<WebWindow::Impl*>(data);
    impl->blurred = type == EMSCRIPTEN_EVENT_BLUR;
    if (impl->blurred) impl->ReleaseAll();
    impl->UpdatePause();
    return EM_FALSE;
}

void Frame(void* data) {
    auto* impl = static_cast<WebWindow::Impl*>(data);
    if (!impl->driver) return;
    if (impl->driver->done() || (impl->shouldStop && impl->shouldStop())) {
        emscripten_cancel_main_loop();
        Log::Message("window: " + impl->driver->Summary(emscripten_get_now() / 1000.0, ""));
        return;
    }
    // Until the player taps "tap to start" the first frame stays on screen behind it.
    if (impl->driver->framesRun() > 0 && !WebPage::Started()) {
        impl->DrawPendingWorld();
        return;
    }
    const double now = emscripten_get_now() / 1000.0;
    int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : DEFAULT_FRAME_RATE;
    if (impl->lastTick >= 0 && now - impl->lastTick < 1.0 / fps - FRAME_MARGIN) return;
    if (impl->lastTick >= 0) impl->FrameTook(now - impl->lastTick);
    impl->lastTick = now;
    if (Input* input = impl->input()) impl->gamepads.Poll(*input);
    impl->driver->Tick(now);
    impl->driver->AddBusy(emscripten_get_now() / 1000.0 - now);
    if (impl->driver->framesRun() == 1) {
        Log::Message("window: first frame drawn after " +
                     std::to_string(static_cast<int>(now * 1000.0)) + " ms");
        WebPage::FirstFrameDrawn();
        impl->OpenAudio();
    }
}

}  // namespace

WebWindow::WebWindow() : impl_(std::make_unique<Impl>()) {}

WebWindow::~WebWindow() {
    emscripten_cancel_main_loop();
    if (impl_->scene) {
        if (auto* stage = impl_->scene->FindModule<WebRenderStage>()) stage->draw = nullptr;
        WebProbe::Attach(nullptr);
    }
    DataFolder::SetChangeListener(nullptr);
    impl_->renderer.reset();
    if (impl_->context) emscripten_webgl_destroy_context(impl_->context);
}

void WebWindow::DrawNow(bool uiOnly) {
    impl_->firstFrameUiOnly = uiOnly;
}

std::string WebWindow::PrefPath() {
    return WebPage::DATA_FOLDER;
}

bool WebWindow::IsKeyName(const std::string& name) {
    if (name.size() == 1) return SdlKeyName(name.c_str()) == name;
    for (const auto& [dom, sdl] : KeyNames())
        if (sdl == name) return true;
    return false;
}

bool WebWindow::Open(const std::string&, int, int, std::string& error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;  // an opaque canvas composites faster
    attrs.depth = EM_TRUE;
    // Multisampling pays off on coarse screens; at two device pixels per CSS pixel and up the
    // edges are fine already and the extra samples only cost fill rate.
    attrs.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    // The renderer uses WebGL 2's core alone; turning every extension on cost a slow phone
    // a tenth of its start.
    attrs.enableExtensionsByDefault = EM_FALSE;
    // The page made its WebGL check on this canvas with these same attributes (index.html),
    // and the browser hands that context back here.
    impl_->context = emscripten_webgl_create_context(CANVAS, &attrs);
    if (impl_->context <= 0) {
        impl_->context = 0;
        error = "this browser has no WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(impl_->context);
    if (!impl_->MakeRenderer(error)) return false;
    impl_->UpdateSize();
    Impl* impl = impl_.get();
    emscripten_set_webglcontextlost_callback(CANVAS, impl, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(CANVAS, impl, EM_FALSE, OnContextRestored);
    emscripten_set_touchstart_callback(CANVAS, impl, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(CANVAS, impl, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(CANVAS, impl, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(CANVAS, impl, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(CANVAS, impl, EM_FALSE, OnMouse);
    // Moves and releases outside the canvas still belong to a press that began on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, impl, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, impl, EM_FALSE, OnMouse);
    emscripten_set_wheel_callback(CANVAS, impl, EM_FALSE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, impl, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, impl, EM_FALSE, OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, impl, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(impl, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, impl, EM_FALSE, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, impl, EM_FALSE, OnFocus);
    return true;
}

void WebWindow::InstallServices(Scene& scene) {
    impl_->scene = &scene;
    WebProbe::Attach(&scene);
    impl_->UpdateSize();
    scene.Module<WebRenderStage>().draw = [this] { impl_->Draw(); };
    Services& services = scene.Module<Services>();
    services.SetHaptics(std::make_unique<WebHaptics>());
    services.SetShareSheet(std::make_unique<WebShareSheet>());
    // The data folder lives in memory; every change is copied to the browser's storage.
    DataFolder::SetChangeListener([] { WebPage::SyncStorage(); });
    impl_->hidden = WebPage::Hidden();
    scene.Module<Screen>().SetPrefersReducedMotion(WebPage::PrefersReducedMotion());
    impl_->UpdatePause();
}

std::optional<int> WebWindow::Run(FrameLoop& loop, FrameDriver::Options options,
                                  const std::function<bool()>& shouldStop) {
    if (!impl_->context) return 0;
    if (!impl_->scene) InstallServices(loop.scene());
    impl_->driver = std::make_unique<FrameDriver>(loop, std::move(options));
    impl_->shouldStop = shouldStop;
    WebPage::Running();
    // 0 frames a second: the browser's animation frames; no simulated endless loop, so the
    // caller returns normally and keeps its objects on the heap.
    emscripten_set_main_loop_arg(Frame, impl_.get(), 0, EM_FALSE);
    return std::nullopt;
}

void WebWindow::drawableSize(int& width, int& height) const {
    width = impl_->width;
    height = impl_->height;
}

bool WebWindow::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    drawableSize(width, height);
    if (!impl_->context || !GlFrameReader::Read(width, height, rgba)) {
        width = height = 0;
        return false;
    }
    return true;
}

}  // namespace pm
