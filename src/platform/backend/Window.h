// The game's window on the backend this build links: SDL natively, the page's canvas in the
// browser build. Code outside the backends names only `Window`; both kinds offer Open,
// InstallServices, Run, ReadPixels and PrefPath with the same meaning.
#pragma once

#if defined(__EMSCRIPTEN__)
#include "platform/backend/web/WebWindow.h"
namespace pm {
using Window = WebWindow;
}
#else
#include "platform/backend/sdl/SdlWindow.h"
namespace pm {
using Window = SdlWindow;
}
#endif
