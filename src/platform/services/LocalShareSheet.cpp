#include "platform/services/LocalShareSheet.h"

#include "platform/core/Log.h"

namespace pm {

LocalShareSheet::LocalShareSheet() {
    SetClipboardHook(nullptr);
}

void LocalShareSheet::Share(const std::string& text, const std::string& /*subject*/,
                            const std::string& /*mimeType*/, const std::string& /*chooserTitle*/) {
    // A clipboard holds one text; the subject and the chooser have no place there.
    clipboard_(text);
}

void LocalShareSheet::SetClipboardHook(ClipboardHook hook) {
    clipboard_ =
        hook ? std::move(hook) : [](const std::string& text) { Log::Message("shared: " + text); };
}

}  // namespace pm
