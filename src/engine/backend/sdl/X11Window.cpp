/*
 * Asks the X server whether a window manager is running, using Xlib functions looked up at run
 * time. Xlib::Get supplies the function pointers, X11Handles the display and window behind an SDL
 * window, and HasWindowManager reads one property of the root window through them. When either of
 * the first two fails the answer is empty, which is different from a definite no.
 */
#include "engine/backend/sdl/X11Window.hpp"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__ANDROID__)
#include <dlfcn.h>

namespace {
// libX11 is already in the process (SDL loads it); its few calls are looked up there, so the
// game does not link X for one question.
struct Xlib {
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetWindowProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                      unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    using DefaultRootWindow = Window (*)(Display*);

    InternAtom internAtom = nullptr;
    GetWindowProperty getWindowProperty = nullptr;
    Free free = nullptr;
    DefaultRootWindow defaultRootWindow = nullptr;

    static const Xlib* Get() {
        static const Xlib lib = [] {
            Xlib x;
            void* h = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
            if (!h) h = dlopen("libX11.so.6", RTLD_NOW);
            if (!h) return x;
            x.internAtom = reinterpret_cast<InternAtom>(dlsym(h, "XInternAtom"));
            x.getWindowProperty = reinterpret_cast<GetWindowProperty>(dlsym(h, "XGetWindowProperty"));
            x.free = reinterpret_cast<Free>(dlsym(h, "XFree"));
            x.defaultRootWindow = reinterpret_cast<DefaultRootWindow>(dlsym(h, "XDefaultRootWindow"));
            return x;
        }();
        // All four or nothing: one missing symbol makes Get return null, so callers need no check
        // before each call.
        const bool ok = lib.internAtom && lib.getWindowProperty && lib.free && lib.defaultRootWindow;
        return ok ? &lib : nullptr;
    }
};

bool X11Handles(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    // SDL reads this version to know which struct layout the caller was built with, so it must be
    // set before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr;
}
}  // namespace

std::optional<bool> X11Window::HasWindowManager(SDL_Window* window) {
    Display* d = nullptr;
    Window w = 0;
    const Xlib* x = Xlib::Get();
    if (!x || !X11Handles(window, d, w)) return std::nullopt;
    // With True the atom is only looked up, not created. None means no client has named it yet, so
    // the property cannot be set either.
    const Atom check = x->internAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A missing property also returns Success, but with count 0, so the count has to be tested as
    // well.
    const int status = x->getWindowProperty(d, x->defaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type,
                                            &format, &count, &after, &data);
    if (data) x->free(data);
    return status == Success && count == 1;
}

#else

std::optional<bool> X11Window::HasWindowManager(SDL_Window*) { return std::nullopt; }

#endif
