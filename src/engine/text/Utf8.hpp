#pragma once
#include <string>

// UTF-8 <-> UTF-32 helpers shared by the text code. Invalid bytes become U+FFFD.
std::u32string Utf8ToUtf32(const std::string& utf8);
// The same into `out` (replaced), reusing its capacity: a label whose text changes every frame
// allocates nothing once its buffer has grown.
void Utf8ToUtf32(const std::string& utf8, std::u32string& out);
std::string Utf32ToUtf8(const std::u32string& text);
