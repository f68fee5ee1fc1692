/*
 * Ties a camera effect's life to its screen program: waking registers the programs and looks one
 * up by name, and each drawn frame refreshes the material before the program draws from it.
 */
#include "services/screenfx/CameraEffect.hpp"

#include "engine/core/Time.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SoftwareFrame.hpp"
#include "services/screenfx/CameraEffectShaders.hpp"

bool CameraEffect::Supported() {
    Renderer* r = Renderer::Current();
    if (!r || !r->sdl()) return false;
    return SDL_RenderTargetSupported(r->sdl()) == SDL_TRUE || SoftwareFrame::Usable(r->directSurface());
}

ImageHandle CameraEffect::LoadResource(const std::string& name) {
    RenderSystem* rs = RenderSystem::Instance();
    return rs ? rs->LoadImage("art/fx/screen/" + name + ".svg") : nullptr;
}

void CameraEffect::Awake() {
    // Registration precedes the lookup below, which goes by name; repeated calls return at once.
    CameraEffectShaders::RegisterAll();
    LoadTextures();
    SCShader = ScreenShaders::Find(shaderName);
    if (!Supported()) SetEnabled(false);
}

void CameraEffect::OnDisable() {
    SCMaterial.reset();
    ScreenEffect::OnDisable();
}

void CameraEffect::AdvanceFrame(float frameSeconds, Vec2 resolution) {
    TimeX += frameSeconds;
    // The overshoot is dropped: 99.99 plus 0.02 gives 0, not 0.01.
    if (TimeX > kTimeWrap) TimeX = 0.f;
    Step(frameSeconds);
    // Clock and per-frame state have already moved on, even without a program.
    if (!SCShader) return;
    if (!SCMaterial) SCMaterial = std::make_unique<Material>(SCShader);
    SCMaterial->SetFloat("_TimeX", TimeX);
    if (sendsResolution_) SCMaterial->SetVector("_ScreenResolution", Vec4{resolution.x, resolution.y, 0, 0});
    SetParameters(*SCMaterial);
}

void CameraEffect::Render(ScreenEffectPass& pass) {
    if (!SCShader) {
        pass.Copy();
        return;
    }
    AdvanceFrame(Time::deltaTime(), pass.size());
    // The material exists here because AdvanceFrame creates it whenever SCShader is set.
    SCMaterial->shader()(pass, *SCMaterial);
}
