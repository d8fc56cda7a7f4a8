// Command-line parsing on its own: each flag's value reaches the session options, the
// "=" form, defaults, and the values it refuses; which OpenGL renderer strings make
// --renderer auto take the software renderer.
#include "host/command_line.hpp"

#include <gtest/gtest.h>

#include "message_checks.hpp"
#include "sdl/renderer_choice.hpp"

namespace {

using host::parseCommandLine;
using Mode = host::SimulatedAdNetwork::Mode;

// The list holds the arguments alone, without a program name, so an empty one stands for a bare
// launch and must parse without an error.
TEST(CommandLine, DefaultsOpenAWindowWithFilledAds) {
    const host::CommandLineParse p = parseCommandLine({});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_FALSE(p.line.session.headless);
    EXPECT_EQ(p.line.session.ads, Mode::Fill);
    EXPECT_DOUBLE_EQ(p.line.session.adLatency, 1.0);
    EXPECT_FALSE(p.line.session.seed);
    // Script and screenshot are optionals, so "not given" stays distinct from a given value; an
    // empty value is refused further down.
    EXPECT_FALSE(p.line.script || p.line.seconds || p.line.screenshot);
    EXPECT_EQ(p.line.session.renderer, "auto");
}

TEST(CommandLine, EveryFlagReachesItsOption) {
    // The two spellings are mixed on purpose: "--assets=/a" carries its value in the same
    // argument, "--seed" takes the next one. 4294967295 is 2^32 - 1, the largest seed accepted.
    const host::CommandLineParse p =
        parseCommandLine({"--headless", "--script", "-", "--seed", "4294967295", "--data-dir", "/d",
                          "--assets=/a", "--ads", "nofill", "--ad-latency=0.25", "--seconds",
                          "12.5", "--screenshot", "s.png", "--fullscreen"});
    ASSERT_TRUE(p.ok()) << p.error;
    const host::CommandLine& c = p.line;
    EXPECT_TRUE(c.session.headless);
    // The parser hands "-" on unchanged; reading standard input for it is left to the program that
    // runs the session.
    EXPECT_EQ(c.script, "-");
    EXPECT_EQ(c.session.seed, 4294967295u);
    EXPECT_EQ(c.session.dataDir, "/d");
    EXPECT_EQ(c.session.assetDir, "/a");
    EXPECT_EQ(c.session.ads, Mode::NoFill);
    EXPECT_DOUBLE_EQ(c.session.adLatency, 0.25);
    // 12.5 has an exact binary form, so plain equality holds here.
    EXPECT_EQ(c.seconds, 12.5);
    EXPECT_EQ(c.screenshot, "s.png");
    EXPECT_TRUE(c.session.fullscreen);
    EXPECT_EQ(parseCommandLine({"--ads", "off"}).line.session.ads, Mode::Off);
    for (const char* name : {"auto", "software", "opengl"})
        EXPECT_EQ(parseCommandLine({std::string("--renderer=") + name}).line.session.renderer, name)
            << name;
    EXPECT_TRUE(parseCommandLine({"--help"}).line.help);
    EXPECT_TRUE(parseCommandLine({"--version"}).line.version);
}

// The limit is inclusive: 1e12 passes here, while 1000000000001 is refused in the table of bad
// arguments.
TEST(CommandLine, TheLongestRunIsTheFrameCountersLimit) {
    const host::CommandLineParse longest = parseCommandLine({"--seconds", "1e12"});
    ASSERT_TRUE(longest.ok()) << longest.error;
    EXPECT_EQ(longest.line.seconds, 1e12);
    const host::CommandLineParse beyond = parseCommandLine({"--seconds=2e17"});
    // The message has to name both the flag and its limit; matching fragments leaves the rest of
    // the wording free to change.
    EXPECT_NE(beyond.error.find("--seconds"), std::string::npos) << beyond.error;
    EXPECT_NE(beyond.error.find("at most 1e12"), std::string::npos) << beyond.error;
}

TEST(CommandLine, RefusesBadArguments) {
    // Each row is a whole command line. The rows cover missing, empty, malformed and out-of-range
    // values, plus a value given to a plain switch. 1e300 is finite, so a check for infinity alone
    // would let it through.
    const std::vector<std::vector<std::string>> bad = {
        {"--nope"},
        {"stray"},
        {"--seed"},
        {"--seed", "x"},
        {"--seed", "-1"},
        {"--seed", "1.5"},
        {"--seed", "4294967296"},
        {"--ads", "some"},
        {"--ad-latency", "-0.5"},
        {"--seconds", "inf"},
        {"--seconds", ""},
        {"--seconds", "1.5e17"},  // more frames than the counter holds
        {"--seconds", "1e300"},
        {"--seconds", "1000000000001"},
        {"--script"},
        {"--script="},
        {"--data-dir", ""},
        {"--headless=1"},
        {"--screenshot"},
        {"--renderer", "vulkan"},
        {"--renderer"},
    };
    for (const auto& args : bad) {
        // args[0] is read unconditionally, so a row needs at least one argument.
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_FALSE(parseCommandLine(args).ok());
    }
}

TEST(CommandLine, AutoTellsOpenGLDrawnOnTheCpuFromAGpu) {
    // Single words don't settle the answer: "LLVM" appears in both the llvmpipe and the Radeon
    // strings, and "Mesa" in both swrast and the Intel GPU. A new row for a real GPU guards
    // against too broad a match.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Google SwiftShader", true},
        {"Software Rasterizer", true},
        {"GDI Generic", true},
        {"Microsoft Basic Render Driver", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"Mali-G52", false},
    };
    for (const auto& [glRenderer, software] : cases)
        EXPECT_EQ(sdlbackend::isSoftwareRasteriser(glRenderer), software) << glRenderer;
}

using testing_support::expectAShortPrintableMessage;

TEST(CommandLine, MessagesQuoteTheArgumentShortAndEscaped) {
    // One unknown flag and one stray word, each carrying a raw escape sequence; the first is 5007
    // characters long, so it tests shortening too.
    const std::vector<std::vector<std::string>> cases = {
        {"--\x1b[31m" + std::string(5000, 'o')},
        {"\x1b[2Jstray"},
    };
    for (const std::vector<std::string>& args : cases) {
        const host::CommandLineParse p = parseCommandLine(args);
        // This stops the test if parsing succeeds, since there would be no refusal message to
        // examine.
        ASSERT_FALSE(p.ok());
        expectAShortPrintableMessage(p.error);
    }
}

}  // namespace
