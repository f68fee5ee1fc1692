#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The tile ids of a tile layer or chunk as Tiled stores them: a list of numbers (CSV), or base64
// of little-endian 32-bit ids, raw or compressed with zlib, gzip or zstd.
class TiledTileData {
public:
    // Decodes base64 text (blanks and line breaks between the characters are allowed, as Tiled
    // writes them in .tmx files). False on any other character or a broken length.
    static bool Base64(const std::string& text, std::string& bytes);
    // Inflates `compression` ("zlib", "gzip", "zstd"; "" leaves the bytes as they are) into at
    // most `maxBytes`. False with `error` when the data is damaged or larger.
    static bool Decompress(const std::string& compression, const std::string& in, size_t maxBytes, std::string& out,
                           std::string& error);
    // Base64 (and compressed) ids: exactly `count` of them.
    static bool DecodeBase64(const std::string& text, const std::string& compression, size_t count,
                             std::vector<uint32_t>& gids, std::string& error);
};
