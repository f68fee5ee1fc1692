/*
 * Draws frames in memory with SDL's software renderer. Init builds a chain: the surface backs the
 * SDL renderer, which backs the Renderer. A screenshot redraws through that chain and saves the
 * surface as PNG.
 */
#include "engine/backend/headless/HeadlessBackend.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Renderer.hpp"

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() {
    renderer_.reset();  // frees its textures while the SDL renderer still exists
    // The SDL renderer draws into surface_, so it goes before the surface is freed.
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessBackend::Init(const BackendConfig& config, std::string& error) {
    config_ = config;
    if (config.width <= 0 || config.height <= 0) {
        error = "the picture size must be positive";
        return false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error = std::string("cannot make the offscreen picture: ") + SDL_GetError();
        return false;
    }
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    // After a failure the surface stays in its member for the destructor to free, and renderer_
    // stays null, which DrawNow and SaveScreenshot check.
    if (!sdlRenderer_) {
        error = std::string("cannot start the software renderer: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    renderer_->SetDirectSurface(surface_);
    return true;
}

void HeadlessBackend::DrawNow() {
    if (!renderer_) return;
    renderer_->DrawFrame();
    // SDL can batch draw calls; the present flushes them into surface_, which SaveScreenshot reads
    // straight afterwards.
    SDL_RenderPresent(sdlRenderer_);
}

bool HeadlessBackend::SaveScreenshot(const std::string& pngPath, std::string& error) {
    if (!renderer_) {
        error = "cannot write '" + pngPath + "': the offscreen renderer did not start";
        return false;
    }
    DrawNow();
    if (IMG_SavePNG(surface_, pngPath.c_str()) != 0) {
        error = "cannot write '" + pngPath + "': " + IMG_GetError();
        return false;
    }
    return true;
}

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }
