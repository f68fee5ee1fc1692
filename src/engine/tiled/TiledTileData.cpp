/*
 * Turns the text of a tile layer into 32-bit ids. DecodeBase64 runs the whole chain: Base64 gives
 * the packed bytes, Decompress the raw ones, and a last loop joins them four at a time. The
 * expected tile count caps what the decompressors may produce and is checked again on the result,
 * so `gids` changes only once both steps have succeeded.
 */
#include "engine/tiled/TiledTileData.hpp"

#include <zstd.h>

#include "engine/platform/Inflate.hpp"

namespace {
int Sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Reads a single zstd frame: the loop ends when ZSTD_decompressStream returns 0, and input left
// over after that makes the result false.
bool Unzstd(const std::string& in, size_t maxBytes, std::string& out) {
    ZSTD_DStream* ds = ZSTD_createDStream();
    if (!ds) return false;
    ZSTD_inBuffer input{in.data(), in.size(), 0};
    char buffer[16384];
    size_t rc = 1;
    bool ok = true;
    while (ok && rc != 0) {
        ZSTD_outBuffer output{buffer, sizeof buffer, 0};
        rc = ZSTD_decompressStream(ds, &output, &input);
        // Tested before the append, so `out` never grows past `maxBytes`, however far the frame
        // would expand.
        if (ZSTD_isError(rc) || out.size() + output.pos > maxBytes) ok = false;
        else out.append(buffer, output.pos);
        // Input used up and nothing more coming out while a frame is unfinished: truncated.
        if (ok && rc != 0 && input.pos == input.size && output.pos == 0) ok = false;
    }
    ZSTD_freeDStream(ds);
    return ok && input.pos == input.size;
}
}  // namespace

bool TiledTileData::Base64(const std::string& text, std::string& bytes) {
    bytes.clear();
    uint32_t acc = 0;
    int bits = 0, pad = 0, chars = 0;
    for (unsigned char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++pad;
            ++chars;
            continue;
        }
        const int v = Sextet(c);
        if (v < 0 || pad > 0) return false;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        ++chars;
        // For "TW" the accumulator holds 19 * 64 + 22 = 1238 in 12 bits; shifting by 4 gives 77,
        // 'M', and the low 4 bits wait for the next character.
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(char((acc >> bits) & 0xFF));
        }
    }
    // Padding may be absent, but where present it must complete a group of four: "TQ" and "TQ=="
    // pass, "TQ=" does not.
    return pad <= 2 && (pad == 0 || chars % 4 == 0);
}

bool TiledTileData::Decompress(const std::string& compression, const std::string& in, size_t maxBytes,
                               std::string& out, std::string& error) {
    out.clear();
    if (compression.empty()) {
        out = in;
        return true;
    }
    bool ok = false;
    if (compression == "zlib" || compression == "gzip") ok = Inflate(in, compression == "gzip", maxBytes, out);
    else if (compression == "zstd") ok = Unzstd(in, maxBytes, out);
    else {
        error = "unknown compression '" + compression + "' (zlib, gzip or zstd)";
        return false;
    }
    if (!ok) error = "the " + compression + " data is damaged or larger than the layer";
    return ok;
}

bool TiledTileData::DecodeBase64(const std::string& text, const std::string& compression, size_t count,
                                 std::vector<uint32_t>& gids, std::string& error) {
    std::string packed, bytes;
    if (!Base64(text, packed)) {
        error = "the base64 tile data is damaged";
        return false;
    }
    if (!Decompress(compression, packed, count * 4, bytes, error)) return false;
    if (bytes.size() != count * 4) {
        error = "holds " + std::to_string(bytes.size() / 4) + " tiles, not " + std::to_string(count);
        return false;
    }
    gids.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
        // Joined by shifts, so the host's byte order does not matter: 01 00 00 80 becomes
        // 0x80000001, tile 1 with the horizontal flip bit.
        gids[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    return true;
}
