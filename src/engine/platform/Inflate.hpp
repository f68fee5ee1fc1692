#pragma once
#include <cstddef>
#include <string>

// Unpacks zlib (or, with `gzip`, gzip) data, appending to `out`. False for damaged or cut-short
// data and for data that would unpack to more than `maxBytes`.
bool Inflate(const std::string& in, bool gzip, size_t maxBytes, std::string& out);
