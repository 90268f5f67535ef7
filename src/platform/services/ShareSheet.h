// The platform's share sheet: hands a text to whatever app the player picks.
#pragma once

#include <string>

namespace pm {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& text, const std::string& subject,
                       const std::string& mimeType, const std::string& chooserTitle) = 0;
    // True where sharing only puts the text on the clipboard (a desktop): the game then says
    // so, since no share sheet appears.
    virtual bool copiesToClipboard() const { return false; }
};

}  // namespace pm
