/*
 * Finds the game's data and cache folders from the binary's location and the environment. Locate
 * asks SDL for the binary's folder, has Candidates list the places in order, and stores the first
 * one holding the marker in root_, which Root and Path then read. A failed search leaves root_ as
 * it was.
 */
#include "engine/platform/AssetPaths.hpp"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
// A lone "/" is kept, so the root folder does not turn into an empty string.
std::string Trimmed(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}
// XDG paths must be absolute; a relative entry is to be ignored.
bool Absolute(const std::string& p) { return !p.empty() && p.front() == '/'; }
}  // namespace

std::vector<std::string> AssetPaths::Candidates(const std::string& app, const std::string& exeDir) {
    std::vector<std::string> out;
    if (!exeDir.empty()) {
        const std::string exe = Trimmed(exeDir);
        out.push_back(exe + "/assets");
        out.push_back(exe + "/../share/" + app);
    }
    std::string dataHome = Env("XDG_DATA_HOME");
    if (!Absolute(dataHome) && Absolute(Env("HOME"))) dataHome = Env("HOME") + "/.local/share";
    if (Absolute(dataHome)) out.push_back(Trimmed(dataHome) + "/" + app);
    std::string dirs = Env("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    size_t start = 0;
    // The <= lets a last entry without a colon through: "/a:/b" gives "/a" at 0 and "/b" at 3,
    // then start is 6, past the size of 5. Empty entries fail Absolute.
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (Absolute(dir)) out.push_back(Trimmed(dir) + "/" + app);
        start = end + 1;
    }
    return out;
}

bool AssetPaths::Locate(const std::string& app, const std::string& marker, std::string& error) {
    std::string exeDir;
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        SDL_free(base);
    }
    std::string tried;
    for (const std::string& dir : Candidates(app, exeDir)) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir + "/" + marker, ec)) {
            // Resolves the ".." of the share candidate: /opt/g/bin/../share/app becomes
            // /opt/g/share/app.
            root_ = std::filesystem::weakly_canonical(dir, ec).string();
            if (ec || root_.empty()) root_ = dir;
            return true;
        }
        tried += (tried.empty() ? "" : ", ") + dir;
    }
    error = "cannot find the game's data (" + marker + ") in " + tried;
    return false;
}

std::string AssetPaths::CacheFolder(const std::string& app) {
    std::string cache = Env("XDG_CACHE_HOME");
    if (!Absolute(cache) && Absolute(Env("HOME"))) cache = Env("HOME") + "/.cache";
    if (!Absolute(cache)) return {};
    return Trimmed(cache) + "/" + app;
}
