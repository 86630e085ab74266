#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// Hands a text with a link to the system's way of sharing it: a phone's share sheet, or the
/// clipboard. Every text is kept for tests and the driver, where the kept list is the clipboard.
class ShareSheet {
public:
    /// Where the text went: `Copied` tells the player so, a share sheet speaks for itself.
    enum class Outcome { Shared, Copied, Failed };

    Outcome Share(std::string_view text);
    const std::vector<std::string>& SharedTexts() const { return _shared; }
    /// The platform's way of sharing (none headless: the text is only kept).
    void SetHandler(std::function<Outcome(const std::string&)> handler) { _handler = std::move(handler); }

    /// The page address a deal's link starts from: the page's own in a browser, this default elsewhere.
    static constexpr const char* DEFAULT_PAGE_ADDRESS = "https://velmora.example.com/freecell/";
    const std::string& PageAddress() const { return _pageAddress; }
    /// Takes a page address; its query and fragment are no part of it.
    void SetPageAddress(std::string_view address);

private:
    std::vector<std::string> _shared;
    std::function<Outcome(const std::string&)> _handler;
    std::string _pageAddress = DEFAULT_PAGE_ADDRESS;
};

}  // namespace velmora
