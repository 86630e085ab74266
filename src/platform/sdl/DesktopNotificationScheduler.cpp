/*
 * Shows each due reminder by starting notify-send as a child process, without waiting for it.
 * `_running` holds the children that were started, until ReapFinished finds them ended. Deliver
 * and the destructor both call it, so finished children do not pile up.
 */
#include "platform/sdl/DesktopNotificationScheduler.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "platform/Log.h"

// Handed on to the child so that notify-send can find the user's desktop session.
extern char** environ;

namespace velmora {

namespace {

constexpr const char* PROGRAM = "notify-send";
constexpr const char* APP_NAME = "Velmora FreeCell";
/// A freedesktop icon name standing for the bell of the reminder.
constexpr const char* ICON = "appointment-soon";

}  // namespace

DesktopNotificationScheduler::~DesktopNotificationScheduler() {
    ReapFinished();
}

std::vector<std::string> DesktopNotificationScheduler::Arguments(const Notification& notification) {
    // "--" ends the options: a title or text that starts with '-' stays a text.
    return {std::string("--app-name=") + APP_NAME, std::string("--icon=") + ICON, "--", notification.title,
            notification.message};
}

void DesktopNotificationScheduler::Deliver(const Notification& notification) {
    ReapFinished();
    std::vector<std::string> words = Arguments(notification);
    words.insert(words.begin(), PROGRAM);
    // These pointers lead into `words`, which must stay unchanged until the spawn; the closing
    // null ends the list.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, PROGRAM, nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, and after a failure there is no child to
    // record.
    if (error != 0) {
        _log.Write("DesktopNotificationScheduler: could not start notify-send; the reminder is not shown");
        return;
    }
    _running.push_back(child);
}

void DesktopNotificationScheduler::ReapFinished() {
    // With WNOHANG, 0 means still running and is kept; a process id (ended) or -1 (nothing to wait
    // for) removes the entry.
    std::erase_if(_running, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace velmora
