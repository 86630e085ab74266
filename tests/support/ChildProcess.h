#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// A program run by a test, talked to one line at a time over its standard input and output,
/// and stopped the hard way (SIGKILL) when the test says so.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    /// Starts `program` with `args`; false (with errno's text in `error`) when it cannot start.
    bool Start(const std::string& program, const std::vector<std::string>& args, std::string& error);
    /// Writes one line; false when the program no longer reads.
    bool Send(std::string_view line);
    /// The next line the program writes, without its newline; empty at the end of its output.
    std::string ReadLine();
    /// SIGKILL, then waits for it to go. Nothing happens when it is not running.
    void Kill();
    bool Running() const { return _pid > 0; }

private:
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _buffer;
};

}  // namespace velmora
