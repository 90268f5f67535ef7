#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace pm {

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
};

SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>()) {}

SdlWindow::~SdlWindow() {
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->sdlStarted) SDL_Quit();
}

std::string SdlWindow::PrefPath() {
    char* path = SDL_GetPrefPath("Pebblemoor", "Pebblemoor");
    if (!path) return {};
    std::string out(path);
    SDL_free(path);
    return out;
}

bool SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display is available (") + SDL_GetError() + ")";
        return false;
    }
    impl_->sdlStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                                         SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        error = std::string("OpenGL ES 3.0 is not available: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    return true;
}

void SdlWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(impl_->window, &width, &height);
}

int SdlWindow::Run(FrameLoop& loop, std::optional<int> frames,
                   const std::function<bool()>& shouldStop,
                   const std::function<void(int)>& afterFrame) {
    int ran = 0;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool quit = false;
    while (!quit && (!frames || ran < *frames)) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_QUIT) quit = true;
        if (quit || (shouldStop && shouldStop())) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        int w = 0, h = 0;
        drawableSize(w, h);
        glViewport(0, 0, w, h);
        glClearColor(0.16f, 0.2f, 0.16f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        loop.RunFrame(dt);
        if (afterFrame) afterFrame(ran);
        SDL_GL_SwapWindow(impl_->window);
        ++ran;
        // Cap at the target rate even where vsync is off (software GL, some drivers).
        int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        double budget = 1.0 / fps;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    return ran;
}

}  // namespace pm
