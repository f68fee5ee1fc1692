#pragma once
#include <string>

// UTF-8 <-> UTF-32 helpers shared by the text code. Invalid bytes become U+FFFD.
std::u32string Utf8ToUtf32(const std::string& utf8);
std::string Utf32ToUtf8(const std::u32string& text);
