#include "engine/backend/sdl/SdlBackend.hpp"

#include <SDL_image.h>

#include "engine/backend/EventHub.hpp"
#include "engine/backend/sdl/X11Window.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Renderer.hpp"

SdlBackend::~SdlBackend() {
    renderer_.reset();  // its textures go before the SDL renderer
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER);
}

bool SdlBackend::Init(const BackendConfig& config, std::string& error) {
    // The phone's back key arrives as a key press instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A game window must not keep the screen saver away from a desktop that is idle otherwise.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // With no display SDL falls back to drawing into memory: a window nobody can see. That is
    // only wanted when asked for by name (tests do); a player is told and the run stops.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        error = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?); use --headless to run without one";
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = config.fullscreen;
    windowed_.w = config.width;
    windowed_.h = config.height;
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);

    // SDL's software renderer would show its frames through an OpenGL texture of the window's
    // size: a whole graphics driver loaded (tens of megabytes) to copy one picture. It draws
    // into the window's own surface instead; the accelerated renderer never uses that surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (config.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!sdlRenderer_) {
        Log::Warning("no accelerated renderer (%s); drawing in software", SDL_GetError());
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) {
        error = std::string("cannot start a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Showing the window's surface waits for no display refresh: the frame rate is kept here.
    selfPaced_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
    if (ww > 0) renderer_->SetPixelDensity(float(pw) / float(ww));
    // Without a window manager the fullscreen asked for at creation never happens (SDL takes the
    // display's size, the window keeps its own): the game covers the display itself.
    if (fullscreen_ && X11Window::HasWindowManager(window_) == false) {
        SDL_SetWindowFullscreen(window_, 0);
        SetBareFullscreen(true);
        // What F11 gives back: the window asked for, in the middle of the display (SDL's own
        // idea of the window is the display's size here).
        windowed_ = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width, config.height};
        SDL_PumpEvents();
        SyncSize();
        SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
    }
    Log::Info("window %dx%d, renderer %s%s", pw, ph, info.name, vsync_ ? " with vsync" : "");
    if (driver && SDL_strcmp(driver, "offscreen") == 0 && SDL_GL_GetCurrentContext())
        glFinish_ = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlBackend::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    // SDL asks the window manager; on a bare X server nobody answers, the window keeps its size
    // while SDL takes the display's, and the layout would follow the wrong one.
    if (X11Window::HasWindowManager(window_) == false) SetBareFullscreen(on);
    else if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    else Log::Warning("cannot switch fullscreen: %s", SDL_GetError());
    // Without a window manager no resize event may follow: ask the window what it is now.
    SDL_PumpEvents();
    SyncSize();
}

void SdlBackend::SetBareFullscreen(bool on) {
    if (on) {
        SDL_Rect bounds;
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) {
            Log::Warning("cannot switch fullscreen: %s", SDL_GetError());
            return;
        }
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
        // A start in fullscreen was SDL's own: it is left first, then the window is set back.
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullscreen_ = on;
}

void SdlBackend::SetVsync(bool on) {
    if (!sdlRenderer_ || on == vsync_) return;
    if (SDL_RenderSetVSync(sdlRenderer_, on ? 1 : 0) == 0) vsync_ = on;
    else Log::Warning("cannot switch vsync: %s", SDL_GetError());
}

void SdlBackend::SyncSize() {
    if (!window_ || !renderer_) return;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
    if (ww > 0) renderer_->SetPixelDensity(float(pw) / float(ww));
    // The whole drawable, whatever viewport the last size left behind.
    SDL_RenderSetViewport(sdlRenderer_, nullptr);
}

bool SdlBackend::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            const bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
            if (e.key.keysym.sym == SDLK_F11 || altEnter) SetFullscreen(!fullscreen_);
        }
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
             e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED))
            SyncSize();
        EventHub::Dispatch(e);
        if (e.type == SDL_QUIT) open = false;
    }
    return open;
}

double SdlBackend::NextFrameDelta() {
    // Without vsync, pace to the target frame rate; with it, the present already waits.
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    const int fps = Time::targetFrameRate();
    if ((!vsync_ || selfPaced_) && fps > 0) {
        const double frame = 1.0 / fps;
        double elapsed = double(now - lastCounter_) / double(freq);
        if (elapsed < frame) {
            const double wait = frame - elapsed;
            if (wait > 0.002) SDL_Delay(Uint32((wait - 0.001) * 1000.0));
            do {
                now = SDL_GetPerformanceCounter();
                elapsed = double(now - lastCounter_) / double(freq);
            } while (elapsed < frame);
        }
    }
    double delta = double(now - lastCounter_) / double(freq);
    lastCounter_ = now;
    if (delta <= 0) delta = 1.0 / 60.0;
    return delta;
}

void SdlBackend::Render() {
    if (!renderer_) return;
    renderer_->DrawFrame();
    SDL_RenderPresent(sdlRenderer_);
    FinishOffscreenFrame();
}

void SdlBackend::FinishOffscreenFrame() {
    // The renderer's context is the current one right after its present.
    if (glFinish_ && SDL_GL_GetCurrentContext()) glFinish_();
}

bool SdlBackend::SaveScreenshot(const std::string& pngPath, std::string& error) {
    if (!renderer_) {
        error = "cannot write '" + pngPath + "': no renderer";
        return false;
    }
    // The presented buffer is gone: draw the frame once more and read it back before presenting.
    renderer_->DrawFrame();
    const SDL_Point size = renderer_->outputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // Read-back alpha is whatever the driver left; a screenshot is opaque.
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        auto* px = static_cast<Uint32*>(shot->pixels);
        for (int y = 0; y < shot->h; ++y)
            for (int x = 0; x < shot->w; ++x) px[y * (shot->pitch / 4) + x] |= 0xFF000000u;
        ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
    }
    if (!ok) error = "cannot write '" + pngPath + "': " + SDL_GetError();
    if (shot) SDL_FreeSurface(shot);
    SDL_RenderPresent(sdlRenderer_);
    FinishOffscreenFrame();
    return ok;
}

std::unique_ptr<Backend> CreateWindowBackend() { return std::make_unique<SdlBackend>(); }
