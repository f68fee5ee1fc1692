#pragma once
#include <string>

// Application-level services the game may ask of the platform.
class Application {
public:
    // Opens a web link in the system browser. Only absolute http(s) links with no spaces or
    // control characters are passed on; anything else is refused with one log line.
    static bool OpenURL(const std::string& url);
    static bool IsSafeWebLink(const std::string& url);
    // Headless runs record the last link instead of opening it.
    static void SetHeadless(bool headless) { headless_ = headless; }
    static const std::string& lastOpenedURL() { return lastOpened_; }

private:
    static inline bool headless_ = false;
    static inline std::string lastOpened_;
};
