// The system clipboard through SDL; the share sheet's clipboard hook on desktops.
//   sheet->SetClipboardHook(SdlClipboard::Hook());
#pragma once

#include <string>

#include "platform/services/LocalShareSheet.h"

namespace pm {

class SdlClipboard {
public:
    // Puts `text` on the clipboard; false (and a warning) without a window or when SDL refuses.
    static bool SetText(const std::string& text);
    static LocalShareSheet::ClipboardHook Hook();
};

}  // namespace pm
