/*
 * Turns command-line words into LaunchOptions, one option and its value at a time. Each value goes
 * through a small parser that accepts the whole text or refuses it, and the first refusal ends the
 * parse with a message. Results are written straight into `out` as they are read, so after a
 * failure it can hold the options accepted so far, and the caller should use it only when Parse
 * returns true.
 */
#include "app/driver/LaunchOptions.h"

#include <charconv>

#include "flow/ClassicDeal.h"

namespace velmora {

namespace {

// The number must fill the whole text: "12" passes, while "12px" stops at the p and fails, as do
// an empty text, a leading blank or plus sign, and a number too big for int. `value` can change
// even on failure: "12px" leaves 12 in it.
bool ParseInt(const std::string& text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is not a whole number.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= 16384 && height <= 16384;
}

/// An option only the other program acts on; taking it silently would ignore it.
bool UsedOnlyByTheOther(const std::string& option, LaunchProgram program) {
    // The desktop window's shape is its orientation, and only the desktop has a window to script.
    if (program == LaunchProgram::Desktop) return option == "--device";
    return option == "--script" || option == "--screenshot";
}

// Empty parts are kept, so "10,,0,5" gives four parts and ParseInt refuses the blank one; dropping
// it would move the later sides along.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

bool ParseInsets(const std::vector<std::string>& sides, SafeInsets& insets) {
    if (sides.size() != 4) return false;
    // Gathered here first, so `insets` stays untouched unless all four sides are good.
    int values[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!ParseInt(sides[i], values[i]) || values[i] < 0 || values[i] > 16384) return false;
    }
    insets = {.top = values[0], .right = values[1], .bottom = values[2], .left = values[3]};
    return true;
}

std::optional<DeviceOrientation> ParseOrientation(const std::string& name) {
    if (name == "portrait") return DeviceOrientation::Portrait;
    if (name == "portrait-upside-down") return DeviceOrientation::PortraitUpsideDown;
    if (name == "landscape-left") return DeviceOrientation::LandscapeLeft;
    if (name == "landscape-right") return DeviceOrientation::LandscapeRight;
    if (name == "face-up") return DeviceOrientation::FaceUp;
    if (name == "face-down") return DeviceOrientation::FaceDown;
    return std::nullopt;
}

bool LaunchOptions::Parse(const std::vector<std::string>& args, LaunchProgram program, LaunchOptions& out,
                          std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Tested before the value is looked for, so a refused option gets this message even as the
        // last word.
        if (UsedOnlyByTheOther(option, program)) {
            error = "option " + option + " is not used by this program";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "option " + option + " needs a value";
            return false;
        }
        // Steps onto the value, and the loop's own step then reaches the next option. The value is
        // taken as it stands, even if it starts with dashes. A repeated option overwrites the
        // earlier one.
        const std::string& value = args[++i];
        if (option == "--store") {
            out.engine.storePath = value;
        } else if (option == "--screen" || option == "--size") {
            if (!ParseSize(value, out.engine.screen.width, out.engine.screen.height)) {
                error = "expected WxH pixels for " + option + ", got " + value;
                return false;
            }
            out.sizeGiven = true;
        } else if (option == "--insets") {
            if (!ParseInsets(SplitAtCommas(value), out.engine.screen.insets)) {
                error = "expected T,R,B,L pixels for --insets, got " + value;
                return false;
            }
        } else if (option == "--device") {
            const auto orientation = ParseOrientation(value);
            if (!orientation) {
                error = "unknown device orientation " + value;
                return false;
            }
            out.engine.screen.deviceOrientation = *orientation;
        } else if (option == "--platform") {
            if (value != "android" && value != "desktop") {
                error = "platform is android or desktop, not " + value;
                return false;
            }
            out.engine.platform = value == "android" ? PlatformKind::Android : PlatformKind::Desktop;
        } else if (option == "--now") {
            // Parsed into a local, so `out.now` is set only by a valid time.
            LocalDateTime at;
            if (!LocalDateTime::Parse(value, at)) {
                error = "expected \"YYYY-MM-DD HH:MM:SS\" for --now, got " + value;
                return false;
            }
            out.now = at;
        } else if (option == "--fps") {
            // The driver's frames last 1/fps seconds, so these bounds keep a frame between one
            // millisecond and one second and rule out dividing by zero.
            if (!ParseInt(value, out.fps) || out.fps < 1 || out.fps > 1000) {
                error = "frames per second must be 1..1000, got " + value;
                return false;
            }
        } else if (option == "--services") {
            if (value != "scripted" && value != "local") {
                error = "services are scripted or local, not " + value;
                return false;
            }
            out.services = value == "scripted" ? ServiceKind::Scripted : ServiceKind::Local;
        } else if (option == "--deal") {
            if (!ParseInt(value, out.deal) || !ClassicDeal::IsNumber(out.deal)) {
                error = "--deal takes a classic deal number, 1..1000000, not " + value;
                return false;
            }
        } else if (option == "--script") {
            out.script = value;
        } else if (option == "--screenshot") {
            out.screenshot = value;
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    return true;
}

}  // namespace velmora
