#include "platform/Log.h"

#include <cstdio>

#include "platform/Utf8.h"

namespace velmora {

void Log::Write(std::string_view line) {
    // Lines quote outside input (paths, keys, driver words); bytes that are not UTF-8 are
    // written as \xNN so every line can be shown and sent on as JSON.
    _lines.push_back(Utf8::EscapeInvalid(line));
    if (_echo) {
        // One fwrite per line so lines from one write never interleave with other output.
        std::string out(_lines.back());
        out.push_back('\n');
        std::fwrite(out.data(), 1, out.size(), stderr);
    }
}

bool Log::Contains(std::string_view fragment) const {
    for (const std::string& line : _lines) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace velmora
