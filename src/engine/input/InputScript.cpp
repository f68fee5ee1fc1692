/*
 * Turns script text into an InputScript and an InputScript back into text. Load fetches the bytes
 * and hands them to Parse, which insists on a version line, cuts each line into words and passes
 * platform events on to ParseRaw. Serialize goes the other way and gets the words of an event from
 * Describe and RawWords. ParseRaw and RawWords thus hold the same grammar twice, so a change to
 * one needs the matching change in the other. Both directions depend on frame order: Parse refuses
 * a frame that goes backwards, and Serialize merges deltas and events by frame.
 */
#include "engine/input/InputScript.hpp"

#include "engine/input/DesktopBindings.hpp"
#include "engine/platform/AssetFile.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
// The names allowed after press and release. Parse repeats them by hand in its "unknown button"
// message, so extend both together.
constexpr std::array<const char*, 6> kButtons = {"left", "right", "jump", "attack", "fire", "skill"};
// Bounds of what a recording may hold: anything outside is a damaged file, not a run.
constexpr double kMaxDeltaSeconds = 60.0;
// Applies to either sign, since ParseCoordinate compares the absolute value: -1000000 passes,
// 1000001 does not.
constexpr float kMaxCoordinate = 1e6f;
constexpr int kMaxWindowSide = 16384;
// Inclusive: button 64 is accepted, 65 is refused.
constexpr int64_t kMaxPadButton = 64;

// Splits on runs of whitespace, so indentation, tabs and the carriage return of a CRLF line
// vanish, and a blank line gives an empty vector.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool IsDigits(const std::string& word) {
    // Twelve digits at most keep the value far below the int64_t limit, so the conversion in
    // ParseFrame cannot overflow. Leading zeros count towards the length.
    if (word.empty() || word.size() > 12) return false;
    // isdigit is undefined for negative values, which a plain char outside ASCII may be, hence the
    // cast.
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Takes non-negative whole numbers only. The digit check turns away "-1", which would otherwise be
// mistaken for the -1 that marks a frame count or step as not given.
bool ParseFrame(const std::string& word, int64_t& frame) {
    if (!IsDigits(word)) return false;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), frame);
    return ec == std::errc() && p == word.data() + word.size();
}

// Unlike ParseFrame this allows a minus sign. The word must be used up to its end: from_chars
// would stop after the 12 of "12x" and report success, so the pointer is compared too.
bool ParseInt(const std::string& word, int64_t& v) {
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    return !word.empty() && ec == std::errc() && p == word.data() + word.size();
}

// from_chars reads "inf" and "nan" as numbers, so the finite check is what refuses them. It also
// ignores the locale, so the decimal point is a '.' on each machine.
bool ParseReal(const std::string& word, double& v) {
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    return !word.empty() && ec == std::errc() && p == word.data() + word.size() && std::isfinite(v);
}

// Parses straight into a float rather than through a double, so that the text Exact writes for a
// float reads back to the identical float.
bool ParseCoordinate(const std::string& word, float& v) {
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    return !word.empty() && ec == std::errc() && p == word.data() + word.size() && std::isfinite(v) &&
           std::fabs(v) <= kMaxCoordinate;
}

bool IsObjectName(const std::string& word) {
    for (char c : word)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '(' || c == ')'))
            return false;
    return !word.empty();
}

// Shortest text that reads back to the same value.
template <typename T>
std::string Exact(T v) {
    // Without a precision argument to_chars gives the shortest digits that round-trip. The value
    // keeps its own type: 0.1f comes out as "0.1", while widening it to double first would give
    // "0.10000000149011612".
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "0";
}

// Reads the words of one platform event (after "<frame> <step>"); false with `what` set.
bool ParseRaw(const std::vector<std::string>& w, size_t at, InputEvent& e, std::string& what) {
    using T = InputEvent::Type;
    // `at` is the index of the device word and must lie inside w, which Parse checks before the
    // call. In "42 33 mouse down 0 125 605" at is 2 and n is 5.
    const size_t n = w.size() - at;
    const std::string& device = w[at];
    const std::string action = n > 1 ? w[at + 1] : "";
    // This helper and the next read w by index without a bounds test, so a caller has to compare n
    // with the expected word count first.
    auto xy = [&](size_t i) {
        if (!ParseCoordinate(w[i], e.x) || !ParseCoordinate(w[i + 1], e.y)) {
            what = "bad position '" + w[i] + " " + w[i + 1] + "'";
            return false;
        }
        return true;
    };
    // Both bounds are inclusive. Callers that narrow the result to int32_t depend on them, because
    // the cast would change a larger number.
    auto integer = [&](size_t i, int64_t lo, int64_t hi, int64_t& out, const char* name) {
        if (!ParseInt(w[i], out) || out < lo || out > hi) {
            what = std::string("bad ") + name + " '" + w[i] + "'";
            return false;
        }
        return true;
    };
    int64_t v = 0;
    if (device == "key" && (action == "down" || action == "up")) {
        // key down|up <keycode> [scan <scancode>] [repeat]
        size_t end = n;
        // "repeat" is looked for only from four words up, so in "key down repeat" it is read as a
        // keycode and refused. In "key down 97 scan 4 repeat" end drops from 6 to 5 and the scan
        // form then matches.
        const bool repeat = action == "down" && end >= 4 && w[at + end - 1] == "repeat";
        if (repeat) --end;
        const bool scan = end == 5 && w[at + 3] == "scan";
        if (end != 3 && !scan) {
            what = "expected 'key down|up <keycode> [scan <scancode>]'";
            return false;
        }
        e.type = action == "down" ? T::KeyDown : T::KeyUp;
        e.device = repeat ? 1 : 0;
        if (!integer(at + 2, INT32_MIN, INT32_MAX, e.code, "keycode")) return false;
        // Without a scancode the key is taken to sit where a US keyboard has it, which is the case
        // in which RawWords leaves the scan part out.
        if (!scan) {
            e.scancode = DesktopBindings::UsScancode(static_cast<int32_t>(e.code));
            return true;
        }
        if (!integer(at + 4, 0, 511, v, "scancode")) return false;
        e.scancode = static_cast<int32_t>(v);
        return true;
    }
    if (device == "mouse") {
        // The comma sets the type first and then returns what xy says. On failure e stays half
        // filled, and Parse drops it.
        if (action == "move" && n == 4) return e.type = T::MouseMove, xy(at + 2);
        if ((action == "down" || action == "up") && n == 5) {
            e.type = action == "down" ? T::MouseDown : T::MouseUp;
            // Buttons use the numbers InputSystem::Translate hands out, 0 to 2. After a bad button
            // xy is skipped, so the first message is the one reported.
            return integer(at + 2, 0, 2, e.code, "mouse button") && xy(at + 3);
        }
        what = "expected 'mouse move <x> <y>' or 'mouse down|up <button> <x> <y>'";
        return false;
    }
    if (device == "finger") {
        if ((action == "down" || action == "move" || action == "up") && n == 5) {
            e.type = action == "down" ? T::FingerDown : action == "up" ? T::FingerUp : T::FingerMove;
            // Platform finger ids are 64-bit and arbitrary, so the full range is open here.
            // InputSystem maps them to small indexes later.
            return integer(at + 2, INT64_MIN, INT64_MAX, e.code, "finger id") && xy(at + 3);
        }
        what = "expected 'finger down|move|up <id> <x> <y>'";
        return false;
    }
    if (device == "pad") {
        if ((action == "down" || action == "up") && n == 4) {
            e.type = action == "down" ? T::PadDown : T::PadUp;
            if (!integer(at + 2, INT32_MIN, INT32_MAX, v, "pad")) return false;
            e.device = static_cast<int32_t>(v);
            return integer(at + 3, 0, kMaxPadButton, e.code, "pad button");
        }
        if (action == "stick" && n == 4) {
            e.type = T::PadStickX;
            if (!integer(at + 2, INT32_MIN, INT32_MAX, v, "pad")) return false;
            e.device = static_cast<int32_t>(v);
            double x = 0;
            if (!ParseReal(w[at + 3], x) || x < -1.0 || x > 1.0) {
                what = "bad stick deflection '" + w[at + 3] + "' (-1..1)";
                return false;
            }
            e.x = static_cast<float>(x);
            return true;
        }
        if (action == "stick-y" && n == 4) {
            e.type = T::PadStickY;
            if (!integer(at + 2, INT32_MIN, INT32_MAX, v, "pad")) return false;
            e.device = static_cast<int32_t>(v);
            double y = 0;
            if (!ParseReal(w[at + 3], y) || y < -1.0 || y > 1.0) {
                what = "bad stick deflection '" + w[at + 3] + "' (-1..1)";
                return false;
            }
            // The vertical deflection is stored in x as well. The event type tells the axes apart,
            // and RawWords and InputSystem::Apply read x for both.
            e.x = static_cast<float>(y);
            return true;
        }
        if (action == "removed" && n == 3) {
            e.type = T::PadRemoved;
            if (!integer(at + 2, INT32_MIN, INT32_MAX, v, "pad")) return false;
            e.device = static_cast<int32_t>(v);
            return true;
        }
        what = "expected 'pad down|up <pad> <button>', 'pad stick|stick-y <pad> <x>' or 'pad removed <pad>'";
        return false;
    }
    if (device == "focus" && action == "lost" && n == 2) {
        e.type = T::FocusLost;
        return true;
    }
    what = "unknown word '" + device + "'";
    return false;
}

std::string RawWords(const InputEvent& e) {
    using T = InputEvent::Type;
    const std::string xy = Exact(e.x) + " " + Exact(e.y);
    // A key's place is written only where it is not the keycode's place on a US keyboard.
    const bool usPlace = e.scancode == 0 || e.scancode == DesktopBindings::UsScancode(static_cast<int32_t>(e.code));
    // An event with scancode 0 is read back with the US place filled in, the same place
    // InputSystem::ScancodeOf would have chosen for it.
    const std::string scan = usPlace ? "" : " scan " + std::to_string(e.scancode);
    switch (e.type) {
    case T::KeyDown: return "key down " + std::to_string(e.code) + scan + (e.device ? " repeat" : "");
    case T::KeyUp: return "key up " + std::to_string(e.code) + scan;
    case T::MouseMove: return "mouse move " + xy;
    case T::MouseDown: return "mouse down " + std::to_string(e.code) + " " + xy;
    case T::MouseUp: return "mouse up " + std::to_string(e.code) + " " + xy;
    case T::FingerDown: return "finger down " + std::to_string(e.code) + " " + xy;
    case T::FingerMove: return "finger move " + std::to_string(e.code) + " " + xy;
    case T::FingerUp: return "finger up " + std::to_string(e.code) + " " + xy;
    case T::PadDown: return "pad down " + std::to_string(e.device) + " " + std::to_string(e.code);
    case T::PadUp: return "pad up " + std::to_string(e.device) + " " + std::to_string(e.code);
    case T::PadStickX: return "pad stick " + std::to_string(e.device) + " " + Exact(e.x);
    case T::PadStickY: return "pad stick-y " + std::to_string(e.device) + " " + Exact(e.x);
    case T::PadRemoved: return "pad removed " + std::to_string(e.device);
    case T::FocusLost: return "focus lost";
    }
    return "?";
}
}  // namespace

bool InputScript::IsButtonName(const std::string& word) {
    for (const char* b : kButtons)
        if (word == b) return true;
    return false;
}

const char* InputScript::KindWord(Kind kind) {
    switch (kind) {
    case Kind::Press: return "press";
    case Kind::Release: return "release";
    case Kind::Key: return "key";
    case Kind::Click: return "click";
    case Kind::Raw: return "event";
    }
    return "?";
}

std::string InputScript::Describe(const Event& e) {
    if (e.kind == Kind::Raw) return RawWords(e.raw);
    return std::string(KindWord(e.kind)) + " " + e.argument;
}

bool InputScript::Parse(const std::string& text, const std::string& fileName, InputScript& out, std::string& error) {
    out = InputScript{};
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool sawVersion = false;
    int64_t lastFrame = 0;
    // Reads lineNo by reference, so the message names the line being parsed. It also clears out,
    // so a failed parse leaves no half-read script behind.
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        out = InputScript{};
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A '#' starts a comment anywhere, even right after a word, so no name or value can
        // contain one.
        const auto hash = raw.find('#');
        const std::vector<std::string> w = Words(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (w.empty()) continue;
        // The version has to come first because it decides which words are known: in version 1 a
        // "window" line falls through and fails as a bad frame number.
        if (!sawVersion) {
            if (w[0] != "version") return fail("the script must start with 'version 1' (or 'version 2', as --record writes)");
            if (w.size() != 2 || (w[1] != "1" && w[1] != "2"))
                return fail("unsupported script version (this build reads versions 1 and 2)");
            out.version = w[1] == "1" ? 1 : 2;
            sawVersion = true;
            continue;
        }
        const bool v2 = out.version >= 2;
        // Settings are kept in file order, duplicates included, and their names are not checked
        // here. With exactly three words allowed, a value cannot contain a space.
        if (v2 && w[0] == "setting") {
            if (w.size() != 3) return fail("expected 'setting <name> <value>'");
            out.settings.emplace_back(w[1], w[2]);
            continue;
        }
        if (v2 && (w[0] == "window" || w[0] == "frames")) {
            int64_t a = 0, b = 0;
            if (w[0] == "window") {
                // Zero is refused because a size of 0 stands for "not given".
                if (w.size() != 3 || !ParseFrame(w[1], a) || !ParseFrame(w[2], b) || a < 1 || b < 1 ||
                    a > kMaxWindowSide || b > kMaxWindowSide)
                    return fail("expected 'window <width> <height>'");
                out.windowWidth = static_cast<int>(a);
                out.windowHeight = static_cast<int>(b);
            } else {
                if (w.size() != 2 || !ParseFrame(w[1], a)) return fail("expected 'frames <count>'");
                out.frames = a;
            }
            continue;
        }
        Event e;
        e.line = lineNo;
        if (!ParseFrame(w[0], e.frame)) return fail("expected a frame number, found '" + w[0] + "'");
        // Equal frames are fine. Deltas and events share lastFrame, so an event at frame 42 after
        // a delta at frame 50 is an error.
        if (e.frame < lastFrame) return fail("frame " + w[0] + " goes backwards (previous event at frame " + std::to_string(lastFrame) + ")");
        if (v2 && w.size() >= 2 && w[1] == "delta") {
            double d = 0;
            if (w.size() != 3 || !ParseReal(w[2], d) || d < 0 || d > kMaxDeltaSeconds)
                return fail("expected '<frame> delta <seconds>' (0 to 60)");
            out.deltas.emplace_back(e.frame, d);
            lastFrame = e.frame;
            continue;
        }
        size_t at = 1;
        // A number in second place is the step: "42 33 press right" gives step 33, "42 press
        // right" keeps -1. IsDigits has already passed, so the result of ParseFrame needs no test.
        if (v2 && w.size() >= 2 && IsDigits(w[1])) {
            ParseFrame(w[1], e.step);
            at = 2;
        }
        if (w.size() <= at) return fail("expected '<frame> <press|release|key|click> <name>'");
        const std::string& verb = w[at];
        // "key" has two meanings: followed by down or up it is a platform event, otherwise it is
        // the script's own word, as in "key back".
        const bool rawWord = verb == "mouse" || verb == "finger" || verb == "pad" || verb == "focus" ||
                             (verb == "key" && w.size() > at + 1 && (w[at + 1] == "down" || w[at + 1] == "up"));
        if (v2 && rawWord) {
            std::string what;
            if (!ParseRaw(w, at, e.raw, what)) return fail(what);
            e.kind = Kind::Raw;
        } else {
            // Platform event words in a version 1 script also end up in this branch, where they
            // fail.
            if (w.size() != at + 2) return fail("expected '<frame> <press|release|key|click> <name>'");
            const std::string& arg = w[at + 1];
            if (verb == "press" || verb == "release") {
                if (!IsButtonName(arg)) return fail("unknown button '" + arg + "' (left right jump attack fire skill)");
                e.kind = verb == "press" ? Kind::Press : Kind::Release;
            } else if (verb == "key") {
                if (arg != "back") return fail("unknown key '" + arg + "' (back)");
                e.kind = Kind::Key;
            } else if (verb == "click") {
                if (!IsObjectName(arg)) return fail("bad object name '" + arg + "'");
                e.kind = Kind::Click;
            } else {
                return fail("unknown word '" + verb + "'");
            }
            e.argument = arg;
        }
        lastFrame = e.frame;
        out.events.push_back(std::move(e));
    }
    if (!sawVersion) {
        lineNo = std::max(lineNo, 1);
        return fail("missing 'version 1' line (or 'version 2', as --record writes)");
    }
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    // Regular files of a sane size only: /dev/zero or a FIFO must not grow or block the start.
    std::string text, why;
    // If the file cannot be read, out keeps its old content and the error has no line number,
    // whereas a parse error clears out.
    if (!ReadAssetFile(path, text, why, kMaxBytes)) {
        error = path + ": cannot open the input script: " + why;
        return false;
    }
    return Parse(text, path, out, error);
}

std::string InputScript::Serialize() const {
    std::ostringstream out;
    // Writes the current version whatever the version field holds, so a loaded version 1 script
    // comes out as version 2.
    out << "# recorded by zorvan\nversion " << kVersion << "\n";
    if (windowWidth > 0 && windowHeight > 0) out << "window " << windowWidth << " " << windowHeight << "\n";
    if (frames >= 0) out << "frames " << frames << "\n";
    for (const auto& [name, value] : settings) out << "setting " << name << " " << value << "\n";
    // Index of the next delta to write; it only moves forward, so both lists must already be in
    // frame order. Deltas at 0 and 50 with an event at 42 come out as 0, 42, 50, and a delta goes
    // before an event of its own frame.
    size_t d = 0;
    auto deltasUpTo = [&](int64_t frame) {
        for (; d < deltas.size() && deltas[d].first <= frame; ++d)
            out << deltas[d].first << " delta " << Exact(deltas[d].second) << "\n";
    };
    for (const Event& e : events) {
        deltasUpTo(e.frame);
        out << e.frame << " ";
        // An unknown step is left out, since Parse would take "-1" for the event's verb.
        if (e.step >= 0) out << e.step << " ";
        out << Describe(e) << "\n";
    }
    // Writes the deltas that start after the last event, or the whole list when there are no
    // events.
    deltasUpTo(INT64_MAX);
    return out.str();
}
