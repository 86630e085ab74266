/*
 * Runs another program with two pipes as its standard input and output. Start forks and keeps the
 * parent's end of each pipe, Send and ReadLine exchange lines over them, and Kill ends the process
 * and closes both ends. ReadLine blocks until a whole line or the end of the output arrives, and
 * bytes read past a newline wait in a buffer for the next call.
 */
#include "support/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora {

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         std::string& error) {
    // One object holds one process, so a second Start first ends the earlier one and closes its
    // pipes.
    Kill();
    // Writing to a program that was just killed must fail, not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (::pipe(fromChild) != 0) {
        error = std::strerror(errno);
        ::close(toChild[0]);
        ::close(toChild[1]);
        return false;
    }
    // The pointers lead into `program` and `args`, which live through the call, and execv needs
    // the null at the end.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        ::close(toChild[0]);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::close(fromChild[1]);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (pid < 0) {
        error = std::strerror(errno);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        return false;
    }
    _pid = pid;
    _in = toChild[1];
    _out = fromChild[0];
    // Text left over from an earlier program must not be read as output of this one.
    _buffer.clear();
    return true;
}

bool ChildProcess::Send(std::string_view line) {
    std::string bytes(line);
    bytes += '\n';
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A pipe may take only part of the bytes, so the next round goes on from `written`.
        const ssize_t n = ::write(_in, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ChildProcess::ReadLine() {
    for (;;) {
        if (const auto end = _buffer.find('\n'); end != std::string::npos) {
            std::string line = _buffer.substr(0, end);
            _buffer.erase(0, end + 1);
            return line;
        }
        char chunk[65536];
        const ssize_t n = ::read(_out, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        _buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

void ChildProcess::Kill() {
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        int status = 0;
        // Waiting collects the exit status, so no zombie process stays behind; a signal that
        // interrupts the wait only repeats it.
        while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _pid = -1;
    }
    if (_in >= 0) ::close(_in);
    if (_out >= 0) ::close(_out);
    _in = -1;
    _out = -1;
}

}  // namespace velmora
