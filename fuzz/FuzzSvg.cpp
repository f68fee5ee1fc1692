// libFuzzer harness: SVG art as the renderer checks it before rasterising.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/SvgDocument.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SvgDocument doc;
    std::string error;
    SvgDocument::Parse(std::string(reinterpret_cast<const char*>(data), size), doc, error);
    return 0;
}
