#pragma once
#include <functional>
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

    // The window's mode, through whatever shows the game (headless runs only remember it).
    struct Display {
        std::function<void(bool)> setFullscreen, setVsync;
        std::function<bool()> fullscreen, vsync;
    };
    static void SetDisplay(Display d) { display_ = std::move(d); }
    static bool fullscreen() { return display_.fullscreen ? display_.fullscreen() : false; }
    static bool vsync() { return display_.vsync ? display_.vsync() : false; }
    static void SetFullscreen(bool on) {
        if (display_.setFullscreen) display_.setFullscreen(on);
    }
    static void SetVsync(bool on) {
        if (display_.setVsync) display_.setVsync(on);
    }

private:
    static inline bool headless_ = false;
    static inline std::string lastOpened_;
    static inline Display display_;
};
