#pragma once

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

#include "platform/WallClock.h"

namespace velmora {

/// The platform's local time zone set to Europe/London for one test and put back after it.
/// London's clocks go forward at 01:00 on 2027-03-28 and back at 02:00 on 2027-10-31. Where the
/// process cannot change its zone (a browser's wasm takes the page's), Active() is false.
class LondonTimeZone {
public:
    LondonTimeZone() {
        if (const char* old = ::getenv("TZ")) _old = old;
        ::setenv("TZ", "Europe/London", 1);
        ::tzset();
    }
    ~LondonTimeZone() {
        if (_old) {
            ::setenv("TZ", _old->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    LondonTimeZone(const LondonTimeZone&) = delete;
    LondonTimeZone& operator=(const LondonTimeZone&) = delete;

    /// Whether local time now follows London's changes: the spring night has 23 hours.
    static bool Active() {
        return WallClock::ElapsedSeconds({2027, 3, 27, 12, 0, 0}, {2027, 3, 28, 12, 0, 0}) == 23 * 3600;
    }

private:
    std::optional<std::string> _old;
};

}  // namespace velmora
