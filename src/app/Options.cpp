/*
 * Turns the command line into an Options value, or into one error line naming what was wrong.
 * Parse walks the arguments once from left to right, and two local helpers fetch an option's value
 * and step the index past it. Numbers then go through the strict parsers below, while fixed
 * choices are compared as text. Parsing stops at the first error, so the caller should use the
 * result only when Parse returns true.
 */
#include "app/Options.hpp"

#include <charconv>
#include <cstring>

namespace {
// Succeeds only if the whole text is one decimal number within lo to hi, both included: "12x"
// fails because parsing stops at the x. A number outside the bounds has already been stored in out
// when false comes back.
bool ParseInt(const char* text, int64_t lo, int64_t hi, int64_t& out) {
    const size_t n = std::strlen(text);
    if (n == 0) return false;
    auto [p, ec] = std::from_chars(text, text + n, out);
    return ec == std::errc() && p == text + n && out >= lo && out <= hi;
}
// Covers the full 64-bit range, which ParseInt's signed result cannot. A larger number makes
// from_chars report an error, so it is refused rather than wrapped.
bool ParseUnsigned(const char* text, uint64_t& out) {
    const size_t n = std::strlen(text);
    if (n == 0 || text[0] == '-' || text[0] == '+') return false;
    auto [p, ec] = std::from_chars(text, text + n, out);
    return ec == std::errc() && p == text + n;
}
}  // namespace

// One string literal, so the caller has nothing to free. The defaults quoted in it (seed 1,
// 1280x720, simulated) are typed by hand and must be kept in step with the field initialisers in
// Options.
const char* Options::HelpText() {
    return "usage: zorvan [options]\n"
           "  --scene NAME        start in scene NAME (default: the title screen)\n"
           "  --map FILE          play a Tiled map (.tmj or .tmx) as a level\n"
           "  --headless          no window, no sound, a simulated clock of 1/60 s per frame\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed of the game's random source (default 1)\n"
           "  --data-dir DIR      keep the saved game in DIR instead of the user's data folder\n"
           "  --lang en|fa        English (default) or Persian\n"
           "  --input FILE        play an input script (see README)\n"
           "  --record FILE       record the run (every press, each frame's time) for a bit-exact replay\n"
           "  --report FILE       write a JSON report of the run when it ends\n"
           "  --trace FILE        write one JSON line per frame (hero, camera, popups)\n"
           "  --screenshot FILE   save the last frame as a PNG\n"
           "  --window WxH        window size (default 1280x720)\n"
           "  --fullscreen        start in fullscreen (F11 toggles)\n"
           "  --mute              no sound\n"
           "  --store simulated|off  the coin shop's store: simulated (default; every purchase asks\n"
           "                      Buy, Cancel or Fail and costs nothing) or off (no store). The\n"
           "                      environment variable ZORVAN_STORE_ANSWER=buy|cancel|fail answers\n"
           "                      every simulated purchase without asking\n"
           "  --responsive-controls on|off  for this run: attack buffer, speed kept out of a dash,\n"
           "                      a jump that stops rising on release (default: the stored setting)\n"
           "  --combat-weight on|off  for this run: hit-stop, jolt and push-back in a fight (default:\n"
           "                      on; an input script without 'setting combat-weight on' replays\n"
           "                      without it, as it was made)\n"
           "  --analytics-log FILE  append one JSON line per screen report to FILE (never sent)\n"
           "  --export-tiled-project FILE  write the Tiled project of the level entity kinds, then exit\n"
           "  --export-level-kinds FILE     write the README's list of level entity kinds, then exit\n"
           "  --verbose           log everything (default: only warnings and errors)\n"
           "  --version           the game's version and the commit it was built from\n"
           "  --help              this text\n";
}

// Starts from fresh defaults, so nothing already in out survives. When an option is repeated, the
// last one wins.
bool Options::Parse(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options{};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A following argument that begins with "--" counts as a missing value: "--scene --mute"
        // is an error, not a scene called "--mute". A single dash passes, so "--frames -1" reaches
        // the number check and fails there.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
                error = "option " + arg + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read as an option on the next pass.
            v = argv[++i];
            return true;
        };
        // Empty values are refused because an empty string in these fields stands for an option
        // that was not given.
        auto text = [&](std::string& dst) {
            const char* v = nullptr;
            if (!value(v)) return false;
            if (!*v) {
                error = "option " + arg + " needs a non-empty value";
                return false;
            }
            dst = v;
            return true;
        };
        const char* v = nullptr;
        if (arg == "--help" || arg == "-h") {
            // Parsing carries on, so a bad option after --help still ends in an error instead of
            // the help text.
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--verbose") {
            out.verbose = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--mute") {
            out.mute = true;
        } else if (arg == "--store") {
            if (!text(out.store)) return false;
            if (out.store != "simulated" && out.store != "off") {
                error = "--store: '" + out.store + "' is not simulated or off";
                return false;
            }
        } else if (arg == "--combat-weight") {
            std::string onOff;
            if (!text(onOff)) return false;
            if (onOff != "on" && onOff != "off") {
                error = "--combat-weight: '" + onOff + "' is not on or off";
                return false;
            }
            // Either word fills the optional, which keeps an explicit "off" apart from an option
            // that was not given.
            out.combatWeight = onOff == "on";
        } else if (arg == "--responsive-controls") {
            std::string onOff;
            if (!text(onOff)) return false;
            if (onOff != "on" && onOff != "off") {
                error = "--responsive-controls: '" + onOff + "' is not on or off";
                return false;
            }
            out.responsiveControls = onOff == "on";
        } else if (arg == "--analytics-log") {
            if (!text(out.analyticsLog)) return false;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // The lower bound of 0 keeps -1 free to mean that no count was given.
            if (!ParseInt(v, 0, int64_t(1) << 40, out.frames)) {
                error = std::string("--frames: '") + v + "' is not a frame count";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!ParseUnsigned(v, out.seed)) {
                error = std::string("--seed: '") + v + "' is not a non-negative integer";
                return false;
            }
        } else if (arg == "--window") {
            if (!value(v)) return false;
            const char* x = std::strchr(v, 'x');
            int64_t w = 0, h = 0;
            // Splits at the first x: "1280x720" gives "1280" and "720". With "800x600x2" the
            // second half is "600x2", which ParseInt refuses.
            if (!x || !ParseInt(std::string(v, x).c_str(), 160, 16384, w) || !ParseInt(x + 1, 120, 16384, h)) {
                error = std::string("--window: '") + v + "' is not a size like 1280x720";
                return false;
            }
            // The upper bound of 16384 makes the narrowing to int lossless.
            out.windowWidth = int(w);
            out.windowHeight = int(h);
            out.windowGiven = true;
        } else if (arg == "--lang") {
            if (!text(out.lang)) return false;
            // Noted even for "--lang en", which equals the default, so that the stored language
            // does not replace an explicit choice.
            out.langGiven = true;
            if (out.lang != "en" && out.lang != "fa") {
                error = "--lang: '" + out.lang + "' is not a language (en or fa)";
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!text(out.dataDir)) return false;
        } else if (arg == "--scene") {
            if (!text(out.scene)) return false;
        } else if (arg == "--map") {
            if (!text(out.map)) return false;
        } else if (arg == "--input") {
            if (!text(out.inputFile)) return false;
        } else if (arg == "--record") {
            if (!text(out.recordFile)) return false;
        } else if (arg == "--report") {
            if (!text(out.reportFile)) return false;
        } else if (arg == "--trace") {
            if (!text(out.traceFile)) return false;
        } else if (arg == "--screenshot") {
            if (!text(out.screenshotFile)) return false;
        } else if (arg == "--export-tiled-project") {
            if (!text(out.exportTiledProject)) return false;
        } else if (arg == "--export-level-kinds") {
            if (!text(out.exportLevelKinds)) return false;
        } else {
            // Arguments without dashes end up here too, as there are no positional ones.
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (!out.scene.empty() && !out.map.empty()) {
        error = "--scene and --map cannot be used together";
        return false;
    }
    return true;
}
