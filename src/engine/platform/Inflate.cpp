/*
 * Runs zlib's inflate over the input in pieces of up to 16384 bytes. Only reaching the end of the
 * stream counts as success; after a failure the pieces already appended stay in out.
 */
#include "engine/platform/Inflate.hpp"

#include <zlib.h>

bool Inflate(const std::string& in, bool gzip, size_t maxBytes, std::string& out) {
    z_stream z{};
    // 15 window bits; +16 reads a gzip header instead of a zlib one.
    if (inflateInit2(&z, gzip ? 15 + 16 : 15) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        const size_t got = sizeof buffer - z.avail_out;
        // The limit also counts what out held before the call; the piece that would cross it is
        // dropped.
        if (out.size() + got > maxBytes) rc = Z_BUF_ERROR;
        else out.append(buffer, got);
        if (rc == Z_OK && got == 0 && z.avail_in == 0) rc = Z_BUF_ERROR;  // truncated
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}
