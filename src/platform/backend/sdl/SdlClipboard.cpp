#include "platform/backend/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace pm {

bool SdlClipboard::SetText(const std::string& text) {
    // The clipboard belongs to the video subsystem; without a window there is none.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        Log::Warning("clipboard: no window is open; not copied: " + text);
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("clipboard: cannot copy (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

LocalShareSheet::ClipboardHook SdlClipboard::Hook() {
    return [](const std::string& text) { SetText(text); };
}

}  // namespace pm
