#include "platform/backend/sdl/SdlHaptics.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace pm {
namespace {

// A light tap: felt, not heard; strong or long pulses read as an error buzz.
constexpr float LIGHT_STRENGTH = 0.3f;
constexpr Uint32 LIGHT_MILLISECONDS = 20;

}  // namespace

struct SdlHaptics::Impl {
    SDL_Haptic* haptic = nullptr;
    bool subsystem = false;
};

SdlHaptics::SdlHaptics() : impl_(std::make_unique<Impl>()) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Message(std::string("haptics: not available (") + SDL_GetError() + ")");
        return;
    }
    impl_->subsystem = true;
    if (SDL_NumHaptics() < 1) return;
    impl_->haptic = SDL_HapticOpen(0);
    if (impl_->haptic && SDL_HapticRumbleInit(impl_->haptic) != 0) {
        Log::Message(std::string("haptics: the device cannot rumble (") + SDL_GetError() + ")");
        SDL_HapticClose(impl_->haptic);
        impl_->haptic = nullptr;
    }
}

SdlHaptics::~SdlHaptics() {
    // SDL_Quit (the window closing) may have shut the subsystem and its devices already.
    if (!impl_->subsystem || !SDL_WasInit(SDL_INIT_HAPTIC)) return;
    if (impl_->haptic) SDL_HapticClose(impl_->haptic);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlHaptics::available() const {
    return impl_->haptic != nullptr;
}

void SdlHaptics::LightImpact() {
    if (!impl_->haptic || !SDL_WasInit(SDL_INIT_HAPTIC)) return;
    SDL_HapticRumblePlay(impl_->haptic, LIGHT_STRENGTH, LIGHT_MILLISECONDS);
}

}  // namespace pm
