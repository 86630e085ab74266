/*
 * Checks which URIs are accepted by scheme, and that an opener records each request but passes
 * only the accepted ones to its handler. The scheme check is static and needs no opener; Open adds
 * a check for control characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/UriOpener.h"

namespace velmora {
namespace {

TEST(UriOpenerTest, AllowedSchemesIgnoreCase) {
    // Letter case doesn't matter, but the scheme must match whole and from the first character:
    // "http" is refused beside "https", "market" fails without its colon, and a leading space is
    // enough to refuse a URI.
    const struct {
        const char* uri;
        bool allowed;
    } cases[] = {
        {"market://details?id=com.velmora.freecell", true},
        {"MAILTO:support@velmora.example", true},
        {"Https://velmora.example/help", true},
        {"http://velmora.example", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://x", false},
        {"market", false},
        {" https://velmora.example", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UriOpener::AllowedScheme(c.uri), c.allowed) << c.uri;
    }
}

TEST(UriOpenerTest, HandsOnOnlySafeUrisButRecordsEveryOne) {
    UriOpener opener;
    std::vector<std::string> handed;
    opener.SetHandler([&handed](const std::string& uri) { handed.push_back(uri); });
    // The explicit length of 26 keeps the NUL and the x after it, where a plain literal would end
    // at the NUL. Line breaks, NUL and 0x7f each keep a URI from the handler even though its
    // scheme is allowed.
    const std::vector<std::string> requests = {
        "market://details?id=com.velmora.freecell",
        "http://velmora.example",
        "mailto:support@velmora.example?subject=Hi\r\nBcc: everyone@example.com",
        std::string("https://velmora.example/\0x", 26),
        "https://velmora.example/\x7f",
        "mailto:support@velmora.example?subject=Velmora%20FreeCell",
    };
    for (const std::string& uri : requests) {
        opener.Open(uri);
    }
    // The record holds all six requests unchanged and in order, including the four that were not
    // handed on.
    EXPECT_EQ(opener.Opened(), requests);
    EXPECT_EQ(handed, (std::vector<std::string>{requests[0], requests[5]}));
}

TEST(UriOpenerTest, WithoutAHandlerRequestsAreOnlyRecorded) {
    UriOpener opener;
    opener.Open("https://velmora.example");
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://velmora.example"}));
}

}  // namespace
}  // namespace velmora
