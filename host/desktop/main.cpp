// The desktop program: reads the command line, starts a game session (a window, or
// headless), then runs a script, a fixed stretch of game time or the interactive game,
// and saves a last screenshot when asked.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "host/command_line.hpp"
#include "host/script_runner.hpp"
#include "host/session.hpp"

#ifndef QUAZZIMO_VERSION
#define QUAZZIMO_VERSION "0.0.0"
#endif

// Leak checking in sanitizer builds: the system's D-Bus library, which SDL's video
// starts, keeps an allocation for the life of the process on purpose.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const host::CommandLineParse parsed = host::parseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "quazzimo: %s\nTry 'quazzimo --help'.\n", parsed.error.c_str());
        return 2;
    }
    const host::CommandLine& line = parsed.line;
    if (line.help) {
        std::fputs(host::usageText().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("quazzimo %s\n", QUAZZIMO_VERSION);
        return 0;
    }

    std::ifstream scriptFile;
    const bool fromStdin = line.script && *line.script == "-";
    if (line.script && !fromStdin) {
        // A directory opens like a file here but reads as nothing.
        std::error_code ec;
        if (std::filesystem::is_directory(*line.script, ec)) {
            std::fprintf(stderr, "quazzimo: the script %s is a directory\n", line.script->c_str());
            return 2;
        }
        scriptFile.open(*line.script);
        if (!scriptFile) {
            std::fprintf(stderr, "quazzimo: cannot open the script %s: %s\n", line.script->c_str(),
                         std::strerror(errno));
            return 2;
        }
    }

    host::GameSession session(line.session);
    if (!session.start()) return 1;

    int status = 0;
    if (line.script) {
        host::ScriptRun run;
        run.name = fromStdin ? "<stdin>" : *line.script;
        run.streaming = fromStdin;
        run.timeLimit = line.seconds;
        std::istream& in = fromStdin ? std::cin : static_cast<std::istream&>(scriptFile);
        status = host::runScript(session, in, run, std::cout, std::cerr);
    } else {
        status = session.run(line.seconds);
    }
    if (status != 2 && line.screenshot && !session.screenshot(*line.screenshot)) {
        std::fprintf(stderr, "quazzimo: cannot save the screenshot %s: %s\n",
                     line.screenshot->c_str(), session.screenshotError().c_str());
        status = 1;
    }
    std::cout.flush();
    return status;
}
