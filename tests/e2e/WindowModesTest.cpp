#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <X11/keysym.h>
#define ZORVAN_HAVE_XLIB_HEADERS 1
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

#ifdef ZORVAN_HAVE_XLIB_HEADERS

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// The few Xlib calls the test needs, loaded at run time so that the test binary does not link X.
struct Xlib {
    void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    template <class F>
    F Get(const char* name) const {
        return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
    }
    decltype(&XOpenDisplay) open = Get<decltype(&XOpenDisplay)>("XOpenDisplay");
    decltype(&XCloseDisplay) close = Get<decltype(&XCloseDisplay)>("XCloseDisplay");
    decltype(&XDefaultRootWindow) root = Get<decltype(&XDefaultRootWindow)>("XDefaultRootWindow");
    decltype(&XQueryTree) tree = Get<decltype(&XQueryTree)>("XQueryTree");
    decltype(&XFetchName) name = Get<decltype(&XFetchName)>("XFetchName");
    decltype(&XFree) free = Get<decltype(&XFree)>("XFree");
    decltype(&XGetGeometry) geometry = Get<decltype(&XGetGeometry)>("XGetGeometry");
    decltype(&XResizeWindow) resize = Get<decltype(&XResizeWindow)>("XResizeWindow");
    decltype(&XSync) sync = Get<decltype(&XSync)>("XSync");
    decltype(&XSendEvent) send = Get<decltype(&XSendEvent)>("XSendEvent");
    decltype(&XKeysymToKeycode) keycode = Get<decltype(&XKeysymToKeycode)>("XKeysymToKeycode");
    bool ok() const {
        return open && close && root && tree && name && free && geometry && resize && sync && send && keycode;
    }
    ~Xlib() {
        if (lib) dlclose(lib);
    }
};

// A bare X server (no window manager) on a display of its own.
class BareX {
public:
    bool Start(const std::string& screen) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        display_ = ":" + number;
        return true;
    }
    ~BareX() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Size& s) { return o << s.w << "x" << s.h; }

// The game's top-level window (0 when there is none yet).
Window GameWindowId(const Xlib& x, Display* d) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!x.tree(d, x.root(d), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        if (x.name(d, children[i], &title) && title) {
            if (std::string(title).find("Zorvan") != std::string::npos) found = children[i];
            x.free(title);
        }
    }
    if (children) x.free(children);
    return found;
}

// Its size as the X server has it.
std::optional<Size> GameWindow(const Xlib& x, Display* d) {
    const Window w = GameWindowId(x, d);
    Window r;
    int px, py;
    unsigned width, height, border, depth;
    if (!w || !x.geometry(d, w, &r, &px, &py, &width, &height, &border, &depth)) return std::nullopt;
    return Size{int(width), int(height)};
}

bool ResizeGameWindow(const Xlib& x, Display* d, Size to) {
    const Window w = GameWindowId(x, d);
    if (!w) return false;
    x.resize(d, w, unsigned(to.w), unsigned(to.h));
    x.sync(d, False);
    return true;
}

// A press and release of F11 delivered to the game's window, as the keyboard would.
bool PressF11(const Xlib& x, Display* d) {
    const Window w = GameWindowId(x, d);
    if (!w) return false;
    for (const int type : {KeyPress, KeyRelease}) {
        XEvent e{};
        e.xkey.type = type;
        e.xkey.display = d;
        e.xkey.window = w;
        e.xkey.root = x.root(d);
        e.xkey.time = CurrentTime;
        e.xkey.same_screen = True;
        e.xkey.keycode = x.keycode(d, XK_F11);
        x.send(d, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
    }
    x.sync(d, False);
    return true;
}

// The last trace line written so far.
std::optional<nlohmann::json> LastLine(const std::string& path) {
    const std::string text = Slurp(path);
    const size_t end = text.rfind("}\n");
    if (end == std::string::npos) return std::nullopt;
    const size_t start = text.rfind('\n', end - 1);
    try {
        return nlohmann::json::parse(text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1)));
    } catch (...) {
        return std::nullopt;
    }
}

Size LayoutOf(const nlohmann::json& line) { return {line["layout"]["w"].get<int>(), line["layout"]["h"].get<int>()}; }

// Under a bare X server, with no window manager to carry out a mode change: fullscreen on and off
// from the settings, then with F11, and a resize from outside. After each, the interface is laid
// out for the window the server really shows, never for the size the game asked for.
TEST(WindowModes, WithoutAWindowManagerTheLayoutFollowsTheRealWindow) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    Xlib x;
    if (!x.ok()) GTEST_SKIP() << "libX11 is not available";
    BareX server;
    ASSERT_TRUE(server.Start("1440x900x24")) << "Xvfb did not start";

    char tmpl[] = "/tmp/zorvan-modes-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    // Settings on the title screen; fullscreen on, later off. The frame numbers only order the
    // steps: the test waits for each to show in the trace.
    std::ofstream(dir + "/s.txt") << "version 2\n"
                                     "30 click MenuSettingsButton\n"
                                     "90 click SettingsFullscreenButton\n"
                                     "150 click SettingsFullscreenButton\n";
    const std::string cmd = "exec '" ZORVAN_BINARY "' --scene Menu --window 960x540 --frames 100000000 --mute --data-dir '" +
                            dir + "/data' --input '" + dir + "/s.txt' --trace '" + dir + "/t.jsonl' > '" + dir +
                            "/out.txt' 2>&1";
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", server.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Display* d = x.open(server.display().c_str());
    ASSERT_NE(d, nullptr);
    const auto cleanup = [&] {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        x.close(d);
    };

    // Waits (ctest's time limit bounds it) until the trace has passed `frame`, then for a few
    // more frames so that what the server did has reached the game.
    auto reach = [&](int frame) -> std::optional<nlohmann::json> {
        for (;;) {
            if (waitpid(pid, nullptr, WNOHANG) != 0) return std::nullopt;
            if (auto line = LastLine(dir + "/t.jsonl"); line && (*line)["frame"].get<int>() > frame) return line;
            std::this_thread::sleep_for(20ms);
        }
    };
    struct Step {
        const char* what;
        int until;
        Size window;
    };
    const Step steps[] = {
        {"windowed", 60, {960, 540}},
        {"fullscreen", 130, {1440, 900}},
        {"windowed again", 190, {960, 540}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const auto line = reach(s.until);
        if (!line) {
            cleanup();
            FAIL() << "the game stopped: " << Slurp(dir + "/out.txt");
        }
        const std::optional<Size> real = GameWindow(x, d);
        ASSERT_TRUE(real.has_value());
        EXPECT_EQ(*real, s.window);
        EXPECT_EQ(LayoutOf(*line), *real);
    }
    for (const Size expected : {Size{1440, 900}, Size{960, 540}}) {
        SCOPED_TRACE(expected.w == 1440 ? "F11 on" : "F11 off");
        const int now = (*LastLine(dir + "/t.jsonl"))["frame"];
        ASSERT_TRUE(PressF11(x, d));
        const auto line = reach(now + 40);
        ASSERT_TRUE(line.has_value()) << Slurp(dir + "/out.txt");
        const std::optional<Size> real = GameWindow(x, d);
        ASSERT_TRUE(real.has_value());
        EXPECT_EQ(*real, expected);
        EXPECT_EQ(LayoutOf(*line), *real);
    }
    {
        SCOPED_TRACE("resized from outside");
        const int now = (*LastLine(dir + "/t.jsonl"))["frame"];
        ASSERT_TRUE(ResizeGameWindow(x, d, {1200, 800}));
        const auto line = reach(now + 40);
        ASSERT_TRUE(line.has_value()) << Slurp(dir + "/out.txt");
        const std::optional<Size> real = GameWindow(x, d);
        ASSERT_TRUE(real.has_value());
        EXPECT_EQ(*real, (Size{1200, 800}));
        EXPECT_EQ(LayoutOf(*line), *real);
    }
    cleanup();
    fs::remove_all(dir);
}

#endif

}  // namespace
