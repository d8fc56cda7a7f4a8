// Runs the game program as a child process for the command-line tests: arguments,
// optional standard input, and its exit status, standard output and standard error.
// Also a few helpers: fresh temporary directories and reading a PNG's colours.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.hpp"

namespace cli {

struct Result {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
    // Standard output split into lines.
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }
};

inline std::string tempDir(const char* what) {
    std::string pattern = (std::filesystem::temp_directory_path() / what).string() + "-XXXXXX";
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// A temporary directory removed when the test ends.
struct TempDir {
    std::string path = tempDir("quazzimo-cli");
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// Runs the game with `args`; `input` goes to its standard input (then closed). `unset`
// names environment variables removed for the child.
inline Result run(const std::vector<std::string>& args, const std::string& input = {},
                  const std::vector<std::string>& unset = {}) {
    testing_support::ChildOptions o;
    o.args = args;
    o.input = input;
    o.unset = unset;
    const testing_support::ChildResult child = testing_support::runGame(o);
    Result r;
    r.status = child.status;
    r.out = child.out;
    r.err = child.err;
    return r;
}

// A running game whose standard input and output the test talks to line by line.
class Child {
  public:
    explicit Child(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            std::vector<std::string> copy = args;
            std::string exe = QUAZZIMO_GAME_EXE;
            std::vector<char*> argv{exe.data()};
            for (std::string& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
        signal(SIGPIPE, SIG_IGN);
    }
    ~Child() {
        closeInput();
        if (out_ >= 0) close(out_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    void send(const std::string& text) {
        [[maybe_unused]] auto n = write(in_, text.data(), text.size());
    }
    void closeInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }
    // The next line of standard output; false when none came within `seconds`.
    bool readLine(std::string& line, double seconds = 20.0) {
        while (true) {
            if (const std::size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            pollfd fd{out_, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(seconds * 1000)) <= 0) return false;
            char chunk[65536];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Waits for the exit status (-1 when killed by a signal).
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
};

// The usual arguments of a headless test run: assets, a private data directory, a seed.
inline std::vector<std::string> headless(const std::string& dataDir,
                                         std::vector<std::string> more = {}) {
    std::vector<std::string> a = {
        "--headless", "--assets", QUAZZIMO_TEST_ASSET_DIR, "--data-dir", dataDir, "--seed", "7"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// The number of distinct colours in a PNG (0 when it cannot be read), and its size.
inline int distinctColours(const std::string& path, int* width = nullptr, int* height = nullptr) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 0;
    if (width) *width = s->w;
    if (height) *height = s->h;
    std::set<Uint32> colours;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) colours.insert(row[x] & 0x00FFFFFF);
    }
    SDL_FreeSurface(s);
    return static_cast<int>(colours.size());
}

}  // namespace cli
