#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// Opens store pages and mail links with the device's own applications. The game neither waits
/// for nor looks at the outcome. Every request is kept for tests and the driver; only the
/// schemes the game builds (market:, mailto:, https:) are handed to the system.
class UriOpener {
public:
    void Open(std::string_view uri);
    const std::vector<std::string>& Opened() const { return _opened; }
    /// The platform's way of opening a URI (none headless).
    void SetHandler(std::function<void(const std::string&)> handler) { _handler = std::move(handler); }
    static bool AllowedScheme(std::string_view uri);

private:
    std::vector<std::string> _opened;
    std::function<void(const std::string&)> _handler;
};

}  // namespace velmora
