#include "platform/Log.h"

#include <cstdio>

namespace velmora {

void Log::Write(std::string_view line) {
    _lines.emplace_back(line);
    if (_echo) {
        // One fwrite per line so lines from one write never interleave with other output.
        std::string out(line);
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
