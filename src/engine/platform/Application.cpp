/*
 * Checks web links and hands accepted ones to SDL, or just logs them in headless runs.
 */
#include "engine/platform/Application.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"

bool Application::IsSafeWebLink(const std::string& url) {
    const bool https = url.rfind("https://", 0) == 0;
    const bool http = url.rfind("http://", 0) == 0;
    if (!https && !http) return false;
    const size_t hostStart = https ? 8 : 7;
    if (url.size() <= hostStart || url[hostStart] == '/') return false;
    // Unsigned, because as negative chars UTF-8 bytes would count as <= 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`')
            return false;
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsSafeWebLink(url)) {
        Log::Warning("refused to open a link that is not a plain web address: '%s'", url.c_str());
        return false;
    }
    // Recorded before opening, so it also holds links SDL failed to open.
    lastOpened_ = url;
    if (headless_) {
        Log::Info("would open %s", url.c_str());
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("could not open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}
