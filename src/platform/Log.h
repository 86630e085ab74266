#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// Plain diagnostic lines: kept in memory for tests and the driver, echoed to standard error
/// when asked. Every line kept is UTF-8: other bytes are written as \xNN.
class Log {
public:
    void Write(std::string_view line);
    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    void SetEcho(bool echoToStderr) { _echo = echoToStderr; }

private:
    std::vector<std::string> _lines;
    bool _echo = false;
};

}  // namespace velmora
