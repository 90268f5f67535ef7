#include "platform/backend/web/WebShareSheet.h"

#include <emscripten.h>

#include "platform/core/Log.h"

namespace {

// JavaScript inside, which the C++ formatter would break.
// clang-format off
EM_JS(void, pm_web_share, (const char* text, const char* subject), {
    var t = UTF8ToString(text);
    var s = UTF8ToString(subject);
    var copy = function() {
        if (navigator.clipboard && navigator.clipboard.writeText)
            navigator.clipboard.writeText(t).catch(function(e) { console.warn("share: " + e); });
    };
    // A player who closes the share sheet has decided; only a missing sheet falls back.
    if (navigator.share)
        navigator.share(({title : s, text : t})).catch(function(e) {
            if (e && e.name !== "AbortError") copy();
        });
    else
        copy();
});
// clang-format on

}  // namespace

namespace pm {

void WebShareSheet::Share(const std::string& text, const std::string& subject,
                          const std::string& /*mimeType*/, const std::string& /*chooserTitle*/) {
    Log::Message("share: " + text);
    pm_web_share(text.c_str(), subject.c_str());
}

}  // namespace pm
