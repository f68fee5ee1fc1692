#include "engine/input/InputScript.hpp"

#include "engine/platform/AssetFile.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {
constexpr std::array<const char*, 6> kButtons = {"left", "right", "jump", "attack", "fire", "skill"};
constexpr std::array<const char*, 1> kKeys = {"back"};

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool ParseFrame(const std::string& word, int64_t& frame) {
    if (word.empty() || word.size() > 12) return false;
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), frame);
    return ec == std::errc() && p == word.data() + word.size();
}

bool IsObjectName(const std::string& word) {
    for (char c : word)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '(' || c == ')'))
            return false;
    return !word.empty();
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
    }
    return "?";
}

bool InputScript::Parse(const std::string& text, const std::string& fileName, InputScript& out, std::string& error) {
    out.events.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool sawVersion = false;
    int64_t lastFrame = 0;
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        out.events.clear();
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const auto hash = raw.find('#');
        const std::vector<std::string> w = Words(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (w.empty()) continue;
        if (!sawVersion) {
            if (w[0] != "version") return fail("the script must start with 'version " + std::to_string(kVersion) + "'");
            if (w.size() != 2 || w[1] != std::to_string(kVersion))
                return fail("unsupported script version (this build reads version " + std::to_string(kVersion) + ")");
            sawVersion = true;
            continue;
        }
        Event e;
        e.line = lineNo;
        if (!ParseFrame(w[0], e.frame)) return fail("expected a frame number, found '" + w[0] + "'");
        if (e.frame < lastFrame) return fail("frame " + w[0] + " goes backwards (previous event at frame " + std::to_string(lastFrame) + ")");
        if (w.size() != 3) return fail("expected '<frame> <press|release|key|click> <name>'");
        const std::string& verb = w[1];
        const std::string& arg = w[2];
        if (verb == "press" || verb == "release") {
            if (!IsButtonName(arg)) return fail("unknown button '" + arg + "' (left right jump attack fire skill)");
            e.kind = verb == "press" ? Kind::Press : Kind::Release;
        } else if (verb == "key") {
            bool known = false;
            for (const char* k : kKeys) known |= arg == k;
            if (!known) return fail("unknown key '" + arg + "' (back)");
            e.kind = Kind::Key;
        } else if (verb == "click") {
            if (!IsObjectName(arg)) return fail("bad object name '" + arg + "'");
            e.kind = Kind::Click;
        } else {
            return fail("unknown word '" + verb + "'");
        }
        e.argument = arg;
        lastFrame = e.frame;
        out.events.push_back(std::move(e));
    }
    if (!sawVersion) {
        lineNo = std::max(lineNo, 1);
        return fail("missing 'version " + std::to_string(kVersion) + "' line");
    }
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    // Regular files of a sane size only: /dev/zero or a FIFO must not grow or block the start.
    std::string text, why;
    if (!ReadAssetFile(path, text, why, kMaxBytes)) {
        error = path + ": cannot open the input script: " + why;
        return false;
    }
    return Parse(text, path, out, error);
}

std::string InputScript::Serialize() const {
    std::ostringstream out;
    out << "# recorded by zorvan\nversion " << kVersion << "\n";
    for (const Event& e : events) out << e.frame << " " << KindWord(e.kind) << " " << e.argument << "\n";
    return out.str();
}
