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

// The real game in a window on `server`, with a trace to read the layout from.
class WindowedGame {
public:
    WindowedGame(const BareX& server, const std::string& args, const std::string& script) {
        char tmpl[] = "/tmp/zorvan-modes-XXXXXX";
        dir_ = mkdtemp(tmpl);
        std::ofstream(dir_ + "/s.txt") << script;
        const std::string cmd = "exec '" ZORVAN_BINARY "' " + args + " --frames 100000000 --mute --data-dir '" + dir_ +
                                "/data' --input '" + dir_ + "/s.txt' --trace '" + dir_ + "/t.jsonl' > '" + dir_ +
                                "/out.txt' 2>&1";
        pid_ = fork();
        if (pid_ == 0) {
            setenv("DISPLAY", server.display().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~WindowedGame() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        fs::remove_all(dir_);
    }
    // Waits (ctest's time limit bounds it) until the trace has passed `frame`; none if the game
    // stopped.
    std::optional<nlohmann::json> Reach(int frame) {
        for (;;) {
            if (waitpid(pid_, nullptr, WNOHANG) != 0) return std::nullopt;
            if (auto line = LastLine(dir_ + "/t.jsonl"); line && (*line)["frame"].get<int>() > frame) return line;
            std::this_thread::sleep_for(20ms);
        }
    }
    // A few frames past the last line written so far: what the server did has reached the game.
    std::optional<nlohmann::json> Settle() {
        const auto last = Reach(0);
        return last ? Reach((*last)["frame"].get<int>() + 40) : std::nullopt;
    }
    std::string output() const { return Slurp(dir_ + "/out.txt"); }

private:
    std::string dir_;
    pid_t pid_ = -1;
};

// The window the X server shows and the layout of the same moment agree.
void ExpectLaidOutFor(const Xlib& x, Display* d, const std::optional<nlohmann::json>& line, Size window,
                      const WindowedGame& game) {
    ASSERT_TRUE(line.has_value()) << "the game stopped: " << game.output();
    const std::optional<Size> real = GameWindow(x, d);
    ASSERT_TRUE(real.has_value());
    EXPECT_EQ(*real, window);
    EXPECT_EQ(LayoutOf(*line), *real);
}

struct WindowModes : ::testing::Test {
    void SetUp() override {
        if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        if (!x.ok()) GTEST_SKIP() << "libX11 is not available";
        ASSERT_TRUE(server.Start("1440x900x24")) << "Xvfb did not start";
        d = x.open(server.display().c_str());
        ASSERT_NE(d, nullptr);
    }
    void TearDown() override {
        if (d) x.close(d);
    }
    Xlib x;
    BareX server;
    Display* d = nullptr;
    static constexpr Size kWindow{960, 540}, kScreen{1440, 900};
};

// Under a bare X server, with no window manager to carry out a mode change: fullscreen on and off
// from the settings, then with F11, and a resize from outside. After each, the interface is laid
// out for the window the server really shows, never for the size the game asked for.
TEST_F(WindowModes, WithoutAWindowManagerTheLayoutFollowsTheRealWindow) {
    // Settings on the title screen; fullscreen on, later off. The frame numbers only order the
    // steps: the test waits for each to show in the trace.
    WindowedGame game(server, "--scene Menu --window 960x540",
                      "version 2\n"
                      "30 click MenuSettingsButton\n"
                      "90 click SettingsFullscreenButton\n"
                      "150 click SettingsFullscreenButton\n");
    struct Step {
        const char* what;
        int until;
        Size window;
    };
    for (const Step& s : {Step{"windowed", 60, kWindow}, Step{"fullscreen", 130, kScreen}, Step{"windowed again", 190, kWindow}}) {
        SCOPED_TRACE(s.what);
        ExpectLaidOutFor(x, d, game.Reach(s.until), s.window, game);
    }
    for (const Size expected : {kScreen, kWindow}) {
        SCOPED_TRACE(expected == kScreen ? "F11 on" : "F11 off");
        ASSERT_TRUE(PressF11(x, d));
        ExpectLaidOutFor(x, d, game.Settle(), expected, game);
    }
    SCOPED_TRACE("resized from outside");
    ASSERT_TRUE(ResizeGameWindow(x, d, {1200, 800}));
    ExpectLaidOutFor(x, d, game.Settle(), Size{1200, 800}, game);
}

// Started in fullscreen (--fullscreen, or the stored setting) with nobody to carry it out: the
// game covers the screen itself, and F11 gives the window back.
TEST_F(WindowModes, StartedInFullscreenWithoutAWindowManagerItCoversTheScreen) {
    WindowedGame game(server, "--scene Menu --window 960x540 --fullscreen", "version 2\n");
    ExpectLaidOutFor(x, d, game.Reach(60), kScreen, game);
    ASSERT_TRUE(PressF11(x, d));
    ExpectLaidOutFor(x, d, game.Settle(), kWindow, game);
}

#endif

}  // namespace
