/*
 * Finds an attribute's quoted value by scanning the tag's text; begin and end are written only on
 * success.
 */
#include "engine/render/SvgTag.hpp"

#include <cctype>

bool SvgTag::FindValue(const std::string& tag, const std::string& name, size_t& begin, size_t& end) {
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // Looking for width must pass over stroke-width, where a hyphen and not a space stands
        // before the match.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        // The closing quote must be of the opening kind, so the other kind may stand inside the
        // value.
        const size_t close = tag.find(tag[p], p + 1);
        if (close == std::string::npos) return false;
        begin = p + 1;
        end = close;
        return true;
    }
    return false;
}
