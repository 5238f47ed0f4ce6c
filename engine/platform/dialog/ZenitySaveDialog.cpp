/*
 * Runs the zenity program as a child process and turns its printed path and exit status into a
 * save dialog outcome. start spawns it with its standard output on a pipe; poll drains that pipe
 * and checks for the child's end, neither of which waits. Errors in start are kept in failure and
 * come out of the first poll. The child and the read end of the pipe belong to the dialog, and the
 * destructor ends and closes whatever is left.
 */
#include "platform/dialog/ZenitySaveDialog.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to the spawn call so that the child
// sees the same display variables that start checks.
extern char** environ;

namespace flixel {

ZenitySaveDialog::~ZenitySaveDialog() {
    // Positive only while the child has not been reaped, so the signal cannot reach an unrelated
    // process that got the same id. The wait that follows keeps a zombie from staying behind and
    // is retried when a signal interrupts it.
    if (child > 0) {
        ::kill(child, SIGTERM);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (output >= 0) ::close(output);
}

std::string ZenitySaveDialog::find() {
    const char* path = std::getenv("PATH");
    if (!path || !*path) return {};
    std::string list = path;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        // The last entry has no colon after it. Using the size makes the step below end the loop:
        // for "/usr/bin:/bin" the starts are 0, 9 and then 14, past the size of 13. Left at npos,
        // end + 1 would wrap to 0 and loop forever.
        if (end == std::string::npos) end = list.size();
        const std::string dir = list.substr(start, end - start);
        // An empty entry, which shells take as the current directory, is skipped.
        if (!dir.empty()) {
            const std::string candidate = dir + "/zenity";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

std::vector<std::string> ZenitySaveDialog::arguments(const Request& r) {
    std::vector<std::string> args{"--file-selection", "--save", "--confirm-overwrite"};
    std::string file = r.fileName;
    // Adds a slash only when the folder lacks one: "/home/a" and "x.png" give "/home/a/x.png".
    // Without a folder the bare name is passed.
    if (!r.folder.empty()) file = r.folder + (r.folder.back() == '/' ? "" : "/") + r.fileName;
    args.push_back("--filename=" + file);
    if (!r.filterPattern.empty())
        args.push_back("--file-filter=" + (r.filterName.empty() ? r.filterPattern : r.filterName) + " | " +
                       r.filterPattern);
    if (!r.title.empty()) args.push_back("--title=" + r.title);
    return args;
}

void ZenitySaveDialog::start(const Request& request) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        failure = {Outcome::Unavailable, "", "no display"};
        return;
    }
    const std::string program = find();
    if (program.empty()) {
        failure = {Outcome::Unavailable, "", "zenity is not on PATH"};
        return;
    }
    int pipeFds[2];
    // Close-on-exec keeps both ends out of child processes. The adddup2 below makes a copy without
    // that flag, so zenity gets the write end as its standard output only.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        failure = {Outcome::Unavailable, "", std::string("no pipe: ") + std::strerror(errno)};
        return;
    }
    std::vector<std::string> args = arguments(request);
    // These pointers reach into program and args, so neither may change or go away before the
    // spawn call returns.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // GTK's warnings are not the game's to show.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // Returns the error number itself and does not report through errno, hence err in the message
    // below. program contains a slash, so no second PATH search takes place.
    const int err = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // The parent's write end is closed by now on either path. On failure child and output keep
    // their -1, and the destructor has nothing to clean up.
    if (err != 0) {
        ::close(pipeFds[0]);
        failure = {Outcome::Unavailable, "", std::string("zenity could not start: ") + std::strerror(err)};
        return;
    }
    child = pid;
    // The read end becomes non-blocking so that readOutput returns when the pipe is empty; the
    // child's write end stays blocking.
    output = pipeFds[0];
    ::fcntl(output, F_SETFL, ::fcntl(output, F_GETFL) | O_NONBLOCK);
}

void ZenitySaveDialog::readOutput() {
    if (output < 0) return;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(output, buf, sizeof buf);
        // Reading goes on past the limit and drops the rest, so a talkative child never stalls on
        // a full pipe. The size is tested before the append, so printed can reach 65535 + 4096 =
        // 69631 bytes at most.
        if (n > 0) {
            // A path is short; anything past 64 KiB is not one.
            if (printed.size() < 65536) printed.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;
    }
}

SaveDialog::Outcome ZenitySaveDialog::poll(double, bool) {
    if (failure.kind != Outcome::Pending) return failure;
    // Draining before the exit check matters: a child blocked on a full pipe would never exit.
    readOutput();
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == 0) return {};
    // waitpid has released the process id, so the destructor must not signal it any more.
    child = -1;
    if (done < 0) return {Outcome::Unavailable, "", std::string("zenity was lost: ") + std::strerror(errno)};
    // Picks up what the child wrote between the first read and its exit.
    readOutput();
    if (!WIFEXITED(status)) return {Outcome::Unavailable, "", "zenity was stopped by a signal"};
    const int code = WEXITSTATUS(status);
    if (code == 1) return {Outcome::Cancelled, "", ""};
    if (code != 0) return {Outcome::Unavailable, "", "zenity ended with status " + std::to_string(code)};
    std::string path = printed;
    // Removes the one line end zenity prints after the path. A newline still left after that makes
    // the answer invalid.
    if (!path.empty() && path.back() == '\n') path.pop_back();
    if (path.empty() || path[0] != '/' || path.find('\n') != std::string::npos ||
        path.find('\0') != std::string::npos || path.back() == '/')
        return {Outcome::Failed, "", "zenity answered something that is not a file path"};
    return {Outcome::Chosen, path, ""};
}

} // namespace flixel
