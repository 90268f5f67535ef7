// Sharing on a desktop: the text goes to the clipboard through a hook the backend sets
// (the default hook only logs it).
#pragma once

#include <functional>
#include <string>

#include "platform/services/ShareSheet.h"

namespace pm {

class LocalShareSheet : public ShareSheet {
public:
    using ClipboardHook = std::function<void(const std::string&)>;

    LocalShareSheet();
    void Share(const std::string& text, const std::string& subject, const std::string& mimeType,
               const std::string& chooserTitle) override;
    bool copiesToClipboard() const override { return true; }
    // Null restores the logging hook.
    void SetClipboardHook(ClipboardHook hook);

private:
    ClipboardHook clipboard_;
};

}  // namespace pm
