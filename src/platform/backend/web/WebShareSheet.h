// Sharing in a browser: the system's share sheet where the browser has one, otherwise the
// text goes to the clipboard.
#pragma once

#include "platform/services/ShareSheet.h"

namespace pm {

class WebShareSheet : public ShareSheet {
public:
    void Share(const std::string& text, const std::string& subject, const std::string& mimeType,
               const std::string& chooserTitle) override;
};

}  // namespace pm
