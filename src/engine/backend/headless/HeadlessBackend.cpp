#include "engine/backend/headless/HeadlessBackend.hpp"

bool HeadlessBackend::Init(const BackendConfig& config, std::string& /*error*/) {
    config_ = config;
    return true;
}

bool HeadlessBackend::SaveScreenshot(const std::string& pngPath, std::string& error) {
    error = "cannot write '" + pngPath + "': this build has no renderer for screenshots";
    return false;
}

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

// Replaced by the SDL window backend once it is built in.
std::unique_ptr<Backend> CreateWindowBackend() { return nullptr; }
