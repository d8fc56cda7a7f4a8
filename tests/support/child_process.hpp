// Runs the game program in a child process: its arguments and standard input, extra or
// removed environment, a cap on the size of any file it writes (RLIMIT_FSIZE, with SIGXFSZ
// ignored so that a write past it fails as on a full disk), another user, or a tracer in
// front of it (strace). Standard output and error are captured; both pipes are read until
// they close, so that neither can fill up and block the child.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ChildOptions {
    std::vector<std::string> args;  // the game's arguments
    std::string input;              // standard input (the script with --script -)
    std::vector<std::pair<std::string, std::string>> env;  // set for the child
    std::vector<std::string> unset;                        // removed for the child
    std::optional<rlim_t> fileSizeLimit;                   // bytes
    std::optional<uid_t> user;                             // run as this user (needs root)
    std::vector<std::string> wrapper;  // a program put in front of the game (strace …)
};

struct ChildResult {
    int status = -1;  // exit status, -1 when killed by a signal
    std::string out, err;
    // Lines of standard error containing `text`.
    int errLinesWith(const std::string& text) const {
        std::istringstream in(err);
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
        return n;
    }
};

// Runs the game program with the options; returns when it has exited.
inline ChildResult runGame(const ChildOptions& o) {
    ChildResult r;
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return r;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        for (const auto& [name, value] : o.env) setenv(name.c_str(), value.c_str(), 1);
        for (const std::string& name : o.unset) unsetenv(name.c_str());
        if (o.fileSizeLimit) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*o.fileSizeLimit, *o.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (o.user && (setgid(*o.user) != 0 || setuid(*o.user) != 0)) _exit(126);
        std::vector<std::string> words = o.wrapper;
        words.push_back(QUAZZIMO_GAME_EXE);
        words.insert(words.end(), o.args.begin(), o.args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    signal(SIGPIPE, SIG_IGN);
    if (!o.input.empty()) [[maybe_unused]]
        auto written = write(in[1], o.input.data(), o.input.size());
    close(in[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&r.out, &r.err};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testing_support
