// Command-line parsing and the help text.
#include "host/command_line.hpp"

#include <charconv>
#include <cmath>

#include "engine/excerpt.hpp"

namespace host {

namespace {

// The whole string has to be the number: from_chars stops at the first character it cannot use, so
// for "1.5s" ptr rests on the "s" and the test against end fails. from_chars also accepts "inf"
// and "nan", which is why isfinite is checked. Use out only when the result is true.
bool readSeconds(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0;
}

// With an unsigned target from_chars takes no minus sign, so "-1" is refused, and 4294967296 comes
// back as an out-of-range error instead of wrapping to 0. The base is 10, so "0x10" stops at the
// "x" and fails too.
bool readSeed(const std::string& s, std::uint32_t& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

// The raw string is printed exactly as written, line breaks and column spacing included. It may
// hold quotes and parentheses, but a closing parenthesis directly followed by a double quote would
// end it. Nothing ties it to parseCommandLine, so a changed option has to be edited in both
// places.
std::string usageText() {
    return R"(Usage: quazzimo [options]

Quazzimo: seven guided science experiments and a timed quiz for children.

Options:
  --headless             no window and no sound; frames run as fast as they can, 1/60 s each
  --script FILE|-        run the commands in FILE ("-": read them from standard input)
  --seed N               seed the random sources with N, so a run can be replayed
  --data-dir DIR         keep the settings in DIR (default $XDG_DATA_HOME/quazzimo,
                         or ~/.local/share/quazzimo)
  --assets DIR           read pictures, sounds and fonts from DIR
  --ads fill|nofill|off  simulated ads: every one loads (default), none loads, no plugin
  --ad-latency S         seconds a simulated ad takes to load (default 1.0)
  --seconds S            stop after S seconds of game time
  --screenshot FILE.png  save the last frame when the run ends
  --fullscreen           start in full screen (F11 toggles it)
  --captions             show every spoken prompt as a caption (always shown with the sound off)
  --renderer auto|software|opengl
                         how the window draws: auto (default) takes OpenGL on a real
                         GPU and the software renderer where OpenGL runs on the CPU
  --help                 show this text
  --version              show the version

Script commands (one a line, # starts a comment; X Y in design units of the
1024 x 768 window, origin bottom left):
  wait S                 run frames until S more seconds of game time have passed
  frames N               run N frames
  down X Y | move X Y | up X Y
                         one touch event, delivered at the next frame
  tap X Y                down, one frame, up, one frame
  drag X1 Y1 X2 Y2 [N]   down, N (default 10) moves ending at X2 Y2, up; a frame each
  key back               the back key, pressed and released
  background | foreground
                         the app goes to the background / returns
  dump                   print the state as one line of JSON
  screenshot FILE.png    save the current frame

Exit status: 0 success, 2 bad arguments or a script error, 1 any other failure.
)";
}

// Reads the arguments from left to right and returns at the first error, with the options before
// it already stored in r.line. When a flag is repeated, the last value wins. --help and --version
// only set a flag and parsing goes on, so a bad option after --help is still an error.
CommandLineParse parseCommandLine(const std::vector<std::string>& args) {
    CommandLineParse r;
    CommandLine& c = r.line;
    // Without --headless the game opens a window.
    c.session.headless = false;
    // The index also moves inside value(), which steps over an argument used as a flag's value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments that begin with two dashes are split, and at the first "=", so
        // "--script=a=b" gives the value "a=b". "--seed=" gives a value that is present but empty,
        // which is not the same as a missing one.
        if (flag.rfind("--", 0) == 0) {
            if (const std::size_t eq = flag.find('='); eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag = flag.substr(0, eq);
            }
        }
        // The flag's value: after "=", or the next argument.
        auto value = [&](std::string& out) {
            // An inline value leaves i alone, so the next argument is read as an option of its
            // own.
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                r.error = flag + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, which lets "--script -" work.
            // Moving i here keeps the loop from reading the value again as an option.
            out = args[++i];
            return true;
        };
        // The test is whether an inline value exists, not what it holds, so "--headless=" is
        // refused just like "--headless=1".
        auto noValue = [&] {
            if (inlineValue) r.error = flag + " takes no value";
            return !inlineValue;
        };
        std::string v;
        if (flag == "--headless") {
            if (!noValue()) return r;
            c.session.headless = true;
        } else if (flag == "--fullscreen") {
            if (!noValue()) return r;
            c.session.fullscreen = true;
        } else if (flag == "--captions") {
            if (!noValue()) return r;
            c.session.host.captionsAlwaysOn = true;
        } else if (flag == "--help" || flag == "-h") {
            if (!noValue()) return r;
            c.help = true;
        } else if (flag == "--version") {
            if (!noValue()) return r;
            c.version = true;
        } else if (flag == "--script") {
            if (!value(v)) return r;
            // The comma operator stores the message first and then yields r as the returned value.
            // An empty value can come from "--script=" or from an empty argument.
            if (v.empty()) return r.error = "--script needs a file name or -", r;
            c.script = v;
        } else if (flag == "--seed") {
            if (!value(v)) return r;
            // Parsed into a local first, so the session's seed is set only from a fully valid
            // number.
            std::uint32_t seed = 0;
            if (!readSeed(v, seed))
                return r.error = "--seed needs a whole number from 0 to 4294967295", r;
            c.session.seed = seed;
        } else if (flag == "--data-dir") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--data-dir needs a directory", r;
            c.session.dataDir = v;
        } else if (flag == "--assets") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--assets needs a directory", r;
            c.session.assetDir = v;
        } else if (flag == "--ads") {
            if (!value(v)) return r;
            using Mode = host::SimulatedAdNetwork::Mode;
            // The match is exact and case-sensitive: "Fill" ends in the error branch.
            if (v == "fill") {
                c.session.ads = Mode::Fill;
            } else if (v == "nofill") {
                c.session.ads = Mode::NoFill;
            } else if (v == "off") {
                c.session.ads = Mode::Off;
            } else {
                return r.error = "--ads must be fill, nofill or off", r;
            }
        } else if (flag == "--renderer") {
            if (!value(v)) return r;
            // The renderer stays a string in the options, so this check is what limits it to the
            // three known names.
            if (v != "auto" && v != "software" && v != "opengl")
                return r.error = "--renderer must be auto, software or opengl", r;
            c.session.renderer = v;
        } else if (flag == "--ad-latency") {
            if (!value(v)) return r;
            double s = 0.0;
            if (!readSeconds(v, s))
                return r.error = "--ad-latency needs a number of seconds (0 or more)", r;
            c.session.adLatency = s;
        } else if (flag == "--seconds") {
            if (!value(v)) return r;
            double s = 0.0;
            if (!readSeconds(v, s))
                return r.error = "--seconds needs a number of seconds (0 or more)", r;
            // The limit itself is allowed. At 60 frames a second, 1e12 seconds is 6e13 frames,
            // well below 2^53 (about 9e15), up to which a double holds whole numbers exactly.
            if (s > kMaxRunSeconds)
                return r.error = "--seconds " + engine::excerpt(v) +
                                 " is more than the frame counter can hold (at most 1e12 seconds)",
                       r;
            c.seconds = s;
        } else if (flag == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--screenshot needs a file name", r;
            c.screenshot = v;
        } else {
            // Stray words without dashes end here as well. The message uses args[i], not flag, so
            // it keeps an "=value" part that was split off above.
            r.error = "unknown option " + engine::excerpt(args[i]);
            return r;
        }
    }
    return r;
}

}  // namespace host
