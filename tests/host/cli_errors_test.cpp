// The program's exit statuses and messages: bad script lines (FILE:LINE, status 2,
// nothing run), bad flags (status 2), --help and --version, no display without
// --headless (status 1, one line naming --headless), a screenshot that cannot be
// written (status 1, with the reason), a directory as the script, and runs too long for
// the frame counter (status 2).
#include <gtest/gtest.h>

#include <fstream>

#include "cli_support.hpp"

namespace {

struct BadScript {
    const char* script;
    int line;
    const char* says;  // part of the message
};

TEST(CliErrors, ABadScriptLineStopsBeforeAnythingRunsWithFileAndLine) {
    const BadScript cases[] = {
        {"wait 1\njump 3 4\n", 2, "unknown command"},
        {"# fine\n\nwait\n", 3, "wait"},
        {"tap 10\n", 1, "tap"},
        {"tap 10 ten\n", 1, "tap"},
        {"frames -1\n", 1, "frames"},
        {"frames 2.5\n", 1, "frames"},
        {"wait nan\n", 1, "wait"},
        {"drag 1 2 3 4 0\n", 1, "drag"},
        {"key home\n", 1, "key"},
        {"dump now\n", 1, "dump"},
        {"screenshot\n", 1, "screenshot"},
        {"dump\nwait 1\nwait 2 3\n", 3, "wait"},
    };
    cli::TempDir dir;
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string file = dir / "bad.txt";
        std::ofstream(file) << c.script;
        const cli::Result r = cli::run(cli::headless(dir / "data", {"--script", file}));
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(file + ":" + std::to_string(c.line) + ": "), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The file is checked whole first: not even the dump before the bad line ran.
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliErrors, AScriptFileThatCannotBeReadTwiceIsStillCheckedWholeFirst) {
    // /dev/stdin here is a pipe: it cannot be read again, so it is held, then run.
    cli::TempDir dir;
    const cli::Result bad =
        cli::run(cli::headless(dir / "data", {"--script", "/dev/stdin"}), "dump\nfly away\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("/dev/stdin:2: unknown command"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out, "");
    const cli::Result good =
        cli::run(cli::headless(dir / "data", {"--script", "/dev/stdin"}), "dump\nframes 2\ndump\n");
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.lines().size(), 2u);
}

TEST(CliErrors, StandardInputRunsUpToTheBadLine) {
    cli::TempDir dir;
    const cli::Result r =
        cli::run(cli::headless(dir / "data", {"--script", "-"}), "dump\nfly away\ndump\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("<stdin>:2: unknown command"), std::string::npos) << r.err;
    EXPECT_EQ(r.lines().size(), 1u);
}

TEST(CliErrors, BadArgumentsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frobnicate"},
        {"--headless", "extra"},
        {"--seed"},
        {"--seed", "-3"},
        {"--seed", "99999999999"},
        {"--ads", "maybe"},
        {"--ad-latency", "-1"},
        {"--seconds", "soon"},
        {"--headless", "--seconds", "1.5e17"},
        {"--headless=yes"},
        {"--script", "/nonexistent/script.txt", "--headless"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        const cli::Result r = cli::run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("quazzimo: "), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliErrors, HelpAndVersion) {
    const cli::Result help = cli::run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--headless", "--script", "--seed", "--data-dir", "--assets", "--ads",
                             "--ad-latency", "--seconds", "--screenshot", "--fullscreen",
                             "--version", "drag X1 Y1 X2 Y2", "key back", "screenshot FILE.png"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;

    const cli::Result version = cli::run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("quazzimo ", 0), 0u) << version.out;
    EXPECT_EQ(version.lines().size(), 1u);
}

TEST(CliErrors, WithoutADisplayTheWindowBuildSaysSoInOneLine) {
    cli::TempDir dir;
    const cli::Result r = cli::run(
        {"--assets", QUAZZIMO_TEST_ASSET_DIR, "--data-dir", dir / "data", "--seconds", "1"}, {},
        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// A screenshot that cannot be written fails the run (status 1 at its end, the rest of the
// script still runs) and says why, with the path: a missing directory, a full device, a
// directory in the way; the script command and --screenshot alike.
TEST(CliErrors, AScreenshotThatCannotBeWrittenFailsWithOne) {
    cli::TempDir dir;
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"/nonexistent/x.png", "No such file or directory"},
        {"/dev/full", "No space left on device"},
        {dir.path, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const cli::Result atEnd =
            cli::run(cli::headless(dir / "data", {"--seconds", "0.1", "--screenshot", c.path}));
        EXPECT_EQ(atEnd.status, 1);
        EXPECT_NE(atEnd.err.find("cannot save the screenshot " + c.path + ": " + c.reason),
                  std::string::npos)
            << atEnd.err;

        const cli::Result inScript = cli::run(cli::headless(dir / "data", {"--script", "-"}),
                                              "frames 1\nscreenshot " + c.path + "\ndump\n");
        EXPECT_EQ(inScript.status, 1);
        EXPECT_NE(
            inScript.err.find("<stdin>:2: cannot save the screenshot " + c.path + ": " + c.reason),
            std::string::npos)
            << inScript.err;
        EXPECT_EQ(inScript.lines().size(), 1u) << "the run went on to the dump";
    }
}

TEST(CliErrors, ADirectoryAsTheScriptIsAnErrorNamingIt) {
    cli::TempDir dir;
    const cli::Result r = cli::run(cli::headless(dir / "data", {"--script", dir.path}));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(dir.path), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("is a directory"), std::string::npos) << r.err;
}

}  // namespace
